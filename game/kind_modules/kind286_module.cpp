// Kind 286's module (code file 98): below 20 units of combatant distance (left
// beyond 25) a five-step cycle whose answer its side record's byte +0x2FC
// modulo 3 picks: 1 R on a full gauge (else the approach-retreat stick), 2 R
// and the heading requests a quarter turn off the foe (else circling), 0 the
// planned move's buttons from a gauge of 71 (else circling); its own move
// sends it to the strike, A when facing on a full gauge. Far away it runs at
// the foe: Z with the half stick on a swaying heading for 20 frames after the
// foe was beyond 60, then the long stick (circling within 20 unless the foe's
// action index is 21 or more), the half stick whenever its gauge is at its
// maximum. Its planner starts with 99 low-vitality plans (category 11, move
// 3); its hook answers 2 on a full gauge.
#include "game/encounter/encounter_records.h"
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind286 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kHoldCounter = 0x90, kSlowFrames = 0x98;
constexpr uint16_t kStanceMove = 8;

void to_step(uint8_t* rdram, uint32_t d, uint8_t step) { store_u8(rdram, d + kDriveStep, step); }

// Step 1: the answer by the side record's byte +0x2FC modulo 3.
void choose_answer(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (in_move(rdram, s.own)) {
        to_step(rdram, d, 4);
        return store_u8(rdram, d + kHoldCounter, 0);
    }
    const uint8_t m = load_u8(rdram, s.own + side::mark_2fc) % 3;
    if (m == 0) {
        if (gauge(rdram, s.own) >= 71) return give_buttons(rdram, ctx, d, s);
        return circle_foe(rdram, ctx, d, s.pad, 4);
    }
    if (full_gauge(rdram, s.own)) {
        press(rdram, s.pad, kButtonR);
        return to_step(rdram, d, m == 1 ? 3 : 5);
    }
    if (m == 1) return approach_retreat(rdram, ctx, d, s.pad, 4);
    circle_foe(rdram, ctx, d, s.pad, 4);
}

}  // namespace

void engaged_step(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) to_step(rdram, d, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            return choose_answer(rdram, ctx, d, s);
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            return ride_out_step(rdram, d, s.own, 30);
        case 4:
            if (strike_when_facing(rdram, ctx, d, s, true)) return static_cast<void>(full_gauge_special(rdram, ctx, s.own));
            return circle_foe(rdram, ctx, d, s.pad, 4);
        case 5:
            return quarter_request_step(rdram, ctx, d, s.own);
        default:
            return;
    }
}

// The run at the foe. The foe action index is a lookup without effects; it is
// asked for here, where it is read.
void approach(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    const uint32_t fa = foe_action_index(rdram, ctx, s, "func_8038CFF4_1364DD4", vram::func_8038CFF4_1364DD4);
    far_opening(rdram, d, s.own, true);
    const bool slowed = slowed_step(rdram, d, dist > 60.0f, 20, kSlowFrames);
    const uint32_t a = angle_to_foe(rdram, ctx, d), v = encounter::view_offset(rdram);
    if (slowed) {
        // The sway: trunc(sin(16 c) x 1024.0 + a + V), in single precision.
        const int32_t h = weave_heading(rdram, ctx, d, static_cast<int32_t>(a), Sums::in_single, static_cast<int32_t>(v), 16);
        hold(rdram, s.pad, kButtonZ);
        return encounter::stick_vector(rdram, ctx, s.pad, static_cast<uint32_t>(h) & 0x1FFF, 40.0f);
    }
    const uint32_t h = (v + a) & 0x1FFF;
    if (fa >= 21 || dist > 20.0f)
        encounter::stick_vector(rdram, ctx, s.pad, h, 80.0f);
    else
        circle_foe(rdram, ctx, d, s.pad, 4);
    if (gauge(rdram, s.own) == load_s16(rdram, s.own + side::gauge_base)) encounter::stick_vector(rdram, ctx, s.pad, h, 40.0f);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D800_13655E0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (in_move(rdram, own)) {
        own_move_choice(rdram, ctx, p, own, -1, true);
    } else if (low_move_choice(rdram, p, own, 3)) {
    } else if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::random, false);
    } else if (combatant_distance(rdram) > 20.0f) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, static_cast<uint8_t>(call(rdram, ctx, ev::random_choice, 5)));
    } else {
        category_choice(rdram, ctx, p, own, static_cast<uint8_t>(call(rdram, ctx, ev::random_choice, 2)), 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner): its conditions in an order of its own,
// the own move's flags before the low-vitality plan, the foe's stance after it.
void func_8038DA0C_13657EC(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D800_13655E0;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038DA0C_13657EC, true)) return;
    if (move_replan(rdram, ctx, p, s, chooser, MoveReplan{6, 0, false, false, true})) return;
    if (low_move_replan(rdram, ctx, p, s, chooser, true)) return;
    const bool stance = stance_bits(rdram, s.foe) != 0, answered = (load_u16(rdram, p + flags) & kStanceMove) != 0;
    if (stance && !answered) return choose(rdram, ctx, chooser, p, s);
    if (!stance && answered) return rechoose(rdram, ctx, chooser, p, s, 0);
    mask_replan(rdram, ctx, p, s, chooser);
}

}  // namespace game::kind_modules::kind286
