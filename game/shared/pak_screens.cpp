// The pak menus' screens: every text slot and box emptied, then the title, the
// second line and the frame boxes of the load, save, two-controller and copy
// screens.
#include <algorithm>

#include "game/shared/pak_menu_text.h"
#include "game/shared/shared_forms.h"

namespace game {

namespace {
using namespace pak_menu;

constexpr uint32_t kTextSlots = 28;
constexpr uint32_t kEmptyLine = 0x8018F0F0;
// Boxes 0..7 share one key; boxes 8 and 9 have their own.
constexpr uint32_t kHiddenKeys[10] = {0x8018F0F4, 0x8018F0F4, 0x8018F0F4, 0x8018F0F4, 0x8018F0F4,
                                      0x8018F0F4, 0x8018F0F4, 0x8018F0F4, 0x8018F11C, 0x8018F144};

// The numbers after a frame box's position, in the order of its key string.
using FrameNumbers = std::array<int32_t, kBoxNumbers - 2>;
constexpr FrameNumbers kPanelFrame = {122, 92, 1, 64, 64, 64, 128, 144, 144, 144, 128};
constexpr FrameNumbers kFooterFrame = {192, 53, 1, 64, 64, 64, 128, 192, 192, 192, 192};

struct FrameBox {
    uint32_t box, key;
    int32_t x, y;
    const FrameNumbers* numbers;
};
struct Line {
    uint32_t format, argument;
};
struct Layout {
    Line title, second;
    FrameBox boxes[4];
    uint32_t box_count;
};

// By PakLayout: load, save, pair, copy.
constexpr Layout kLayouts[] = {
    {{0x8018F16C, 3}, {0x8018F184, 3}, {{6, 0x8018F194, 32, 66, &kPanelFrame}}, 1},
    {{0x8018F1BC, 3}, {0x8018F1D4, 3}, {{6, 0x8018F1E4, 32, 66, &kPanelFrame}}, 1},
    {{0x8018F20C, 3},
     {0x8018F230, 3},
     {{6, 0x8018F254, 32, 66, &kPanelFrame},
      {7, 0x8018F27C, 166, 66, &kPanelFrame},
      {0, 0x8018F2A4, 32, 166, &kFooterFrame},
      {8, 0x8018F2CC, 166, 166, &kFooterFrame}},
     4},
    {{0x8018F2F4, 3}, {0x8018F30C, 1}, {{6, 0x8018F33C, 32, 66, &kPanelFrame}}, 1},
};

constexpr int32_t kKeepX = 2000;  // the slot keeps its x

}  // namespace

// Every text slot emptied and every box hidden (also between the pages of the
// game's stand-alone screens).
void pak_screen_text_reset(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t slot = 0; slot < kTextSlots; ++slot) empty_slot(rdram, ctx, slot, kEmptyLine);
    for (uint32_t box = 0; box < std::size(kHiddenKeys); ++box) hide_box(rdram, ctx, box, kHiddenKeys[box]);
}

void pak_layout(uint8_t* rdram, vuderu_context* ctx, PakLayout which) {
    const Layout& l = kLayouts[static_cast<uint32_t>(which)];
    call(rdram, ctx, vram::pak_screen_text_reset);
    print_line(rdram, ctx, 7, kKeepX, 28, l.title.format, {l.title.argument});
    print_line(rdram, ctx, 11, 38, 48, l.second.format, {l.second.argument});
    for (uint32_t i = 0; i < l.box_count; ++i) {
        const FrameBox& b = l.boxes[i];
        BoxNumbers numbers{b.x, b.y};
        std::copy(b.numbers->begin(), b.numbers->end(), numbers.begin() + 2);
        set_box(rdram, ctx, b.box, b.key, numbers);
    }
}

}  // namespace game
