// The list menu of the pause menu: a title and four items; A glides the chosen
// frame and label up to the header (y 40) leaving fading copies behind, then
// opens the entry list window (items 0 to 2) or the text submenu (item 3); the
// reverse glide brings it back.
#include <cmath>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/scene_module/screen_pieces.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_module {

namespace list_menu {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;

constexpr uint32_t kScreenFile = 291;
constexpr uint32_t kKind = 542;
constexpr uint32_t kLabelEntries = 0x80388C00;
constexpr int32_t kMenuItems = 4, kHeaderY = 40, kCursorX = 120;

int32_t item_of(uint8_t* rdram, uint32_t object) { return load_s8(rdram, object + menu::item); }
int32_t row_y(int32_t item) { return 75 + 30 * item; }
void destroy(uint8_t* rdram, vuderu_context* ctx, uint32_t part, const char* routine, uint32_t at) {
    if (present_or_skip(part, routine, at, "part", 0x34)) call(rdram, ctx, gv::part_destroy, part);
}
// One glide state's frame: the count, the step toward `target`; v0 of the step.
uint32_t glide(uint8_t* rdram, vuderu_context* ctx, uint32_t self, int32_t target) {
    store_u16(rdram, self + menu::glide_count, static_cast<uint16_t>(load_u16(rdram, self + menu::glide_count) + 1));
    return call(rdram, ctx, sv::cursor_glide_step, self, load_u32(rdram, word::menu_frame_part),
                load_u32(rdram, word::menu_label_part), static_cast<uint32_t>(target));
}
}  // namespace list_menu

void list_menu_enter(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    if (call(rdram, ctx, list_menu::gv::request_resource_file, self, list_menu::kScreenFile, 0) == 0) return;
    call(rdram, ctx, list_menu::sv::list_menu_build, self, table);
    call(rdram, ctx, list_menu::gv::object_set_state, self, list_menu::sv::list_menu_run);
}

// The title, four frames and four labels, each group's first part kept.
void list_menu_build(uint8_t* rdram, vuderu_context* ctx) {
    using namespace list_menu;
    const uint32_t self = arg0(ctx);
    Pieces pieces(rdram, ctx, self);
    const uint32_t n = pieces.gather();
    pieces.add({0x26, 112, 37, 96, 20, 526, 6});
    pieces.add({0x66, 112, 40, 96, 16, kKind, 0}, 1, 0);
    store_u32(rdram, word::screen_title_part, gathered(rdram, n));
    const uint32_t m = pieces.gather();
    for (int32_t i = 0; i < kMenuItems; ++i) pieces.add({0x66, kCursorX, row_y(i), 80, 16, kKind, 1}, 2, 0);
    store_u32(rdram, word::menu_frame_part, gathered(rdram, m));
    const uint32_t k = pieces.gather();
    for (int32_t i = 0; i < kMenuItems; ++i)
        pieces.add({0x66, kCursorX, row_y(i), 80, 16, kKind, load_u8(rdram, kLabelEntries + static_cast<uint32_t>(i))},
                   2, 0);
    store_u32(rdram, word::menu_label_part, gathered(rdram, k));
    call(rdram, ctx, sv::list_menu_highlight, self);
}

// The selected item's frame (16, 17) and label (1, 0); the others (2, 0).
void list_menu_highlight(uint8_t* rdram, vuderu_context* ctx) {
    using namespace list_menu;
    const int32_t item = item_of(rdram, arg0(ctx));
    uint32_t frame = load_u32(rdram, word::menu_frame_part), label = load_u32(rdram, word::menu_label_part);
    for (int32_t i = 0; i < kMenuItems; ++i) {
        const bool chosen = i == item;
        if (present_or_skip(frame, "list_menu_highlight", sv::list_menu_highlight, "frame part", 0x34)) {
            call(rdram, ctx, gv::set_part_colors, frame, chosen ? 16 : 2, chosen ? 17 : 0);
            frame = load_u32(rdram, frame + kPartNext);
        }
        if (present_or_skip(label, "list_menu_highlight", sv::list_menu_highlight, "label part", 0x34)) {
            call(rdram, ctx, gv::set_part_colors, label, chosen ? 1 : 2, 0);
            label = load_u32(rdram, label + kPartNext);
        }
    }
}

