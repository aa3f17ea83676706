// The cursor row of a list panel lit, the other rows dimmed.
#include "game/shared/pak_menu_text.h"

namespace game {

namespace {
using namespace pak_menu;

// A row box lit by one key or dimmed by another.
struct Shade {
    uint32_t lit_key, dimmed_key;
};
constexpr Shade kUpperShade = {0x8018F364, 0x8018F370}, kLowerShade = {0x8018F37C, 0x8018F388};
void shade(uint8_t* rdram, vuderu_context* ctx, uint32_t box, const Shade& s, bool lit) {
    if (lit)
        colour_box(rdram, ctx, box, s.lit_key, kLit);
    else
        colour_box(rdram, ctx, box, s.dimmed_key, kDimmed);
}

constexpr uint32_t kClearUpperKey = 0x8018F454, kClearLowerKey = 0x8018F460;
constexpr uint32_t kResetKeys[4] = {0x8018F46C, 0x8018F478, 0x8018F484, 0x8018F490};  // boxes 1..4

// The four-box highlight: for each lit box n (1..4), boxes 1..4 in turn, each
// with a key of its own, sixteen 12-byte keys in that order.
constexpr uint32_t kAltKeys = 0x8018F394, kAltKeyBytes = 12, kAltBoxes = 4;

}  // namespace

// a0 panel, a1 window position: the cursor's row box lit (position 0 the
// upper, 1 the lower), the other dimmed.
void pak_row_highlight(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t boxes = kHighlightBoxes + 2 * (arg0(ctx) & 0xFF), position = arg1(ctx) & 0xFF;
    shade(rdram, ctx, load_u8(rdram, boxes), kUpperShade, position == 0);
    shade(rdram, ctx, load_u8(rdram, boxes + 1), kLowerShade, position == 1);
}

// a0 panel, a1 window position: box panel * 2 + position + 1 of boxes 1..4 lit,
// the other three dimmed; any other number changes nothing.
void pak_row_highlight_alt(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = (2 * arg0(ctx) + arg1(ctx) + 1) & 0xFF;
    if (n < 1 || n > kAltBoxes) return;
    for (uint32_t box = 1; box <= kAltBoxes; ++box) {
        const uint32_t key = kAltKeys + kAltKeyBytes * (kAltBoxes * (n - 1) + box - 1);
        colour_box(rdram, ctx, box, key, box == n ? kLit : kDimmed);
    }
}

// a0 panel: both of its row boxes dimmed.
void pak_row_highlight_clear(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t boxes = kClearBoxes + 2 * (arg0(ctx) & 0xFF);
    colour_box(rdram, ctx, load_u8(rdram, boxes), kClearUpperKey, kDimmed);
    colour_box(rdram, ctx, load_u8(rdram, boxes + 1), kClearLowerKey, kDimmed);
}

// Row boxes 1 to 4 dimmed.
void pak_row_boxes_reset(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < std::size(kResetKeys); ++i) colour_box(rdram, ctx, i + 1, kResetKeys[i], kDimmed);
}

}  // namespace game
