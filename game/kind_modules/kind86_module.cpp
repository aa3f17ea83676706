// Kind 86's module (code file 64): away from the foe it wanders with Z held
// along its own heading, pausing 20 frames (B pressed once) when its probe
// meets something or after 41 steps, then aims at the foe again; between 20
// and 40 units it spends up to three A presses of a full gauge. Close to the
// foe a press cycle whose fifth step asks for headings beside the foe.
#include "game/kind_modules/kind_frame.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind86 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90, kPause = 0x98, kWander = 0xAC;
// Same offset as kPause but in another object: kPause is read from the driver, this from the
// planner, which wander reaches through the driver's parent pointer.
constexpr uint32_t kBudget = 0x98;  // the planner's: far A presses left
constexpr uint16_t kStanceMove = 8, kOwnMove = 2, kFarPlan = 0x100;

bool foe_unmarked(uint8_t* rdram, uint32_t foe) { return load_u16(rdram, foe + side::counter_9e) == 0; }

// Takes one snapshot of the foe's heading. wander then follows that stored angle without tracking
// the foe, so the step count restarts together with it.
void aim_at_foe(uint8_t* rdram, vuderu_context* ctx, uint32_t d) {
    store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(angle_to_foe(rdram, ctx, d)));
    store_u16(rdram, d + kWander, 0);
}

void close_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    const auto step = [&](uint8_t n) { store_u8(rdram, d + kDriveStep, n); };
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (in_move(rdram, s.own)) {
                step(3);
                return store_u8(rdram, d + kPressWait, 0);
            }
            // Only the low two bits choose: 1 leads to step 4, 3 to step 5, while 0 and 2 fall
            // through to the gauge test. A byte of 7 gives 3, a byte of 6 gives 2.
            const uint8_t b = load_u8(rdram, s.own + side::mark_2fc) & 3;
            if (b == 1 || b == 3) {
                press(rdram, s.pad, kButtonR);
                if (b == 3) store_u8(rdram, d + kPressWait, 0);
                return step(b == 1 ? 4 : 5);
            }
            if (gauge(rdram, s.own) >= 71) {
                call(rdram, ctx, ev::move_class_flags, s.pad, s.own);
                store_u8(rdram, d + kDriveMode, 1);
                return step(2);
            }
            // Below 71 the step stays 1, so mark and gauge are tested again on the next call that
            // gets here.
            circle_foe(rdram, ctx, d, s.pad, 8);
            return;
        }
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            return move_wait_step(rdram, d, s.own, 30, true);
        case 4:
            if (full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1) {
                clear_taken(rdram, s.own);
                press(rdram, s.pad, kButtonA);
                store_u8(rdram, d + kDriveMode, 0);
                // Leaves a fresh heading and a zero step count for the next wander.
                aim_at_foe(rdram, ctx, d);
            } else {
                circle_foe(rdram, ctx, d, s.pad, 4);
            }
            return;
        case 5:
            return quarter_request_step(rdram, ctx, d, s.own);
        default:
            return;
    }
}

void wander(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    // A pause of 20 is read as 20 down to 1 over twenty calls. B goes out on the eleventh, which
    // reads 10, and the last stores 0 and takes a new aim.
    const int16_t pause = load_s16(rdram, d + kPause);
    if (pause != 0) {
        if (pause == 10) press(rdram, s.pad, kButtonB);
        store_u16(rdram, d + kPause, static_cast<uint16_t>(pause - 1));
        if (pause - 1 == 0) aim_at_foe(rdram, ctx, d);
        return;
    }
    // The uint16_t cast stops a negative stored angle from sign-extending. The probe gets it
    // wrapped to 0..0x1FFF, so 0xFFFF becomes 0x1FFF.
    const uint32_t aim = static_cast<uint16_t>(load_s16(rdram, d + kAimAngle));
    if (probe_blocked(rdram, ctx, d, aim & 0x1FFF, 20.0f)) return store_u16(rdram, d + kPause, 20);
    const int16_t k = load_s16(rdram, d + kWander);
    store_u16(rdram, d + kWander, static_cast<uint16_t>(k + 1));
    // k is the count before the increment: after a reset, 0 to 40 pass, and the call that reads 41
    // starts the pause. Frames that press A count too.
    if (k > 40) return store_u16(rdram, d + kPause, 20);
    const uint32_t planner = load_u32(rdram, d + kernel::obj::parent);
    const int16_t budget = load_s16(rdram, planner + kBudget);
    // Both distance limits are strict, so exactly 20 or 40 units gives no press. A press returns
    // before Z and the stick are set, and only then is the budget lowered.
    if (full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1 && dist < 40.0f &&
        dist > 20.0f && budget != 0 && foe_unmarked(rdram, s.foe)) {
        clear_taken(rdram, s.own);
        press(rdram, s.pad, kButtonA);
        return store_u16(rdram, planner + kBudget, static_cast<uint16_t>(budget - 1));
    }
    hold(rdram, s.pad, kButtonZ);
    stick_toward(rdram, ctx, s.pad, aim, 40.0f);
}

}  // namespace

// The main state (a0 the driver).
void func_8038D000_134B9F0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    const float dist = combatant_distance(rdram);
    // A running pause keeps control in wander even beside the foe, so its countdown always
    // finishes there. At 17 units the engaged byte decides: 1 goes on to the close branch,
    // anything else wanders.
    if (!((dist < 15.0f || load_u8(rdram, d + kEngaged) == 1) && load_s16(rdram, d + kPause) == 0))
        return wander(rdram, ctx, d, s, dist);
    if (close_gate(rdram, d, dist, 20.0f)) return;
    if (strike_open_foe(rdram, s, Open::standing, true)) return;
    // Must come before close_steps so that mode 2 overrides whatever step was stored in this same
    // call.
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    close_steps(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D77C_134C16C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    // The budget is not tested here; the second state checks it before it asks for a far plan.
    if (combatant_distance(rdram) > 20.0f && foe_unmarked(rdram, foe)) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, 7);
    } else if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::random, false, -1, false})) {
    } else if (call(rdram, ctx, ev::random_choice, 2) != 0 || !vitality_below_fifth(rdram, own)) {
        category_choice(rdram, ctx, p, own, 1);
    } else {
        category_choice(rdram, ctx, p, own, 0, 2);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D948_134C338(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D77C_134C16C;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D948_134C338, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t r = load_u16(rdram, p + flags);
    // A far plan is requested only from empty flags. At 20 units or less its bit is dropped and
    // the rest kept, so 0x102 becomes 0x002.
    if (combatant_distance(rdram) > 20.0f) {
        if (r == 0 && foe_unmarked(rdram, s.foe) && load_s16(rdram, p + kBudget) != 0) return again(kFarPlan);
    } else if ((r & kFarPlan) != 0) {
        return again(static_cast<uint16_t>(r & ~kFarPlan));
    }
    // Rechooses only when the foe's stance and the stance bit disagree. With no stance, 0x0A
    // becomes 0x02; with a stance and no bit, the flags are passed on unchanged. When they agree,
    // control reaches move_replan.
    if (stance_bits(rdram, s.foe) == 0) {
        if ((r & kStanceMove) != 0) return again(static_cast<uint16_t>(r & ~kStanceMove));
    } else if ((r & kStanceMove) == 0) {
        return again(r);
    }
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{kOwnMove | 4, 0, true, false, false});
}

}  // namespace game::kind_modules::kind86
