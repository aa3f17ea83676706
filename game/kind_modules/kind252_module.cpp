// Kind 252's module (code file 82): it rations its far A presses (from 25 to
// 45 units, facing, on a full gauge, the foe in no stance) to the planner's
// budget of 5, never refilled; it runs at the foe with Z held, then with the
// long stick beyond 20 or while the foe's action index is 21 or more. Close by
// (below 20, left beyond 30, its status bits 3-4 clear) it first sends its
// side's request +0x390 as often as the foe's byte +0x2FC allows, then the
// short press cycle with the approach-retreat stick.
#include "game/kind_modules/kind_frame.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind252 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kRequests = 0x98;      // the driver's count of +0x390 requests
constexpr uint32_t kBudget = 0x98;        // the planner's far presses left
constexpr uint32_t kFoeAllows = 0x2FC;    // the foe's byte bounding the requests
constexpr uint32_t kStatusLow = 0x33;     // status bits 0-7

uint32_t planner_of(uint8_t* rdram, uint32_t d) { return load_u32(rdram, d + kernel::obj::parent); }

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist, uint32_t foe_index) {
    far_opening(rdram, d, s.own, true);
    const uint32_t h = angle_to_foe(rdram, ctx, d);
    const uint32_t p = planner_of(rdram, d);
    if (dist > 25.0f && dist < 45.0f && full_gauge(rdram, s.own) &&
        call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1 && load_s16(rdram, p + kBudget) != 0 &&
        stance_bits(rdram, s.foe) == 0) {
        press(rdram, s.pad, kButtonA);
        return store_u16(rdram, p + kBudget, static_cast<uint16_t>(load_s16(rdram, p + kBudget) - 1));
    }
    if (slowed_step(rdram, d, dist > 60.0f)) {
        hold(rdram, s.pad, kButtonZ);
        return stick_toward(rdram, ctx, s.pad, h, 40.0f);
    }
    stick_toward(rdram, ctx, s.pad, h, foe_index >= 21 || dist > 20.0f ? 80.0f : 40.0f);
}

bool far_allowed(uint8_t* rdram, uint32_t planner, const Sides&) { return load_s16(rdram, planner + kBudget) != 0; }

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_13583E4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    const uint32_t foe_index = foe_action_index(rdram, ctx, s, "func_8038CFF4_13583E4", vram::func_8038CFF4_13583E4);
    if (!fight_frame(rdram, d, s, true) || acting(rdram, s.own)) return;
    const float dist = combatant_distance(rdram);
    const bool near = dist < 20.0f || load_u8(rdram, d + kEngaged) == 1;
    if (!near || ((load_u8(rdram, s.own + kStatusLow) >> 3) & 3) != 0) return far_branch(rdram, ctx, d, s, dist, foe_index);
    if (close_gate(rdram, d, dist, 30.0f)) return;
    if (strike_open_foe(rdram, s, Open::standing, true)) return;
    const int16_t made = load_s16(rdram, d + kRequests);
    if (full_gauge(rdram, s.own) && made < load_u8(rdram, s.foe + kFoeAllows)) {
        store_u16(rdram, s.own + side::special_b, 50);
        store_u8(rdram, s.own + side::kind_state, 1);
        store_u8(rdram, d + kEngaged, 0);
        store_u8(rdram, d + kDriveStep, 0);
        return store_u16(rdram, d + kRequests, static_cast<uint16_t>(made + 1));
    }
    short_press_cycle(rdram, ctx, d, s, ShortPress{71, Idle::approach_retreat, Idle::approach_retreat});
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D5F8_13589E8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (combatant_distance(rdram) > 25.0f && load_s16(rdram, p + kBudget) != 0) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, 3);
    } else if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::random, false);
    } else if (call(rdram, ctx, ev::random_choice, 2) != 0) {
        category_choice(rdram, ctx, p, own, 1);
    } else {
        category_choice(rdram, ctx, p, own, 0, 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D76C_1358B5C(uint8_t* rdram, vuderu_context* ctx) {
    far_plan_second_state(rdram, ctx, FarPlanSecond{vram::func_8038D5F8_13589E8, vram::func_8038D76C_1358B5C, far_allowed, false});
}

}  // namespace game::kind_modules::kind252
