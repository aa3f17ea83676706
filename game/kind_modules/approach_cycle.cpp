// The approach cycle: one main state for the default module and kind 88.
#include "game/kind_modules/approach_cycle.h"

#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"

namespace game::kind_modules {

namespace enc = encounter;
namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

// The driver's fields beyond the frame's.
constexpr uint32_t kCleared90 = 0x90, kSlowFrames = 0x9A;

// Engaged and step change together: 1 and 1 start the close cycle, 0 and 0 go back to the far
// range. The main state returns right after either, so the new step is first acted on in a later
// call.
void set_step(uint8_t* rdram, uint32_t d, uint8_t engaged, uint8_t step) {
    store_u8(rdram, d + kEngaged, engaged);
    store_u8(rdram, d + kDriveStep, step);
}
void stick_output(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, float dist, const ApproachCycle& p) {
    aim_stick(rdram, ctx, d, pad, dist, p.slow_beyond);
}

void flee(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, float dist, const ApproachCycle& p) {
    flee_stick(rdram, ctx, d, pad, dist, p.slow_beyond);
}

void close_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    // Mode 2 forces step 3 whatever step was running. Turning the mode to 3 at once makes this
    // happen a single time; left at 2, it would pull step 4 back to 3 on the next call and the A
    // press would not come.
    if (load_u8(rdram, d + kDriveMode) == 2) {
        store_u8(rdram, d + kDriveMode, 3);
        store_u8(rdram, d + kDriveStep, 3);
    }
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (gauge(rdram, s.own) < 71) {
                circle_foe(rdram, ctx, d, s.pad, 4);
            } else {
                give_buttons(rdram, ctx, d, s);
            }
            return;
        case 2:
            return buttons_taken_step(rdram, d, s.own);
        case 3:
            // The facing routine is asked only once the gauge has reached 100. When both hold, the
            // press waits for the next call in step 4, and step 5 then passes one call before step
            // 1 starts over.
            if (gauge(rdram, s.own) >= 100 && call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1) {
                store_u8(rdram, d + kCleared90, 0);
                store_u8(rdram, d + kDriveStep, 4);
            } else {
                circle_foe(rdram, ctx, d, s.pad, 4);
            }
            return;
        case 4:
            clear_taken(rdram, s.own);
            press(rdram, s.pad, kButtonA);
            store_u8(rdram, d + kDriveMode, 0);
            store_u8(rdram, d + kDriveStep, 5);
            return;
        case 5:
            store_u8(rdram, d + kDriveStep, 1);
            return;
        default:
            return;
    }
}

void far_range(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, bool low_and_counting, float dist,
               const ApproachCycle& p) {
    far_opening(rdram, d, s.own, true);
    if (low_and_counting) {
        const bool may_press = gauge(rdram, s.own) > 30 &&
                               (!p.flight_needs_low_move || load_u8(rdram, s.own + side::category) == 11);
        if (may_press) {
            // Beyond 30 units A is pressed without a look behind. Nearer, it is pressed only when
            // the way back is blocked; otherwise the stick flees.
            if (dist > 30.0f) return press(rdram, s.pad, kButtonA);
            // A full turn is 0x2000, so flipping bit 0x1000 of the masked angle gives the opposite
            // heading within the same range: 0x0400 becomes 0x1400 and 0x1800 becomes 0x0800.
            const uint32_t back = (angle_to_foe(rdram, ctx, d) & 0x1FFF) ^ 0x1000;
            if (probe_blocked(rdram, ctx, d, back, 20.0f)) return press(rdram, s.pad, kButtonA);
        }
        return flee(rdram, ctx, d, s.pad, dist, p);
    }
    // The aim has to be written first, since the stick call reads it and clears it.
    approach_aim(rdram, ctx, d, dist, p.weave, p.blocked_slow_beyond);
    stick_output(rdram, ctx, d, s.pad, dist, p);
}

}  // namespace

void aim_stick(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, float dist, float slow_beyond,
               HoldInstead hold_instead) {
    const uint32_t aim = static_cast<uint16_t>(load_s16(rdram, d + kAimAngle));
    store_u16(rdram, d + kAimAngle, 0);
    // Renewing before the read slows this very frame too: the count becomes 20, the frame runs
    // slowed and 19 is stored, so 19 more slowed frames follow once the distance is back within
    // the limit.
    if (dist > slow_beyond) store_u16(rdram, d + kSlowFrames, 20);
    const int16_t slow = load_s16(rdram, d + kSlowFrames);
    if (slow == 0 && hold_instead != nullptr && hold_instead(rdram, ctx, d)) return;
    if (slow > 0) {
        store_u16(rdram, d + kSlowFrames, static_cast<uint16_t>(slow - 1));
        hold(rdram, pad, kButtonZ);
        return stick_toward(rdram, ctx, pad, aim, 40.0f);
    }
    stick_toward(rdram, ctx, pad, aim, 80.0f);
}

