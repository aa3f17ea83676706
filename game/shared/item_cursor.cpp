// The item panel's cursor (wrapped, placed, blinking), whether the current
// cell's item may be used now, the item's texts in slots 3 to 6, and the
// highlighted entry of a four-entry menu.
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/shared/panel_records.h"
#include "game/shared/screen_forms.h"
#include "game/shared/shared_callees.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game {

namespace {
using namespace panel;

// Zero picks the player's object as the acting one in item_usable_now, and a nonzero value the
// other object.
constexpr uint32_t kActingSideByte = gs::at(gs::acting_side);
constexpr uint32_t kFmtName = 0x8018F9C0, kFmtCount = 0x8018F9C8, kFmtNumber = 0x8018F9CC, kFmtUse = 0x8018F9D4,
                   kFmtCannot = 0x8018F9E0;

// Follows two pointers, the cursor part and then its record, and returns 0 when either fails its
// check, so a caller has one value to test before it writes. The routine name and address only
// tell the check on whose behalf it runs.
uint32_t cursor_record(uint8_t* rdram, const char* routine, uint32_t at) {
    const uint32_t part = load_u32(rdram, item::kCursorPart);
    if (!present_or_skip(part, routine, at, "the cursor part", 0x34)) return 0;
    const uint32_t c = load_u32(rdram, part + kPartCompact);
    return present_or_skip(c, routine, at, "the cursor part's record", 0x50) ? c : 0;
}
// Jumps to the opposite end and is no modulo: with last 3, -1 gives 3, and 4 or 7 both give 0.
// That suits a cursor moved one cell at a time.
int8_t wrapped(int8_t v, int8_t last) { return v < 0 ? last : v > last ? 0 : v; }
}  // namespace

void wrap_item_cursor(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx);
    // The signed load matters: a column stepped left from 0 is stored as 0xFF, reads as -1 and
    // becomes 3. Read unsigned it would be 255 and land on 0 instead. The same holds for the row,
    // whose last value is 4.
    store_u8(rdram, panel + item::column, static_cast<uint8_t>(wrapped(load_s8(rdram, panel + item::column), 3)));
    store_u8(rdram, panel + item::row, static_cast<uint8_t>(wrapped(load_s8(rdram, panel + item::row), 4)));
}

void place_item_cursor(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t column = static_cast<int8_t>(arg0(ctx)), row = static_cast<int8_t>(arg1(ctx));
    const uint32_t c = cursor_record(rdram, "place_item_cursor", vram::place_item_cursor);
    if (c == 0) return;
    // Cells are 32 apart, so column 2, row 1 gives x 91 and y 76. The bases 27 and 44 lie 15
    // before the icon bases 42 and 59 of build_item_grid, so the two must be changed together.
    // Nothing is clamped here; wrap_item_cursor keeps the indices in range.
    store_u16(rdram, c + block::x, static_cast<uint16_t>(32 * column + 27));
    store_u16(rdram, c + block::y, static_cast<uint16_t>(32 * row + 44));
}

void blink_item_cursor(uint8_t* rdram, vuderu_context* ctx) {
    const int16_t p = load_s16(rdram, item::kBlinkPhase);
    call(rdram, ctx, vram::angle_sin, static_cast<uint32_t>(static_cast<int32_t>(p)));
    const float s = ctx->f0.fl;
    // Maps the sine from -1..1 onto 0..255: -1 gives 0, 0 gives 127 (127.5 cut off) and 1 gives
    // 255.
    const uint8_t alpha = static_cast<uint8_t>(mips::trunc_w((s + 1.0f) * 255.0f / 2.0f));
    if (const uint32_t c = cursor_record(rdram, "blink_item_cursor", vram::blink_item_cursor); c != 0)
        store_u8(rdram, c + compact::k13_alpha, alpha);
    // The phase moves on even when the cursor's record is absent. With 8192 units to a turn, a
    // blink takes 16 calls, and the 16-bit wrap falls on a whole number of turns, so the alpha
    // does not jump.
    store_u16(rdram, item::kBlinkPhase, static_cast<uint16_t>(p + 512));
}

void item_in_set(uint8_t*, vuderu_context* ctx, ItemSet set) {
    const uint32_t n = arg0(ctx) & 0xFF;
    // Both ranges include their ends, and a range whose first is above its last matches nothing,
    // so a set can do with one range.
    set_v0(ctx, (n >= set.first && n <= set.last) || (n >= set.first2 && n <= set.last2) ? 1 : 0);
}

