// Kind 244's module (code file 77): it closes in, Z held at the foe beyond 50
// and for 20 frames after, then walking at it; with category 12 planned, a
// full gauge and the foe in front beyond 30 it presses A. Its close branch
// (below 15, left beyond 20) needs a gauge of only 51; its press cycle goes
// straight to its strike with category 19 planned and waits 11 frames.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind244 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90;
constexpr uint32_t kFoeByte = 0x396;  // the foe's
constexpr uint16_t kStanceMove = 8, kFarPlan = 0x100;

uint8_t category(uint8_t* rdram, uint32_t own) { return load_u8(rdram, own + side::category); }

}  // namespace

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (into_move_step(rdram, d, s.own)) return;
            if (category(rdram, s.own) == 19) return store_u8(rdram, d + kDriveStep, 4);
            if ((load_u8(rdram, s.own + side::mark_2fc) & 3) == 1) {
                press(rdram, s.pad, kButtonR);
                store_u8(rdram, d + kDriveStep, 3);
                return store_u8(rdram, d + kPressWait, 0);
            }
            if (gauge(rdram, s.own) < 71) return circle_foe(rdram, ctx, d, s.pad, 4);
            return give_buttons(rdram, ctx, d, s);
        case 2:
            return move_taken_step(rdram, d, s.own, false);
        case 3: {
            const uint8_t w = static_cast<uint8_t>(load_u8(rdram, d + kPressWait) + 1);
            store_u8(rdram, d + kPressWait, w);
            if (w == 11) {
                store_u8(rdram, d + kDriveStep, 4);
                store_u8(rdram, d + kPressWait, 0);
            }
            return;
        }
        case 4:
            return strike_or_circle(rdram, ctx, d, s, 4);
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    if (full_gauge(rdram, s.own) && category(rdram, s.own) == 12 &&
        call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1 && dist > 30.0f) {
        press(rdram, s.pad, kButtonA);
        return store_u8(rdram, d + kDriveMode, 0);
    }
    slowed_approach(rdram, ctx, d, s.pad, dist, 50.0, 20, false);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D630_1355940(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::random, true, -1, true})) {
    } else if (combatant_distance(rdram) > 30.0f) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, 1);
    } else {
        drawn_category_choice(rdram, ctx, p, own, call(rdram, ctx, ev::random_choice, 5) < 3);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D7F0_1355B00(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D630_1355940;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D7F0_1355B00, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t f = load_u16(rdram, p + flags);
    const bool stance = stance_bits(rdram, s.foe) != 0;
    if (stance && (f & kStanceMove) == 0) return again(f);
    const uint32_t a = action_state(rdram, s.own);
    if ((a >> 31) != 0 && (f & (((a >> 28) & 1) != 0 ? 4 : 2)) == 0) return again(f);
    const float dist = combatant_distance(rdram);
    if (dist > 30.0f && f == 0 && load_u8(rdram, s.foe + kFoeByte) == 0) return again(kFarPlan);
    if (dist <= 25.0f && (f & kFarPlan) != 0) return again(static_cast<uint16_t>(f & ~kFarPlan));
    if ((a >> 31) == 0 && (f & 6) != 0) {
        store_u8(rdram, p + 0x92, load_u8(rdram, p + 0x93));
        return again(0);
    }
    if (!stance && (f & kStanceMove) != 0) again(static_cast<uint16_t>(f & ~kStanceMove));
}

}  // namespace game::kind_modules::kind244
