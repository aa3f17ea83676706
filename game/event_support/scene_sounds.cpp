// Code file 100's positional and moving sounds: a sound's volume by its
// distance to the camera eye and its pan by its angle to the camera's view,
// and a sound travelling along a segment, played at beats of a period.
#include <bit>

#include "game/event_support/event_support.h"
#include "game/event_support/support_forms.h"
#include "game/event_support/support_services.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/event_support.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"

namespace game::event_support {

namespace {

float float_result(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, float f12) {
    ctx->f12.fl = f12;
    call(rdram, ctx, vram);
    return ctx->f0.fl;
}
uint32_t angle_of(uint8_t* rdram, vuderu_context* ctx, float f12, float f14) {
    ctx->f12.fl = f12;
    ctx->f14.fl = f14;
    return call(rdram, ctx, game::vram::angle_atan2);
}
}  // namespace

// f12 x, f14 y, a2 z (bits), a3 sound id, stack +0x10 volume scale, +0x14
// distance factor: one request with the volume by the distance to the eye and
// the pan by the angle to the look-at. Without a camera slot nothing is asked.
void scene_sound_at_point(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = std::bit_cast<float>(arg2(ctx));
    const uint32_t id = arg3(ctx) & 0xFFFF;
    float scale = std::bit_cast<float>(stack_arg(rdram, ctx, 4));
    const float factor = std::bit_cast<float>(stack_arg(rdram, ctx, 5));
    if (scale < 0.0f) scale = 0.0f;
    const uint32_t slot = camera_slot_address(rdram, Site{kFile, vram::scene_sound_at_point});
    if (slot == 0) return;
    const float ex = load_f32(rdram, slot + camera_slot::eye), ey = load_f32(rdram, slot + camera_slot::eye + 4),
                ez = load_f32(rdram, slot + camera_slot::eye + 8);
    const float lx = load_f32(rdram, slot + camera_slot::look_at), lz = load_f32(rdram, slot + camera_slot::look_at + 8);

    const float dx = x - ex, dy = y - ey, dz = z - ez;
    const float distance = float_result(rdram, ctx, game::vram::float_sqrt, dy * dy + dx * dx + dz * dz);
    const float w = factor * distance;
    uint32_t volume = 200;
    if (!(w < 21.0f)) {
        float q = scale * (load_f32(rdram, sound::kVolumeNumerator) / (w + 178.0f));
        if (q > 255.0f) q = 255.0f;
        volume = mips::trunc_uw_negative_max(q) & 0xFF;
    }

    const uint32_t a = angle_of(rdram, ctx, dz, dx), b = angle_of(rdram, ctx, lz - ez, lx - ex);
    uint32_t r = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(a - b)));
    r = (r & 0x1000) != 0 ? r | 0xFFFFE000u : r & 0xFFF;
    call(rdram, ctx, game::vram::angle_sin, r);
    const double pan = 64.0 + load_f64(rdram, sound::kPanAmplitude) * static_cast<double>(ctx->f0.fl);
    call(rdram, ctx, game::vram::sound_request, id, mips::trunc_uw_negative_max(pan) & 0xFF, volume);
}

// f12 x0, f14 y0, a2 z0, a3 x1, stack y1, z1, N, id, A, B, P: the record
// filled in this order, its frame and beat counters 0.
void moving_sound_setup(uint8_t* rdram, vuderu_context* ctx) {
    store_f32(rdram, sound::kMoving + sound::start, ctx->f12.fl);
    store_f32(rdram, sound::kMoving + sound::start + 4, ctx->f14.fl);
    store_u32(rdram, sound::kMoving + sound::start + 8, arg2(ctx));
    store_u32(rdram, sound::kMoving + sound::end, arg3(ctx));
    for (uint32_t n = 4; n <= 10; ++n) store_u32(rdram, sound::kMoving + sound::end + 4 * (n - 3), stack_arg(rdram, ctx, n));
    store_u32(rdram, sound::kMoving + sound::frame, 0);
    store_u32(rdram, sound::kMoving + sound::beat, 0);
}

// One frame of the moving sound: its point at k / N of the way, played on the
// two beats; v0 = 1 once k has passed N. N = 0 gives NaN points (no trap).
void moving_sound_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t base = sound::kMoving;
    const uint32_t frames = load_u32(rdram, base + sound::frames), k = load_u32(rdram, base + sound::frame);
    if (frames < k) return set_v0(ctx, 1);
    const float s = static_cast<float>(k) / static_cast<float>(frames);
    float point[3];
    for (uint32_t i = 0; i < 3; ++i) {
        const float from = load_f32(rdram, base + sound::start + 4 * i), to = load_f32(rdram, base + sound::end + 4 * i);
        point[i] = from + (to - from) * s;
    }
    const int32_t beat = load_s32(rdram, base + sound::beat);
    const uint32_t scale = beat == load_s32(rdram, base + sound::beat_a)   ? sound::kBeatScaleA
                           : beat == load_s32(rdram, base + sound::beat_b) ? sound::kBeatScaleB
                                                                         : 0;
    if (scale != 0) {
        ctx->f12.fl = point[0];
        ctx->f14.fl = point[1];
        call_args(rdram, ctx, vram::scene_sound_at_point,
                  {0, 0, std::bit_cast<uint32_t>(point[2]), load_u16(rdram, base + sound::id + 2), load_u32(rdram, scale),
                   std::bit_cast<uint32_t>(1.0f)});
    }
    uint32_t next = static_cast<uint32_t>(beat) + 1;
    if (load_u32(rdram, base + sound::period) < next) next = 0;
    store_u32(rdram, base + sound::beat, next);
    store_u32(rdram, base + sound::frame, k + 1);
    set_v0(ctx, 0);
}

}  // namespace game::event_support
