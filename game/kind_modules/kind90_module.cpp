// Kind 90's module (code file 69): far away with a full gauge it runs at the
// foe (pressing A beyond 30 units unless its side's byte +0xA6 has bit 4),
// without it flees within a distance of its data and circles beyond; close to
// the foe (below 18, left beyond 25) a press cycle that already strikes the
// foe's open states at half gauge. Its hook answers 2 only on a full gauge
// with the foe more than 13 units away.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind90 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kFleeWithin = 0x8038DAC0;  // the module's data: a double
constexpr uint32_t kPressWait = 0x90;
constexpr uint16_t kStanceMove = 8, kOwnMove = 2, kFarPlan = 0x100;

bool ranged_allowed(uint8_t* rdram, uint32_t own) { return (load_u8(rdram, own + side::flags_a6) & 4) == 0; }

void close_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (into_move_step(rdram, d, s.own)) return;
            if (load_u8(rdram, s.own + side::mark_2fc) % 3 == 1) {
                press(rdram, s.pad, kButtonR);
                store_u8(rdram, d + kPressWait, 0);
                return store_u8(rdram, d + kDriveStep, 4);
            }
            if (gauge(rdram, s.own) >= 71) {
                return give_buttons(rdram, ctx, d, s);
            }
            approach_retreat(rdram, ctx, d, s.pad, 16);
            return;
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            return move_wait_step(rdram, d, s.own, 30, false);
        case 4:
            return strike_or_circle(rdram, ctx, d, s, 8);
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    const bool full = full_gauge(rdram, s.own);
    if (dist > 30.0f && ranged_allowed(rdram, s.own) && full) return press(rdram, s.pad, kButtonA);
    if (full) return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
    if (static_cast<double>(dist) <= load_f64(rdram, kFleeWithin))
        return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d) + 0x1000, 80.0f);
    circle_foe(rdram, ctx, d, s.pad, 0x20);
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_134F584(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 15)) return;
    const float dist = combatant_distance(rdram);
    if (!(dist < 18.0f || load_u8(rdram, d + kEngaged) == 1)) return far_branch(rdram, ctx, d, s, dist);
    if (close_gate(rdram, d, dist, 25.0f)) return;
    if (foe_open(rdram, s.foe, Open::standing_or_kind_1)) {
        if (gauge(rdram, s.own) >= 50) press(rdram, s.pad, kButtonA);
        return;
    }
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    close_steps(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D59C_134FB2C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::random, false, 1, false})) {
    } else if (combatant_distance(rdram) > 30.0f && ranged_allowed(rdram, own)) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 31);
        store_u16(rdram, p + flags, load_u16(rdram, p + flags) | kFarPlan);
    } else if (call(rdram, ctx, ev::random_choice, 2) == 0 && vitality_below_fifth(rdram, own)) {
        category_choice(rdram, ctx, p, own, 0, 2);
    } else {
        category_choice(rdram, ctx, p, own, 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D770_134FD00(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D59C_134FB2C;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D770_134FD00, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t r = load_u16(rdram, p + flags);
    const bool stance = stance_bits(rdram, s.foe) != 0;
    if (!stance && (r & kStanceMove) != 0) return again(0);
    if (stance && (r & kStanceMove) == 0) return again(r);
    const float dist = combatant_distance(rdram);
    if (dist < 30.0f && (r & kFarPlan) != 0) return again(0);
    if (dist > 30.0f && (r & kFarPlan) == 0 && ranged_allowed(rdram, s.own)) return again(r);
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{kOwnMove | 4, 0, false, false, false});
}

// The hook (a0 the caller's object, a1 the side record): 2 on a full gauge
// with the foe beyond 13 units, else 0; no move is chosen.
void func_8038D9D8_134FF68(uint8_t* rdram, vuderu_context* ctx) {
    const bool far_and_full = load_s16(rdram, arg1(ctx) + side::gauge) > 99 && static_cast<double>(combatant_distance(rdram)) > 13.0;
    store_u8(rdram, arg0(ctx) + hook_result, far_and_full ? 2 : 0);
}

}  // namespace game::kind_modules::kind90
