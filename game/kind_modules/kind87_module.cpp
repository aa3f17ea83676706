// Kind 87's module (code file 66): a ranged move. Beyond 25 units its planner
// asks for category 12, move 20, and while that is planned the driver keeps
// out of close range and presses A once facing on a full gauge. Close to the
// foe (below 20, left beyond 25) a press cycle whose low-gauge wait is a
// weaving retreat; far away the slowed approach of kind 85 beyond 60 units.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind87 {

namespace enc = encounter;
namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90;
constexpr uint8_t kRanged = 12;
constexpr uint16_t kStanceMove = 8, kOwnMove = 2, kFarPlan = 0x100;

bool ranged_planned(uint8_t* rdram, uint32_t own) { return load_u8(rdram, own + side::category) == kRanged; }

// Away from the foe, swung by the weave of the clock.
void weaving_retreat(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad) {
    const int32_t a = static_cast<int16_t>(angle_to_foe(rdram, ctx, d));
    const int32_t h = weave_heading(rdram, ctx, d, a + 0x1000, Sums::in_single, static_cast<int32_t>(enc::view_offset(rdram)));
    enc::stick_vector(rdram, ctx, pad, static_cast<uint16_t>(static_cast<int16_t>(h)) & 0x1FFF, 40.0f);
}

void close_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (into_move_step(rdram, d, s.own)) return;
            const int16_t g = gauge(rdram, s.own);
            if (load_u8(rdram, s.own + side::mark_2fc) % 3 == 1) {
                if (g < 80) return circle_foe(rdram, ctx, d, s.pad, 7);
                press(rdram, s.pad, kButtonR);
                store_u8(rdram, d + kPressWait, 0);
                return store_u8(rdram, d + kDriveStep, 4);
            }
            if (g < 71) return weaving_retreat(rdram, ctx, d, s.pad);
            return give_buttons(rdram, ctx, d, s);
        }
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            return move_wait_step(rdram, d, s.own, 20, true);
        case 4:
            return strike_or_circle(rdram, ctx, d, s, 4);
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    if (full_gauge(rdram, s.own) && ranged_planned(rdram, s.own) &&
        call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1) {
        press(rdram, s.pad, kButtonA);
        return store_u8(rdram, d + kDriveMode, 0);
    }
    slowed_approach(rdram, ctx, d, s.pad, dist, 60.0, 30, true);
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_134CE94(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    const float dist = combatant_distance(rdram);
    if (!(dist < 20.0f || load_u8(rdram, d + kEngaged) == 1) || ranged_planned(rdram, s.own))
        return far_branch(rdram, ctx, d, s, dist);
    if (close_gate(rdram, d, dist, 25.0f)) return;
    if (strike_open_foe(rdram, s, Open::standing_or_kind_1, true)) return;
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    close_steps(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D664_134D504(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, false, -1, true})) {
    } else if (combatant_distance(rdram) > 25.0f) {
        store_u8(rdram, own + side::category, kRanged);
        store_u8(rdram, own + side::move, 20);
    } else {
        category_choice(rdram, ctx, p, own, call(rdram, ctx, ev::random_choice, 2) == 0 ? 1 : 0);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D7F0_134D690(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D664_134D504;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D7F0_134D690, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t r = load_u16(rdram, p + flags);
    if (foe_open(rdram, s.foe, Open::stance)) return again(r);
    if ((r & kStanceMove) != 0) {
        store_u8(rdram, p + 0x92, load_u8(rdram, p + 0x93));
        return again(0);
    }
    const float dist = combatant_distance(rdram);
    if (dist > 25.0f && r == 0) return again(kFarPlan);
    if (dist < 20.0f && (r & kFarPlan) != 0) return again(static_cast<uint16_t>(r & ~kFarPlan));
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{kOwnMove | 4, 0, true, false, false});
}

}  // namespace game::kind_modules::kind87
