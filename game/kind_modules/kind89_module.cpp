// Kind 89's module (code file 68): one state machine on its drive step, its
// distances measured on the ground. Step 0 approaches in windows of the
// game's frame counter (of every 160 frames 48 run a quarter turn to one side
// of the foe, 48 to the other, 64 write nothing; straight at the foe with a
// full gauge beyond 14 units), runs at the foe beyond 60, charges with up to
// five A presses beyond 35, and within 12 facing the foe starts its press cycle.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind89 {

namespace enc = encounter;
namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kFrameCounter = 0x801BBC20;      // u16, the game's frames
constexpr uint32_t kPressWait = 0x90, kPressBudget = 0x98;
constexpr uint16_t kStanceMove = 8, kFarPlan = 0x100;

float ground(uint8_t* rdram) { return ground_distance(rdram); }
bool facing_foe(uint8_t* rdram, vuderu_context* ctx, uint32_t d) {
    return call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1;
}
// Into its move: the 20-frame wait of step 3; true when so.
bool into_move(uint8_t* rdram, uint32_t d, uint32_t own) {
    if (!in_move(rdram, own)) return false;
    store_u8(rdram, d + kPressWait, 20);
    store_u8(rdram, d + kDriveStep, 3);
    return true;
}
// Steps 1 to 3 end beyond 18 units on the ground; true when so.
bool drifted_off(uint8_t* rdram, uint32_t d) {
    if (ground(rdram) <= 18.0f) return false;
    store_u8(rdram, d + kDriveStep, 0);
    return true;
}

// The run of a window: the long stick at the foe's heading turned by `turn`
// (the float sums of the game are exact here), when the 20-unit probe that
// way is free; a blocked probe writes no stick this frame.
void window_run(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, int32_t turn) {
    const int32_t a = static_cast<int32_t>(angle_to_foe(rdram, ctx, d)) + turn;
    if (probe_blocked(rdram, ctx, d, static_cast<uint32_t>(a) & 0x1FFF, 20.0f)) return;
    const int32_t h = static_cast<int32_t>(angle_to_foe(rdram, ctx, d)) + turn + static_cast<int32_t>(enc::view_offset(rdram));
    enc::stick_vector(rdram, ctx, pad, static_cast<uint32_t>(h) & 0x1FFF, 80.0f);
}

void approach(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    far_opening(rdram, d, s.own, true);
    if (into_move(rdram, d, s.own)) return;
    const float g = ground(rdram);
    if (gauge(rdram, s.own) >= 70 && g < 12.0f && facing_foe(rdram, ctx, d)) {
        store_u8(rdram, d + kDriveStep, 1);
        return store_u8(rdram, d + kPressWait, 0);
    }
    if (g > 60.0f) return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
    const int16_t budget = load_s16(rdram, d + kPressBudget);
    if (load_u16(rdram, s.foe + side::counter_9e) == 0 && combatant_distance(rdram) > 35.0f && budget != 0 &&
        full_gauge(rdram, s.own) && facing_foe(rdram, ctx, d)) {
        press(rdram, s.pad, kButtonA);
        return store_u16(rdram, d + kPressBudget, static_cast<uint16_t>(budget - 1));
    }
    const int32_t turn = gauge(rdram, s.own) < 70 || g <= 14.0f ? 0x800 : 0;
    const uint32_t v = load_u16(rdram, kFrameCounter) % 160;
    if (v < 48) return window_run(rdram, ctx, d, s.pad, turn);
    if (v >= 80 && v < 128) window_run(rdram, ctx, d, s.pad, -turn);
}

void press_move(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (stance_bits(rdram, s.foe) == 0) {
        if (drifted_off(rdram, d)) return;
    } else if (full_gauge(rdram, s.own)) {
        press(rdram, s.pad, kButtonA);
    }
    if (into_move(rdram, d, s.own)) return;
    if (load_u8(rdram, d + kDriveMode) == 2) return store_u8(rdram, d + kDriveStep, 3);
    give_buttons(rdram, ctx, d, s);
}

void wait_then_a(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (drifted_off(rdram, d)) return;
    const uint32_t a = action_state(rdram, s.own);
    const uint8_t wait = load_u8(rdram, d + kPressWait);
    if (!((a >> 31) != 0 && ((a >> 28) & 1) != 0) && full_gauge(rdram, s.own) && wait == 0 && facing_foe(rdram, ctx, d)) {
        clear_taken(rdram, s.own);
        press(rdram, s.pad, kButtonA);
        store_u8(rdram, d + kDriveMode, 0);
        store_u8(rdram, d + kDriveStep, 4);
    }
    if (wait != 0) store_u8(rdram, d + kPressWait, static_cast<uint8_t>(wait - 1));
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFFC_134E7FC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!fight_frame(rdram, d, s, true, true)) return;
    if (acting(rdram, s.own)) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_a, d, s.own, s.pad, 10) != 0) return;
    switch (load_u8(rdram, d + kDriveStep)) {
        case 0:
            return approach(rdram, ctx, d, s);
        case 1:
            return press_move(rdram, ctx, d, s);
        case 2:
            if (into_move(rdram, d, s.own) || drifted_off(rdram, d)) return;
            return buttons_taken_step(rdram, d, s.own);
        case 3:
            return wait_then_a(rdram, ctx, d, s);
        case 4:
            return store_u8(rdram, d + kDriveStep, 0);
        default:
            return;
    }
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D900_134F100(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::random, true);
    } else if (combatant_distance(rdram) > 35.0f) {
        store_u8(rdram, own + side::category, 12);
        store_u8(rdram, own + side::move, 24);
    } else {
        category_choice(rdram, ctx, p, own, call(rdram, ctx, ev::random_choice, 2) != 0 ? 1 : 0, 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038DA4C_134F24C(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D900_134F100;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038DA4C_134F24C, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t r = load_u16(rdram, p + flags);
    const float dist = combatant_distance(rdram);
    if (dist > 35.0f && r == 0) return again(kFarPlan);
    if (dist <= 30.0f && (r & kFarPlan) != 0) return again(static_cast<uint16_t>(r & ~kFarPlan));
    if (stance_bits(rdram, s.foe) == 0) {
        if ((r & kStanceMove) == 0) return;
        store_u8(rdram, p + 0x92, load_u8(rdram, p + 0x93));
        return again(0);
    }
    if ((r & kStanceMove) == 0) again(r);
}

}  // namespace game::kind_modules::kind89
