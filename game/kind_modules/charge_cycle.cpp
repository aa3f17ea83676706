// Kinds 81 and 82's main state, chooser and second state.
#include "game/kind_modules/charge_cycle.h"

#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"

namespace game::kind_modules {

namespace enc = encounter;
namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {
constexpr uint32_t kDriveTimer = 0x98;

void press_a(uint8_t* rdram, uint32_t pad) { press(rdram, pad, kButtonA); }
uint32_t approach_heading(uint8_t* rdram, vuderu_context* ctx, uint32_t d) { return angle_to_foe(rdram, ctx, d); }
// The two forms differ in what the byte at +0x2D1 gates. Action kind 2 with the byte at 3 is open
// without needs_ready, but not with it.
bool stance_open(uint8_t* rdram, uint32_t foe, bool needs_ready) {
    const bool ready = load_u8(rdram, foe + 0x2D1) >= 5;
    return needs_ready ? (stance_bits(rdram, foe) != 0 || action_kind(rdram, foe) == 2) && ready
                       : (stance_bits(rdram, foe) != 0 && ready) || action_kind(rdram, foe) == 2;
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, const ChargeCycle& p, float dist) {
    far_opening(rdram, d, s.own, true);
    if (!p.paused) {
        // Within 30 units the stick is pushed for 10 of every 64 clock values: 64 to 73 push, 74
        // to 127 do not. Beyond 30 it is pushed on each call.
        if ((load_u32(rdram, d + clock) & 0x3F) < 10 || dist > 30.0f)
            stick_toward(rdram, ctx, s.pad, approach_heading(rdram, ctx, d), 80.0f);
        return;
    }
    const int16_t timer = load_s16(rdram, d + kDriveTimer);
    // A call that finds the timer running takes one off and ends here, so a value of 30 delays the
    // approach by 30 calls.
    if (timer != 0) return store_u16(rdram, d + kDriveTimer, static_cast<uint16_t>(timer - 1));
    slowed_approach(rdram, ctx, d, s.pad, dist, 60.0, 30, false);
}

// Rows without paused leave the timer alone. It runs down only in the far branch, so a value set
// at close range waits until the driver is back there.
void set_timer(uint8_t* rdram, uint32_t d, const ChargeCycle& p, int16_t frames) {
    if (p.paused) store_u16(rdram, d + kDriveTimer, static_cast<uint16_t>(frames));
}
}  // namespace

void charge_cycle_main(uint8_t* rdram, vuderu_context* ctx, const ChargeCycle& p) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!fight_frame(rdram, d, s, true)) return;
    if (((action_state(rdram, s.foe) >> 29) & 3) == 1) return;
    if (acting(rdram, s.own)) return;
    const float dist = combatant_distance(rdram);
    if (!(dist < p.enter || load_u8(rdram, d + kEngaged) == 1)) return far_branch(rdram, ctx, d, s, p, dist);
    if (load_u8(rdram, d + kEngaged) == 0) {
        store_u8(rdram, d + kEngaged, 1);
        store_u8(rdram, d + kDriveStep, 1);
        return;
    }
    if (stance_open(rdram, s.foe, p.stance_needs_ready)) {
        if (full_gauge(rdram, s.own)) press_a(rdram, s.pad);
        return;
    }
    // Result 1 ends the frame, 2 makes the charge the next close step, and other results go on to
    // the distance test and the steps.
    const uint32_t r = call(rdram, ctx, ev::ai_press_when_foe_state_a, d, s.own, s.pad, p.press_limit);
    if (r == 1) return;
    if (r == 2) return store_u8(rdram, d + kDriveStep, 4);
    // With paused set, a charge in step 4 goes on beyond leave. Otherwise passing leave drops both
    // engaged and step, and a paused row then waits out the 30 in the far branch.
    if (dist > p.leave && !(p.paused && load_u8(rdram, d + kDriveStep) == 4)) {
        store_u8(rdram, d + kEngaged, 0);
        store_u8(rdram, d + kDriveStep, 0);
        return set_timer(rdram, d, p, 30);
    }
    // The mode is not changed here, so while it is 2 each call that gets this far goes back to
    // step 3, even out of a charge, until the press in step 3 sets it to 0.
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 3);
    const uint8_t count = load_u8(rdram, s.foe + p.foe_count);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (gauge(rdram, s.own) >= p.gauge_buttons || (gauge(rdram, s.own) >= p.gauge_buttons_few && count <= p.few_at_most)) {
                give_buttons(rdram, ctx, d, s);
            } else {
                circle_foe(rdram, ctx, d, s.pad, 4);
            }
            return;
        case 2:
            return buttons_taken_step(rdram, d, s.own);
        case 3:
            // The facing routine is called only when the gauge or the count already allows the
            // press.
            if ((gauge(rdram, s.own) >= 100 || count < p.no_full_below) &&
                call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1) {
                clear_taken(rdram, s.own);
                press_a(rdram, s.pad);
                store_u8(rdram, d + kDriveMode, 0);
                set_timer(rdram, d, p, 50);
            } else {
                circle_foe(rdram, ctx, d, s.pad, 4);
            }
            return;
        case 4:
            stick_toward(rdram, ctx, s.pad, approach_heading(rdram, ctx, d), 80.0f);
            if (dist < p.charge_near) {
                press_a(rdram, s.pad);
                set_timer(rdram, d, p, 30);
            }
            return;
        default:
            return;
    }
}

