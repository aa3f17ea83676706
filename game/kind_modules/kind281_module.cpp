// Kind 281's module (code file 84): below 15 units (left beyond 20) a
// five-step press cycle, R instead of the move's buttons when its byte
// +0x2FC's low bits are 1 or 3 (3 leading to heading requests a quarter turn
// off the foe), the approach-retreat stick on waiting frames, A when facing.
// Far away: A beyond 30 on a full gauge (unless +0xA6 bit 0), the run with Z
// refilled beyond 35, then the long stick while the foe's action index is 21
// or more. The phases 7 and above keep its close-branch steps.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind281 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90, kNoFarPress = 0xA6, kPressKind = 0x2FC;
constexpr uint16_t kFarPlan = 0x100;

bool far_press_allowed(uint8_t* rdram, uint32_t own) { return (load_u8(rdram, own + kNoFarPress) & 1) == 0; }

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist, uint32_t foe_index) {
    far_opening(rdram, d, s.own, true);
    if (dist > 30.0f && full_gauge(rdram, s.own) && far_press_allowed(rdram, s.own)) return press(rdram, s.pad, kButtonA);
    const uint32_t h = angle_to_foe(rdram, ctx, d);
    if (slowed_step(rdram, d, dist > 35.0f)) {
        hold(rdram, s.pad, kButtonZ);
        return stick_toward(rdram, ctx, s.pad, h, 40.0f);
    }
    stick_toward(rdram, ctx, s.pad, h, foe_index >= 21 ? 80.0f : 40.0f);
}

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1: {
            if (in_move(rdram, s.own)) {
                store_u8(rdram, d + kPressWait, 0);
                return store_u8(rdram, d + kDriveStep, 4);
            }
            if (gauge(rdram, s.own) < 71) return approach_retreat(rdram, ctx, d, s.pad, 4);
            const uint8_t b = load_u8(rdram, s.own + kPressKind) & 3;
            if (b == 1 || b == 3) {
                press(rdram, s.pad, kButtonR);
                if (b == 3) store_u8(rdram, d + kPressWait, 0);
                return store_u8(rdram, d + kDriveStep, b == 1 ? 3 : 5);
            }
            return give_buttons(rdram, ctx, d, s);
        }
        case 2:
            return move_taken_step(rdram, d, s.own, false, 4);
        case 3:
            return move_wait_step(rdram, d, s.own, 30, true);
        case 4:
            return strike_or_approach_retreat(rdram, ctx, d, s, 4);
        case 5:
            return quarter_request_step(rdram, ctx, d, s.own);
        default:
            return;
    }
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_13597E4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    const uint32_t foe_index = foe_action_index(rdram, ctx, s, "func_8038CFF4_13597E4", vram::func_8038CFF4_13597E4);
    if (!fight_frame(rdram, d, s, true, false, false, true) || acting(rdram, s.own)) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_b, d, s.own, s.pad, 10) != 0) return;
    const float dist = combatant_distance(rdram);
    if (dist >= 15.0f && load_u8(rdram, d + kEngaged) != 1) return far_branch(rdram, ctx, d, s, dist, foe_index);
    if (close_gate(rdram, d, dist, 20.0f)) return;
    if (strike_open_foe(rdram, s, Open::standing_or_kind_1, true)) return;
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    press_cycle(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D734_1359F24(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::stance, true);
    } else if (combatant_distance(rdram) > 30.0f && far_press_allowed(rdram, own)) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 30);
        store_u16(rdram, p + flags, load_u16(rdram, p + flags) | kFarPlan);
    } else if (in_move(rdram, own)) {
        own_move_choice(rdram, ctx, p, own, -1, true);
    } else {
        coin_category_choice(rdram, ctx, p, own);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D8D8_135A0C8(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D734_1359F24;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D8D8_135A0C8, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const float dist = combatant_distance(rdram);
    const uint16_t fl = load_u16(rdram, p + flags);
    if (dist > 30.0f && (fl & kFarPlan) == 0 && far_press_allowed(rdram, s.own)) return choose(rdram, ctx, chooser, p, s);
    if (dist < 30.0f && (fl & kFarPlan) != 0) return rechoose(rdram, ctx, chooser, p, s, 0);
    if (stance_bits(rdram, s.foe) != 0 || action_kind(rdram, s.foe) == 2) return choose(rdram, ctx, chooser, p, s);
    if (stance_flag_replan(rdram, ctx, p, s, chooser, true)) return;
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{6, 0, true, false, false});
}

}  // namespace game::kind_modules::kind281
