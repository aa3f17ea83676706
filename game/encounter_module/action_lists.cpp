// The combatants' moves as the encounter host asks about them: the facing
// test, the action lists filled from the move data table (the rows of a range
// whose skill slot is usable, each entry enabled by the list's rule) and the
// move categories.
#include "game/encounter_module/module_forms.h"
#include "game/encounter_module/module_records.h"
#include "game/support/routine.h"
#include "game/vram/encounter_module.h"

namespace game::encounter_module {

namespace {
constexpr uint32_t kRowCost = 6, kRowRegion = 9, kRowCode = 0x10;
constexpr uint32_t kRegionValues = 0x2BC;              // four s16, by region code
constexpr uint32_t kCombatantDistance = 0x801BC784;   // float
constexpr uint32_t kEncounterAxis = 0x801BC788;       // s16

bool enabled(uint8_t* rdram, uint32_t s, uint32_t row, const ListFill& list) {
    if (list.rule == ListRule::kRegionCodes) {
        const uint32_t code = load_u8(rdram, row + kRowRegion);
        return (code == list.code || code == list.code + 1u) && load_s16(rdram, s + kRegionValues + 2 * code) >= 0;
    }
    const bool within = load_s16(rdram, s + side::level) >= static_cast<int32_t>(load_u8(rdram, row + kRowCost));
    return within && (list.rule == ListRule::kCostWithinLevel || load_f32(rdram, kCombatantDistance) < 20.0f);
}
}  // namespace

// a0 side record.
void action_list_fill(uint8_t* rdram, vuderu_context* ctx, const ListFill& list) {
    const uint32_t s = arg0(ctx);
    const uint32_t row_code = (load_u32(rdram, s + side::state) >> 28) & 1;
    uint32_t rows[256], n = 0;
    for (uint32_t m = list.first; m <= list.last; ++m) {
        const uint32_t row = kMoveRows + kMoveRowSize * m;
        if (load_u8(rdram, s + side::skill_slots + side::kSkillSlotSize * m) != 1) continue;
        if (list.by_row_code && load_u8(rdram, row + kRowCode) != row_code) continue;
        rows[n++] = row;
    }
    if (n == 0 && !list.count_always) return;
    store_u8(rdram, list.count, static_cast<uint8_t>(n));
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t entry = list.count + 4 + 8 * k;
        store_u32(rdram, entry + 4, rows[k]);
        store_u8(rdram, entry, enabled(rdram, s, rows[k], list) ? 1 : 0);
    }
}

// a0 side record: 1 when the foe faces the side within a quarter turn. The
// player side is faced along the encounter axis, the opponent's from the
// other way.
void side_foe_facing(uint8_t* rdram, vuderu_context* ctx) {
    const bool opponent = arg0(ctx) == kOpponentSide;
    const uint32_t foe = load_u32(rdram, opponent ? kPlayerCombatant : kOtherCombatant);
    const uint32_t state = load_u32(rdram, load_u32(rdram, foe + combatant::first_part) + combatant::part_state);
    const int32_t reference = load_s16(rdram, kEncounterAxis) + (opponent ? 0 : 0x1000);
    const uint32_t d = static_cast<uint32_t>(reference - load_s16(rdram, state + combatant::heading));
    const uint32_t x = (d & 0x1000) == 0 ? d & 0xFFF : 0x2000 - (d & 0x1FFF);
    set_v0(ctx, x < 0x800 ? 1 : 0);
}

// a0 side record: the lists that fit the side's state. In a special state
// (bit 31) the third list, by bit 28 the alternative rows; when the foe takes
// a stance the close moves and the stance list; else the first two lists.
void action_lists_prepare(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx), state = load_u32(rdram, s + side::state);
    uint32_t v;
    if ((state & 0x80000000u) != 0) {
        v = call(rdram, ctx, (state & 0x10000000u) != 0 ? vram::action_list_fill_third_alt : vram::action_list_fill_third, s);
    } else if ((load_u32(rdram, other_side(s) + side::status) & 0x180000u) != 0) {
        call(rdram, ctx, vram::action_list_fill_second_alt, s);
        v = call(rdram, ctx, vram::action_list_fill_stance, s);
    } else {
        call(rdram, ctx, vram::action_list_fill_first, s);
        v = call(rdram, ctx, vram::action_list_fill_second, s);
    }
    set_v0(ctx, v);
}

// a0 side record: the action category of its move (+0x2D9) by the move's
// range; moves 65-77 by their row code; moves from 78 keep the category.
void move_category_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx), m = load_u8(rdram, s + side::move);
    uint8_t category;
    if (m <= 13) category = 0;
    else if (m <= 33) category = 1;
    else if (m <= 36) category = 3;
    else if (m <= 61) category = 2;
    else if (m <= 64) category = 8;
    else if (m <= 77) {
        switch (load_u8(rdram, kMoveRows + kMoveRowSize * m + kRowCode)) {
        case 8: category = 6; break;
        case 9: category = 5; break;
        case 10: category = 7; break;
        default: category = 4; break;
        }
    } else {
        return;
    }
    store_u8(rdram, s + side::category, category);
}

// a0 side record: category 12 for moves 20-29, else 11.
void move_category_set_b(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = arg0(ctx), m = load_u8(rdram, s + side::move);
    store_u8(rdram, s + side::category, m >= 20 && m <= 29 ? 12 : 11);
}

// a0 side record: asks whether the foe faces the side. How the foe's stance
// and that answer give the category and the list of rows 65-76 is not known:
// the category and the lists stay as they are.
void action_list_fill_stance(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::side_foe_facing, arg0(ctx));
}

}  // namespace game::encounter_module
