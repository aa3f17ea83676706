// Kind 285's module (code file 97): the main state reads only its own side
// record. It walks at the foe with the half stick, holds Z from a gauge of
// 450 and presses A at most every 100 frames from 500 when facing; within 30
// units it engages and presses A when facing from 100 until the foe is beyond
// 40. Its planner plans by the combatant's facing along its side's axis
// (category 19 with move 5, 4 or 7; else category 1 with move 36 and that
// move's descriptor), waits while the facing agrees with its last plan, and
// holds through phase 6. Its hook sorts the opponent's heading against the
// encounter axis into four sectors.
#include "game/encounter/encounter_records.h"
#include "game/kind_modules/kind_frame.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/kind_modules.h"
#include "game/vram/state.h"

namespace game::kind_modules::kind285 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kStrikeDelay = 0x90;
constexpr uint16_t kFacingPlan = 0x80;
constexpr uint32_t kMove36Row = encounter::kMoveRows + 36 * encounter::kMoveRowSize;  // 0x80184690
constexpr uint32_t kOpponentCombatantRef = 0x801BC038;  // the word that points at the opponent's combatant word
constexpr uint32_t kSideMark = 0x393;

void to_state(uint8_t* rdram, vuderu_context* ctx, uint32_t p, uint32_t state) {
    call(rdram, ctx, game::vram::object_set_state, p, state);
}

// The state record of the opponent's combatant's first part, followed from the
// word 0x801BC038 through the combatant word it points at; 0 (reported once)
// when a word of that chain is 0 or outside RDRAM, which the console would
// fault on.
uint32_t opponent_part_state(uint8_t* rdram) {
    constexpr const char* kName = "func_8038D584_1364C14";
    constexpr uint32_t kAt = vram::func_8038D584_1364C14;
    const uint32_t ref = load_u32(rdram, kOpponentCombatantRef);
    if (!present_or_skip(ref, kName, kAt, "the opponent's combatant word (from 0x801BC038)")) return 0;
    const uint32_t combatant = load_u32(rdram, ref);
    if (!present_or_skip(combatant, kName, kAt, "the opponent's combatant", 0x28)) return 0;
    const uint32_t part = load_u32(rdram, combatant + 0x24);
    if (!present_or_skip(part, kName, kAt, "the combatant's first part (+0x24)", 0x30)) return 0;
    const uint32_t state = load_u32(rdram, part + 0x2C);
    return present_or_skip(state, kName, kAt, "the part's state record (+0x2C)", 0x14) ? state : 0;
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_1364684(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!fight_frame(rdram, d, s, false, true, false, false, true) || acting(rdram, s.own)) return;
    const float dist = combatant_distance(rdram);
    if (dist < 30.0f || load_u8(rdram, d + kEngaged) == 1) {
        if (close_gate(rdram, d, dist, 40.0f)) return;
        if (load_u8(rdram, d + kDriveStep) == 1 && full_gauge(rdram, s.own) &&
            call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0)
            press(rdram, s.pad, kButtonA);
        return;
    }
    if (gauge(rdram, s.own) >= 450) hold(rdram, s.pad, kButtonZ);
    stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 40.0f);
    uint8_t delay = load_u8(rdram, d + kStrikeDelay);
    if (gauge(rdram, s.own) >= 500 && call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0 && delay == 0) {
        press(rdram, s.pad, kButtonA);
        delay = 100;
    }
    if (delay != 0) --delay;
    store_u8(rdram, d + kStrikeDelay, delay);
}

// The plan state (a0 the planner).
void func_8038D2C0_1364950(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (call(rdram, ctx, ev::combatant_facing_axis, s.combatant) != 0) {
        store_u8(rdram, s.own + side::category, 19);
        const uint32_t n = call(rdram, ctx, game::vram::random_number, 3);
        uint8_t move = n == 0 ? 5 : n == 1 ? 4 : 7;
        if (n == 2 && load_u16(rdram, s.foe + side::counter_9e) != 0) move = 5;
        store_u8(rdram, s.own + side::move, move);
        store_u8(rdram, p + 0x92, 0);
        store_u16(rdram, p + flags, load_u16(rdram, p + flags) | kFacingPlan);
    } else {
        store_u8(rdram, s.own + side::category, 1);
        store_u8(rdram, s.own + side::move, 36);
        store_u32(rdram, s.own + side::move_data, kMove36Row);
        store_u8(rdram, p + 0x92, 1);
    }
    keep_plan(rdram, p, s.own);
    to_state(rdram, ctx, p, vram::func_8038D420_1364AB0);
}

// The wait state (a0 the planner).
void func_8038D420_1364AB0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const uint32_t r = call(rdram, ctx, ev::combatant_facing_axis, load_u32(rdram, p + kernel::obj::parent));
    if (phase(rdram) == encounter::phase::exchange_requested) return to_state(rdram, ctx, p, vram::func_8038D4D8_1364B68);
    const uint16_t f = load_u16(rdram, p + flags);
    if (r != 0 && (f & kFacingPlan) == 0) return to_state(rdram, ctx, p, vram::func_8038D2C0_1364950);
    if (r == 0 && (f & kFacingPlan) != 0) {
        store_u16(rdram, p + flags, static_cast<uint16_t>(f & ~kFacingPlan));
        to_state(rdram, ctx, p, vram::func_8038D2C0_1364950);
    }
}

// The phase-6 hold state (a0 the planner).
void func_8038D4D8_1364B68(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    store_u16(rdram, p + flags, 0);
    if (phase(rdram) != encounter::phase::fighting) return;
    if (load_u8(rdram, encounter::kActingSide) == (s.player ? 0 : 1))
        return to_state(rdram, ctx, p, vram::func_8038D2C0_1364950);
    store_u8(rdram, s.own + side::category, load_u8(rdram, p + planned_category));
    store_u8(rdram, s.own + side::move, load_u8(rdram, p + planned_move));
    to_state(rdram, ctx, p, vram::func_8038D420_1364AB0);
}

// The hook (a0 the side's command-menu object, a1 the side record).
void func_8038D584_1364C14(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), a = arg1(ctx), b = encounter::other_side(a);
    const uint32_t state = opponent_part_state(rdram);
    if (state == 0) return;  // no heading to sort: nothing answered
    const uint32_t g = static_cast<uint32_t>(load_s16(rdram, state + 0x12) - load_s16(rdram, encounter::kEncounterAxis)) & 0x1FFF;
    if (g < 0x400 || g > 0x1800) {
        store_u8(rdram, a + kSideMark, 1);
        return store_u8(rdram, m + hook_result, 3);
    }
    if (g >= 3073 && g <= 5119) {
        store_u8(rdram, a + kSideMark, 1);
        return store_u8(rdram, m + hook_result, 4);
    }
    store_u8(rdram, a + kSideMark, 0);
    store_u8(rdram, b + kSideMark, 0);
    store_u8(rdram, m + hook_result, 2);
    store_u8(rdram, a + side::move, g <= 3072 ? 6 : 2);
}

}  // namespace game::kind_modules::kind285
