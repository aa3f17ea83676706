// Kind 327's module (code file 91): it keeps its distance until its gauge is
// full. Below that, within 50 units, it looks for a free way of 50 (straight
// back, then three quarters and a quarter off the foe) and runs it with Z for
// 50 frames. On a full gauge it closes in with Z, beyond 40 pressing A when
// facing while the planner's three presses last and its +0x2FC's low bits are
// both set; the close mode (below 15, left beyond 20) runs the short press
// cycle. A way blocked all round keeps the old escape heading.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind327 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kTimer = 0x98, kBudget = 0x98, kPressKind = 0x2FC;
constexpr uint16_t kStanceMove = 8, kFarPlan = 0x100;

uint32_t planner_of(uint8_t* rdram, uint32_t d) { return load_u32(rdram, d + kernel::obj::parent); }

// The escape: the first free of three ways 50 units out, its heading kept in aim_angle.
void find_escape(uint8_t* rdram, vuderu_context* ctx, uint32_t d) {
    const uint32_t v = encounter::view_offset(rdram);
    for (const uint32_t turn : {0x1000u, 0x1800u, 0x800u}) {
        const uint32_t a = angle_to_foe(rdram, ctx, d);
        const uint32_t t = turn == 0x1000 ? (a & 0x1FFF) ^ 0x1000 : (a + turn) & 0x1FFF;
        if (probe_blocked(rdram, ctx, d, t, 50.0f)) continue;
        store_u16(rdram, d + kAimAngle, static_cast<uint16_t>((v + a + turn) & 0x1FFF));
        break;
    }
    store_u16(rdram, d + kTimer, 50);
}

}  // namespace

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    if (full_gauge(rdram, s.own)) {
        const uint32_t p = planner_of(rdram, d);
        if (dist > 40.0f && call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0 && load_u16(rdram, p + kBudget) != 0 &&
            (load_u8(rdram, s.own + kPressKind) & 3) == 3) {
            press(rdram, s.pad, kButtonA);
            return store_u16(rdram, p + kBudget, static_cast<uint16_t>(load_u16(rdram, p + kBudget) - 1));
        }
        hold(rdram, s.pad, kButtonZ);
        return stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 40.0f);
    }
    const uint16_t timer = load_u16(rdram, d + kTimer);
    if (dist < 50.0f && timer == 0) return find_escape(rdram, ctx, d);
    if (timer == 0) return;
    store_u16(rdram, d + kTimer, static_cast<uint16_t>(timer - 1));
    hold(rdram, s.pad, kButtonZ);
    encounter::stick_vector(rdram, ctx, s.pad, load_u16(rdram, d + kAimAngle) & 0x1FFF, 40.0f);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D744_135F6B4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::random, true);
    } else if (combatant_distance(rdram) > 25.0f && load_u16(rdram, p + kBudget) != 0) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, 3);
    } else {
        category_choice(rdram, ctx, p, own, 0, 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D8A0_135F810(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D744_135F6B4;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D8A0_135F810, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t f = load_u16(rdram, p + flags);
    if (stance_bits(rdram, s.foe) != 0) {
        if ((f & kStanceMove) == 0) return choose(rdram, ctx, chooser, p, s);
    } else if (stance_flag_replan(rdram, ctx, p, s, chooser, false)) {
        return;
    }
    const float dist = combatant_distance(rdram);
    if (dist > 25.0f && f == 0 && load_u16(rdram, p + kBudget) != 0) return rechoose(rdram, ctx, chooser, p, s, kFarPlan);
    if (dist <= 20.0f && (f & kFarPlan) != 0) rechoose(rdram, ctx, chooser, p, s, f & ~kFarPlan);
}

}  // namespace game::kind_modules::kind327
