// Kind 92's module (code file 71): kind 91's close shape (below 15, left
// beyond 20, no gauge needed) with a fifth press step of heading requests a
// quarter turn beside the foe; far away with a full gauge it runs at the foe
// or gives its move's buttons on phases of its clock, below half a gauge it
// asks for a heading to one side drawn at random.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind92 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90;

}  // namespace

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (into_move_step(rdram, d, s.own)) return;
            const uint8_t c = load_u8(rdram, s.own + side::mark_2fc) & 3;
            if (c == 1 || c == 3) {
                press(rdram, s.pad, kButtonR);
                if (c == 3) store_u8(rdram, d + kPressWait, 0);
                return store_u8(rdram, d + kDriveStep, c == 1 ? 3 : 5);
            }
            if (gauge(rdram, s.own) < 70) return circle_foe(rdram, ctx, d, s.pad, 4);
            return give_buttons(rdram, ctx, d, s);
        }
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            return move_wait_step(rdram, d, s.own, 30, false);
        case 4:
            return strike_or_circle(rdram, ctx, d, s, 4);
        case 5:
            return quarter_request_step(rdram, ctx, d, s.own);
        default:
            return;
    }
}

namespace {

// The low-gauge request: a side drawn at random, the arctangent of (-2 cos a,
// 2 sin a) stored as it comes (no view offset, no mask).
void side_request(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t own) {
    store_u8(rdram, own + 0x328, 3);
    store_u8(rdram, own + 0x329, 0);
    const uint32_t a = (call(rdram, ctx, ev::random_choice, 2) << 12) | 0x800;
    store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(a));
    call(rdram, ctx, game::vram::angle_cos, a);
    const float x = ctx->f0.fl * -2.0f;
    call(rdram, ctx, game::vram::angle_sin, a);
    ctx->f14.fl = ctx->f0.fl * 2.0f;
    ctx->f12.fl = x;
    store_u16(rdram, own + 0x32A, static_cast<uint16_t>(call(rdram, ctx, game::vram::angle_atan2)));
}

}  // namespace

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float) {
    far_opening(rdram, d, s.own, true);
    if (full_gauge(rdram, s.own)) {
        const uint32_t m = load_u32(rdram, d + clock) & 0x3F;
        if (m < 10) return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
        if (m == 32 && (load_u8(rdram, s.own + 0x32) & 3) == 0) call(rdram, ctx, ev::move_class_flags, s.pad, s.own);
        return;
    }
    if (gauge(rdram, s.own) < 50) side_request(rdram, ctx, d, s.own);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D668_1351448(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (!stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, 0, false})) {
        drawn_category_choice(rdram, ctx, p, own, call(rdram, ctx, ev::random_choice, 2) != 0);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind92
