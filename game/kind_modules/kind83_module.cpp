// Kind 83's module (code file 61): close to the foe, or while the foe acts,
// it presses R, waits for its own move and strikes with A when both sides are
// in theirs; far away with a full gauge it closes in with Z held, otherwise it
// backs off and sidesteps what stands behind it. Its planner answers the foe's
// stance with a fixed move and its own move with category 2.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind83 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kFoeCount = 0x38B;  // the foe's move-group count
constexpr uint16_t kStanceMove = 8, kOwnMove = 2, kOwnHeld = 4;

// In its move (action state bit 31) and not held (bits 29-30 clear).
bool striking(uint8_t* rdram, uint32_t s) {
    const uint32_t a = action_state(rdram, s);
    return (a >> 31) != 0 && ((a >> 29) & 3) == 0;
}

void engaged_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            press(rdram, s.pad, kButtonR);
            return store_u8(rdram, d + kDriveStep, 2);
        case 2:
            if (in_move(rdram, s.own))
                store_u8(rdram, d + kDriveStep, 3);
            else if (((load_u32(rdram, s.own + side::status) >> 24) & 1) == 0)
                store_u8(rdram, d + kDriveStep, 4);
            return;
        case 3:
            if (full_gauge(rdram, s.own) && striking(rdram, s.own) && striking(rdram, s.foe)) {
                if ((load_u32(rdram, d + clock) & 7) == 0) {
                    press(rdram, s.pad, kButtonA);
                    store_u8(rdram, d + kDriveStep, 4);
                }
                return;
            }
            circle_foe(rdram, ctx, d, s.pad, 4);
            if (!in_move(rdram, s.own)) store_u8(rdram, d + kDriveStep, 0);
            return;
        case 4:
            return store_u8(rdram, d + kDriveStep, 0);
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    if (full_gauge(rdram, s.own)) {
        if (dist <= 10.0f || (load_u32(rdram, d + clock) & 0xFF) < 129) return;
        hold(rdram, s.pad, kButtonZ);
        return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 40.0f);
    }
    if (dist >= 50.0f) return;
    const bool blocked = probe_blocked(rdram, ctx, d, (angle_to_foe(rdram, ctx, d) & 0x1FFF) ^ 0x1000, 40.0f);
    const uint32_t t = angle_to_foe(rdram, ctx, d);
    stick_toward(rdram, ctx, s.pad, blocked ? t + 0x800 : t + 0x1000, 40.0f);  // sidestep, or straight back
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_13498F4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!fight_frame(rdram, d, s, false, true)) return;
    if (stance_bits(rdram, s.foe) != 0 || acting(rdram, s.own)) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_b, d, s.own, s.pad, 10) != 0) return;
    const float dist = combatant_distance(rdram);
    const bool near = dist < 15.0f || load_u8(rdram, d + kDriveStep) != 0;
    const bool keen = load_s16(rdram, s.own + side::gauge_base) / 5 < gauge(rdram, s.own) ||
                      load_u8(rdram, s.foe + kFoeCount) < 10;
    if (!(near && keen) && action_kind(rdram, s.foe) == 0) return far_branch(rdram, ctx, d, s, dist);
    if (load_u8(rdram, d + kDriveStep) == 0) store_u8(rdram, d + kDriveStep, 1);
    if (dist > 25.0f || call(rdram, ctx, ev::side_facing_within_tolerance, d) == 0)
        return store_u8(rdram, d + kDriveStep, 0);
    engaged_steps(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D618_1349F18(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_bits(rdram, foe) != 0) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 5);
        store_u16(rdram, p + flags, load_u16(rdram, p + flags) | kStanceMove);
    } else if (in_move(rdram, own)) {
        store_u8(rdram, own + side::category, 2);
        store_u16(rdram, p + flags, load_u16(rdram, p + flags) | kOwnMove);
        const uint32_t sel = load_s16(rdram, foe + side::strength) < 40 ? 2 : call(rdram, ctx, ev::random_choice, 2);
        call(rdram, ctx, ev::ai_choose_move, p, own, sel);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D770_134A070(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D618_1349F18;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D770_134A070, false)) return;
    const uint16_t f = load_u16(rdram, p + flags);
    if (stance_bits(rdram, s.foe) == 0 && (f & kStanceMove) != 0) {
        store_u16(rdram, p + flags, static_cast<uint16_t>(f & ~kStanceMove));
        return choose(rdram, ctx, chooser, p, s);
    }
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{kOwnMove | kOwnHeld, 0xFFF9, false, false, false});
}

}  // namespace game::kind_modules::kind83
