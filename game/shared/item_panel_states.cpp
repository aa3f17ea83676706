// The item panel's states: the encounter's start, the set-up (the panel's files,
// frame, cursor, page markers, texts, grid and preview), the input (cursor,
// pages, cancel, use) and the use sequence whose preview flies to the screen
// point of the actor that receives the item.
#include <cmath>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/shared/panel_records.h"
#include "game/shared/shared_callees.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace panel;

// Runs the panel as a chain of states, each called until it names its successor with
// object_set_state or leaves through panel_close. Set-up waits for files, input reads the pad, and
// the two use states hide the panel and fly the preview. They share the cursor bytes in the panel
// object, the part words such as kMenuChainA and kPreview1, and panel_activity, so a state must
// leave these valid before handing over.
constexpr uint32_t kScaleEnd = 0x8018FB60, kTitleFormat = 0x8018FB1C;
// Offsets into different records: kUsedItem belongs to the acting side's record, kSelectionShown
// to the panel object.
constexpr uint32_t kUsedItem = 0x2D9, kSelectionShown = 0x94;

bool encounter(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, vram::get_encounter_flag) == 1; }

// The newest part of the object (the one a creator just made).
uint32_t newest_part(uint8_t* rdram, vuderu_context* ctx, uint32_t self) {
    // Gathering rewrites the shared part list, and the last entry counts as the newest: with 5
    // parts the word at offset 16 is read.
    const uint32_t n = call(rdram, ctx, vram::object_gather_parts, self);
    return load_u32(rdram, kernel::kGatheredParts + 4 * ((n - 1) & 0xFF));
}
uint32_t kind_part(uint8_t* rdram, vuderu_context* ctx, uint32_t self, uint32_t counter, uint32_t flags, uint32_t x,
                   uint32_t y, uint32_t w, uint32_t h, uint32_t kind, uint32_t entry) {
    // The new part is read back from the gathered list, not taken from the creator's result. The
    // counter is an RDRAM address, which all parts of one set-up share.
    call_args(rdram, ctx, vram::create_kind_part, {self, counter, flags, x, y, w, h, 0, 0, 255, kind, entry});
    return newest_part(rdram, ctx, self);
}
// Former preview parts are not removed here; the cursor branch of item_panel_input destroys them
// before it calls this.
void refresh_preview(uint8_t* rdram, vuderu_context* ctx, uint32_t self) {
    call(rdram, ctx, vram::create_item_preview, self);
    call(rdram, ctx, vram::show_item_texts, self);
}
// Must follow any change of row or column, and only after wrapping, since both bytes are read
// unsigned here.
void set_cell_from_cursor(uint8_t* rdram, vuderu_context* ctx, uint32_t self) {
    const uint32_t cell = call(rdram, ctx, vram::item_cell_index, load_u8(rdram, self + item::column),
                               load_u8(rdram, self + item::row));
    store_u8(rdram, self + item::cell, static_cast<uint8_t>(cell));
}
// Gives 0 when either the part or its record is absent, so callers need a single test.
uint32_t compact_of(uint8_t* rdram, uint32_t word, const char* routine, uint32_t at) {
    const uint32_t part = load_u32(rdram, word);
    if (!present_or_skip(part, routine, at, "a preview part", 0x34)) return 0;
    const uint32_t c = load_u32(rdram, part + kPartCompact);
    return present_or_skip(c, routine, at, "a preview part's record", 0x50) ? c : 0;
}
}  // namespace

void item_panel_encounter_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    store_u8(rdram, gs::at(gs::panel_activity), 3);
    store_u8(rdram, self + item::context_mask, 2);
    store_u8(rdram, self + item::page_count, 2);
    // The word at 0x94 is read from the parent object, which the panel holds at 0x0C; it is not
    // the panel's own kSelectionShown byte.
    store_u32(rdram, self + item::pad, load_u32(rdram, load_u32(rdram, self + 0x0C) + 0x94));
    call(rdram, ctx, vram::object_set_state, self, vram::item_panel_setup);
}

