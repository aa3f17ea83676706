// Code file 13's wanderer (placed actor mode 0): it walks along the diagonal
// x + z = const through its start, turns round at walls 20.0 ahead, idles
// while the player is near and walks back onto its line.
#include <bit>
#include <cmath>

#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/area_00.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_00 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace wanderer {
constexpr uint32_t kTurnNext = 0x90, kIdleCount = 0x92, kStepPhase = 0x94, kSide = 0x95, kHit = 0x96, kStarted = 0x97;
constexpr uint32_t kStopX = 0x98, kLine = 0x9C, kRest = 0xA0, kWanderFrame = 0x70;
constexpr uint32_t kWalk = 0x80246C64, kTurn = 0x80246C70, kWanderIdle = 0x80246C7C, kBack = 0x80246C88;
constexpr uint32_t kStepVolume = 0x80249B40, kBackStep = 0x80249B48, kLineFactor = 0x80249B50, kLineTolerance = 0x80249B58;

// The reference put on parts 0-20 at once.
void pose(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t ref) {
    call_args(rdram, ctx, gv::set_parts_vector,
              {parts, load_u32(rdram, ref), load_u32(rdram, ref + 4), load_u32(rdram, ref + 8), 0x1FFFFF});
}
int16_t s16(uint8_t* rdram, uint32_t a) { return static_cast<int16_t>(load_u16(rdram, a)); }
}  // namespace wanderer
using namespace wanderer;  // NOLINT

// Start: the line constant trunc(x + z), the walk posed.
void func_8024310C_1115A7C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    store_u16(rdram, o + kRest, 0);
    for (uint32_t b : {kTurnNext, kSide, kHit, kStepPhase}) store_u8(rdram, o + b, 0);
    store_u8(rdram, o + kStarted, 1);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_8024310C_1115A7C", vram::func_8024310C_1115A7C))
        store_u16(rdram, o + kLine, static_cast<uint16_t>(mips::trunc_w(load_f32(rdram, s + 4) + load_f32(rdram, s + 12))));
    am::start_blend(rdram, o);
    pose(rdram, ctx, parts, kWalk);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802431C4_1115B34);
}

// Walking: step sounds, the half turn after a wall, the probe 20.0 ahead and
// the stop for a near player.
void func_802431C4_1115B34(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t s = am::first_part_state(rdram, o, "func_802431C4_1115B34", vram::func_802431C4_1115B34);
    if (s == 0) return;
    const uint8_t phase = load_u8(rdram, o + kStepPhase);
    if (phase % 70 == 0) {
        const float at[3] = {load_f32(rdram, s + 4), load_f32(rdram, s + 8), load_f32(rdram, s + 12)};
        am::sound_at(rdram, ctx, at, 1630, load_f32(rdram, kStepVolume), 1.0f);
    }
    store_u8(rdram, o + kStepPhase, static_cast<uint8_t>(phase - 1));
    if (load_u8(rdram, o + kTurnNext) != 0) {
        store_u16(rdram, s + 0x12, static_cast<uint16_t>(load_u16(rdram, s + 0x12) + 0x1000));
        store_u8(rdram, o + kTurnNext, 0);
    }
    const float old[3] = {load_f32(rdram, s + 4), load_f32(rdram, s + 8), load_f32(rdram, s + 12)};
    am::animate(rdram, ctx, o);
    float p[3], v[3];
    {
        StackFrame frame(ctx, 12);
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, frame.addr(4 * i), load_f32(rdram, s + 4 + 4 * i) - old[i]);
        call(rdram, ctx, gv::vec3_normalize_checked, frame.addr(0));
        for (uint32_t i = 0; i < 3; ++i) {
            p[i] = load_f32(rdram, s + 4 + 4 * i);
            v[i] = load_f32(rdram, frame.addr(4 * i));
        }
    }
    const int16_t rest = static_cast<int16_t>(s16(rdram, o + kRest) - 1);
    store_u16(rdram, o + kRest, static_cast<uint16_t>(rest < 0 ? 0 : rest));
    ctx->f12.fl = p[0];
    ctx->f14.fl = p[1];
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    if (call_args(rdram, ctx, gv::segment_hit_test,
                  {0, 0, b(p[2]), b(p[0] + 20.0f * v[0]), b(p[1] + 20.0f * v[1]), b(p[2] + 20.0f * v[2])}) != 0) {
        store_u8(rdram, o + kHit, 0);
        am::start_blend(rdram, o);
        store_u16(rdram, o + kStopX, static_cast<uint16_t>(mips::trunc_w(p[0])));
        call(rdram, ctx, gv::object_set_state, o, vram::func_8024342C_1115D9C);
        return;
    }
    if (call(rdram, ctx, vram::func_80242FD0_1115940, o) != 1 || s16(rdram, o + kRest) != 0) return;
    call(rdram, ctx, vram::func_80242F80_11158F0, o, kWanderIdle);
    store_u16(rdram, o + kStopX, static_cast<uint16_t>(mips::trunc_w(p[0])));
    store_u8(rdram, o + kIdleCount, static_cast<uint8_t>(call(rdram, ctx, gv::random_number, 120) + 60));
    am::start_blend(rdram, o);
    store_u8(rdram, load_u32(rdram, o + am::kModelHeader) + 0x76, 1);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243578_1115EE8);
}

