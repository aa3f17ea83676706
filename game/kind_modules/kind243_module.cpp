// Kind 243's module (code file 76): kind 91's shape at longer range: its
// close branch needs a full gauge, is entered below 25 and left beyond 30, and
// presses A on the foe's open states only within 25; its strike marks the
// side record's byte +0x391. Far away with a full gauge it presses A beyond 30
// (unless its side's byte +0xA6 has bit 0) or walks at the foe; without it, it
// asks for a heading away from the foe within 25. Beyond 30 its chooser plans
// move 30 of category 11.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind243 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kStruck = 0x391;  // the own side record's byte: set by the strike
constexpr uint16_t kStanceMove = 8, kFarPlan = 0x100;

bool ranged_allowed(uint8_t* rdram, uint32_t own) { return (load_u8(rdram, own + side::flags_a6) & 1) == 0; }

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (into_move_step(rdram, d, s.own)) return;
            return give_buttons(rdram, ctx, d, s);
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            return move_wait_step(rdram, d, s.own, 30, false);
        case 4:
            if (strike_when_facing(rdram, ctx, d, s, false))
                store_u8(rdram, s.own + kStruck, 1);
            else
                circle_foe(rdram, ctx, d, s.pad, 4);
            return;
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    const bool full = full_gauge(rdram, s.own);
    if (dist > 30.0f && ranged_allowed(rdram, s.own) && full) return press(rdram, s.pad, kButtonA);
    if (dist > 30.0f || full) return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 40.0f);
    if (dist < 25.0f) heading_request(rdram, ctx, d, s.own, 0x1000);
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_1354814(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    const float dist = combatant_distance(rdram);
    if (!((dist < 25.0f || load_u8(rdram, d + kEngaged) == 1) && full_gauge(rdram, s.own)))
        return far_branch(rdram, ctx, d, s, dist);
    if (close_gate(rdram, d, dist, 30.0f)) return;
    if (dist < 25.0f && foe_open(rdram, s.foe, Open::standing_or_kind_1)) return press(rdram, s.pad, kButtonA);
    press_cycle(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D5D8_1354DF8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::random, false, -1, false})) {
    } else if (combatant_distance(rdram) > 30.0f && ranged_allowed(rdram, own)) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 30);
        store_u16(rdram, p + flags, load_u16(rdram, p + flags) | kFarPlan);
    } else {
        category_choice(rdram, ctx, p, own, call(rdram, ctx, ev::random_choice, 2) != 0 ? 1 : 0, 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D790_1354FB0(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D5D8_1354DF8;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D790_1354FB0, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t r = load_u16(rdram, p + flags);
    const float dist = combatant_distance(rdram);
    if (dist > 30.0f && (r & kFarPlan) == 0 && ranged_allowed(rdram, s.own)) return again(r);
    if (dist < 30.0f && (r & kFarPlan) != 0) return again(0);
    const bool stance = stance_bits(rdram, s.foe) != 0;
    if (stance && (r & kStanceMove) == 0) return again(r);
    const uint32_t a = action_state(rdram, s.own);
    if ((a >> 31) != 0 && (r & (((a >> 28) & 1) != 0 ? 4 : 2)) == 0) return again(r);
    if (!stance && (r & kStanceMove) != 0) return again(0);
    if ((a >> 31) == 0 && (r & 6) != 0) again(0);
}

}  // namespace game::kind_modules::kind243
