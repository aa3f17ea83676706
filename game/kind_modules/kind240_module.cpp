// Kind 240's module (code file 73): a budget of four long-range strikes in its
// planner: while it lasts and the foe is beyond 25 units its chooser plans
// move 6 of category 19 and the driver presses A facing the foe between 25 and
// 35. Otherwise it keeps its distance by the stick (at the foe below 20, away
// between 20 and 25, circling beyond); close to the foe with a full gauge a
// press cycle with a long wait and an extra A on a pattern of its own move.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind240 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90, kExtraStrikes = 0x9A;
constexpr uint32_t kBudget = 0x98;    // the planner's: long-range strikes left
constexpr uint32_t kFoeByte = 0x396;  // the foe's
constexpr uint16_t kStanceMove = 8, kOwnMove = 2, kFarPlan = 0x100;

// Bits 31 and 28 of the own action state as given and bits 26-27 equal to 1.
bool move_pattern(uint8_t* rdram, uint32_t own, bool second_part) {
    const uint32_t a = action_state(rdram, own);
    return (a >> 31) != 0 && (((a >> 28) & 1) != 0) == second_part && ((a >> 26) & 3) == 1;
}
bool long_range_open(uint8_t* rdram, uint32_t planner, uint32_t foe) {
    return combatant_distance(rdram) > 25.0f && load_u8(rdram, foe + kFoeByte) == 0 && load_s16(rdram, planner + kBudget) != 0;
}

}  // namespace

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (load_u8(rdram, s.own + side::mark_2fc) % 3 != 0 || in_move(rdram, s.own)) {
                if (!in_move(rdram, s.own)) press(rdram, s.pad, kButtonR);
                store_u8(rdram, d + kPressWait, 0);
                return store_u8(rdram, d + kDriveStep, 3);
            }
            return give_buttons(rdram, ctx, d, s);
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3: {
            const uint8_t c = load_u8(rdram, d + kPressWait);
            store_u8(rdram, d + kPressWait, static_cast<uint8_t>(c + 1));
            const uint32_t a = action_state(rdram, s.own);
            if (c >= 81 && (a >> 31) != 0 && ((a >> 29) & 3) == 0) {
                store_u8(rdram, d + kDriveStep, 4);
                store_u8(rdram, d + kPressWait, 0);
            }
            if ((a >> 31) == 0) {
                if (((a >> 29) & 3) == 0) store_u8(rdram, d + kDriveStep, 1);
                return;
            }
            if (move_pattern(rdram, s.own, false)) heading_request(rdram, ctx, d, s.own, 0x800);
            return;
        }
        case 4:
            if (call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1) {
                clear_taken(rdram, s.own);
                press(rdram, s.pad, kButtonA);
                return store_u8(rdram, d + kDriveMode, 0);
            }
            if (move_pattern(rdram, s.own, true) && load_u8(rdram, d + kPressWait) == 0) {
                press(rdram, s.pad, kButtonA);
                store_u8(rdram, d + kDriveMode, 0);
                return store_u16(rdram, d + kExtraStrikes, static_cast<uint16_t>(load_u16(rdram, d + kExtraStrikes) + 1));
            }
            circle_foe(rdram, ctx, d, s.pad, 4);
            return;
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    const uint32_t planner = load_u32(rdram, d + kernel::obj::parent);
    const int16_t budget = load_s16(rdram, planner + kBudget);
    const bool full = full_gauge(rdram, s.own);
    if (budget != 0 && full && call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1 && dist > 25.0f && dist < 35.0f) {
        clear_taken(rdram, s.own);
        press(rdram, s.pad, kButtonA);
        return store_u16(rdram, planner + kBudget, static_cast<uint16_t>(budget - 1));
    }
    if (full || dist < 20.0f) return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
    if (dist > 20.0f && dist < 25.0f) return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d) + 0x1000, 80.0f);
    circle_foe(rdram, ctx, d, s.pad, 8);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D7D8_1352BA8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (in_move(rdram, own)) {
        own_move_choice(rdram, ctx, p, own, -1, false);
    } else if (long_range_open(rdram, p, foe)) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, 6);
    } else if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::random, false);
    } else {
        move35_or_host_choice(rdram, ctx, p, own);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D98C_1352D5C(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D7D8_1352BA8;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D98C_1352D5C, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t f = load_u16(rdram, p + flags);
    if (f == 0 && long_range_open(rdram, p, s.foe)) return again(kFarPlan);
    if (combatant_distance(rdram) <= 20.0f && (f & kFarPlan) != 0) return again(static_cast<uint16_t>(f & ~kFarPlan));
    if (stance_bits(rdram, s.foe) != 0) {
        if ((f & kStanceMove) == 0) return again(f);
    } else if ((f & kStanceMove) != 0) {
        return again(0);
    }
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{kOwnMove | 4, 0, false, false, false});
}

}  // namespace game::kind_modules::kind240
