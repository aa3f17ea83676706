// Kind 253's module (code file 83): far from the foe it weaves toward it with
// the long stick and sets its own combatant's linked actor to link mode 1;
// below 20 units (left beyond 25) a press cycle with the approach-retreat
// stick whose pressed move's second stage sets link mode 3 and waits for
// another party to clear it before A. Below a fifth of its vitality the
// planner spends its one preset low move (category 11, move 3).
#include "game/kind_modules/kind_frame.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind253 {

namespace side = encounter::side;

namespace {

constexpr uint32_t kTimer = 0x98;

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist, uint32_t actor) {
    far_opening(rdram, d, s.own, true);
    if (dist > 40.0f) store_u16(rdram, d + kTimer, 0);
    if (load_s16(rdram, d + kTimer) == 0) set_link_mode(rdram, actor, 1);
    const int32_t h = weave_heading(rdram, ctx, d, static_cast<int32_t>(angle_to_foe(rdram, ctx, d)), Sums::in_single,
                                    static_cast<int32_t>(encounter::view_offset(rdram)));
    encounter::stick_vector(rdram, ctx, s.pad, static_cast<uint32_t>(h) & 0x1FFF, 80.0f);
}

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, uint32_t actor) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (gauge(rdram, s.own) >= 71) return give_buttons(rdram, ctx, d, s);
            return approach_retreat(rdram, ctx, d, s.pad, 16);
        case 2: {
            if ((load_u8(rdram, s.own + 0x32) & 3) == 2) {
                set_link_mode(rdram, actor, 3);
                store_u8(rdram, d + kDriveStep, 3);
            }
            if ((load_u8(rdram, s.own + 0x32) & 3) == 0) store_u8(rdram, d + kDriveStep, 1);
            return;
        }
        case 3:
            if (link_mode(rdram, actor) == 0) store_u8(rdram, d + kDriveStep, 4);
            return;
        case 4:
            return strike_or_approach_retreat(rdram, ctx, d, s, 16);
        default:
            return;
    }
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_1358E34(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    const uint32_t actor =
        linked_actor(rdram, s.combatant, "func_8038CFF4_1358E34", vram::func_8038CFF4_1358E34, kLinkModeBytes);
    if (!fight_frame(rdram, d, s, true) || acting(rdram, s.own)) return;
    const float dist = combatant_distance(rdram);
    if (dist >= 20.0f && load_u8(rdram, d + kEngaged) != 1) return far_branch(rdram, ctx, d, s, dist, actor);
    if (close_gate(rdram, d, dist, 25.0f)) return;
    if (strike_open_foe(rdram, s, Open::standing, true)) return;
    press_cycle(rdram, ctx, d, s, actor);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D59C_13593DC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (low_move_choice(rdram, p, own, 3)) return keep_plan(rdram, p, own);
    if (stance_bits(rdram, foe) != 0)
        stance_choice(rdram, ctx, p, own, StanceList::random, false);
    else
        coin_category_choice(rdram, ctx, p, own);
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D718_1359558(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D59C_13593DC;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D718_1359558, false)) return;
    if (low_move_replan(rdram, ctx, p, s, chooser, true)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    stance_answer_tail(rdram, ctx, p, s, chooser, false);
}

}  // namespace game::kind_modules::kind253
