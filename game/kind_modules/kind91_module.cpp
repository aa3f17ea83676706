// Kind 91's module (code file 70): away from close range it asks for headings
// in its side record (toward the foe, or away from it when near) and between
// them runs crosswise with Z held (its timer 50 to 30) and pauses (30 to 0);
// close to the foe with a full gauge (below 20, left beyond 25) a press cycle
// driven by its own action state.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind91 {

namespace enc = encounter;
namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90, kTimer = 0x98;
constexpr uint32_t kPool = side::level;  // s16: the side's pool
constexpr uint8_t kCrosswise = 10, kPause = 11;
constexpr uint16_t kStanceMove = 8, kOwnMove = 2, kFarPlan = 0x100;

bool ranged_allowed(uint8_t* rdram, uint32_t own) { return (load_u8(rdram, own + side::flags_a6) & 0x10) == 0; }

}  // namespace

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (in_move(rdram, s.own) || load_u8(rdram, s.own + side::mark_2fc) % 3 != 0) {
                if (!in_move(rdram, s.own)) press(rdram, s.pad, kButtonR);
                store_u8(rdram, d + kPressWait, 0);
                return store_u8(rdram, d + kDriveStep, 3);
            }
            return give_buttons(rdram, ctx, d, s);
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            return move_wait_step(rdram, d, s.own, 30, true);
        case 4:
            if (!strike_when_facing(rdram, ctx, d, s, false)) circle_foe(rdram, ctx, d, s.pad, 4);
            return;
        default:
            return;
    }
}

namespace {

// A run's end: near the foe a crosswise run on a side drawn at random, else a request away from it.
void next_leg(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    if (dist >= 20.0f) {
        heading_request(rdram, ctx, d, s.own, 0x1000);
        return store_u16(rdram, d + kTimer, 20);
    }
    store_u8(rdram, d + kDriveStep, kCrosswise);
    const uint32_t side_turn = call(rdram, ctx, ev::random_choice, 2) == 0 ? 0x800 : 0x1800;
    store_u16(rdram, d + kAimAngle, (angle_to_foe(rdram, ctx, d) + enc::view_offset(rdram) + side_turn) & 0x1FFF);
    store_u16(rdram, d + kTimer, 50);
}

}  // namespace

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    if (load_s16(rdram, s.own + kPool) < 10) return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 40.0f);
    if (dist > 30.0f && ranged_allowed(rdram, s.own) && full_gauge(rdram, s.own)) return press(rdram, s.pad, kButtonA);
    const uint16_t t = load_u16(rdram, d + kTimer);
    if (gauge(rdram, s.own) >= 50 && t == 0) {
        heading_request(rdram, ctx, d, s.own, 0);
        return store_u16(rdram, d + kTimer, 40);
    }
    switch (load_u8(rdram, d + kDriveStep)) {
        case kCrosswise:
            if (t == 0) return next_leg(rdram, ctx, d, s, dist);
            hold(rdram, s.pad, kButtonZ);
            enc::stick_vector(rdram, ctx, s.pad, load_u16(rdram, d + kAimAngle), 40.0f);
            if (t == 30) return store_u8(rdram, d + kDriveStep, kPause);
            return store_u16(rdram, d + kTimer, static_cast<uint16_t>(t - 1));
        case kPause:
            if (t == 0) return store_u8(rdram, d + kDriveStep, 0);
            return store_u16(rdram, d + kTimer, static_cast<uint16_t>(t - 1));
        default:
            if (t != 0) return store_u16(rdram, d + kTimer, static_cast<uint16_t>(t - 1));
            return next_leg(rdram, ctx, d, s, dist);
    }
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D7E8_1350888(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const auto flag = [&](uint16_t bit) { store_u16(rdram, p + flags, load_u16(rdram, p + flags) | bit); };
    if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, -1, true})) {
    } else if (combatant_distance(rdram) > 30.0f && ranged_allowed(rdram, own)) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 32);
        flag(kFarPlan);
    } else {
        coin_category_choice(rdram, ctx, p, own);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D990_1350A30(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D7E8_1350888;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D990_1350A30, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t r = load_u16(rdram, p + flags);
    const float dist = combatant_distance(rdram);
    if (dist > 30.0f && (r & kFarPlan) == 0 && ranged_allowed(rdram, s.own)) return again(r);
    if (dist < 30.0f && (r & kFarPlan) != 0) return again(0);
    if (foe_open(rdram, s.foe, Open::stance)) return again(r);
    if ((r & kStanceMove) != 0) {
        store_u8(rdram, p + 0x92, load_u8(rdram, p + 0x93));
        return again(0);
    }
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{kOwnMove | 4, 0, true, false, false});
}

}  // namespace game::kind_modules::kind91
