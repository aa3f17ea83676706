// Kind 93's module (code file 72): kind 92's variant whose R presses follow a
// rotation byte of its data (advanced each time the cycle comes back to step
// 1), whose move buttons leave the mode alone, whose wait for its move gives
// up after 16 frames, and whose far branch ignores the gauge: the long stick
// on low phases of its clock, Z and the half stick on high ones.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind93 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kRotation = 0x8038DAC0;  // the module's data: a byte kept while it stays loaded
constexpr uint32_t kPressWait = 0x90;
constexpr uint16_t kStanceMove = 8, kOwnMove = 2;

// Out of its move and not held: back to step 1 with the rotation advanced.
void back_to_one(uint8_t* rdram, uint32_t d, uint32_t own) {
    const uint32_t a = action_state(rdram, own);
    if (((a >> 29) & 3) != 0 || (a >> 31) != 0) return;
    store_u8(rdram, d + kDriveStep, 1);
    store_u8(rdram, kRotation, static_cast<uint8_t>(load_u8(rdram, kRotation) + 1));
}

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (into_move_step(rdram, d, s.own)) return;
            const uint8_t c = (load_u8(rdram, kRotation) + load_u8(rdram, s.own + side::mark_2fc)) & 3;
            if (c == 1 || c == 2) {
                press(rdram, s.pad, kButtonR);
                store_u8(rdram, d + kDriveStep, c == 1 ? 3 : 5);
                return store_u8(rdram, d + kPressWait, 0);
            }
            if (gauge(rdram, s.own) < 70) return circle_foe(rdram, ctx, d, s.pad, 4);
            call(rdram, ctx, ev::move_class_flags, s.pad, s.own);
            return store_u8(rdram, d + kDriveStep, 2);
        }
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            if (in_move(rdram, s.own)) {
                const uint8_t c = load_u8(rdram, d + kPressWait);
                store_u8(rdram, d + kPressWait, static_cast<uint8_t>(c + 1));
                if (c >= 16) {
                    store_u8(rdram, d + kPressWait, 0);
                    return store_u8(rdram, d + kDriveStep, 4);
                }
            }
            return back_to_one(rdram, d, s.own);
        case 4:
            return strike_or_circle(rdram, ctx, d, s, 4);
        case 5: {
            store_u8(rdram, d + kPressWait, static_cast<uint8_t>(load_u8(rdram, d + kPressWait) + 1));
            heading_request(rdram, ctx, d, s.own, 0x800);
            const uint32_t a = action_state(rdram, s.own);
            if ((a >> 31) != 0 && ((a >> 28) & 1) != 0) store_u8(rdram, d + kDriveStep, 4);
            return back_to_one(rdram, d, s.own);
        }
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    far_opening(rdram, d, s.own, true);
    const uint32_t m = load_u32(rdram, d + clock) & 0x3F;
    if (m < 10) return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
    if (m < 49) return;
    hold(rdram, s.pad, kButtonZ);
    stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 40.0f);
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_13518C4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    const float dist = combatant_distance(rdram);
    if (!(dist < 15.0f || load_u8(rdram, d + kEngaged) == 1)) return far_branch(rdram, ctx, d, s);
    if (load_u8(rdram, d + kEngaged) == 0) return static_cast<void>(close_gate(rdram, d, dist, 20.0f));
    if (strike_open_foe(rdram, s, Open::standing, true)) return;
    if (close_gate(rdram, d, dist, 20.0f)) return;
    press_cycle(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D670_1351F40(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (!stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, -1, false})) {
        const bool one = call(rdram, ctx, ev::random_choice, 2) != 0;
        store_u8(rdram, own + side::category, one ? 1 : 0);
        call(rdram, ctx, ev::ai_choose_move, p, own, one ? 0 : 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D7DC_13520AC(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D670_1351F40;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D7DC_13520AC, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t f = load_u16(rdram, p + flags);
    const bool stance = stance_bits(rdram, s.foe) != 0, kind2 = action_kind(rdram, s.foe) == 2;
    if (stance && kind2) return again(f);
    if (!stance && !kind2 && (f & kStanceMove) != 0) return again(static_cast<uint16_t>(f & ~kStanceMove));
    const uint32_t a = action_state(rdram, s.own);
    if ((a >> 31) == 0) {
        if ((f & 6) == 0) return;
        store_u8(rdram, p + 0x92, load_u8(rdram, p + 0x93));
        return again(0);
    }
    if (((a >> 28) & 1) != 0) {
        if ((f & 4) == 0) again(f);
        return;
    }
    if ((f & kOwnMove) == 0) again(f | kOwnMove);
}

}  // namespace game::kind_modules::kind93
