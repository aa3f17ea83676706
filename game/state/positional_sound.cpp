// A sound effect at a point of the world: its level by the distance from the
// camera's eye, its pan by the angle between the view and the point.
#include <bit>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kLevelNumerator = 0x8018CB00, kLevelAddend = 0x8018CB08;  // W, A (doubles)
constexpr uint32_t kVolumeLimit = 0x8018CB10, kPanWidth = 0x8018CB18;       // C, H (doubles)
}  // namespace

// f12 x, f14 y, a2 z (bits), a3 sound id, arg5 volume factor, arg6 distance
// factor: the sound requested with its pan and volume; v0 1.
void play_sound_at_position(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = std::bit_cast<float>(arg2(ctx));
    const uint32_t id = arg3(ctx) & 0xFFFF;
    const float volume_factor = std::bit_cast<float>(stack_arg(rdram, ctx, 4));
    const float distance_factor = std::bit_cast<float>(stack_arg(rdram, ctx, 5));
    set_v0(ctx, 1);
    if (id == 0) return;
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t cam = view != 0 ? load_u32(rdram, view + 0x2C) : 0;
    if (cam == 0) {
        game_report("%s: no camera view", GAME_REPORT_NAME(play_sound_at_position));
        return;
    }
    const float ex = load_f32(rdram, cam + 0x30), ey = load_f32(rdram, cam + 0x34), ez = load_f32(rdram, cam + 0x38);
    const float lx = load_f32(rdram, cam + 0x3C), lz = load_f32(rdram, cam + 0x44);
    const float dx = ex - x, dy = ey - y, dz = ez - z;
    ctx->f12.fl = dx * dx + dy * dy + dz * dz;
    call(rdram, ctx, vram::float_sqrt);
    const float d = ctx->f0.fl * distance_factor;

    const uint32_t level = static_cast<double>(d) < 21.0
                               ? 200
                               : static_cast<uint32_t>(mips::trunc_w(load_f64(rdram, kLevelNumerator) /
                                                                     (static_cast<double>(d) + load_f64(rdram, kLevelAddend)))) & 0xFF;
    float volume = (volume_factor < 0.0f ? 0.0f : volume_factor) * static_cast<float>(level);
    if (static_cast<double>(volume) > load_f64(rdram, kVolumeLimit)) volume = 255.0f;

    ctx->f12.fl = z - ez;
    ctx->f14.fl = x - ex;
    const uint32_t toward = call(rdram, ctx, vram::angle_atan2);
    ctx->f12.fl = lz - ez;
    ctx->f14.fl = lx - ex;
    const uint32_t viewing = call(rdram, ctx, vram::angle_atan2);
    const int32_t delta = static_cast<int32_t>((toward - viewing) << 19) >> 19;
    call(rdram, ctx, vram::angle_sin, static_cast<uint32_t>(delta));
    const int32_t p = mips::trunc_w(load_f64(rdram, kPanWidth) * static_cast<double>(ctx->f0.fl) + 64.0);
    const uint32_t pan = p < 0 ? 255 : static_cast<uint32_t>(p) & 0xFF;
    call(rdram, ctx, vram::sound_request, id, pan, static_cast<uint32_t>(mips::trunc_w(volume)) & 0xFF);
    set_v0(ctx, 1);
}

}  // namespace game
