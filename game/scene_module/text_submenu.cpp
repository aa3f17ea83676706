// The text submenu under the list menu's header: five rows; A on rows 0 and 1
// opens a counted list (2 to 5 texts, left and right change the count), on
// rows 2 to 4 a fixed list of up to five texts; B steps back.
#include "game/records/kernel_records.h"
#include "game/scene_module/screen_pieces.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game::scene_module {

namespace text_submenu {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;

constexpr uint32_t kKind = 542, kLabelEntries = 0x80388C00, kRowTexts = 0x80388C04;
constexpr uint32_t kCurrentFormat = 0x803899D0, kOtherFormat = 0x803899D8, kHeaderFormat = 0x80389A24;
constexpr uint32_t kTitleFormat = 0x803899E0, kCountedFormat = 0x803899EC, kFixedFormat = 0x803899F4;
constexpr int32_t kRows = 5, kCentre = 2000;
constexpr uint32_t kFewest = 2, kMost = 5;

int32_t row_of(uint8_t* rdram, uint32_t object) { return load_s8(rdram, object + menu::item); }
uint32_t row_text(uint8_t* rdram, int32_t row) { return load_u32(rdram, kRowTexts + 4 * static_cast<uint32_t>(row)); }

// The lists' backdrop, their texts from slot 4 with a joining arrow under each,
// the last arrow hidden. `count` texts of list (count, variant); a fixed list
// (count 5) stops after a text whose next is missing.
void list_rows(uint8_t* rdram, vuderu_context* ctx, Pieces& pieces, uint32_t self, uint32_t count, uint32_t variant,
               uint32_t format, bool stops_early) {
    call_args(rdram, ctx, gv::create_part_from_args2, {self, pieces.counter(), 80, 75, 160, 130, 2, 0, 0, 0, 102});
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t text = call(rdram, ctx, gv::move_sequence_step_word, count, variant, i);
        const int32_t dy = 26 * static_cast<int32_t>(i);
        print(rdram, ctx, i + 4, kCentre, 79 + dy, format, {255, 0, text});
        pieces.add({0xE6, 156, 96 + dy, 8, 8, 521, 5, 0, 8}, 25, 13);
        if (stops_early && i + 1 < count && call(rdram, ctx, gv::move_sequence_step_word, count, variant, i + 1) == 0)
            break;
    }
    set_visible(rdram, pieces.last(), false, "list_rows", sv::counted_list_build);
}

// B back to the submenu (its header and rows built again), START closes.
void list_buttons(uint8_t* rdram, vuderu_context* ctx, uint32_t self, uint32_t table) {
    const uint16_t pressed = pad_pressed(rdram, self);
    if (pressed & pad::b) {
        call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::submenu_frame_part));
        call(rdram, ctx, gv::clear_text_slots_from, 2);
        call(rdram, ctx, sv::submenu_build, self, table);
        call(rdram, ctx, gv::object_set_state, self, sv::submenu_run);
    } else if (pressed & pad::start) {
        close_pause_menu(rdram, ctx, self, kLeaveList);
    }
}
}  // namespace text_submenu

// The header frame and label, five row frames and five hidden row holders.
void submenu_build(uint8_t* rdram, vuderu_context* ctx) {
    using namespace text_submenu;
    const uint32_t self = arg0(ctx);
    {
        Pieces pieces(rdram, ctx, self);
        pieces.add({0x66, 120, 40, 80, 16, kKind, 1}, 16, 17);
        store_u32(rdram, word::menu_frame_part, pieces.last());
        pieces.add({0x66, 120, 40, 80, 16, kKind, load_u8(rdram, kLabelEntries + 3)}, 1, 0);
        store_u32(rdram, word::menu_label_part, pieces.last());
        const uint32_t n = pieces.gather();
        for (int32_t r = 0; r < kRows; ++r) pieces.add({0x66, 120, 75 + 22 * r, 80, 16, kKind, 1}, 2, 0);
        store_u32(rdram, word::submenu_frame_part, gathered(rdram, n));
        const uint32_t m = pieces.gather();
        for (int32_t r = 0; r < kRows; ++r) {
            pieces.add({0x66, 120, 75 + 22 * r, 80, 16, kKind, load_u8(rdram, kLabelEntries + static_cast<uint32_t>(r))});
            set_visible(rdram, pieces.last(), false, "submenu_build", sv::submenu_build);
        }
        store_u32(rdram, word::submenu_row_part, gathered(rdram, m));
    }
    call(rdram, ctx, sv::submenu_highlight, self);
}

// Each row's frame coloured and its text printed at its holder's y: bright on
// the current row, dimmed on the others.
void submenu_highlight(uint8_t* rdram, vuderu_context* ctx) {
    using namespace text_submenu;
    const uint32_t self = arg0(ctx);
    const int32_t current = row_of(rdram, self);
    uint32_t frame = load_u32(rdram, word::submenu_frame_part), holder = load_u32(rdram, word::submenu_row_part);
    for (int32_t r = 0; r < kRows; ++r) {
        if (!present_or_skip(frame, "submenu_highlight", sv::submenu_highlight, "row frame", 0x34) ||
            !present_or_skip(holder, "submenu_highlight", sv::submenu_highlight, "row holder", 0x34))
            return;
        const uint32_t rec = load_u32(rdram, holder + kPartCompact);
        if (!present_or_skip(rec, "submenu_highlight", sv::submenu_highlight, "row holder's state record", 0x50))
            return;
        const int32_t y = load_s16(rdram, rec + kCompactY);
        const bool on = r == current;
        call(rdram, ctx, gv::set_part_colors, frame, on ? 16 : 2, on ? 17 : 0);
        print(rdram, ctx, static_cast<uint32_t>(r) + 2, kCentre, y, on ? kCurrentFormat : kOtherFormat,
              {on ? 255u : 130u, 0, row_text(rdram, r)});
        frame = load_u32(rdram, frame + kPartNext);
        holder = load_u32(rdram, holder + kPartNext);
    }
}

