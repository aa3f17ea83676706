// Kind 245's module (code file 78): away from the foe it wanders with Z held
// along its own heading, turning a quarter turn when its 40-unit probe meets
// something or after 62 free frames, and presses A facing the foe within 40
// on a full gauge (then waits 100 frames); within 20, facing on a full gauge,
// it keeps to a close mode until the next exchange that presses A on the
// foe's open states or on every frame of its first close step.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind245 {

namespace enc = encounter;
namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kTimer = 0x98, kWander = 0xAC;

// The turn's side: by the signed 13-bit difference between the own axis direction and the own heading.
int32_t turn_of(uint8_t* rdram, const Sides& s) {
    const int32_t axis = static_cast<int16_t>(load_u16(rdram, enc::kEncounterAxis) + (s.player ? 0 : 0x1000));
    const uint32_t part_state = load_u32(rdram, load_u32(rdram, s.combatant + 0x24) + 0x2C);
    int32_t d = (axis - load_s16(rdram, part_state + 0x12)) & 0x1FFF;
    if (d >= 0x1000) d -= 0x2000;
    return d <= 0 ? 0x800 : -0x800;
}

void wander(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, false);
    const int16_t aim = load_s16(rdram, d + kAimAngle);
    const bool blocked = probe_blocked(rdram, ctx, d, static_cast<uint16_t>(aim) & 0x1FFF, 40.0f);
    const int16_t c = load_s16(rdram, d + kWander);
    if (!blocked) store_u16(rdram, d + kWander, static_cast<uint16_t>(c + 1));
    if (blocked || c >= 61) {
        store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(aim + turn_of(rdram, s)));
        store_u16(rdram, d + kWander, 0);
    }
    const int16_t t = load_s16(rdram, d + kTimer);
    if (t != 0) store_u16(rdram, d + kTimer, static_cast<uint16_t>(t - 1));
    hold(rdram, s.pad, kButtonZ);
    stick_toward(rdram, ctx, s.pad, static_cast<uint16_t>(load_s16(rdram, d + kAimAngle)), 40.0f);
    if (call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1 && full_gauge(rdram, s.own) &&
        load_s16(rdram, d + kTimer) == 0 && dist < 40.0f) {
        press(rdram, s.pad, kButtonA);
        store_u16(rdram, d + kTimer, 100);
    }
}

}  // namespace

// The main state (a0 the driver).
void func_8038D000_1355E70(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!fight_frame(rdram, d, s, false)) return;
    if (acting(rdram, s.own)) return;
    const float dist = combatant_distance(rdram);
    const bool closing = call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1 && load_s16(rdram, d + kTimer) == 0 &&
                         dist < 20.0f && full_gauge(rdram, s.own);
    if (!closing && load_u8(rdram, d + kEngaged) != 1) return wander(rdram, ctx, d, s, dist);
    if (load_u8(rdram, d + kEngaged) == 0) {
        store_u8(rdram, d + kEngaged, 1);
        return store_u8(rdram, d + kDriveStep, 1);
    }
    if ((stance_bits(rdram, s.foe) != 0 && dist < 15.0f) || action_kind(rdram, s.foe) == 2) {
        if (full_gauge(rdram, s.own)) press(rdram, s.pad, kButtonA);
        return;
    }
    if (load_u8(rdram, d + kDriveStep) != 1) return;
    clear_taken(rdram, s.own);
    press(rdram, s.pad, kButtonA);
    store_u16(rdram, d + kTimer, 30);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D470_13562E0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::random, false);
    } else if (combatant_distance(rdram) > 20.0f) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, 0);
    } else {
        category_choice(rdram, ctx, p, own, 0, 2);
        const uint8_t n = load_u8(rdram, p + 0x92);
        store_u8(rdram, p + 0x92, static_cast<uint8_t>(n + 1));
        store_u8(rdram, p + 0x93, n);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D5BC_135642C(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D470_13562E0;
    constexpr uint16_t kStanceMove = 8, kOwnMove = 2, kFarPlan = 0x100;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D5BC_135642C, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const bool stance = stance_bits(rdram, s.foe) != 0;
    const uint16_t f = load_u16(rdram, p + flags);
    const float dist = combatant_distance(rdram);
    if (stance && (f & kStanceMove) == 0) return again(f);
    if (in_move(rdram, s.own) && (f & kOwnMove) == 0) return again(f);
    if (dist > 20.0f && f == 0) return again(kFarPlan);
    if (dist <= 18.0f && (f & kFarPlan) != 0) return again(static_cast<uint16_t>(f & ~kFarPlan));
    if (!stance && (f & kStanceMove) != 0) again(static_cast<uint16_t>(f & ~kStanceMove));
}

}  // namespace game::kind_modules::kind245