// Per frame: up and down move the item (no wrap); without a direction A keeps
// the chosen frame and label and starts the glide, B goes back to the pause
// menu, START closes it.
void list_menu_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace list_menu;
    const uint32_t self = arg0(ctx);
    const uint16_t dirs = pad_directions(rdram, self);
    const int32_t item = item_of(rdram, self);
    if (dirs & pad::up) {
        if (item >= 1) {
            call(rdram, ctx, gv::sound_play_twin, kSoundMove);
            store_u8(rdram, self + menu::item, static_cast<uint8_t>(item - 1));
        }
    } else if (dirs & pad::down) {
        if (item < kMenuItems - 1) {
            call(rdram, ctx, gv::sound_play_twin, kSoundMove);
            store_u8(rdram, self + menu::item, static_cast<uint8_t>(item + 1));
        }
    } else {
        const uint16_t pressed = pad_pressed(rdram, self);
        if (pressed & pad::a) {
            const uint32_t title = load_u32(rdram, word::screen_title_part);
            const uint32_t title_label = in_rdram(title, 0x34) ? load_u32(rdram, title + kPartNext) : 0;
            destroy(rdram, ctx, title, "list_menu_run", sv::list_menu_run);
            destroy(rdram, ctx, title_label, "list_menu_run", sv::list_menu_run);
            uint32_t frame = load_u32(rdram, word::menu_frame_part), label = load_u32(rdram, word::menu_label_part);
            for (int32_t i = 0; i < kMenuItems; ++i) {
                if (!present_or_skip(frame, "list_menu_run", sv::list_menu_run, "frame part", 0x34) ||
                    !present_or_skip(label, "list_menu_run", sv::list_menu_run, "label part", 0x34))
                    break;
                const uint32_t next_frame = load_u32(rdram, frame + kPartNext);
                const uint32_t next_label = load_u32(rdram, label + kPartNext);
                if (i == item) {
                    store_u32(rdram, word::menu_frame_part, frame);
                    store_u32(rdram, word::menu_label_part, label);
                    store_u32(rdram, word::trail_anchor_part, load_u32(rdram, frame + kPartPrev));
                } else {
                    call(rdram, ctx, gv::part_destroy, frame);
                    call(rdram, ctx, gv::part_destroy, label);
                }
                frame = next_frame;
                label = next_label;
            }
            store_u16(rdram, self + menu::glide_count, 0);
            call(rdram, ctx, gv::sound_play_twin, kSoundConfirm);
            call(rdram, ctx, gv::object_set_state, self, sv::cursor_glide_to_header);
            return;
        }
        if (pressed & pad::b) {
            call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::screen_title_part));
            call(rdram, ctx, gv::panel_close, self, gv::pause_menu_setup, kLeaveList, 0);
            return;
        }
        if (pressed & pad::start) return close_pause_menu(rdram, ctx, self, kLeaveList);
    }
    call(rdram, ctx, sv::list_menu_highlight, self);
}

// a0 object, a1 x, a2 y: the highlighted frame there; v0 the part.
void create_cursor_frame(uint8_t* rdram, vuderu_context* ctx) {
    using namespace list_menu;
    Pieces pieces(rdram, ctx, arg0(ctx));
    const uint32_t n = pieces.gather();
    pieces.add({0x66, static_cast<int16_t>(arg1(ctx)), static_cast<int16_t>(arg2(ctx)), 80, 16, kKind, 1}, 16, 17);
    set_v0(ctx, gathered(rdram, n));
}

