// What the three look modes share: the saved camera pose and its capture, the
// look angles turned and eased by the stick, the head camera points, and the
// two routines that keep the look model on its look animation (each first runs
// the look countdown).
#include <cmath>

#include "game/collision/camera_probes.h"
#include "game/collision/look_modes.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/dlist.h"

namespace game {

namespace {
using namespace camera;
using namespace look;

// The look countdown: runs down while the player's bit 0x2000 is set, which it
// clears at 0; with the bit clear it stays 0.
void look_countdown(uint8_t* rdram) {
    const uint32_t bits_at = gs::at(gs::player_state_bits);
    const uint16_t b = load_u16(rdram, bits_at);
    if (!(b & kCountdownBit)) return store_u16(rdram, kCountdown, 0);
    const int16_t n = static_cast<int16_t>(load_s16(rdram, kCountdown) - 1);
    store_u16(rdram, kCountdown, static_cast<uint16_t>(n));
    if (n <= 0) {
        store_u16(rdram, kCountdown, 0);
        store_u16(rdram, bits_at, static_cast<uint16_t>(b & ~kCountdownBit));
    }
}

// model_animate_blend toward the look animation over 5 frames: its v0.
uint32_t blend_to_look(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t parts) {
    return call_args(rdram, ctx, vram::model_animate_blend,
                     {parts, load_u32(rdram, object + 0x5C), load_u32(rdram, kLookAnimation),
                      load_u32(rdram, kLookAnimation + 4), load_u32(rdram, kLookAnimation + 8), 5});
}
}  // namespace

// The pose of the camera as it stands, kept while a look mode runs.
void camera_pose_save(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::get_camera_angles, kPose + kLookYaw, kPose + kLookPitch);
    call(rdram, ctx, vram::func_8011A0F0_10128C0, kPose + kRoll);
    const uint32_t s = slot(rdram, GAME_REPORT_NAME(camera_pose_save));
    const Vec look = load_vec(rdram, s + kLookX), eye = load_vec(rdram, s + kEyeX);
    store_vec(rdram, kPose + kLook, look);
    store_vec(rdram, kPose + kEye, eye);
    call(rdram, ctx, vram::get_camera_angles, kPose + kSavedYaw, kPose + kSavedPitch);
    const Vec d = sub(look, eye);
    store_f32(rdram, kPose + kDistance, sqrt_of(rdram, ctx, d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
}

// a0, a1 the addresses of the look yaw and pitch: turned and eased by the stick.
void look_stick_angles(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t yaw_at = arg0(ctx), pitch_at = arg1(ctx);
    const int32_t x = load_s16(rdram, gs::at(gs::player_pad + 6)), y = load_s16(rdram, gs::at(gs::player_pad + 8));
    call_args(rdram, ctx, vram::label_print,
              {8, 20, 110, kStickFormat, static_cast<uint32_t>(x), static_cast<uint32_t>(y)});
    const float sx = std::abs(x) > 10 ? static_cast<float>(x) : 0.0f;
    const float sy =
        std::abs(y) > 10 ? static_cast<float>(y * static_cast<int8_t>(load_u8(rdram, gs::at(gs::stick_factor_y)))) : 0.0f;
    const float ax = std::fabs(sx), ay = std::fabs(sy);
    if (ax > ay) {
        const int32_t yaw = load_s16(rdram, yaw_at);
        store_u16(rdram, yaw_at, static_cast<uint16_t>(mips::trunc_w(16.0 * sx / 20.0 + yaw) & 0x1FFF));
    }
    if (ay > ax || (ax < 10.0f && ay < 10.0f)) {
        const double target = 2048.0 * sy / load_f64(rdram, kStickRange) + load_s16(rdram, kPose + kSavedPitch);
        const int32_t pitch = load_s16(rdram, pitch_at);
        const int32_t p = mips::trunc_w((target - pitch) * 0.125 + pitch);
        if (std::abs(p) < 2048) store_u16(rdram, pitch_at, static_cast<uint16_t>(p));
    }
}

// a0 yaw, a1 pitch; a2, a3, arg5 the eye's addresses, arg6..arg8 the look-at's:
// a camera at the player's head, 3 units behind it and looking 1 unit ahead.
void head_camera_points(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t yaw = static_cast<int16_t>(arg0(ctx)), pitch = static_cast<int16_t>(arg1(ctx));
    const uint32_t eye[3] = {arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4)};
    const uint32_t look[3] = {stack_arg(rdram, ctx, 5), stack_arg(rdram, ctx, 6), stack_arg(rdram, ctx, 7)};
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    if (root == 0) return missing_player(GAME_REPORT_NAME(head_camera_points));
    const Vec p = load_vec(rdram, load_u32(rdram, root + 0x2C) + 4);
    const double cp = cos_of(rdram, ctx, pitch), sp = sin_of(rdram, ctx, pitch);
    const double cy = cos_of(rdram, ctx, yaw), sy = sin_of(rdram, ctx, yaw);
    const double d[3] = {cp * cy, sp, cp * sy};
    const double h[3] = {p[0], p[1] + 18.0, p[2]};
    for (int i = 0; i < 3; ++i) {
        store_f32(rdram, eye[i], static_cast<float>(h[i] - 3.0 * d[i]));
        store_f32(rdram, look[i], static_cast<float>(h[i] + 1.0 * d[i]));
    }
}

// a0 the look model, a1 its part table: v0 1 while the blend to the look animation runs.
void look_pose_blend(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    look_countdown(rdram);
    set_v0(ctx, blend_to_look(rdram, ctx, object, parts) == 0 ? 1 : 0);
}

// a0 the look model, a1 its part table: one step of the look animation, or of the blend toward it.
void look_pose_animate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    look_countdown(rdram);
    const uint32_t header = load_u32(rdram, object + 0x5C);
    if (load_u32(rdram, header + 0x1C) == kLookAnimationId)
        call(rdram, ctx, vram::model_animate, parts, header);
    else
        blend_to_look(rdram, ctx, object, parts);
}

}  // namespace game