void random_on_stance_chooser(uint8_t* rdram, vuderu_context* ctx, const RandomOnStance& p) {
    const uint32_t planner = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const bool stance = p.stance_needs_ready ? foe_stance_ready(rdram, foe) : ((load_u32(rdram, foe + side::status) >> 19) & 3) != 0;
    if (stance) {
        call(rdram, ctx, ev::ai_choose_random_move, own);
        // Without or_flag the other flags are lost: 0x20 becomes 0x08, where or_flag gives 0x28.
        // stance_replan_state tests this bit.
        store_u16(rdram, planner + flags, static_cast<uint16_t>((p.or_flag ? load_u16(rdram, planner + flags) : 0) | 8));
    } else {
        store_u8(rdram, own + side::category, p.category);
        call(rdram, ctx, ev::ai_choose_move, planner, own, call(rdram, ctx, ev::random_choice, 2));
        if (load_u8(rdram, foe + p.foe_count) >= p.clear_from) {
            // Cleared after ai_choose_move, so that the choice cannot write over the zeros, and
            // before keep_plan.
            store_u8(rdram, planner + 0x92, 0);
            store_u8(rdram, planner + 0x93, 0);
        }
    }
    keep_plan(rdram, planner, own);
}

void stance_replan_state(uint8_t* rdram, vuderu_context* ctx, const StanceReplan& p) {
    const uint32_t planner = arg0(ctx);
    const Sides s = planner_sides(rdram, planner);
    const auto again = [&] { choose(rdram, ctx, p.chooser, planner, s); };
    if (planner_opening(rdram, ctx, planner, s, p.chooser, p.self, false)) return;  // its word +0xAC is not written
    if (mask_replan(rdram, ctx, planner, s, p.chooser)) return;
    const uint16_t f = load_u16(rdram, planner + flags);
    const bool stance = stance_bits(rdram, s.foe) != 0;
    if ((f & 8) == 0) {
        if (stance || (p.action_kind_counts && action_kind(rdram, s.foe) == 2)) again();
        return;
    }
    // While the bit is set only the stance bits hold the plan; action kind 2 is not looked at,
    // even with action_kind_counts.
    if (stance) return;
    // The bit goes before the new choice, 0x28 becoming 0x20, so that one the chooser sets stays
    // set; clearing it afterwards would erase that.
    store_u16(rdram, planner + flags, static_cast<uint16_t>(f & ~8u));
    again();
}

}  // namespace game::kind_modules
