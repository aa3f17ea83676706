// Kind 326's module (code file 90): gated by its clock, the close mode (below
// 15, left beyond 20) runs only while the clock's bit 8 is set and the far
// branch acts only on a low byte of 0xA1 or more: it walks in with the half
// stick (Z held for 30 frames from 50 units) and presses A facing the foe
// below 25 on a full gauge while the planner's budget of 5 lasts. Its planner
// keeps move 7 of category 19 beyond 15, else category 0 seven times in ten.
#include "game/kind_modules/kind_frame.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind326 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kBudget = 0x98;  // the planner's far presses left
constexpr uint16_t kFarPlan = 0x100;

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    if ((load_u32(rdram, d + clock) & 0xFF) < 0xA1) return;
    const uint32_t h = angle_to_foe(rdram, ctx, d);
    if (slowed_step(rdram, d, dist > 50.0f)) hold(rdram, s.pad, kButtonZ);
    stick_toward(rdram, ctx, s.pad, h, 40.0f);
    const uint32_t p = load_u32(rdram, d + kernel::obj::parent);
    if (!full_gauge(rdram, s.own) || call(rdram, ctx, ev::side_facing_within_tolerance, d) == 0 ||
        load_u16(rdram, p + kBudget) == 0 || !(dist < 25.0f))
        return;
    clear_taken(rdram, s.own);
    press(rdram, s.pad, kButtonA);
    store_u16(rdram, p + kBudget, static_cast<uint16_t>(load_u16(rdram, p + kBudget) - 1));
}

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 3);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (in_move(rdram, s.own)) return store_u8(rdram, d + kDriveStep, 3);
            if (gauge(rdram, s.own) >= 71) return give_buttons(rdram, ctx, d, s);
            approach_retreat(rdram, ctx, d, s.pad, 7);
            return;
        case 2:
            if (in_move(rdram, s.own)) store_u8(rdram, d + kDriveStep, 3);
            return buttons_taken_step(rdram, d, s.own);
        case 3:
            strike_when_facing(rdram, ctx, d, s, true);
            return;
        default:
            return;
    }
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_135E524(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_a_opening(rdram, ctx, d, s, 30)) return;
    const float dist = combatant_distance(rdram);
    const bool near = dist < 15.0f || load_u8(rdram, d + kEngaged) == 1;
    if (!near || (load_u32(rdram, d + clock) & 0x100) == 0) return far_branch(rdram, ctx, d, s, dist);
    if (close_gate(rdram, d, dist, 20.0f)) return;
    if (strike_open_foe(rdram, s, Open::standing, true)) return;
    press_cycle(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D4D4_135EA04(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (combatant_distance(rdram) > 15.0f) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, 7);
    } else if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, -1, true})) {
    } else {
        drawn_category_choice(rdram, ctx, p, own, call(rdram, ctx, ev::random_choice, 10) < 7);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D680_135EBB0(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D4D4_135EA04;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D680_135EBB0, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const float dist = combatant_distance(rdram);
    const uint16_t f = load_u16(rdram, p + flags);
    if (dist > 15.0f && f == 0) return rechoose(rdram, ctx, chooser, p, s, kFarPlan);
    if (!(dist > 15.0f) && (f & kFarPlan) != 0) return rechoose(rdram, ctx, chooser, p, s, f & ~kFarPlan);
    if (stance_bits(rdram, s.foe) != 0 || action_kind(rdram, s.foe) == 2) return choose(rdram, ctx, chooser, p, s);
    if (stance_flag_replan(rdram, ctx, p, s, chooser, true)) return;
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{6, 0, false, false, false});
}

}  // namespace game::kind_modules::kind326
