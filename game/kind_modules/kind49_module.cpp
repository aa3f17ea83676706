// Kind 49's module (code file 95): on the combatant distance. With a plan of
// category 0, 1, 2 or 8 inside 10 units it engages (left beyond 15 with a
// 30-frame pause): the move's buttons (or R on its +0x2FC field 1), the move
// awaited, its own move ridden out up to 31 frames, A. Out of engagement it
// runs at the foe (Z with the half stick for 30 frames after the foe was
// beyond 60, the half stick within 20 unless the foe's action index is 21 or
// more) or, for other plans, backs off within 25, strikes from range on a
// full gauge or circles. Its chooser's far moves are 30, 31 and 32 by its
// side record's +0xA6, then category 12 with 28 or 29.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind49 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kHoldCounter = 0x90, kPause = 0x98, kPressKind = 0x2FC;
constexpr uint16_t kFarPlan = 0x100;
constexpr BackOff kBackOff[] = {{0x1000, 0x1000}, {0x800, 0x800}, {0x1800, 0x1800}};

void to_step(uint8_t* rdram, uint32_t d, uint8_t step) { store_u8(rdram, d + kDriveStep, step); }

bool engages(uint8_t category) { return category <= 2 || category == 8; }

void engaged_step(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    const int16_t g = gauge(rdram, s.own);
    const uint8_t category = load_u8(rdram, s.own + side::category);
    const bool at_max = g == load_s16(rdram, s.own + side::gauge_base) && category == 10;
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (into_move_step(rdram, d, s.own)) return;
            if ((load_u8(rdram, s.own + kPressKind) & 3) == 1) {
                if (g < 70) return circle_foe(rdram, ctx, d, s.pad, 4);
                press(rdram, s.pad, kButtonR);
                to_step(rdram, d, 3);
                return store_u8(rdram, d + kHoldCounter, 0);
            }
            if ((g >= 71 && category != 10) || at_max) return give_buttons(rdram, ctx, d, s);
            return circle_foe(rdram, ctx, d, s.pad, 4);
        case 2:  // in its move step 3, then the taken bits decide, as the game has it
            return move_taken_step(rdram, d, s.own, true);
        case 3:
            return ride_out_step(rdram, d, s.own, 30);
        case 4:
            if ((full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0 && category != 10) ||
                at_max) {
                clear_taken(rdram, s.own);
                press(rdram, s.pad, kButtonA);
                return store_u8(rdram, d + kDriveMode, 0);
            }
            return circle_foe(rdram, ctx, d, s.pad, 4);
        default:  // step 5 is never set (see the notes of the module)
            return;
    }
}

void approach(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist, uint32_t fa) {
    far_opening(rdram, d, s.own, true);
    if (const uint16_t pause = load_u16(rdram, d + kPause); pause != 0)
        return store_u16(rdram, d + kPause, static_cast<uint16_t>(pause - 1));
    const uint8_t category = load_u8(rdram, s.own + side::category);
    if (category <= 1 || category == 8)
        return run_in(rdram, ctx, d, s.pad, angle_to_foe(rdram, ctx, d) + encounter::view_offset(rdram), dist, fa, 30, 0x9A);
    if (dist <= 25.0f) return back_off(rdram, ctx, d, s.pad, kBackOff, true);
    if (full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0) {
        press(rdram, s.pad, kButtonA);
        store_u8(rdram, d + kDriveMode, 0);
        return store_u16(rdram, d + kPause, 30);
    }
    circle_foe(rdram, ctx, d, s.pad, 8);
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_1362804(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    const uint32_t fa = foe_action_index(rdram, ctx, s, "func_8038CFF4_1362804", vram::func_8038CFF4_1362804);
    if (!fight_frame(rdram, d, s, true, true) || acting(rdram, s.own)) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_b, d, s.own, s.pad, 6) != 0) return;
    const float dist = combatant_distance(rdram);
    const bool engaged = load_u8(rdram, d + kEngaged) == 1;
    if (!((dist < 10.0f || engaged) && engages(load_u8(rdram, s.own + side::category))))
        return approach(rdram, ctx, d, s, dist, fa);
    if (close_gate(rdram, d, dist, 15.0f)) {
        if (engaged) store_u16(rdram, d + kPause, 30);
        return;
    }
    if (strike_open_foe(rdram, s, Open::standing_or_kind_1, true)) return;
    if (load_u8(rdram, d + kDriveMode) == 2) to_step(rdram, d, 4);
    engaged_step(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038DB8C_136339C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    const auto fixed = [&](uint8_t category, uint8_t move) {
        store_u8(rdram, own + side::category, category);
        store_u8(rdram, own + side::move, move);
    };
    if (low_move_choice(rdram, p, own, 4)) {
    } else if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::random, false, 0, true})) {
    } else if (combatant_distance(rdram) <= 25.0f) {
        const uint32_t r = call(rdram, ctx, ev::random_choice, 2);
        store_u8(rdram, p + 0x92, static_cast<uint8_t>(r));
        category_choice(rdram, ctx, p, own, static_cast<uint8_t>(r), 1);
    } else {
        const uint8_t done = load_u8(rdram, own + 0xA6);
        if ((done & 0x01) == 0) {
            fixed(11, 30);
        } else if ((done & 0x04) == 0) {
            fixed(11, 31);
        } else if ((done & 0x10) == 0) {
            fixed(11, 32);
        } else {
            const uint32_t r = call(rdram, ctx, ev::random_choice, 5);
            store_u8(rdram, p + 0x92, static_cast<uint8_t>(r));
            fixed(12, r == 4 ? 29 : 28);
        }
        store_u16(rdram, p + flags, load_u16(rdram, p + flags) | kFarPlan);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind49