void item_panel_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    // While the request gives 0 the state stays the same and nothing has been built, so the next
    // call simply tries again.
    if (call(rdram, ctx, vram::request_panel_files, self) == 0) return;
    // The cursor starts at row 0, column 0. The page is left as it was and picks the marker shown
    // below.
    for (uint32_t f : {item::row, item::column, item::cell, kSelectionShown}) store_u8(rdram, self + f, 0);
    StackFrame frame(ctx, 8);
    const uint32_t counter = frame.addr();
    store_u8(rdram, counter, 0);
    kind_part(rdram, ctx, self, counter, 118, 27, 44, 128, 160, 540, 0);
    call(rdram, ctx, vram::set_last_part_colors, self, 2, 0);
    // Head of the chain that item_use_start walks and that cancel and item_use_fly destroy, so it
    // has to be the first part made here.
    store_u32(rdram, item::kMenuChainA, newest_part(rdram, ctx, self));
    store_u32(rdram, item::kCursorPart, kind_part(rdram, ctx, self, counter, 38, 27, 44, 32, 32, 540, 1));
    // The three markers must be created back to back: the loop below reaches the second and third
    // through kPartNext.
    const uint32_t marker = kind_part(rdram, ctx, self, counter, 38, 29, 30, 40, 8, 540, 4);
    kind_part(rdram, ctx, self, counter, 38, 30, 30, 40, 8, 540, 3);
    kind_part(rdram, ctx, self, counter, 38, 40, 30, 24, 8, 540, 2);
    store_u32(rdram, item::kPageMarkers, marker);
    const int32_t page = load_s8(rdram, self + item::page);
    uint32_t m = marker;
    // Shows one marker and hides the others: page 1 shows the second. A page outside 0 to 2 hides
    // all three, and a missing marker ends the loop.
    for (int32_t i = 0; i < 3 && present_or_skip(m, "item_panel_setup", vram::item_panel_setup, "a page marker", 0x34);
         ++i, m = load_u32(rdram, m + kPartNext))
        store_u8(rdram, m + kPartVisible, i == page ? 1 : 0);
    kind_part(rdram, ctx, self, counter, 102, 76, 30, 8, 8, 521, 6);
    call(rdram, ctx, vram::set_last_part_colors, self, 26, 3);
    kind_part(rdram, ctx, self, counter, 38, 87, 30, 16, 8, 540, 7);
    call(rdram, ctx, vram::text_print, 2, 105, 25, kTitleFormat);
    call_args(rdram, ctx, vram::create_part_from_args2, {self, counter, 160, 143, 132, 61, 2, 0, 0, 0, 80});
    store_u16(rdram, gs::at(gs::lighting_mode), 2);
    call(rdram, ctx, vram::set_panel_light_direction);
    // The grid's first word is written only by a complete build: without it the
    // panel was destroyed for want of a part, and the set-up stops.
    store_u32(rdram, item::kGridFirst, 0);
    call(rdram, ctx, vram::build_item_grid, self, table);
    if (load_u32(rdram, item::kGridFirst) == 0) return;
    // The first preview has to match a cursor at row 0, column 0, so cell and spin are reset
    // before it is made.
    store_u8(rdram, self + item::cell, 0);
    store_u16(rdram, self + item::spin, 0);
    refresh_preview(rdram, ctx, self);
    call(rdram, ctx, vram::object_set_state, self, vram::item_panel_input);
}

