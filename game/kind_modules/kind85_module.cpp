// Kind 85's module (code file 63): close to the foe it backs off and steps in
// (the approach-retreat stick), presses R or its move's buttons by its side's
// byte +0x2FC and strikes with A once facing on a full gauge; far away it runs
// at the foe, slowed with Z held while the foe is beyond a distance from its
// data. Its planner keeps three low-vitality moves in reserve.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind85 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kSlowBeyond = 0x8038DA58;  // the module's data: a double
constexpr uint32_t kPressWait = 0x90, kStrikeCount = 0x98;
constexpr uint16_t kLowMove = 0x20;

void wait_stick(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad) {
    approach_retreat(rdram, ctx, d, pad, 7);
}

}  // namespace

void close_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (into_move_step(rdram, d, s.own)) return;
            const bool r_press = load_u8(rdram, s.own + side::mark_2fc) % 3 != 0;
            if (gauge(rdram, s.own) < (r_press ? 80 : 71)) return wait_stick(rdram, ctx, d, s.pad);
            if (r_press) {
                press(rdram, s.pad, kButtonR);
            } else {
                call(rdram, ctx, ev::move_class_flags, s.pad, s.own);
                store_u8(rdram, d + kDriveMode, 1);
            }
            return store_u8(rdram, d + kDriveStep, 4);
        }
        case 2:
            return move_taken_step(rdram, d, s.own, false);
        case 3: {
            if (!in_move(rdram, s.own)) return store_u8(rdram, d + kDriveStep, 1);
            const uint8_t c = load_u8(rdram, d + kPressWait);
            store_u8(rdram, d + kPressWait, static_cast<uint8_t>(c + 1));
            if (c > 30) {
                store_u8(rdram, d + kPressWait, 0);
                store_u8(rdram, d + kDriveStep, 4);
            }
            return;
        }
        case 4:
            if (full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1) {
                clear_taken(rdram, s.own);
                press(rdram, s.pad, kButtonA);
                store_u8(rdram, d + kDriveMode, 0);
                store_u16(rdram, d + kStrikeCount, static_cast<uint16_t>(load_s16(rdram, d + kStrikeCount) + 1));
            } else {
                wait_stick(rdram, ctx, d, s.pad);
            }
            return;
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    slowed_approach(rdram, ctx, d, s.pad, dist, load_f64(rdram, kSlowBeyond), 30, true);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D53C_134B48C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const uint8_t left = load_u8(rdram, p + countdown);
    const auto flag = [&](uint16_t bit) { store_u16(rdram, p + flags, load_u16(rdram, p + flags) | bit); };
    if (vitality_below_fifth(rdram, own) && left != 0) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 1);
        store_u8(rdram, p + countdown, static_cast<uint8_t>(left - 1));
        flag(kLowMove);
    } else if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, -1, true})) {
    } else if (call(rdram, ctx, ev::random_choice, 2) != 0) {
        category_choice(rdram, ctx, p, own, 0);
    } else {
        category_choice(rdram, ctx, p, own, 1, 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D704_134B654(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D53C_134B48C;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D704_134B654, false)) return;
    if (low_move_replan(rdram, ctx, p, s, chooser, true)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    if (foe_open(rdram, s.foe, Open::stance)) return choose(rdram, ctx, chooser, p, s);
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{0xE, 0, false, true, false});
}

}  // namespace game::kind_modules::kind85