// Per frame: up and down move the row (no wrap); without a direction A opens
// the row's list under a header made of the cursor, B glides back to the list
// menu's item 3, START closes.
void submenu_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace text_submenu;
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    const uint16_t dirs = pad_directions(rdram, self);
    const int32_t row = row_of(rdram, self);
    if (dirs & (pad::up | pad::down)) {
        const int32_t to = (dirs & pad::up) ? row - 1 : row + 1;
        if (to >= 0 && to < kRows) {
            call(rdram, ctx, gv::sound_play_twin, kSoundMove);
            store_u8(rdram, self + menu::item, static_cast<uint8_t>(to));
        }
        call(rdram, ctx, sv::submenu_highlight, self);
        return;
    }
    const uint16_t pressed = pad_pressed(rdram, self);
    if (pressed & pad::a) {
        call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::menu_frame_part));
        call(rdram, ctx, gv::clear_text_slots_from, 2);
        store_u32(rdram, word::submenu_frame_part, call(rdram, ctx, sv::create_cursor_frame, self, 120, 40));
        print(rdram, ctx, 2, kCentre, 40, kHeaderFormat, {255, 0, row_text(rdram, row)});
        const bool counted = row < 2;
        if (counted) store_u8(rdram, self + menu::page, kFewest);
        call(rdram, ctx, counted ? sv::counted_list_build : sv::fixed_list_build, self, table);
        call(rdram, ctx, gv::sound_play_twin, kSoundConfirm);
        call(rdram, ctx, gv::object_set_state, self, counted ? sv::counted_list_run : sv::fixed_list_run);
    } else if (pressed & pad::b) {
        call(rdram, ctx, gv::clear_text_slots_from, 2);
        store_u16(rdram, self + menu::glide_count, 0);
        store_u8(rdram, self + menu::item, 3);
        call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::submenu_frame_part));
        call(rdram, ctx, gv::object_set_state, self, sv::cursor_glide_back);
    } else if (pressed & pad::start) {
        close_pause_menu(rdram, ctx, self, kLeaveList);
    } else {
        call(rdram, ctx, sv::submenu_highlight, self);
    }
}

// The title with the count, the two count arrows (hidden at 2 and at 5), the
// backdrop and the count's texts.
void counted_list_build(uint8_t* rdram, vuderu_context* ctx) {
    using namespace text_submenu;
    const uint32_t self = arg0(ctx);
    const auto count = static_cast<uint32_t>(static_cast<int32_t>(load_s8(rdram, self + menu::page)));
    const uint32_t variant = load_u8(rdram, self + menu::item);
    print(rdram, ctx, 3, kCentre, 59, kTitleFormat, {1, count});
    Pieces pieces(rdram, ctx, self);
    pieces.add({0xE6, 126, 63, 8, 8, 521, 6, 8}, 26, 3);
    const uint32_t left = pieces.last();
    store_u32(rdram, word::arrow_part, left);
    if (count == kFewest) set_visible(rdram, left, false, "counted_list_build", sv::counted_list_build);
    pieces.add({0x66, 186, 63, 8, 8, 521, 6}, 26, 3);
    if (count == kMost) set_visible(rdram, pieces.last(), false, "counted_list_build", sv::counted_list_build);
    list_rows(rdram, ctx, pieces, self, count, variant, kCountedFormat, false);
}

// Per frame: left and right change the count within 2..5 and rebuild the list;
// the arrows pulse; B and START as in every list.
void counted_list_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace text_submenu;
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    const uint16_t dirs = pad_directions(rdram, self);
    const int32_t count = load_s8(rdram, self + menu::page);
    int32_t to = count;
    if (dirs & pad::left) {
        if (count >= 3) to = count - 1;
    } else if ((dirs & pad::right) && count < static_cast<int32_t>(kMost)) {
        to = count + 1;
    }
    if (to != count) {
        call(rdram, ctx, gv::sound_play_twin, kSoundMove);
        store_u8(rdram, self + menu::page, static_cast<uint8_t>(to));
        call(rdram, ctx, gv::clear_text_slots_from, 3);
        call(rdram, ctx, gv::destroy_part_chain, load_u32(rdram, word::arrow_part));
        call(rdram, ctx, sv::counted_list_build, self, table);
    }
    const uint32_t left = load_u32(rdram, word::arrow_part);
    pulse_arrow(rdram, ctx, left, 0x180);
    pulse_arrow(rdram, ctx, in_rdram(left, 0x34) ? load_u32(rdram, left + kPartNext) : 0, 0);
    text_submenu::list_buttons(rdram, ctx, self, table);
}

// The backdrop and up to five texts of the row's fixed list.
void fixed_list_build(uint8_t* rdram, vuderu_context* ctx) {
    using namespace text_submenu;
    const uint32_t self = arg0(ctx);
    Pieces pieces(rdram, ctx, self);
    list_rows(rdram, ctx, pieces, self, kMost, load_u8(rdram, self + menu::item), kFixedFormat, true);
}

void fixed_list_run(uint8_t* rdram, vuderu_context* ctx) {
    text_submenu::list_buttons(rdram, ctx, arg0(ctx), arg1(ctx));
}

}  // namespace game::scene_module