// Handles at most one action per call, in the order cursor, page, cancel, close, use. Light,
// cursor blink and preview spin run on every call, whichever action follows.
void item_panel_input(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx), table = arg1(ctx);
    const uint32_t pad = load_u32(rdram, self + item::pad);
    const uint16_t stick = load_u16(rdram, pad + 0xC);
    int32_t row_step = 0, column_step = 0;
    // One direction wins, rows before columns: 0xA00 has both 0x800 and 0x200 set and moves only
    // the row, by -1.
    if (stick & 0x800) row_step = -1;
    else if (stick & 0x400) row_step = 1;
    else if (stick & 0x200) column_step = -1;
    else if (stick & 0x100) column_step = 1;
    call(rdram, ctx, vram::set_panel_light_direction);
    call(rdram, ctx, vram::blink_item_cursor);
    call(rdram, ctx, vram::spin_item_preview, self, 128);
    if (row_step != 0 || column_step != 0) {
        call(rdram, ctx, vram::sound_play_twin, 768);
        // A step off the edge is stored as it is: row 0 with step -1 becomes 0xFF.
        // wrap_item_cursor must therefore run before the bytes are read unsigned for the cursor
        // and the cell.
        store_u8(rdram, self + item::column, static_cast<uint8_t>(load_s8(rdram, self + item::column) + column_step));
        store_u8(rdram, self + item::row, static_cast<uint8_t>(load_s8(rdram, self + item::row) + row_step));
        call(rdram, ctx, vram::wrap_item_cursor, self);
        call(rdram, ctx, vram::place_item_cursor, load_u8(rdram, self + item::column), load_u8(rdram, self + item::row));
        set_cell_from_cursor(rdram, ctx, self);
        // The old preview goes before refresh_preview makes the next one; a part that is already
        // absent is skipped.
        for (uint32_t word : {item::kPreview1, item::kPreview2}) {
            const uint32_t p = load_u32(rdram, word);
            if (present_or_skip(p, "item_panel_input", vram::item_panel_input, "a preview part", 0x34))
                call(rdram, ctx, vram::part_destroy, p);
        }
        return refresh_preview(rdram, ctx, self);
    }
    if (call(rdram, ctx, vram::turn_item_page, self, table) != 0) {
        set_cell_from_cursor(rdram, ctx, self);
        return refresh_preview(rdram, ctx, self);
    }
    // Buttons are looked at only when neither the cursor nor the page moved in this call.
    const uint16_t pressed = load_u16(rdram, pad + 4);
    const bool in_encounter = encounter(rdram, ctx);
    // Cancel goes back to the pause menu in the field. In an encounter there is no menu to return
    // to, so the encounter is told and the panel finishes.
    if (pressed & 0x4000) {
        call(rdram, ctx, vram::clear_text_slots_from, 2);
        if (!in_encounter) {
            call(rdram, ctx, vram::destroy_part_chain, load_u32(rdram, item::kMenuChainA));
            call(rdram, ctx, vram::panel_close, self, vram::pause_menu_setup, 2, 0);
        } else {
            call(rdram, ctx, shared_callee::encounter_panel_done);
            call(rdram, ctx, vram::clear_texts_and_parts, self);
            call(rdram, ctx, field::vram::field_display_flag_set);
            call(rdram, ctx, vram::panel_close, self, vram::panel_finish, 2, 0);
        }
        return;
    }
    // Ignored during an encounter, where control goes on to the use test.
    if ((pressed & 0x1000) && !in_encounter) {
        call(rdram, ctx, vram::clear_texts_and_parts, self);
        call(rdram, ctx, vram::panel_close, self, vram::panel_finish, 2, 1);
        return;
    }
    if (!(pressed & 0x8000)) return;
    const uint32_t side_record = load_u32(rdram, self + item::acting_side);
    const uint32_t side = side_record == item::kPlayerSide ? 0 : 1;
    const uint32_t rec = item::current_record(rdram, self);
    const uint32_t number = load_u8(rdram, rec + item::number);
    // The item must allow the present context: an encounter's mask of 2 accepts an item mask of 3
    // (3 & 2 = 2) and refuses 1. All refusals come before the first write, so a refused press
    // changes nothing.
    if ((load_u8(rdram, rec + item::mask) & load_u8(rdram, self + item::context_mask)) == 0) return;
    // A zero count refuses the use, which keeps the subtraction below from going under zero.
    if ((call(rdram, ctx, vram::side_record_byte, number, side) & 0xFF) == 0) return;
    if (call(rdram, ctx, vram::item_cell_has_item, self) != 1) return;
    if (call(rdram, ctx, vram::item_usable_now, self) != 1) return;
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    call(rdram, ctx, vram::object_clear_freezable, player);
    // Stored before side_item_result receives the record; item_use_fly reads it back to choose the
    // receiver.
    store_u8(rdram, side_record + kUsedItem, static_cast<uint8_t>(number));
    call(rdram, ctx, shared_callee::side_item_result, side_record);
    // 0xFFFFFFFF is -1: one item is taken from the acting side's count.
    call(rdram, ctx, vram::side_record_byte_add, number, 0xFFFFFFFF, side);
    if (in_encounter) {
        const uint32_t parent = load_u32(rdram, self + 0x0C);
        // In an encounter the parent gets a mark and the page, and no effect routine is called
        // here; in the field the effect is started at once, before the preview flies.
        store_u8(rdram, parent + 0xAB, 1);
        store_u8(rdram, parent + 0xAA, load_u8(rdram, self + item::page));
        const uint32_t bits = gs::at(gs::player_state_bits);
        store_u16(rdram, bits, static_cast<uint16_t>(load_u16(rdram, bits) & ~0x10u));
    } else {
        call(rdram, ctx, shared_callee::field_item_effect, player, number);
    }
    call(rdram, ctx, vram::clear_text_slots_before, 28);
    store_u8(rdram, gs::at(gs::panel_activity), 2);
    call(rdram, ctx, field::vram::field_display_flag_set);
    call(rdram, ctx, vram::sound_play_twin, 4);
    call(rdram, ctx, vram::sound_play_twin, 260);
    call(rdram, ctx, vram::object_set_state, self, vram::item_use_start);
}

void item_use_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    const uint32_t number = load_u8(rdram, item::current_record(rdram, self) + item::number);
    const uint32_t p1 = load_u32(rdram, item::kPreview1), p2 = load_u32(rdram, item::kPreview2);
    uint32_t guard = 0;
    // Hides every part of the chain except the two previews, which go on to fly. The guard ends
    // the walk after 0x10000 parts should the chain loop.
    for (uint32_t p = load_u32(rdram, item::kMenuChainA); p != 0 && guard < 0x10000;
         p = load_u32(rdram, p + kPartNext), ++guard)
        if (p != p1 && p != p2) store_u8(rdram, p + kPartVisible, 0);
    // In an encounter, items of this set skip the flight: the parts are destroyed here and
    // panel_activity keeps the value 2.
    if (encounter(rdram, ctx) && call(rdram, ctx, vram::item_in_set_b, number) != 0) {
        call(rdram, ctx, vram::destroy_object_parts, self);
        call(rdram, ctx, vram::panel_close, self, vram::panel_finish_quiet, 2, 0);
        return;
    }
    call(rdram, ctx, vram::object_set_state, self, vram::item_use_fly);
}