// The wall turn: a third of the way back onto the line each frame; at the
// animation's end the facing side flips and the walk resumes turned round.
void func_8024342C_1115D9C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (am::blend_step(rdram, ctx, o, kTurn, 1) != 0) return;
    if (const uint32_t s = am::first_part_state(rdram, o, "func_8024342C_1115D9C", vram::func_8024342C_1115D9C)) {
        const int16_t stop = s16(rdram, o + kStopX), line = s16(rdram, o + kLine);
        const float x = load_f32(rdram, s + 4), z = load_f32(rdram, s + 12);
        store_f32(rdram, s + 4, x + (static_cast<float>(stop) - x) / 3.0f);
        store_f32(rdram, s + 12, z + (static_cast<float>(line - stop) - z) / 3.0f);
    }
    if (am::animate(rdram, ctx, o) == 0) return;
    am::start_blend(rdram, o);
    store_u8(rdram, o + kSide, load_u8(rdram, o + kSide) ^ 1);
    store_u8(rdram, o + kTurnNext, 1);
    store_u16(rdram, kWalk + 4, 0);
    call(rdram, ctx, vram::func_80242F70_11158E0, kWalk);
    pose(rdram, ctx, parts, kWalk);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802431C4_1115B34);
}

// Idling near the player: sound 315 on the actor's frame 20; after its count
// of loops, once the player has left, the walk back.
void func_80243578_1115EE8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (am::blend_step(rdram, ctx, o, kWanderIdle, 10) != 0) return;
    if (load_u16(rdram, o + kWanderFrame) == 20) call(rdram, ctx, gv::sound_play_twin, 315);
    if (am::animate(rdram, ctx, o) == 0) return;
    const uint8_t n = load_u8(rdram, o + kIdleCount);
    if (n == 1) {
        store_u8(rdram, o + kIdleCount, 0);
    } else {
        store_u8(rdram, o + kIdleCount, static_cast<uint8_t>(n - 1));
        if (call(rdram, ctx, vram::func_80242FD0_1115940, o) != 0) return;
    }
    call(rdram, ctx, vram::func_80242F80_11158F0, o, kBack);
    pose(rdram, ctx, parts, kBack);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80243688_1115FF8);
}

// Walking back: x and z less the step (in double) until the animation ends.
void func_80243688_1115FF8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_80243688_1115FF8", vram::func_80243688_1115FF8)) {
        const double step = load_f64(rdram, kBackStep);
        store_f32(rdram, s + 12, static_cast<float>(static_cast<double>(load_f32(rdram, s + 12)) - step));
        store_f32(rdram, s + 4, static_cast<float>(static_cast<double>(load_f32(rdram, s + 4)) - step));
    }
    if (am::animate(rdram, ctx, o) == 0) return;
    am::start_blend(rdram, o);
    store_u16(rdram, o + kRest, 80);
    call(rdram, ctx, vram::func_80242F80_11158F0, o, kWalk);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024373C_11160AC);
}

// Settling: both coordinates moved by the line's correction until it is
// within the tolerance and the blend is over.
void func_8024373C_11160AC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t s = am::first_part_state(rdram, o, "func_8024373C_11160AC", vram::func_8024373C_11160AC);
    float d = 0.0f;
    if (s != 0) {
        const float x = load_f32(rdram, s + 4), z = load_f32(rdram, s + 12);
        const float off = static_cast<float>(s16(rdram, o + kLine)) - (z + x);
        d = static_cast<float>(load_f64(rdram, kLineFactor) * static_cast<double>(off));
        store_f32(rdram, s + 4, x + d);
        store_f32(rdram, s + 12, z + d);
    }
    if (am::blend_step(rdram, ctx, o, kWalk, 3) != 0) return;
    if (!(std::fabs(static_cast<double>(d)) <= load_f64(rdram, kLineTolerance))) return;
    pose(rdram, ctx, parts, kWalk);
    am::animate(rdram, ctx, o);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802431C4_1115B34);
}

}  // namespace game::area_00
