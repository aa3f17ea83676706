// Kind 46's module (code file 94): a five-step cycle. Step 0 keeps the foe
// between 12 and 60 ground units, steering around it after probing the way
// (a quarter turn off it, the side by bit 7 of the frame counter, straight at
// it on three of every ten counter frames beyond 14 or while the foe stands
// or acts) and striking with A from 25 on a full gauge at an idle foe; close
// in, the planned move's buttons, a wait of up to 31 frames in its own move,
// then an A strike or circling. The chooser's moves are its own: 4 or 1 on
// low vitality, 13 to 15 by its side record's +0x9E / +0xA0, far moves 30,
// 31 and 32 once each, then category 12 with 21 or 23.
#include "game/kind_modules/kind_frame.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind46 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kHoldCounter = 0x90, kFarMoves = 0x98;
constexpr uint16_t kFarPlan = 0x100;

void to_step(uint8_t* rdram, uint32_t d, uint8_t step) { store_u8(rdram, d + kDriveStep, step); }

void at_foe(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t pad, float length) {
    stick_toward(rdram, ctx, pad, angle_to_foe(rdram, ctx, d), length);
}

uint8_t taken(uint8_t* rdram, uint32_t own) { return load_u8(rdram, own + 0x32) & 3; }

// Step 0: range kept, the ranged strike, the steering round the foe.
void keep_range(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float g) {
    far_opening(rdram, d, s.own, true);
    if (into_move_step(rdram, d, s.own)) return;
    if (gauge(rdram, s.own) >= 70 && g < 12.0f) {
        at_foe(rdram, ctx, d, s.pad, 80.0f);
        to_step(rdram, d, 1);
        return store_u8(rdram, d + kHoldCounter, 0);
    }
    if (g > 60.0f) return at_foe(rdram, ctx, d, s.pad, 80.0f);
    const uint16_t counter = frame_counter(rdram);
    const bool foe_idle = stance_bits(rdram, s.foe) == 0 && action_kind(rdram, s.foe) == 0;
    const uint32_t f = (g > 14.0f && counter % 10 < 3) ? 0 : (foe_idle ? 1 : 0);
    if (stance_bits(rdram, s.foe) == 0 && g > 25.0f && full_gauge(rdram, s.own) &&
        call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0 && action_kind(rdram, s.foe) == 0) {
        clear_taken(rdram, s.own);
        return press(rdram, s.pad, kButtonA);
    }
    const uint32_t a = angle_to_foe(rdram, ctx, d);
    const uint32_t p = ((counter & 0x80) == 0 ? a - 2048 * f : a + 2048 * f) & 0x1FFF;
    // A blocked way leaves the heading uncomputed: no stick that frame.
    if (probe_blocked(rdram, ctx, d, p, 20.0f)) return;
    stick_toward(rdram, ctx, s.pad, p, 80.0f);
}

