// Kind 329's module (code file 93): a four-step attack cycle on the ground
// distance. Step 0 is the ground approach (closing in below 20 from a gauge
// of 70, the run beyond 30, the strafe within it going straight on a full
// gauge, B whenever the frame counter halfword is 241 or more); step 1 R on
// every third strike count or the move's buttons; step 2 waits for them;
// step 3 (left beyond 25) asks for a heading a quarter turn off the foe in
// its move's first stage, strikes with A on a full gauge once the strike
// delay has run out, and answers its move's states with A or R.
#include "game/kind_modules/kind_frame.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "game/vram/state.h"

namespace game::kind_modules::kind329 {

namespace side = encounter::side;
namespace ev = encounter::vram;

namespace {

constexpr uint32_t kDelay = 0x90, kStrikes = 0x9A, kStruck = 0x391;
constexpr GroundApproach kApproach{20.0f, 30.0f, true, true};

void to_strike(uint8_t* rdram, uint32_t d) {
    store_u8(rdram, d + kDelay, 20);
    store_u8(rdram, d + kDriveStep, 3);
}
void count_strike(uint8_t* rdram, uint32_t d) {
    store_u16(rdram, d + kStrikes, static_cast<uint16_t>(load_u16(rdram, d + kStrikes) + 1));
}
bool facing(uint8_t* rdram, vuderu_context* ctx, uint32_t d) {
    return call(rdram, ctx, ev::side_facing_within_tolerance, d) != 0;
}

void set_up(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float) {
    if (in_move(rdram, s.own)) return to_strike(rdram, d);
    const int32_t n = load_s16(rdram, d + kStrikes);
    if (n - 3 * mips::div_s32(n, 3).lo == 2) {
        press(rdram, s.pad, kButtonR);
        return to_strike(rdram, d);
    }
    if (load_u8(rdram, d + kDriveMode) == 2 || load_u8(rdram, s.own + side::category) == 2)
        return store_u8(rdram, d + kDriveStep, 3);
    give_buttons(rdram, ctx, d, s);
}

void strike(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float g) {
    if (g > 25.0f) return store_u8(rdram, d + kDriveStep, 0);
    const uint32_t w = action_state(rdram, s.own);
    const bool moving = (w >> 31) != 0, second = ((w >> 28) & 1) != 0;
    const uint32_t stage = (w >> 26) & 3;
    if (moving && !second && stage == 1) {
        store_u8(rdram, s.own + 0x328, 3);
        store_u8(rdram, s.own + 0x329, 0);
        const RequestVector v = request_vector(rdram, ctx, d, 0x800);
        ctx->f12.fl = v.x;
        ctx->f14.fl = v.y;
        store_u16(rdram, s.own + 0x32A, static_cast<uint16_t>(call(rdram, ctx, game::vram::angle_atan2)));
        return;
    }
    const uint8_t delay = load_u8(rdram, d + kDelay);
    const uint8_t category = load_u8(rdram, s.own + side::category);
    bool now = false;
    if (!moving) now = facing(rdram, ctx, d) && full_gauge(rdram, s.own) && delay == 0 && category != 10;
    if (moving && !second) now = full_gauge(rdram, s.own) && delay == 0;
    if (!now)
        now = category == 10 && load_s16(rdram, s.own + side::gauge_base) == gauge(rdram, s.own) && facing(rdram, ctx, d);
    if (now) {
        clear_taken(rdram, s.own);
        press(rdram, s.pad, kButtonA);
        store_u8(rdram, d + kDriveMode, 0);
        store_u8(rdram, s.own + kStruck, 1);
        count_strike(rdram, d);
    }
    const uint32_t w2 = action_state(rdram, s.own);
    const bool held = (w2 >> 31) != 0 && ((w2 >> 28) & 1) != 0;
    const uint32_t stage2 = (w2 >> 26) & 3;
    if (held && stage2 == 1 && delay == 0) {
        press(rdram, s.pad, kButtonA);
        count_strike(rdram, d);
        store_u8(rdram, d + kDriveMode, 0);
    }
    if (held && stage2 == 2 && delay == 0) return press(rdram, s.pad, kButtonR);
    if (delay != 0) store_u8(rdram, d + kDelay, static_cast<uint8_t>(delay - 1));
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF4_1360554(uint8_t* rdram, vuderu_context* ctx) { ground_main(rdram, ctx, kApproach, set_up, strike); }

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038DAFC_136105C(uint8_t* rdram, vuderu_context* ctx) {
    struct Draw {
        uint8_t category;
        int32_t selector;  // -1: drawn by random_choice(2); -2: no choice (move 0)
        uint8_t plan_class;
    };
    static constexpr Draw kDraws[] = {{0, 1, 0}, {0, 1, 0}, {1, -1, 1}, {1, -1, 1}, {10, -2, 2}, {2, -1, 3}};
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (low_move_choice(rdram, p, own, 1)) return keep_plan(rdram, p, own);
    if (stance_bits(rdram, foe) != 0) {
        stance_choice(rdram, ctx, p, own, StanceList::stance, true);
    } else if (in_move(rdram, own)) {
        own_move_choice(rdram, ctx, p, own, load_s16(rdram, foe + side::strength) >= 100 ? -1 : 2, true);
    } else if (const uint32_t r = call(rdram, ctx, game::vram::random_number, 6); r < 6) {
        const Draw& k = kDraws[r];
        store_u8(rdram, own + side::category, k.category);
        if (k.selector == -2)
            store_u8(rdram, own + side::move, 0);
        else
            call(rdram, ctx, ev::ai_choose_move, p, own, k.selector < 0 ? call(rdram, ctx, ev::random_choice, 2) : uint32_t(k.selector));
        store_u8(rdram, p + 0x92, k.plan_class);
    }
    keep_plan(rdram, p, own);
}

}  // namespace game::kind_modules::kind329
