// Small services of the field code that other code files call: a sound at a
// point within a range of the camera, and an angle moved part of the way toward
// another along the shorter direction.
#include "game/sdk_math/sdk_math_vram.h"
#include "game/sound/sound_vram.h"
#include "game/state/game_state.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field {

namespace {
constexpr int32_t kTurn = 0x2000, kHalfTurn = 0x1000;
}  // namespace

// f12, f14, a2 point, a3 range (bits), arg5 sound id: the sound plays when the
// point lies within the range of the camera's eye; nothing otherwise. Its pan
// and volume by the point's place are not given yet: it plays as it is.
void sound_at_point_ranged(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = std::bit_cast<float>(arg2(ctx));
    const float range = std::bit_cast<float>(arg3(ctx));
    const uint32_t id = stack_arg(rdram, ctx, 4);
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t cam = view != 0 ? load_u32(rdram, view + 0x2C) : 0;
    if (cam == 0) return;  // no camera yet: nothing to measure from
    const float dx = x - load_f32(rdram, cam + 0x30), dy = y - load_f32(rdram, cam + 0x34),
                dz = z - load_f32(rdram, cam + 0x38);
    ctx->f12.fl = dx * dx + dy * dy + dz * dz;
    call(rdram, ctx, ::game::vram::float_sqrt);
    if (ctx->f0.fl > range) return;
    call(rdram, ctx, ::game::vram::sound_play, id);
}

// a0 angle, a1 target angle, a2 fraction (bits): v0 the angle moved that part
// of the way toward the target along the shorter direction, 8192 units a turn;
// at exactly half a turn it goes the long way round the other side.
void angle_lerp(uint8_t*, vuderu_context* ctx) {
    const int32_t a = static_cast<int32_t>(arg0(ctx) & (kTurn - 1)), b = static_cast<int32_t>(arg1(ctx) & (kTurn - 1));
    const float t = std::bit_cast<float>(arg2(ctx));
    const float from = static_cast<float>(a);
    const int32_t d = a < b ? b - a : a - b;
    const int32_t sign = a < b ? 1 : -1;  // the direction of the near way
    float r;
    if (d < kHalfTurn) r = from + static_cast<float>(sign) * (t * static_cast<float>(d));
    else r = from - static_cast<float>(sign) * (t * static_cast<float>(kTurn - d));
    set_v0(ctx, static_cast<uint32_t>(mips::trunc_w(r)) & (kTurn - 1));
}

}  // namespace game::field
