// Kind 325's module (code file 89): no close mode; it works on the ground
// distance and its step alone. Step 0 walks in (the long stick for 20 frames,
// then Z with the half stick) and within 20 strafes a quarter turn off the foe
// (straight at it on every tenth counter frame beyond 14), the side by bit 8
// of the frame counter, after probing the way; it presses B on 8 of every 256
// values of the counter's low byte. From a gauge of 70 below 15 it closes in:
// R or the move's buttons by +0x2FC mod 3, then A near the foe 20 frames on.
#include "game/kind_modules/kind_frame.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "game/vram/state.h"

namespace game::kind_modules::kind325 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kPressWait = 0x90, kStrikes = 0x9A, kPressKind = 0x2FC;

void to_near(uint8_t* rdram, uint32_t d) {
    store_u8(rdram, d + kPressWait, 20);
    store_u8(rdram, d + kDriveStep, 3);
}

// Step 1: R or the move's buttons by +0x2FC mod 3 (in its move, or after R, step 3 20 frames on).
void set_up(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float) {
    if (in_move(rdram, s.own)) return to_near(rdram, d);
    if (load_u8(rdram, s.own + kPressKind) % 3 == 2) {
        press(rdram, s.pad, kButtonR);
        return to_near(rdram, d);
    }
    if (load_u8(rdram, d + kDriveMode) == 2) return store_u8(rdram, d + kDriveStep, 3);
    give_buttons(rdram, ctx, d, s);
}

// Step 3 (left beyond 20): A on a full gauge facing the foe once the wait has run out.
void strike(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float g) {
    if (g > 20.0f) return store_u8(rdram, d + kDriveStep, 0);
    const uint8_t w = load_u8(rdram, d + kPressWait);
    if (full_gauge(rdram, s.own) && call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0 && w == 0) {
        clear_taken(rdram, s.own);
        press(rdram, s.pad, kButtonA);
        store_u8(rdram, d + kDriveMode, 0);
        store_u16(rdram, d + kStrikes, static_cast<uint16_t>(load_u16(rdram, d + kStrikes) + 1));
    }
    if (w != 0) store_u8(rdram, d + kPressWait, static_cast<uint8_t>(w - 1));
}

constexpr GroundApproach kApproach{15.0f, 20.0f, false, false};

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_135D704(uint8_t* rdram, vuderu_context* ctx) { ground_main(rdram, ctx, kApproach, set_up, strike); }

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D918_135E028(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (stance_or_own_move(rdram, ctx, p, own, foe, {StanceList::stance, true, -1, true})) {
    } else if (call(rdram, ctx, game::vram::random_number, 3) == 0) {
        category_choice(rdram, ctx, p, own, 0, 0);
        store_u8(rdram, p + 0x92, 0);
    } else {
        category_choice(rdram, ctx, p, own, 1);
        store_u8(rdram, p + 0x92, 1);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind325
