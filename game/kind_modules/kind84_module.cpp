// Kind 84's module (code file 62): close to the foe it circles, gives its
// move's buttons from gauge 71, waits 20 to 30 frames by its own vitality and
// strikes with A on a full gauge; far away it runs at the foe and, while the
// foe is still strong, spends up to three A presses of a full gauge. Its
// planner reacts to the distance 25 and the foe's vitality besides the stance.
#include "game/kind_modules/kind_frame.h"
#include "game/support/mips_math.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind84 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

// The module's data: factors of the foe's maximum vitality.
constexpr uint32_t kFarFactor = 0x8038DB78, kChooseFactor = 0x8038DB80, kPlanFactor = 0x8038DB88;
constexpr uint32_t kPressWait = 0x90, kPressBudget = 0x98;
constexpr uint16_t kStanceMove = 8, kOwnMove = 2, kOwnHeld = 4, kFarPlan = 0x100;

bool foe_above(uint8_t* rdram, uint32_t foe, uint32_t factor) {
    return static_cast<double>(load_s16(rdram, foe + side::strength)) >
           load_f64(rdram, factor) * static_cast<double>(load_s16(rdram, foe + side::strength_max));
}

// The wait of step 3: 10 x vitality / maximum + 20 frames, truncated, a
// negative count read as -1 and kept to its low 16 bits.
uint32_t wait_limit(uint8_t* rdram, uint32_t own) {
    const float v = static_cast<float>(10 * load_s16(rdram, own + side::strength));
    const int32_t l = mips::trunc_w(v / static_cast<float>(load_s16(rdram, own + side::strength_max)) + 20.0f);
    return static_cast<uint32_t>(l < 0 ? -1 : l) & 0xFFFF;
}

void close_steps(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (in_move(rdram, s.own)) {
                store_u8(rdram, d + kDriveStep, 3);
                store_u8(rdram, d + kPressWait, 0);
            } else if (gauge(rdram, s.own) >= 71) {
                give_buttons(rdram, ctx, d, s);
            } else {
                circle_foe(rdram, ctx, d, s.pad, 4);
            }
            return;
        case 2:
            return move_taken_step(rdram, d, s.own, false);
        case 3: {
            const uint32_t limit = wait_limit(rdram, s.own);
            if (!in_move(rdram, s.own)) store_u8(rdram, d + kDriveStep, 0);
            const uint8_t c = load_u8(rdram, d + kPressWait);
            store_u8(rdram, d + kPressWait, static_cast<uint8_t>(c + 1));
            if (c > limit && in_move(rdram, s.own)) {
                store_u8(rdram, d + kDriveStep, 4);
                store_u8(rdram, d + kPressWait, 0);
            }
            return;
        }
        case 4:
            if (full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0) {
                clear_taken(rdram, s.own);
                press(rdram, s.pad, kButtonA);
                store_u8(rdram, d + kDriveMode, 0);
                store_u8(rdram, d + kDriveStep, 5);
            } else {
                circle_foe(rdram, ctx, d, s.pad, 4);
            }
            return;
        case 5:
            store_u8(rdram, d + kEngaged, 0);
            return store_u8(rdram, d + kDriveStep, 0);
        default:
            return;
    }
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    const int16_t budget = load_s16(rdram, d + kPressBudget);
    if (dist > 25.0f && foe_above(rdram, s.foe, kFarFactor) && full_gauge(rdram, s.own) && budget != 0) {
        press(rdram, s.pad, kButtonA);
        store_u16(rdram, d + kPressBudget, static_cast<uint16_t>(budget - 1));
    }
    if ((load_u32(rdram, d + clock) & 0x1F) >= 10) return;
    stick_toward(rdram, ctx, s.pad, angle_to_foe(rdram, ctx, d), 80.0f);
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFFC_134A37C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    const float dist = combatant_distance(rdram);
    if (!(dist < 15.0f || load_u8(rdram, d + kEngaged) == 1)) return far_branch(rdram, ctx, d, s, dist);
    if (load_u8(rdram, d + kEngaged) == 0) {
        store_u8(rdram, d + kEngaged, 1);
        store_u8(rdram, d + kDriveStep, 1);
    }
    if (dist > 20.0f) {
        store_u8(rdram, d + kEngaged, 0);
        store_u8(rdram, d + kDriveStep, 0);
        if ((load_u8(rdram, s.own + 0x32) & 3) != 0) clear_taken(rdram, s.own);
        return;
    }
    if (strike_open_foe(rdram, s, Open::stance, true)) return;
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    close_steps(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D5C4_134A944(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (foe_open(rdram, foe, Open::stance)) {
        stance_choice(rdram, ctx, p, own, StanceList::stance, true);
    } else if (in_move(rdram, own)) {
        own_move_choice(rdram, ctx, p, own, 1, true);
    } else if (combatant_distance(rdram) > 25.0f && foe_above(rdram, foe, kChooseFactor)) {
        store_u8(rdram, own + side::category, 19);
        store_u8(rdram, own + side::move, 2);
    } else {
        category_choice(rdram, ctx, p, own, 1);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D784_134AB04(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D5C4_134A944;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    const auto again = [&](uint16_t f) { rechoose(rdram, ctx, chooser, p, s, f); };
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D784_134AB04, true)) return;
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint16_t f = load_u16(rdram, p + flags);
    if (foe_open(rdram, s.foe, Open::stance)) return again(f);
    if ((f & kStanceMove) != 0) return again(static_cast<uint16_t>(f & ~kStanceMove));
    if (combatant_distance(rdram) > 25.0f) {
        if (f == 0 && foe_above(rdram, s.foe, kPlanFactor)) return again(kFarPlan);
    } else if ((f & kFarPlan) != 0) {
        return again(static_cast<uint16_t>(f & ~kFarPlan));
    }
    // Out of its move the low byte's flags stay but 2 and 4 (0x100 goes with the high byte).
    move_replan(rdram, ctx, p, s, chooser, MoveReplan{kOwnMove | kOwnHeld, 0x00F9, true, false, false});
}

}  // namespace game::kind_modules::kind84
