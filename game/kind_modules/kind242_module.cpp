// Kind 242's module (code file 75): kind 92's close shape with its own press
// cycle (R on two of the five values of its side's byte +0x2FC and only from
// gauge 70; its own move seen while waiting sends it to step 4; an A press on
// a gauge at its maximum plans move 0 of category 10); far away three
// behaviours by the clock: circling, Z with the stick at the foe, B presses.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind242 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90;

}  // namespace

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (in_move(rdram, s.own)) return store_u8(rdram, d + kDriveStep, 3);
            if (gauge(rdram, s.own) < 70) return circle_foe(rdram, ctx, d, s.pad, 4);
            const uint8_t c = load_u8(rdram, s.own + side::mark_2fc) % 5;
            if (c == 1 || c == 3) {
                press(rdram, s.pad, kButtonR);
                store_u8(rdram, d + kPressWait, 0);
                return store_u8(rdram, d + kDriveStep, 3);
            }
            return give_buttons(rdram, ctx, d, s);
        }
        case 2:
            return move_taken_step(rdram, d, s.own, true, 4);
        case 3:
            return move_wait_step(rdram, d, s.own, 20, true);
        case 4:
            if (!full_gauge(rdram, s.own) || call(rdram, ctx, ev::side_facing_within_tolerance, d) != 1)
                return circle_foe(rdram, ctx, d, s.pad, 4);
            clear_taken(rdram, s.own);
            press(rdram, s.pad, kButtonA);
            if (!in_move(rdram, s.own) && gauge(rdram, s.own) == load_s16(rdram, s.own + side::gauge_base)) {
                store_u8(rdram, s.own + side::category, 10);
                store_u8(rdram, s.own + side::move, 0);
            }
            return store_u8(rdram, d + kDriveMode, 0);
        case 5:  // no path of the module sets it; the game carries the step
            return quarter_request_step(rdram, ctx, d, s.own);
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float) {
    far_opening(rdram, d, s.own, true);
    const uint32_t m = load_u32(rdram, d + clock) & 0x3F;
    if (m < 32) return circle_foe(rdram, ctx, d, s.pad, 0x20);
    if (m >= 48) return press(rdram, s.pad, kButtonB);
    hold(rdram, s.pad, kButtonZ);
    stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 40.0f);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D680_13543D0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (!stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, 0, false})) {
        coin_category_choice(rdram, ctx, p, own);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind242