void flee_stick(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, float dist, float slow_beyond,
                HoldInstead hold_instead) {
    // This drops any slowing left from the approach, but aim_stick sets the count to 20 again
    // beyond slow_beyond, so the flight has the long stick only within that distance.
    store_u16(rdram, d + kSlowFrames, 0);
    store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(angle_to_foe(rdram, ctx, d) + 0x1000));
    aim_stick(rdram, ctx, d, pad, dist, slow_beyond, hold_instead);
}

void approach_aim(uint8_t* rdram, vuderu_context* ctx, uint32_t d, float dist, Sums weave, float blocked_slow_beyond) {
    const uint32_t a = angle_to_foe(rdram, ctx, d) & 0x1FFF;
    if (!probe_blocked(rdram, ctx, d, a, 20.0f)) {
        store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(weave_heading(rdram, ctx, d, static_cast<int32_t>(a), weave, 0)));
    } else {
        // With angles masked to 0x1FFF, 0x800 is a quarter turn. For a foe at 0x0400 with that way
        // blocked, the aim is 0x0C00 when a probe there is free, else 0x0400 - 0x800, stored as
        // 0xFC00; that other side is taken without a probe.
        const bool both = probe_blocked(rdram, ctx, d, (a + 0x800) & 0x1FFF, 60.0f);
        const uint32_t again = angle_to_foe(rdram, ctx, d) & 0x1FFF;
        store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(both ? again - 0x800 : again + 0x800));
        if (dist > blocked_slow_beyond) store_u16(rdram, d + kSlowFrames, 20);
    }
}

void approach_cycle_main(uint8_t* rdram, vuderu_context* ctx, const ApproachCycle& p) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!fight_frame(rdram, d, s, true, false, p.rests_on_kind_4)) return;
    if (acting(rdram, s.own)) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_a, d, s.own, s.pad, 30) != 0) return;
    const float dist = combatant_distance(rdram);
    const uint32_t planner = load_u32(rdram, d + kernel::obj::parent);
    const bool low_and_counting = low_vitality(rdram, s.own) && load_u8(rdram, planner + countdown) != 0;
    if (!((dist < p.enter || load_u8(rdram, d + kEngaged) == 1) && !low_and_counting))
        return far_range(rdram, ctx, d, s, low_and_counting, dist, p);
    if (load_u8(rdram, d + kEngaged) == 0) return set_step(rdram, d, 1, 1);
    // While the foe's stance counts as open the steps stand still and the leave distance is not
    // tested; the only input from here is A at a full gauge.
    if (p.stance_needs_ready ? foe_stance_ready(rdram, s.foe) : foe_in_stance(rdram, s.foe)) {
        if (full_gauge(rdram, s.own)) press(rdram, s.pad, kButtonA);
        return;
    }
    if (dist > p.leave) return set_step(rdram, d, 0, 0);
    close_steps(rdram, ctx, d, s);
}

void reserve_planner_state(uint8_t* rdram, vuderu_context* ctx, const ReservePlanner& p) {
    constexpr uint16_t kStanceChosen = 8;
    const uint32_t planner = arg0(ctx);
    const Sides s = planner_sides(rdram, planner);
    if (planner_opening(rdram, ctx, planner, s, p.chooser, p.self, true)) return;
    if (low_move_replan(rdram, ctx, planner, s, p.chooser, p.strict_low)) return;
    if (mask_replan(rdram, ctx, planner, s, p.chooser)) return;
    if (foe_in_stance(rdram, s.foe)) {
        // With stance_needs_ready and the byte at +0x2D1 below 5, stance bits that are set end the
        // call; a stance seen without those bits goes on to the flag test below.
        if (!p.stance_needs_ready || load_u8(rdram, s.foe + 0x2D1) >= 5) return choose(rdram, ctx, p.chooser, planner, s);
        if (stance_bits(rdram, s.foe) != 0) return;
    }
    if ((load_u16(rdram, planner + flags) & kStanceChosen) != 0) {
        choose(rdram, ctx, p.chooser, planner, s);
        // The flags are read again because the choice may have written them. The flip clears the
        // bit if the choice left it set, and sets it if the choice cleared it.
        store_u16(rdram, planner + flags, load_u16(rdram, planner + flags) ^ kStanceChosen);
    }
}

}  // namespace game::kind_modules
