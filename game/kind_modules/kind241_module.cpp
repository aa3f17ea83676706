// Kind 241's module (code file 74): it drives a byte of its combatant's linked
// actor (the link mode, +0x9C of the object at the combatant's +0x5C): 1 from
// the entry, 3 on a pressed move, a foe attack, a phase of its clock and its
// A press. Far away without a full gauge it backs off along the first of three
// directions its 20-unit probes find free; close to the foe (a gauge above
// 100) a press cycle whose strike may plan a move of category 10.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind241 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint16_t kStanceMove = 8, kOwnMove = 2;

// Backing off: the first free of three directions (all blocked: no stick).
constexpr BackOff kBackOff[] = {{0x1000, 0x1000}, {0x400, 0xC00}, {0x1C00, 0x2000 - 0xC00}};

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, uint32_t actor) {
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (into_move_step(rdram, d, s.own)) return;
            call(rdram, ctx, ev::move_class_flags, s.pad, s.own);
            set_link_mode(rdram, actor, 3);
            store_u8(rdram, d + kDriveMode, 1);
            return store_u8(rdram, d + kDriveStep, 2);
        case 2:
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            return move_wait_step(rdram, d, s.own, 30, false);
        case 4:
            if (call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1 && link_mode(rdram, actor) == 0) {
                set_link_mode(rdram, actor, 3);
                clear_taken(rdram, s.own);
                press(rdram, s.pad, kButtonA);
                full_gauge_special(rdram, ctx, s.own);
                return;
            }
            if (link_mode(rdram, actor) == 2) set_link_mode(rdram, actor, 3);
            circle_foe(rdram, ctx, d, s.pad, 4);
            return;
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, uint32_t actor, float dist) {
    far_opening(rdram, d, s.own, true);
    if (link_mode(rdram, actor) == 0) set_link_mode(rdram, actor, 1);
    if (full_gauge(rdram, s.own))
        stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
    else if (dist < 30.0f)
        back_off(rdram, ctx, d, s.pad, kBackOff, false);
    if ((load_u32(rdram, d + clock) & 0x1F) == 0x1F) set_link_mode(rdram, actor, 3);
}

}  // namespace

// The entry (a0 the driver): the link mode 1, a first aim of a random eighth of a turn.
void func_8038CFC0_1353080(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    call(rdram, ctx, ev::kind_state_reset, d);
    set_link_mode(rdram, linked_actor(rdram, driver_sides(rdram, d).combatant, "func_8038CFC0_1353080", vram::func_8038CFC0_1353080, kLinkModeBytes), 1);
    store_u16(rdram, d + kAimAngle, static_cast<uint16_t>(call(rdram, ctx, ev::random_choice, 8) << 10));
    call(rdram, ctx, game::vram::object_set_state, d, vram::func_8038D048_1353108);
}

// The main state (a0 the driver).
void func_8038D048_1353108(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    const uint32_t actor = linked_actor(rdram, s.combatant, "func_8038D048_1353108", vram::func_8038D048_1353108, kLinkModeBytes);
    const float dist = combatant_distance(rdram);
    const bool near = dist < 20.0f || load_u8(rdram, d + kEngaged) == 1 || in_move(rdram, s.own);
    if (!(near && gauge(rdram, s.own) >= 101)) return far_branch(rdram, ctx, d, s, actor, dist);
    if (close_gate(rdram, d, dist, 25.0f)) return;
    if (foe_open(rdram, s.foe, Open::stance)) {
        set_link_mode(rdram, actor, 3);
        return press(rdram, s.pad, kButtonA);
    }
    press_cycle(rdram, ctx, d, s, actor);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D864_1353924(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::stance, false);
    } else if (in_move(rdram, own)) {
        category_choice(rdram, ctx, p, own, 2);
    } else {
        const uint8_t category = call(rdram, ctx, ev::random_choice, 3) != 0 ? 1 : 0;
        category_choice(rdram, ctx, p, own, category, 1);
        store_u8(rdram, p + 0x92, category);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D9D0_1353A90(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D864_1353924;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D9D0_1353A90, false)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    if (foe_open(rdram, s.foe, Open::stance)) return choose(rdram, ctx, chooser, p, s);
    const uint16_t f = load_u16(rdram, p + flags);
    if ((f & kStanceMove) != 0) return again(static_cast<uint16_t>(f & ~kStanceMove));
    if (in_move(rdram, s.own)) {
        if ((f & kOwnMove) == 0) again(f | kOwnMove);
    } else if ((f & kOwnMove) != 0) {
        again(static_cast<uint16_t>(f & ~kOwnMove));
    }
}

}  // namespace game::kind_modules::kind241
