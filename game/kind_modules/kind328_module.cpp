// Kind 328's module (code file 92): it backs away and strikes on a signal in
// its own status word. Within 40 units it retreats with Z, weaving straight
// back by the sine of its clock's low byte, or a sixteenth of a turn to either
// side when that way is blocked; the foe coming below 15 starts a 40-frame
// timer and its request +0x390 = 1. From 40 on it counts down, then from a
// gauge of 80 requests 5 and waits for a full gauge; it presses A facing the
// foe only with its status bits 3-4 at 2, then sets them to 3. Its main state
// rests while its own stance bits 19-20 are set.
#include "game/kind_modules/kind_frame.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"

namespace game::kind_modules::kind328 {

namespace side = encounter::side;
namespace ev = encounter::vram;
namespace enc = encounter;

namespace {

constexpr uint32_t kPressWait = 0x90, kCloseTimer = 0x95, kStatusLow = 0x33;

uint32_t bits_3_4(uint8_t* rdram, uint32_t s) { return (load_u8(rdram, s + kStatusLow) >> 3) & 3; }

// The way back weaved: trunc(float(a + 0x1000) + sin(b << 8) x 1024.0 + float(v)), b the clock's low byte signed.
int32_t weave_back(uint8_t* rdram, vuderu_context* ctx, uint32_t d, uint32_t a, uint32_t v) {
    const int32_t b = static_cast<int8_t>(load_u32(rdram, d + clock) & 0xFF);
    call(rdram, ctx, game::vram::angle_sin, static_cast<uint32_t>(b * 256));
    const double s = static_cast<double>(ctx->f0.fl) * 1024.0;
    return mips::trunc_w(static_cast<double>(static_cast<float>(static_cast<int32_t>(a + 0x1000))) + s +
                         static_cast<double>(static_cast<float>(static_cast<int32_t>(v))));
}

void retreat(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s) {
    const uint32_t v = enc::view_offset(rdram);
    bool computed = false;
    uint32_t h = 0;
    if (!probe_blocked(rdram, ctx, d, (angle_to_foe(rdram, ctx, d) & 0x1FFF) ^ 0x1000, 40.0f)) {
        h = static_cast<uint32_t>(weave_back(rdram, ctx, d, angle_to_foe(rdram, ctx, d), v)) & 0x1FFF;
        computed = true;
    } else {
        for (const uint32_t turn : {0x400u, 0x1C00u}) {
            if (probe_blocked(rdram, ctx, d, (angle_to_foe(rdram, ctx, d) + turn) & 0x1FFF, 40.0f)) continue;
            h = (v + angle_to_foe(rdram, ctx, d) + turn) & 0x1FFF;  // the second free way wins
            computed = true;
        }
    }
    hold(rdram, s.pad, kButtonZ);
    if (computed) enc::stick_vector(rdram, ctx, s.pad, h, 40.0f);  // no heading computed: no stick that frame
}

void step_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t d, const Sides& s, float dist) {
    const uint8_t w = load_u8(rdram, d + kPressWait);
    switch (load_u8(rdram, d + kDriveStep)) {
        case 0:
            store_u8(rdram, s.own + side::kind_state, 0);
            if (dist >= 40.0f) {
                if (w == 0) return store_u8(rdram, d + kDriveStep, 1);
                return store_u8(rdram, d + kPressWait, static_cast<uint8_t>(w - 1));
            }
            return retreat(rdram, ctx, d, s);
        case 1:
            if (gauge(rdram, s.own) < 80) return;
            store_u8(rdram, d + kCloseTimer, 0);
            store_u8(rdram, s.own + side::kind_state, 5);
            store_u8(rdram, d + kPressWait, 20);
            return store_u8(rdram, d + kDriveStep, 2);
        case 2:
            if (full_gauge(rdram, s.own) && w == 0) return store_u8(rdram, d + kDriveStep, 3);
            if (bits_3_4(rdram, s.own) == 0 && load_u8(rdram, s.own + side::kind_state) == 0)
                return store_u8(rdram, d + kDriveStep, 0);
            if (w != 0) store_u8(rdram, d + kPressWait, static_cast<uint8_t>(w - 1));
            return;
        case 3:
            if (call(rdram, ctx, ev::side_facing_within_tolerance, d) == 0 || bits_3_4(rdram, s.own) != 2) return;
            press(rdram, s.pad, kButtonA);
            store_u8(rdram, d + kPressWait, 120);
            store_u8(rdram, d + kDriveMode, 0);
            return store_u8(rdram, s.own + kStatusLow, load_u8(rdram, s.own + kStatusLow) | 0x18);
        default:
            return;
    }
}

}  // namespace

// The main state (a0 the driver).
void func_8038CFF8_135FB08(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    const Sides s = driver_sides(rdram, d);
    const uint8_t ph = phase(rdram);
    if (load_u8(rdram, d + kDriveMode) == 1 && ph == enc::phase::exchange_running) store_u8(rdram, d + kDriveMode, 2);
    if (stance_bits(rdram, s.own) != 0 || action_kind(rdram, s.own) == 1 || ph == enc::phase::paused) return;
    if (ph >= enc::phase::exchange_running) {
        store_u16(rdram, d + 0x98, 0);
        store_u8(rdram, d + kCloseTimer, 0);
        return store_u8(rdram, d + kDriveStep, 0);
    }
    if (ph != enc::phase::fighting || acting(rdram, s.own)) return;
    if (call(rdram, ctx, ev::ai_press_when_foe_state_a, d, s.own, s.pad, 10) != 0) return;
    const float dist = combatant_distance(rdram);
    const uint8_t t = load_u8(rdram, d + kCloseTimer);
    if (dist < 15.0f && t == 0) {
        store_u8(rdram, s.own + side::kind_state, 1);
        store_u8(rdram, s.own + kStatusLow, load_u8(rdram, s.own + kStatusLow) & 0xE7);
        store_u8(rdram, d + kDriveStep, 0);
        return store_u8(rdram, d + kCloseTimer, 40);
    }
    if (t != 0) store_u8(rdram, d + kCloseTimer, static_cast<uint8_t>(t - 1));
    step_frame(rdram, ctx, d, s, dist);
}

// The move chooser (a0 the planner, a1 own side record, a2 foe side record).
void func_8038D630_1360140(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx), own = arg1(ctx), foe = arg2(ctx);
    if (bits_3_4(rdram, own) == 0 && low_move_choice(rdram, p, own, 4)) return keep_plan(rdram, p, own);
    store_u8(rdram, own + side::category, 19);
    const uint32_t r = call(rdram, ctx, ev::random_choice, 5);
    uint8_t move = 0;
    if (r == 0 && load_u8(rdram, foe + 0x396) == 0) move = 1;
    if (r == 1 && load_u16(rdram, foe + 0x9E) == 0) move = 2;
    store_u8(rdram, own + side::move, move);
    keep_plan(rdram, p, own);
}

// The second state (a0 the planner).
void func_8038D7D0_13602E0(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t chooser = vram::func_8038D630_1360140;
    const uint32_t p = arg0(ctx);
    const Sides s = planner_sides(rdram, p);
    if (planner_opening(rdram, ctx, p, s, chooser, vram::func_8038D7D0_13602E0, false)) return;
    if (bits_3_4(rdram, s.own) == 0 && low_move_replan(rdram, ctx, p, s, chooser, true)) return;
    mask_replan(rdram, ctx, p, s, chooser);
}

}  // namespace game::kind_modules::kind328