void item_usable_now(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx);
    const uint32_t n = load_u8(rdram, item::current_record(rdram, panel) + item::number);
    // The order of the tests decides the answer: scene 17 refuses each item, even outside an
    // encounter, and only then does the absence of an encounter allow each one.
    if (call(rdram, ctx, vram::scene_is_17) != 0) return set_v0(ctx, 0);
    if (call(rdram, ctx, vram::get_encounter_flag) != 1) return set_v0(ctx, 1);
    const uint32_t actor =
        load_u32(rdram, gs::at(load_u8(rdram, kActingSideByte) != 0 ? gs::other_object : gs::player_object));
    // Asked before the set tests, so the call is made even for an item whose answer does not
    // depend on it.
    const uint32_t facing = call(rdram, ctx, shared_callee::side_facing_within_half_tolerance, actor);
    // An item in neither set needs no check of target, facing or readiness.
    if (call(rdram, ctx, vram::item_in_set_a, n) == 0 && call(rdram, ctx, vram::item_in_set_b, n) == 0)
        return set_v0(ctx, 1);
    const bool player_target = load_u32(rdram, panel + item::target_side) == item::kPlayerSide;
    const uint32_t target = load_u32(rdram, gs::at(player_target ? gs::player_object : gs::other_object));
    // A missing target or slot record only skips this one refusal; the facing and readiness tests
    // below still decide.
    if (present_or_skip(target, "item_usable_now", vram::item_usable_now, "the target actor", 0x60)) {
        const uint32_t slot = load_u32(rdram, target + 0x5C);
        if (present_or_skip(slot, "item_usable_now", vram::item_usable_now, "the target's slot record", 0xA0) &&
            load_u8(rdram, slot + 0x9C) == 2)
            return set_v0(ctx, 0);
    }
    // The byte is signed, so stored values from 0x80 up count as negative and refuse the item.
    const int8_t ready = load_s8(rdram, load_u32(rdram, panel + item::acting_side) + 0x33);
    set_v0(ctx, facing != 0 && ready >= 0 ? 1 : 0);
}

void show_item_texts(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t panel = arg0(ctx);
    const uint32_t side = load_u32(rdram, panel + item::acting_side) == item::kPlayerSide ? 0 : 1;
    const uint32_t rec = item::current_record(rdram, panel);
    const uint32_t number = load_u8(rdram, rec + item::number);
    const uint32_t n = call(rdram, ctx, vram::side_record_byte, number, side) & 0xFF;
    // Either an empty cell or a count of 0 clears the slots from 3 on, so that the texts of the
    // cell visited before do not stay on screen.
    if (n == 0 || call(rdram, ctx, vram::item_cell_has_item, panel) == 0) {
        call(rdram, ctx, vram::clear_text_slots_from, 3);
        return;
    }
    const uint32_t text = call(rdram, ctx, vram::item_text_address, number);
    call_args(rdram, ctx, vram::text_print, {3, 162, 148, kFmtName, 0, text});
    call_args(rdram, ctx, vram::text_print, {4, 250, 163, kFmtCount, 0});
    call_args(rdram, ctx, vram::text_print, {5, 260, 163, kFmtNumber, 1, n});
    // One shared bit is enough: context 0x02 and item mask 0x06 pass. When no bit is shared,
    // item_usable_now is not called at all.
    const bool masked = (load_u8(rdram, panel + item::context_mask) & load_u8(rdram, rec + item::mask)) != 0;
    // Both branches print to slot 6, so the new verdict takes the place of the old one.
    if (masked && call(rdram, ctx, vram::item_usable_now, panel) == 1)
        call_args(rdram, ctx, vram::text_print, {6, 235, 185, kFmtUse, 0, 0});
    else
        call_args(rdram, ctx, vram::text_print, {6, 207, 185, kFmtCannot, 0, 1});
}

// a0 menu object: entry +0xA2 of the two four-part chains in colours 6, 7 and 1,
// the others in 8, 9 and 2.
void highlight_menu_entry(uint8_t* rdram, vuderu_context* ctx) {
    // Read unsigned and not checked: a selection of 4 or more leaves all four entries in the
    // unselected colours.
    const uint32_t selection = load_u8(rdram, arg0(ctx) + item::menu_selection);
    uint32_t a = load_u32(rdram, item::kMenuChainA), b = load_u32(rdram, item::kMenuChainB);
    for (uint32_t i = 0; i < 4; ++i) {
        // Both chains are walked in step, and a break in either one ends the walk, leaving the
        // later entries with the colours they had.
        if (!present_or_skip(a, "highlight_menu_entry", vram::highlight_menu_entry, "a menu entry part", 0x34) ||
            !present_or_skip(b, "highlight_menu_entry", vram::highlight_menu_entry, "a menu entry part", 0x34))
            return;
        const bool selected = i == selection;
        // Each entry is coloured on each call, selected or not, so the entry selected before needs
        // no remembering to be reset.
        call(rdram, ctx, vram::set_part_colors, a, selected ? 6 : 8, selected ? 7 : 9);
        call(rdram, ctx, vram::set_part_color1, b, selected ? 1 : 2);
        a = load_u32(rdram, a + kPartNext);
        b = load_u32(rdram, b + kPartNext);
    }
}

}  // namespace game
