// Kind 249's module (code file 79): within 15 units it runs a press cycle of
// the move's buttons, a counted wait and A when facing the foe, left beyond 20
// or given up on a full gauge (its side's give-up flag +0x390 set with +0x44 =
// 50); near the foe with a low gauge and no run left it asks for a heading
// away from the foe. Far away it runs at the foe with Z held for the frames of
// its run timer, refilled beyond the distance of its data, then on a full
// gauge with the long stick. Its planner cycles categories 1, 2, 1, 1.
#include "game/kind_modules/kind_frame.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind249 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kRunBeyond = 0x8038DB00;  // the module's data: a double
constexpr uint32_t kRunTimer = 0x98, kPressWait = 0x90;
constexpr uint32_t kStatusLow = 0x33;  // status bits 0-7
constexpr uint8_t kGaveUp = 1;
constexpr uint16_t kStanceMove = 8, kOwnMove = 2, kOwnHeld = 4;

uint32_t bits_3_4(uint8_t* rdram, uint32_t s) { return (load_u8(rdram, s + kStatusLow) >> 3) & 3; }
// The give-up flag set while status bits 3-4 are not clear: both states stand still.
bool standing_still(uint8_t* rdram, uint32_t s) {
    return load_u8(rdram, s + side::kind_state) == kGaveUp && bits_3_4(rdram, s) != 0;
}
bool facing(uint8_t* rdram, vuderu_context* ctx, uint32_t d) {
    return call(rdram, ctx, ev::side_facing_within_tolerance, d) == 1;
}

void far_branch(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    far_opening(rdram, d, s.own, true);
    const uint32_t h = angle_to_foe(rdram, ctx, d);
    if (static_cast<double>(dist) > load_f64(rdram, kRunBeyond)) store_u16(rdram, d + kRunTimer, 15);
    const int16_t t = load_s16(rdram, d + kRunTimer);
    if (t > 0) {
        hold(rdram, s.pad, kButtonZ);
        stick_toward(rdram, ctx, s.pad, h, 40.0f);
        return store_u16(rdram, d + kRunTimer, static_cast<uint16_t>(t - 1));
    }
    if (full_gauge(rdram, s.own)) stick_toward(rdram, ctx, s.pad, h, 80.0f);
}

void press_cycle(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    switch (load_u8(rdram, d + kDriveStep)) {
        case 1:
            if (in_move(rdram, s.own) || load_u8(rdram, s.own + side::category) == 2)
                return store_u8(rdram, d + kDriveStep, 3);
            if (bits_3_4(rdram, s.own) == 0 && full_gauge(rdram, s.own)) {
                store_u16(rdram, s.own + side::special_b, 50);
                store_u8(rdram, s.own + side::kind_state, kGaveUp);
                store_u8(rdram, d + kEngaged, 0);
                return store_u8(rdram, d + kDriveStep, 0);
            }
            if (gauge(rdram, s.own) >= 70) give_buttons(rdram, ctx, d, s);
            return;
        case 2:
            return move_taken_step(rdram, d, s.own, false);
        case 3: {
            const uint8_t c = load_u8(rdram, d + kPressWait);
            store_u8(rdram, d + kPressWait, static_cast<uint8_t>(c + 1));
            if (c >= 21) {
                store_u8(rdram, d + kDriveStep, 4);
                store_u8(rdram, d + kPressWait, 0);
            }
            return;
        }
        case 4:
            if (strike_when_facing(rdram, ctx, d, s, true)) return store_u16(rdram, d + kRunTimer, 0);
            circle_foe(rdram, ctx, d, s.pad, 4);
            return;
        default:
            return;
    }
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_1356734(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    if (!press_b_opening(rdram, ctx, d, s, 10)) return;
    if (bits_3_4(rdram, s.own) == 3) store_u8(rdram, s.own + kStatusLow, load_u8(rdram, s.own + kStatusLow) & ~0x18);
    if (standing_still(rdram, s.own)) return;
    const float dist = combatant_distance(rdram);
    if (dist >= 15.0f && load_u8(rdram, d + kEngaged) != 1) return far_branch(rdram, ctx, d, s, dist);
    if (load_u8(rdram, d + kEngaged) == 0) {
        close_gate(rdram, d, dist, 20.0f);
        return;
    }
    if (!full_gauge(rdram, s.own) && load_s16(rdram, d + kRunTimer) == 0) {
        store_u16(rdram, d + kRunTimer, 30);
        return heading_request(rdram, ctx, d, s.own, 0x1000);
    }
    if (close_gate(rdram, d, dist, 20.0f)) return;
    const bool foe_open = (stance_bits(rdram, s.foe) != 0 && load_s16(rdram, s.foe + side::standing_timer) != 0) ||
                          action_kind(rdram, s.foe) == 2;
    if (foe_open) {
        if (full_gauge(rdram, s.own)) press(rdram, s.pad, kButtonA);
        return;
    }
    const uint32_t planner = load_u32(rdram, d + kernel::obj::parent);
    if (load_u8(rdram, planner + 0x93) == 1 && full_gauge(rdram, s.own) && facing(rdram, ctx, d))
        return press(rdram, s.pad, kButtonA);
    if (load_u8(rdram, d + kDriveMode) == 2) store_u8(rdram, d + kDriveStep, 4);
    press_cycle(rdram, ctx, d, s);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record):
// the foe's stance, its own move, else the cycle of categories 1, 2, 1, 1.
void func_8038D638_1356D78(uint8_t* rdram, vuderu_context* ctx) {
    struct CycleStep {
        uint8_t category;
        int32_t selector;  // -1: drawn by random_choice(2)
    };
    static constexpr CycleStep kCycle[] = {{1, 1}, {2, -1}, {1, 1}, {1, 1}};
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::random, true, -1, true})) {
    } else if (const uint8_t n = load_u8(rdram, p + 0x92); n < 4) {
        store_u8(rdram, own + side::category, kCycle[n].category);
        const int32_t sel = kCycle[n].selector;
        call(rdram, ctx, ev::ai_choose_move, p, own, sel < 0 ? call(rdram, ctx, ev::random_choice, 2) : uint32_t(sel));
        store_u8(rdram, p + 0x92, static_cast<uint8_t>((n + 1) & 3));
        store_u8(rdram, p + 0x93, n);
    }
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D830_1356F70(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D638_1356D78;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (standing_still(rdram, s.own)) return;
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D830_1356F70, false)) return;
    if (bits_3_4(rdram, s.own) == 3) return choose(rdram, ctx, chooser, p, s);
    if (mask_replan(rdram, ctx, p, s, chooser)) return;
    const uint32_t fb = stance_bits(rdram, s.foe);
    const uint16_t fl = load_u16(rdram, p + flags);
    if (fb != 0 && (fl & kStanceMove) == 0) return choose(rdram, ctx, chooser, p, s);
    const uint32_t a = action_state(rdram, s.own);
    if ((a >> 31) != 0 && (fl & (((a >> 28) & 1) != 0 ? kOwnHeld : kOwnMove)) == 0)
        return choose(rdram, ctx, chooser, p, s);
    if (in_move(rdram, s.foe) || fb != 0 || fl == 0) return;
    rechoose(rdram, ctx, chooser, p, s, 0);
}

}  // namespace game::kind_modules::kind249
