// Kind 323's module (code file 87): far away Z held for 30 frames from 60
// units (A instead on a full gauge when facing, unless +0xA6 bit 4), then a
// table of moves keyed on its clock's low byte. Close by (below 20, left
// beyond 25) the next press follows its move category, and the finishing A
// may plan the special move of category 10 on a gauge at its maximum. Its
// planner keeps move 32 of category 11 beyond 25; its hook evades from 15 on.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind323 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90, kFinishes = 0x98, kHold = 0x9A, kFlagsA6 = 0xA6, kPressKind = 0x2FC;
constexpr uint16_t kFarPlan = 0x100;

bool far_plan_allowed(uint8_t* rdram, uint32_t own) { return (load_u8(rdram, own + kFlagsA6) & 0x10) == 0; }

// The far table by the clock's low byte: a turn off the foe's heading, or no stick.
struct FarMove {
    uint8_t from;
    bool stick;
    uint16_t turn;
};
constexpr FarMove kFarTable[] = {{0x00, true, 0x800},  {0x20, false, 0}, {0x40, true, 0x1800}, {0x80, true, 0x800},
                                 {0xA0, false, 0},     {0xC0, true, 0},  {0xE0, false, 0}};

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    bool holding = true;
    if (dist > 60.0f) {
        store_u16(rdram, d + kHold, 30);
    } else if (const int16_t t = load_s16(rdram, d + kHold); t == 0) {
        holding = false;
    } else {
        store_u16(rdram, d + kHold, static_cast<uint16_t>(t - 1));
    }
    if (holding) {
        if (far_plan_allowed(rdram, s.own) && full_gauge(rdram, s.own) &&
            call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0)
            return press(rdram, s.pad, kButtonA);
        hold(rdram, s.pad, kButtonZ);
        return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 40.0f);
    }
    const uint8_t b = load_u32(rdram, d + clock) & 0xFF;
    const FarMove* row = &kFarTable[0];
    for (const FarMove& m : kFarTable)
        if (b >= m.from) row = &m;
    if (row->stick) stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d) + row->turn, 80.0f);
}

void finish(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    if (!full_gauge(rdram, s.own) || call(rdram, ctx, ev::side_facing_within_tolerance, d) == 0 || acting(rdram, s.own))
        return;
    clear_taken(rdram, s.own);
    press(rdram, s.pad, kButtonA);
    if (gauge(rdram, s.own) == load_s16(rdram, s.own + side::gauge_base) && load_u8(rdram, s.own + kPressKind) >= 6 &&
        !in_move(rdram, s.own)) {
        store_u8(rdram, s.own + side::category, 10);
        store_u8(rdram, s.own + side::move, static_cast<uint8_t>(call(rdram, ctx, ev::random_choice, 2)));
    }
    store_u16(rdram, d + kFinishes, static_cast<uint16_t>(load_u16(rdram, d + kFinishes) + 1));
    store_u8(rdram, d + kDriveMode, 0);
}

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (into_move_step(rdram, d, s.own)) return;
            if (load_u8(rdram, s.own + side::category) == 2) {
                if (!full_gauge(rdram, s.own)) return circle_foe(rdram, ctx, d, s.pad, 4);
                press(rdram, s.pad, kButtonA);
                store_u8(rdram, d + kPressWait, 0);
                return store_u8(rdram, d + kDriveStep, 3);
            }
            if (gauge(rdram, s.own) >= 71) return give_buttons(rdram, ctx, d, s);
            return circle_foe(rdram, ctx, d, s.pad, 4);
        case 2:
            pressed_move_step(rdram, d, s.own);
            return;
        case 3:
            return move_wait_step(rdram, d, s.own, 30, true, 5);
        case 4:
            return finish(rdram, ctx, d, s);
        case 5:
            return quarter_request_step(rdram, ctx, d, s.own);
        default:
            return;
    }
}

constexpr CloseRange kClose{10, 20.0f, 25.0f, INT16_MIN, Open::standing_or_kind_1, true, true};

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_135BDB4(uint8_t* rdram, vuderu_context* ctx) {
    close_range_main(rdram, ctx, kClose, far_branch, [](uint8_t* r, vuderu_context* c, uint32_t d, const Sides& s) {
        if (load_u8(r, d + kDriveMode) == 2) store_u8(r, d + kDriveStep, 4);
        press_cycle(r, c, d, s);
    });
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D8A0_135C660(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (low_move_choice(rdram, p, own, 3)) return keep_plan(rdram, p, own);
    if (combatant_distance(rdram) > 25.0f && far_plan_allowed(rdram, own)) {
        store_u8(rdram, own + side::category, 11);
        store_u8(rdram, own + side::move, 32);
        store_u16(rdram, p + flags, load_u16(rdram, p + flags) | kFarPlan);
    } else if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, -1, true})) {
    } else {
        const uint32_t r = call(rdram, ctx, ev::random_choice, 3);
        if (r <= 2) {
            store_u8(rdram, own + side::category, static_cast<uint8_t>(r));
            call(rdram, ctx, ev::ai_choose_move, p, own, r == 1 ? 1 : call(rdram, ctx, ev::random_choice, 2));
        }
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038DAF8_135C8B8(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D8A0_135C660;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038DAF8_135C8B8, false)) return;
    if (low_move_replan(rdram, ctx, p, s, chooser, true)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const float dist = combatant_distance(rdram);
    const uint16_t f = load_u16(rdram, p + flags);
    if (dist > 25.0f && load_u16(rdram, p + 0x98) == 0 && f == 0 && far_plan_allowed(rdram, s.own))
        return choose(rdram, ctx, chooser, p, s);
    if (dist <= 20.0f && (f & kFarPlan) != 0) return rechoose(rdram, ctx, chooser, p, s, f & ~kFarPlan);
    if (stance_bits(rdram, s.foe) != 0 || action_kind(rdram, s.foe) == 2) return choose(rdram, ctx, chooser, p, s);
    if (stance_flag_replan(rdram, ctx, p, s, chooser, true)) return;
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{6, 0, true, false, false});
}

// The hook (a0 the command-menu object, a1 the side record): below 15 units it
// answers 0, else the evade choice.
void func_8038DDD4_135CB94(uint8_t* rdram, vuderu_context* ctx) {
    if (combatant_distance(rdram) < 15.0f) return answer_hook(rdram, ctx, 0);
    evade_hook(rdram, ctx);
}

}  // namespace game::kind_modules::kind323
