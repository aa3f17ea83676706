// Kind 50's module (code file 96): engaged whenever the foe is within 15
// units of combatant distance (left beyond 20): the move's buttons from a
// gauge of 71, the move awaited, its own move ridden out up to 31 frames
// (a frame out of it sets the wait to 1 and keeps the step), A; otherwise it
// circles the foe at a radius of 15. Out of engagement A from range on a
// category-12 plan and a full gauge, else the run-in on a heading swaying up
// to 1024 units with its word +0x9C (Z with the half stick for 20 frames
// after the foe was beyond 60). Its chooser plans category 12 (move 26, 27
// one time in five) beyond 20.
#include <bit>

#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind50 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kHoldCounter = 0x90, kSlowFrames = 0x98;

void to_step(uint8_t* rdram, uint32_t d, uint8_t step) { store_u8(rdram, d + kDriveStep, step); }
void circle_at_15(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad) {
    call(rdram, ctx, ev::ai_stick_circle_foe_flip, d, pad, 4, std::bit_cast<uint32_t>(15.0f));
}

void engaged_step(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (into_move_step(rdram, d, s.own)) return;
            if (gauge(rdram, s.own) >= 71) return give_buttons(rdram, ctx, d, s);
            return circle_at_15(rdram, ctx, d, s.pad);
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            if (!in_move(rdram, s.own)) return store_u8(rdram, d + kHoldCounter, 1);
            count_move_frame(rdram, d, 30);
            return;
        case 4:
            if (strike_when_facing(rdram, ctx, d, s, true)) {
                if (gauge(rdram, s.own) == load_s16(rdram, s.own + side::gauge_base) && !in_move(rdram, s.own)) {
                    store_u8(rdram, s.own + side::category, 10);
                    store_u8(rdram, s.own + side::move, 3);
                }
                return;
            }
            return circle_at_15(rdram, ctx, d, s.pad);
        default:
            return;
    }
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_13639F4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    const uint32_t fa = foe_action_index(rdram, ctx, s, "func_8038CFF4_13639F4", vram::func_8038CFF4_13639F4);
    if (!fight_frame(rdram, d, s, true, true) || acting(rdram, s.own)) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_b, d, s.own, s.pad, 10) != 0) return;
    const float dist = combatant_distance(rdram);
    if (dist < 15.0f || load_u8(rdram, d + kEngaged) == 1) {
        if (close_gate(rdram, d, dist, 20.0f)) return;
        if (strike_open_foe(rdram, s, Open::standing_or_kind_1, true)) return;
        if (load_u8(rdram, d + kDriveMode) == 2) to_step(rdram, d, 4);
        return engaged_step(rdram, ctx, d, s);
    }
    far_opening(rdram, d, s.own, true);
    if (full_gauge(rdram, s.own) && load_u8(rdram, s.own + side::category) == 12 &&
        call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0) {
        press(rdram, s.pad, kButtonA);
        return store_u8(rdram, d + kDriveMode, 0);
    }
    // The sway: trunc(sin(64 c) x 1024.0 + a + V), in single precision.
    const int32_t h = weave_heading(rdram, ctx, d, static_cast<int32_t>(angle_to_foe(rdram, ctx, d)), Sums::in_single,
                                    static_cast<int32_t>(encounter::view_offset(rdram)), 64);
    run_in(rdram, ctx, d, s.pad, static_cast<uint32_t>(h), dist, fa, 20, kSlowFrames);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D694_1364094(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const uint8_t left = load_u8(rdram, p + countdown);
    if (low_move_choice(rdram, p, own, left == 5 ? 4 : 1)) {
    } else if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::random, false, 0, true})) {
    } else if (combatant_distance(rdram) > 20.0f) {
        store_u8(rdram, own + side::category, 12);
        store_u8(rdram, own + side::move, call(rdram, ctx, ev::random_choice, 5) == 0 ? 27 : 26);
    } else {
        const uint32_t r = call(rdram, ctx, ev::random_choice, 2);
        category_choice(rdram, ctx, p, own, static_cast<uint8_t>(r), 1);
        store_u8(rdram, p + 0x92, static_cast<uint8_t>(r));
        store_u8(rdram, p + 0x93, static_cast<uint8_t>(r));
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind50
