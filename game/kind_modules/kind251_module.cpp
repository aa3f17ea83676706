// Kind 251's module (code file 81): below 20 units (left beyond 25) the short
// press cycle from a gauge of 70; between 25 and 40 on a full gauge, facing
// the foe, one A press and 50 frames of waiting unless the foe's byte +0x396 is
// set; otherwise the long stick at the foe on 63 of every 128 clock counts.
// Its planner asks for category 19, move 6, beyond 25 while that byte is clear.
#include "game/kind_modules/close_range.h"
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind251 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kFoeHeld = 0x396;  // the foe's byte that stops the far plan
constexpr uint32_t kWait = 0x98;

bool foe_free(uint8_t* rdram, uint32_t foe) { return load_u8(rdram, foe + kFoeHeld) == 0; }

}  // namespace

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    const int16_t wait = load_s16(rdram, d + kWait);
    if (wait == 0 && full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1 &&
        dist > 25.0f && dist < 40.0f && foe_free(rdram, s.foe)) {
        clear_taken(rdram, s.own);
        press(rdram, s.pad, kButtonA);
        return store_u16(rdram, d + kWait, 50);
    }
    if (wait != 0) store_u16(rdram, d + kWait, static_cast<uint16_t>(wait - 1));
    if ((load_u32(rdram, d + clock) & 0x7F) < 0x3F) stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
}

namespace {

bool far_allowed(uint8_t* rdram, uint32_t, const Sides& s) { return foe_free(rdram, s.foe); }

}  // namespace

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D45C_1357F8C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (combatant_distance(rdram) > 25.0f && foe_free(rdram, foe)) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, 6);
    } else if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::random, true);
    } else {
        move35_or_host_choice(rdram, ctx, p, own);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D5C0_13580F0(uint8_t* rdram, vuderu_context* ctx) {
    far_plan_second_state(rdram, ctx, FarPlanSecond{vram::func_8038D45C_1357F8C, vram::func_8038D5C0_13580F0, far_allowed, true});
}

}  // namespace game::kind_modules::kind251
