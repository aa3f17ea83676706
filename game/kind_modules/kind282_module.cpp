// Kind 282's module (code file 85): far away it runs straight at the foe with
// the long stick, Z held beyond 45 units on the ground (35 with its status
// bits 13-15 at 3). Close by (below 15, left beyond 20, neither ending the
// frame) one heading request away from the foe once its gauge is at half or
// less, then a five-step press cycle choosing R (remainders 2 and 4 of its
// byte +0x2FC by 5, from a gauge of 80) or the move's buttons, with the
// approach-retreat stick of period 7 on the waiting frames.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind282 {

namespace side = encounter::side;

namespace {

constexpr uint32_t kPressWait = 0x90, kRequestSent = 0x9A, kPressKind = 0x2FC;

void to_step(uint8_t* rdram, uint32_t d, uint8_t step, bool clear_wait) {
    if (clear_wait) store_u8(rdram, d + kPressWait, 0);
    store_u8(rdram, d + kDriveStep, step);
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    far_opening(rdram, d, s.own, true);
    const float hd = ground_distance(rdram);
    if (hd > 45.0f || (hd > 35.0f && (load_u16(rdram, s.own + 0x32) >> 13) == 3)) hold(rdram, s.pad, kButtonZ);
    stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
}

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (in_move(rdram, s.own)) return to_step(rdram, d, 3, true);
            const uint8_t r = load_u8(rdram, s.own + kPressKind) % 5;
            if (r == 2 || r == 4) {
                if (gauge(rdram, s.own) < 80) return approach_retreat(rdram, ctx, d, s.pad, 7);
                press(rdram, s.pad, kButtonR);
                return to_step(rdram, d, r == 2 ? 3 : 5, true);
            }
            if (gauge(rdram, s.own) >= 70) return give_buttons(rdram, ctx, d, s);
            return approach_retreat(rdram, ctx, d, s.pad, 7);
        }
        case 2:
            if (!pressed_move_step(rdram, d, s.own)) approach_retreat(rdram, ctx, d, s.pad, 7);
            return;
        case 3:
            return move_wait_step(rdram, d, s.own, 30, true);
        case 4:
            if (!strike_when_facing(rdram, ctx, d, s, true)) return approach_retreat(rdram, ctx, d, s.pad, 7);
            return store_u16(rdram, d + kRequestSent, 0);
        case 5:
            return quarter_request_step(rdram, ctx, d, s.own);
        default:
            return;
    }
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_135A4B4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    if (combatant_distance(rdram) >= 15.0f && load_u8(rdram, d + kEngaged) != 1) return far_branch(rdram, ctx, d, s);
    if (load_u8(rdram, d + kEngaged) == 0) close_gate(rdram, d, combatant_distance(rdram), 20.0f);
    if (combatant_distance(rdram) > 20.0f) {
        store_u8(rdram, d + kEngaged, 0);
        store_u8(rdram, d + kDriveStep, 0);
    }
    if (strike_open_foe(rdram, s, Open::standing, true)) return;
    if (gauge(rdram, s.own) <= load_s16(rdram, s.own + side::gauge_base) / 2 && load_s16(rdram, d + kRequestSent) == 0) {
        store_u16(rdram, d + kRequestSent, 1);
        return heading_request(rdram, ctx, d, s.own, 0x1000);
    }
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    press_cycle(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D744_135AC04(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (!stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, -1, true})) {
        coin_category_choice(rdram, ctx, p, own);
        store_u8(rdram, p + 0x93, load_u8(rdram, p + 0x92));
        store_u8(rdram, p + 0x92, 0);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind282