// a0 object, a1 x, a2 y: the selected item's label there; v0 the part.
void create_cursor_label(uint8_t* rdram, vuderu_context* ctx) {
    using namespace list_menu;
    const uint32_t self = arg0(ctx);
    const uint32_t entry = load_u8(rdram, kLabelEntries + static_cast<uint32_t>(item_of(rdram, self)));
    Pieces pieces(rdram, ctx, self);
    const uint32_t n = pieces.gather();
    pieces.add({0x66, static_cast<int16_t>(arg1(ctx)), static_cast<int16_t>(arg2(ctx)), 80, 16, kKind, entry}, 1, 0);
    set_v0(ctx, gathered(rdram, n));
}

// a0 object, a1 frame, a2 label, a3 target y: half the way (at least a pixel),
// copies left behind while the step exceeds 2, the trail faded; the cursor made
// again at its new y. v0 1 while trail copies existed this frame.
void cursor_glide_step(uint8_t* rdram, vuderu_context* ctx) {
    using namespace list_menu;
    const uint32_t self = arg0(ctx), frame = arg1(ctx), label = arg2(ctx);
    const auto target = static_cast<int16_t>(arg3(ctx));
    int16_t current = target;
    if (present_or_skip(frame, "cursor_glide_step", sv::cursor_glide_step, "frame part", 0x34)) {
        const uint32_t rec = load_u32(rdram, frame + kPartCompact);
        if (present_or_skip(rec, "cursor_glide_step", sv::cursor_glide_step, "frame's state record", 0x50))
            current = load_s16(rdram, rec + kCompactY);
    }
    const float diff = static_cast<float>(target) - static_cast<float>(current);
    float step = static_cast<float>(static_cast<double>(diff) * 0.5);
    if (step != 0.0f && std::fabs(step) < 1.0f) step = step > 0.0f ? 1.0f : -1.0f;
    const auto y = static_cast<int16_t>(mips::trunc_w(static_cast<float>(current) + step));
    destroy(rdram, ctx, frame, "cursor_glide_step", sv::cursor_glide_step);
    destroy(rdram, ctx, label, "cursor_glide_step", sv::cursor_glide_step);
    const auto at = static_cast<uint32_t>(static_cast<int32_t>(y));
    if (std::fabs(step) > 2.0f) {
        call(rdram, ctx, sv::create_cursor_frame, self, kCursorX, at);
        call(rdram, ctx, sv::create_cursor_label, self, kCursorX, at);
    }
    uint32_t result = 0;
    const uint32_t anchor = load_u32(rdram, word::trail_anchor_part);
    if (present_or_skip(anchor, "cursor_glide_step", sv::cursor_glide_step, "trail anchor part", 0x34)) {
        const uint32_t trail = load_u32(rdram, anchor + kPartNext);
        if (trail != 0) {
            call(rdram, ctx, gv::fade_out_part_chain, trail);
            result = 1;
        }
    }
    store_u32(rdram, word::menu_frame_part, call(rdram, ctx, sv::create_cursor_frame, self, kCursorX, at));
    store_u32(rdram, word::menu_label_part, call(rdram, ctx, sv::create_cursor_label, self, kCursorX, at));
    set_v0(ctx, result);
}

// The chosen item glides to the header; then item 3 opens the text submenu,
// items 0 to 2 the entry list window under the header cursor.
void cursor_glide_to_header(uint8_t* rdram, vuderu_context* ctx) {
    using namespace list_menu;
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    if (glide(rdram, ctx, self, kHeaderY) != 0) return;
    if (item_of(rdram, self) == 3) {
        store_u8(rdram, self + menu::item, 0);
        call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::menu_frame_part));
        call(rdram, ctx, sv::submenu_build, self, table);
        call(rdram, ctx, gv::object_set_state, self, sv::submenu_run);
    } else {
        call(rdram, ctx, gv::object_set_state, self, sv::entry_list_setup);
    }
}

// The header glides back to its item's row; then the list menu again.
void cursor_glide_back(uint8_t* rdram, vuderu_context* ctx) {
    using namespace list_menu;
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    if (glide(rdram, ctx, self, row_y(item_of(rdram, self))) != 0) return;
    call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::menu_frame_part));
    call(rdram, ctx, sv::list_menu_build, self, table);
    call(rdram, ctx, gv::object_set_state, self, sv::list_menu_run);
}

}  // namespace game::scene_module
