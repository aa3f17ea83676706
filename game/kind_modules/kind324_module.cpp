// Kind 324's module (code file 88): far away it holds Z with the half stick
// beyond 60 units on the ground (35 with its status bits 13-15 at 3), else
// walks at the foe, with the long stick while the foe's action index is 21 or
// more. Close by (below 15, left beyond 20) a foe in stance standing long or
// in action kind 2 is answered at once (A on a full gauge, else R); otherwise
// a four-step cycle pressing R on multiples of 3 of its driver's +0x9A, with
// the approach-retreat stick of period 7 on waiting frames.
#include "game/kind_modules/kind_frame.h"
#include "game/support/mips_math.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind324 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kCount = 0x9A;

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, uint32_t foe_index) {
    far_opening(rdram, d, s.own, true);
    const uint32_t h = angle_to_foe(rdram, ctx, d);
    const float g = ground_distance(rdram);
    if ((g > 35.0f && (load_u16(rdram, s.own + 0x32) >> 13) == 3) || g > 60.0f) {
        hold(rdram, s.pad, kButtonZ);
        return stick_toward(rdram, ctx, s.pad, h, 40.0f);
    }
    stick_toward(rdram, ctx, s.pad, h, foe_index >= 21 ? 80.0f : 40.0f);
}

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (into_move_step(rdram, d, s.own)) return;
            const int32_t m = load_s16(rdram, d + kCount);
            if (m - 3 * mips::div_s32(m, 3).lo == 0) {
                press(rdram, s.pad, kButtonR);
                return store_u8(rdram, d + kDriveStep, 3);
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
            return strike_or_approach_retreat(rdram, ctx, d, s, 7);
        default:
            return;
    }
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_135CCB4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    const uint32_t foe_index = foe_action_index(rdram, ctx, s, "func_8038CFF4_135CCB4", vram::func_8038CFF4_135CCB4);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    const float dist = combatant_distance(rdram);
    if (!(dist < 15.0f || load_u8(rdram, d + kEngaged) == 1)) return far_branch(rdram, ctx, d, s, foe_index);
    if (close_gate(rdram, d, dist, 20.0f)) return;
    if (stance_bits(rdram, s.foe) != 0 &&
        (load_s16(rdram, s.foe + side::standing_timer) > 10 || action_kind(rdram, s.foe) == 2))
        return press(rdram, s.pad, full_gauge(rdram, s.own) ? kButtonA : kButtonR);
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    press_cycle(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D5F8_135D2B8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_bits(rdram, foe) != 0) {
        call(rdram, ctx, ev::ai_choose_stance_move, own);
    } else if (!in_move(rdram, own)) {
        category_choice(rdram, ctx, p, own, 0, 0);
    } else {
        own_move_choice(rdram, ctx, p, own, -1, true);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind324