void item_use_fly(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    const bool in_encounter = encounter(rdram, ctx);
    uint32_t actor = load_u32(rdram, gs::at(gs::player_object));
    if (in_encounter) {
        const uint32_t used = load_u8(rdram, load_u32(rdram, self + item::acting_side) + kUsedItem);
        const bool player_acts = load_u8(rdram, gs::at(gs::acting_side)) == 0;
        const bool to_other = call(rdram, ctx, vram::item_in_set_a, used) != 0;
        // The receiver is the acting side's own actor unless the item is in set A, which swaps it.
        // Player acting with a set A item gives the other object; the other side acting with one
        // gives the player.
        actor = load_u32(rdram, gs::at(player_acts != to_other ? gs::player_object : gs::other_object));
    }
    StackFrame frame(ctx, 0x14);
    const uint32_t point = frame.addr(), sx = frame.addr(0x0C), sy = frame.addr(0x10);
    // The point and the screen position get defaults first, so a missing actor or view still
    // leaves defined values to fly to.
    for (uint32_t i = 0; i < 12; i += 4) store_f32(rdram, point + i, 0.0f);
    if (present_or_skip(actor, "item_use_fly", vram::item_use_fly, "the receiving actor", 0xB4))
        call(rdram, ctx, vram::actor_point_position, point, actor, 3);
    store_f32(rdram, sx, 160.0f);
    store_f32(rdram, sy, 120.0f);
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    if (present_or_skip(view, "item_use_fly", vram::item_use_fly, "the camera view part", 0x34))
        call_args(rdram, ctx, vram::project_point_to_screen,
                  {load_u32(rdram, view + kPartState), load_u32(rdram, point), load_u32(rdram, point + 4),
                   load_u32(rdram, point + 8), sx, sy});
    // Negative positions are raised to 0; there is no upper limit.
    const float tx = std::max(load_f32(rdram, sx), 0.0f), ty = std::max(load_f32(rdram, sy), 0.0f);
    call(rdram, ctx, vram::object_gather_parts, self);
    const uint32_t c1 = compact_of(rdram, item::kPreview1, "item_use_fly", vram::item_use_fly);
    const uint32_t c2 = compact_of(rdram, item::kPreview2, "item_use_fly", vram::item_use_fly);
    if (c1 == 0 || c2 == 0) return;
    const float x = load_f32(rdram, c1 + 0x04), y = load_f32(rdram, c1 + 0x08);
    // Each call covers a tenth of what is left, so the flight slows down: from x 60 to 160 the
    // steps are 10, 9, 8.1. The target is projected anew each time and so follows a moving actor.
    const float dx = (tx - x) / 10.0f, dy = (ty - y) / 10.0f;
    store_f32(rdram, c1 + 0x04, x + dx);
    store_f32(rdram, c1 + 0x08, y + dy);
    // The second preview takes the first one's position bit for bit, so the two stay together.
    store_u32(rdram, c2 + 0x04, load_u32(rdram, c1 + 0x04));
    store_u32(rdram, c2 + 0x08, load_u32(rdram, c1 + 0x08));
    // Also a tenth of the remaining way, measured from the value at 0x18 but added to the one at
    // 0x20. Afterwards all three scale words of both previews are equal.
    const float s = static_cast<float>((load_f64(rdram, kScaleEnd) - static_cast<double>(load_f32(rdram, c1 + 0x18))) / 10.0);
    const float scale = load_f32(rdram, c1 + 0x20) + s;
    for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) {
        store_f32(rdram, c1 + off, scale);
        store_f32(rdram, c2 + off, scale);
    }
    call(rdram, ctx, vram::spin_item_preview, self, 736);
    // Ends once both steps are under 1, that is with less than 10 left on each axis before this
    // move. The preview need not reach the target exactly, and the scale is not tested.
    if (std::fabs(dx) < 1.0f && std::fabs(dy) < 1.0f) {
        call(rdram, ctx, vram::destroy_part_chain, load_u32(rdram, item::kMenuChainA));
        store_u8(rdram, gs::at(gs::panel_activity), 1);
        if (!in_encounter) call(rdram, ctx, vram::pad_reset_repeat, 0);
        call(rdram, ctx, vram::panel_close, self, vram::panel_finish_quiet, 2, 1);
    }
}

}  // namespace game
