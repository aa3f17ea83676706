// The door and switch spawners and the positional voice of areas 40-49: the
// rooms' doors and switches made in class 2 with their position and
// parameters; sound 393's pan from the source's direction off the camera's
// heading and its volume from the source's distance to the eye.
#include "game/area_40/shared_spawners.h"

#include <bit>

#include "game/records/kernel_records.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace {
constexpr uint32_t kOwnerWord = 0x801BBC2C;  // read by the class spawner for class 5 only
constexpr uint32_t kDeviceClass = 2;
constexpr uint32_t kPosition = 0x90, kParameters = 0x9C;
constexpr uint16_t kVoice = 393, kPan = 2, kVolume = 1;
// A voice parameter: the truncated value as a signed halfword, sign-extended.
uint32_t voice_value(double v) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(mips::trunc_w(v)))); }
}  // namespace

void spawn_device(uint8_t* rdram, vuderu_context* ctx, uint32_t tmpl, uint32_t params) {
    const uint32_t at[3] = {std::bit_cast<uint32_t>(ctx->f12.fl), std::bit_cast<uint32_t>(ctx->f14.fl), arg2(ctx)};
    uint32_t p[5] = {arg3(ctx)};
    for (uint32_t i = 1; i < params; ++i) p[i] = stack_arg(rdram, ctx, 3 + i);
    uint32_t t[5];
    for (uint32_t i = 0; i < 5; ++i) t[i] = load_u32(rdram, tmpl + 4 * i);
    const uint32_t o = call_args(rdram, ctx, gv::spawn_object_in_class,
                                 {load_u32(rdram, kOwnerWord), t[0], t[1], t[2], t[3], t[4], kDeviceClass});
    if (o != 0) {
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + kPosition + 4 * i, at[i]);
        for (uint32_t i = 0; i < params; ++i) store_u16(rdram, o + kParameters + 2 * i, static_cast<uint16_t>(p[i]));
    }
    set_v0(ctx, o);
}

// f12 x, f14 y, a2 z the source: sound 393's parameter 2 = sin(camera heading
// - the source's direction from the player) x 127 and parameter 1 = ((its
// distance from the eye - 200) / 250) x -64, each truncated, neither clamped.
void positional_voice_update(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = std::bit_cast<float>(arg2(ctx));
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t eye = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
    const uint32_t player = am::player_root_state(rdram, "positional_voice_update", vram::positional_voice_update);
    if (!present_or_skip(eye, "positional_voice_update", vram::positional_voice_update, "the camera view's state record", 0x48) ||
        player == 0)
        return;
    const float ex = load_f32(rdram, eye + 0x30), ey = load_f32(rdram, eye + 0x34), ez = load_f32(rdram, eye + 0x38);
    ctx->f12.fl = load_f32(rdram, eye + 0x3C) - ex;
    ctx->f14.fl = load_f32(rdram, eye + 0x44) - ez;
    const uint32_t heading = call(rdram, ctx, gv::angle_atan2);
    ctx->f12.fl = x - load_f32(rdram, player + am::compact::x);
    ctx->f14.fl = z - load_f32(rdram, player + am::compact::z);
    const uint32_t source = call(rdram, ctx, gv::angle_atan2);
    const float s = am::float_result(rdram, ctx, gv::angle_sin, (heading - source) & 0x1FFF);
    call(rdram, ctx, gv::sound_queue_voice, kVoice, kPan, voice_value(s * 127.0));
    const float dx = x - ex, dy = y - ey, dz = z - ez;
    const float d = am::float_call(rdram, ctx, gv::float_sqrt, dx * dx + dy * dy + dz * dz);
    const double v = (d - 200.0) / 250.0 * -64.0;
    call(rdram, ctx, gv::sound_queue_voice, kVoice, kVolume, voice_value(v));
}

}  // namespace game::area_40
