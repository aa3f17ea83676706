// Kind 246's module (code file 65): close to the foe it circles until it
// faces it with a full gauge and presses A, then keeps out of close range for
// 30 frames; away from it, Z held, it walks a fixed pattern of 304 steps by
// its clock: toward the foe and across its direction by turns, then still.
// Its planner takes categories 0 and 1 in turn.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind246 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kHold = 0x98;  // frames out of close range after a strike
constexpr uint32_t kAlternate = 0x92, kCleared93 = 0x93;  // the planner's

// The walk: until the step `end` (of 304, by the clock) the heading off the foe's direction.
struct Leg {
    uint16_t end, turn;
};
constexpr Leg kPattern[] = {{48, 0}, {96, 0x800}, {144, 0}, {192, 0x1800}, {224, 0}, {272, 0x800}};
constexpr uint32_t kPatternSteps = 304;

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_134C6A4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!fight_frame(rdram, d, s, false)) return;
    if (acting(rdram, s.own)) return;
    const float dist = combatant_distance(rdram);
    const int16_t hold_frames = load_s16(rdram, d + kHold);
    if ((dist < 15.0f || load_u8(rdram, d + kEngaged) == 1) && hold_frames == 0) {
        if (load_u8(rdram, d + kEngaged) == 0) {
            store_u8(rdram, d + kEngaged, 1);
            return store_u8(rdram, d + kDriveStep, 1);
        }
        if (foe_open(rdram, s.foe, Open::standing)) {
            if (full_gauge(rdram, s.own)) press(rdram, s.pad, kButtonA);
            return;
        }
        if (dist > 20.0f) {
            store_u8(rdram, d + kEngaged, 0);
            return store_u8(rdram, d + kDriveStep, 0);
        }
        if (load_u8(rdram, d + kDriveStep) != 1) return;
        if (full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1) {
            clear_taken(rdram, s.own);
            press(rdram, s.pad, kButtonA);
            return store_u16(rdram, d + kHold, 30);
        }
        circle_foe(rdram, ctx, d, s.pad, 4);
        return;
    }
    far_opening(rdram, d, s.own, false);
    const uint32_t v = load_u32(rdram, d + clock) % kPatternSteps;
    for (const Leg& leg : kPattern) {
        if (v >= leg.end) continue;
        const uint32_t h = angle_to_foe(rdram, ctx, d) + leg.turn;
        if (hold_frames != 0) store_u16(rdram, d + kHold, static_cast<uint16_t>(hold_frames - 1));
        hold(rdram, s.pad, kButtonZ);
        return stick_toward(rdram, ctx, s.pad, h, 40.0f);
    }
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D450_134CB00(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::random, false);
    } else if (const uint8_t turn = load_u8(rdram, p + kAlternate); turn <= 1) {
        store_u8(rdram, own + side::category, turn);
        call(rdram, ctx, ev::ai_choose_move, p, own, turn == 0 ? 1 : call(rdram, ctx, ev::random_choice, 2));
        store_u8(rdram, p + kAlternate, turn == 0 ? 1 : 0);
        store_u8(rdram, p + kCleared93, 0);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind246
