// Kind 283's module (code file 86): below 20 units (left beyond 25, after
// which 30 far frames do nothing) a cycle whose three-way choice, its module
// byte plus its side's +0x2FC by 3, takes an R press (then the wait in its
// move or the quarter-turn requests) or the move's buttons; each cycle back to
// step 1 counts the module byte on. Far away it runs at the foe with Z held
// for 30 frames from 60 units, then with the long stick (the half stick at 20
// or less while the foe's action index is below 21).
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind283 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kChoiceCounter = 0x8038DCB0;  // the module's byte, shared by its drivers
constexpr uint32_t kPressWait = 0x90, kFarWait = 0x98, kPressKind = 0x2FC;
constexpr uint8_t kStopped = 99;

void count_choice(uint8_t* rdram) { store_u8(rdram, kChoiceCounter, static_cast<uint8_t>(load_u8(rdram, kChoiceCounter) + 1)); }

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist, uint32_t foe_index) {
    far_opening(rdram, d, s.own, true);
    if (load_u8(rdram, d + kDriveStep) == kStopped) return;
    if (const uint16_t w = load_u16(rdram, d + kFarWait); w != 0) return store_u16(rdram, d + kFarWait, static_cast<uint16_t>(w - 1));
    const uint32_t h = angle_to_foe(rdram, ctx, d);
    if (slowed_step(rdram, d, dist > 60.0f)) {
        hold(rdram, s.pad, kButtonZ);
        return stick_toward(rdram, ctx, s.pad, h, 40.0f);
    }
    stick_toward(rdram, ctx, s.pad, h, foe_index < 21 && dist <= 20.0f ? 40.0f : 80.0f);
}

void r_press(uint8_t* rdram, uint32_t d, uint32_t pad, uint8_t step) {
    press(rdram, pad, kButtonR);
    store_u8(rdram, d + kPressWait, 0);
    store_u8(rdram, d + kDriveStep, step);
}

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (into_move_step(rdram, d, s.own)) return;
            const uint32_t c = (load_u8(rdram, kChoiceCounter) + load_u8(rdram, s.own + kPressKind)) % 3;
            if (c == 0) {
                if (gauge(rdram, s.own) >= 71) return give_buttons(rdram, ctx, d, s);
                approach_retreat(rdram, ctx, d, s.pad, 4);
                return;
            }
            if (!full_gauge(rdram, s.own)) return circle_foe(rdram, ctx, d, s.pad, 4);
            return r_press(rdram, d, s.pad, c == 1 ? 3 : 5);
        }
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            move_wait_step(rdram, d, s.own, 30, false);
            if (!in_move(rdram, s.own)) count_choice(rdram);
            return;
        case 4: {
            const uint8_t category = load_u8(rdram, s.own + side::category);
            const bool strike =
                (full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0 && category != 10) ||
                (load_s16(rdram, s.own + side::gauge_base) == gauge(rdram, s.own) && category == 10);
            if (!strike) return circle_foe(rdram, ctx, d, s.pad, 4);
            clear_taken(rdram, s.own);
            press(rdram, s.pad, kButtonA);
            return store_u8(rdram, d + kDriveMode, 0);
        }
        case 5:
            quarter_request_step(rdram, ctx, d, s.own);
            if (!in_move(rdram, s.own)) count_choice(rdram);
            return;
        default:
            return;
    }
}

}  // namespace

// The entry (a0 the driver): the module's choice byte cleared, then the standard entry.
void func_8038CFC0_135B090(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, kChoiceCounter, 0);
    standard_entry(rdram, ctx, vram::func_8038CFFC_135B0CC);
}

// The main state (a0 the driver).
void func_8038CFFC_135B0CC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    const uint32_t foe_index = foe_action_index(rdram, ctx, s, "func_8038CFFC_135B0CC", vram::func_8038CFFC_135B0CC);
    if (!fight_frame(rdram, d, s, true, true) || acting(rdram, s.own)) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_b, d, s.own, s.pad, 4) != 0) return;
    const float dist = combatant_distance(rdram);
    if (!(dist < 20.0f || load_u8(rdram, d + kEngaged) == 1 || in_move(rdram, s.own)))
        return far_branch(rdram, ctx, d, s, dist, foe_index);
    const bool entering = load_u8(rdram, d + kEngaged) == 0;
    if (close_gate(rdram, d, dist, 25.0f)) {
        if (!entering) store_u16(rdram, d + kFarWait, 30);
        return;
    }
    if (strike_open_foe(rdram, s, Open::stance, true)) return;
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    press_cycle(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D7EC_135B8BC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, false, -1, true})) {
    } else if (!low_move_choice(rdram, p, own, 1)) {
        category_choice(rdram, ctx, p, own, call(rdram, ctx, ev::random_choice, 2) == 0 ? 1 : 0, 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D9A8_135BA78(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D7EC_135B8BC;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D9A8_135BA78, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    if (stance_bits(rdram, s.foe) != 0 || action_kind(rdram, s.foe) == 2) return choose(rdram, ctx, chooser, p, s);
    const uint16_t f = load_u16(rdram, p + flags);
    if (stance_flag_replan(rdram, ctx, p, s, chooser, false)) return;
    const uint32_t a = action_state(rdram, s.own);
    if ((a >> 31) == 0) {
        if ((f & 6) != 0) return rechoose(rdram, ctx, chooser, p, s, 0);
    } else if ((f & (((a >> 28) & 1) != 0 ? 4 : 2)) == 0) {
        return choose(rdram, ctx, chooser, p, s);
    }
    low_move_replan(rdram, ctx, p, s, chooser, true);
}

}  // namespace game::kind_modules::kind283