// Step 4: the strike on a full gauge when facing (the special on a full
// gauge out of its move, else a count off the low plans), or circling.
void strike_or_circle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float g) {
    if (strike_when_facing(rdram, ctx, d, s, true)) {
        if (!full_gauge_special(rdram, ctx, s.own) && load_u8(rdram, s.own + side::category) == 11) {
            const uint32_t p = load_u32(rdram, d + kernel::obj::parent);
            store_u8(rdram, p + countdown, static_cast<uint8_t>(load_u8(rdram, p + countdown) - 1));
        }
        return to_step(rdram, d, 0);
    }
    if (g <= 15.0f) {
        circle_foe(rdram, ctx, d, s.pad, 7);
        return;
    }
    to_step(rdram, d, 0);
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_13616A4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_a_opening(rdram, ctx, d, s, 10)) return;
    const float g = ground_distance(rdram);
    if (g < 20.0f && strike_open_foe(rdram, s, Open::standing_or_kind_1, true)) return;
    switch (load_u8(rdram, d + kDriveStep)) {
        case 0:
            return keep_range(rdram, ctx, d, s, g);
        case 1:
            if (g > 15.0f && call(rdram, ctx, ev::side_facing_within_tolerance, d) == 0) return to_step(rdram, d, 0);
            if (into_move_step(rdram, d, s.own)) return;
            if (load_u8(rdram, d + kDriveMode) == 2) return to_step(rdram, d, 4);
            return give_buttons(rdram, ctx, d, s);
        case 2:
            if (into_move_step(rdram, d, s.own)) return;
            if (g > 15.0f) return to_step(rdram, d, 0);
            if (taken(rdram, s.own) == 2) {
                at_foe(rdram, ctx, d, s.pad, 40.0f);
                return to_step(rdram, d, 4);
            }
            if (taken(rdram, s.own) == 0) to_step(rdram, d, 1);
            return;
        case 3:
            if (in_move(rdram, s.own) && count_move_frame(rdram, d, 30)) return;
            if (g > 15.0f || !in_move(rdram, s.own)) to_step(rdram, d, 0);
            return;
        case 4:
            return strike_or_circle(rdram, ctx, d, s, g);
        default:
            return;
    }
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038DA10_13620C0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const auto fixed = [&](uint8_t category, uint8_t move) {
        store_u8(rdram, own + side::category, category);
        store_u8(rdram, own + side::move, move);
    };
    const auto flag = [&](uint16_t bit) { store_u16(rdram, p + flags, load_u16(rdram, p + flags) | bit); };
    const uint8_t left = load_u8(rdram, p + countdown);
    if (vitality_below_fifth(rdram, own) && (left & 7) != 0) {
        fixed(11, left == 7 ? 4 : 1);
        flag(0x20);
    } else if (load_u16(rdram, own + 0x9E) != 0) {
        fixed(11, load_u16(rdram, own + 0xA0) != 0 ? 15 : 14);
    } else if (load_u16(rdram, own + 0xA0) != 0) {
        fixed(11, 13);
    } else if (combatant_distance(rdram) > 25.0f) {
        const uint16_t done = load_u16(rdram, p + kFarMoves);
        uint16_t bit = 0;
        for (uint16_t b : {uint16_t{1}, uint16_t{2}, uint16_t{4}})
            if (bit == 0 && (done & b) == 0) bit = b;
        if (bit != 0) {
            fixed(11, static_cast<uint8_t>(bit == 1 ? 30 : bit == 2 ? 31 : 32));
            store_u16(rdram, p + kFarMoves, static_cast<uint16_t>(done | bit));
        } else {
            fixed(12, static_cast<uint8_t>(21 + 2 * call(rdram, ctx, ev::random_choice, 2)));
            store_u8(rdram, p + 0x92, 3);
            store_u8(rdram, p + 0x93, 3);
        }
        flag(kFarPlan);
    } else if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, -1, true})) {
    } else {
        drawn_category_choice(rdram, ctx, p, own, call(rdram, ctx, ev::random_choice, 2) == 0);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038DD10_13623C0(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038DA10_13620C0;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038DD10_13623C0, false)) return;
    if (low_move_replan(rdram, ctx, p, s, chooser, true)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    if (stance_bits(rdram, s.foe) != 0 || action_kind(rdram, s.foe) == 2) return choose(rdram, ctx, chooser, p, s);
    if (stance_flag_replan(rdram, ctx, p, s, chooser, false)) return;
    const float dist = combatant_distance(rdram);
    const uint16_t fl = load_u16(rdram, p + flags);
    if (dist > 25.0f && (fl & kFarPlan) == 0) return choose(rdram, ctx, chooser, p, s);
    if (dist <= 20.0f && (fl & kFarPlan) != 0) return rechoose(rdram, ctx, chooser, p, s, fl & ~kFarPlan);
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{6, 0, false, false, false});
}

}  // namespace game::kind_modules::kind46
