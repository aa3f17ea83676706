// The default kind module (code file 58): far from the foe it approaches,
// weaving and steering round what blocks the way, or flees while its vitality
// is low; close to it, it circles, gives the planned move's buttons once its
// gauge allows and presses A; its planner falls back on the low-vitality move
// three times.
#include "game/core/core_vram.h"
#include "game/encounter/encounter_vram.h"
#include "game/kernel/kernel_vram.h"
#include "game/kind_modules/file58_vram.h"
#include "game/kind_modules/kind_frame.h"
#include "game/support/mips_math.h"

namespace game::kind_modules::file58 {

namespace enc = encounter;
namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

// The driver's fields beyond the frame's.
constexpr uint32_t kCleared90 = 0x90, kSlowFrames = 0x9A;
// The planner's flags.
constexpr uint16_t kLowMoveChosen = 0x20, kStanceChosen = 8;

void set_step(uint8_t* rdram, uint32_t d, uint8_t engaged, uint8_t step) {
    store_u8(rdram, d + kEngaged, engaged);
    store_u8(rdram, d + kDriveStep, step);
}
// This frame's stick toward the aim, at half length with Z held while slowed.
void stick_output(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad) {
    const uint32_t aim = static_cast<uint16_t>(load_s16(rdram, d + kAimAngle));
    store_u16(rdram, d + kAimAngle, 0);
    const int16_t slow = load_s16(rdram, d + kSlowFrames);
    if (slow > 0) {
        store_u16(rdram, d + kSlowFrames, static_cast<uint16_t>(slow - 1));
        hold(rdram, pad, kButtonZ);
        return stick_toward(rdram, ctx, pad, aim, 40.0f);
    }
    stick_toward(rdram, ctx, pad, aim, 80.0f);
}

void flee(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad) {
    store_u16(rdram, d + kSlowFrames, 0);
    store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(angle_to_foe(rdram, ctx, d) + 0x1000));
    stick_output(rdram, ctx, d, pad);
}

void close_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) {
        store_u8(rdram, d + kDriveMode, 3);
        store_u8(rdram, d + kDriveStep, 3);
    }
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (gauge(rdram, s.own) < 71) {
                call(rdram, ctx, ev::ai_stick_circle_foe, d, s.pad, 4);
            } else {
                call(rdram, ctx, ev::move_class_flags, s.pad, s.own);
                store_u8(rdram, d + kDriveMode, 1);
                store_u8(rdram, d + kDriveStep, 2);
            }
            return;
        case 2:
            return buttons_taken_step(rdram, d, s.own);
        case 3:
            if (gauge(rdram, s.own) >= 100 && call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1) {
                store_u8(rdram, d + kCleared90, 0);
                store_u8(rdram, d + kDriveStep, 4);
            } else {
                call(rdram, ctx, ev::ai_stick_circle_foe, d, s.pad, 4);
            }
            return;
        case 4:
            clear_taken(rdram, s.own);
            press(rdram, s.pad, kButtonA);
            store_u8(rdram, d + kDriveMode, 0);
            store_u8(rdram, d + kDriveStep, 5);
            return;
        case 5:
            store_u8(rdram, d + kDriveStep, 1);
            return;
        default:
            return;
    }
}

void far_range(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, bool low_and_counting, float dist) {
    far_opening(rdram, d, s.own, true);
    if (low_and_counting) {
        if (gauge(rdram, s.own) < 31) return flee(rdram, ctx, d, s.pad);
        if (dist > 30.0f) return press(rdram, s.pad, kButtonA);
        const uint32_t back = (angle_to_foe(rdram, ctx, d) & 0x1FFF) ^ 0x1000;
        if (!probe_blocked(rdram, ctx, d, back, 20.0f)) return flee(rdram, ctx, d, s.pad);
        return press(rdram, s.pad, kButtonA);
    }
    const uint32_t a = angle_to_foe(rdram, ctx, d) & 0x1FFF;
    if (!probe_blocked(rdram, ctx, d, a, 20.0f)) {
        store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(weave_heading(rdram, ctx, d, a)));
    } else {
        const bool both = probe_blocked(rdram, ctx, d, (a + 0x800) & 0x1FFF, 60.0f);
        const uint32_t again = angle_to_foe(rdram, ctx, d) & 0x1FFF;
        store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(both ? again - 0x800 : again + 0x800));
        if (dist > 50.0f) store_u16(rdram, d + kSlowFrames, 20);
    }
    stick_output(rdram, ctx, d, s.pad);
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_13478C4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!fight_frame(rdram, d, s, true)) return;
    if (acting(rdram, s.own)) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_a, d, s.own, s.pad, 30) != 0) return;
    const float dist = combatant_distance(rdram);
    const uint32_t planner = load_u32(rdram, d + kernel::obj::parent);
    const bool low_and_counting = low_vitality(rdram, s.own) && load_u8(rdram, planner + countdown) != 0;
    if (!((dist < 15.0f || load_u8(rdram, d + kEngaged) == 1) && !low_and_counting))
        return far_range(rdram, ctx, d, s, low_and_counting, dist);
    if (load_u8(rdram, d + kEngaged) == 0) return set_step(rdram, d, 1, 1);
    if (foe_stance_ready(rdram, s.foe)) {
        if (full_gauge(rdram, s.own)) press(rdram, s.pad, kButtonA);
        return;
    }
    if (dist > 20.0f) return set_step(rdram, d, 0, 0);
    close_steps(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D830_1348100(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const uint8_t left = load_u8(rdram, p + countdown);
    if (low_vitality(rdram, own) && left != 0) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 1);
        store_u16(rdram, p + flags, kLowMoveChosen);
        store_u8(rdram, p + countdown, static_cast<uint8_t>(left - 1));
    } else if (foe_stance_ready(rdram, foe)) {
        call(rdram, ctx, ev::ai_choose_stance_move, own, own);  // the side record in a0 and a1
        store_u16(rdram, p + flags, kStanceChosen);
    } else if (call(rdram, ctx, ev::random_choice, 2) != 0) {
        store_u8(rdram, own + side::category, 1);
        call(rdram, ctx, ev::ai_choose_move, p, own, 0);
    } else {
        store_u8(rdram, own + side::category, 0);
        call(rdram, ctx, ev::ai_choose_move, p, own, call(rdram, ctx, ev::random_choice, 2));
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D9DC_13482AC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    constexpr uint32_t chooser = vram::func_8038D830_1348100;
    const auto again = [&] { choose(rdram, ctx, chooser, p, s); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D9DC_13482AC, true)) return;
    const uint16_t f = load_u16(rdram, p + flags);
    if (low_vitality(rdram, s.own) && (f & kLowMoveChosen) == 0 && load_u8(rdram, p + countdown) != 0) return again();
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    if (foe_in_stance(rdram, s.foe)) {
        if (load_u8(rdram, s.foe + 0x2D1) >= 5) return again();
        if (stance_bits(rdram, s.foe) != 0) return;
    }
    if ((load_u16(rdram, p + flags) & kStanceChosen) != 0) {
        again();
        store_u16(rdram, p + flags, load_u16(rdram, p + flags) ^ kStanceChosen);
    }
}

}  // namespace game::kind_modules::file58
