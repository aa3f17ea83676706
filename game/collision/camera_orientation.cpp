// Camera orientation: a target set of the camera move request applied to the
// camera with its roll kept, the roll of a vector about the view direction, the
// view heading that the encounter code reads, and the camera preset number.
#include <cmath>

#include "game/collision/camera.h"
#include "game/records/game_state.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/state.h"

namespace game {

using namespace camera;

// a0 yaw, a1 pitch; a2, a3, arg5 a vector's x, y, z (float bits); arg6 address
// of a halfword: the vector's roll about the view direction of (yaw, pitch).
void vector_roll_angle(uint8_t* rdram, vuderu_context* ctx) {
    const int16_t yaw = static_cast<int16_t>(arg0(ctx)), pitch = static_cast<int16_t>(arg1(ctx));
    const uint32_t x = arg2(ctx), y = arg3(ctx), z = stack_arg(rdram, ctx, 4), out = stack_arg(rdram, ctx, 5);
    StackFrame frame(ctx, 12);
    const uint32_t v = frame.addr();
    store_u32(rdram, v, x);
    store_u32(rdram, v + 4, y);
    store_u32(rdram, v + 8, z);
    call(rdram, ctx, vram::rotate_point_2d, static_cast<uint32_t>(-yaw), v, v + 8);
    call(rdram, ctx, vram::rotate_point_2d, static_cast<uint32_t>(-pitch), v, v + 4);
    const uint32_t a = atan2_of(rdram, ctx, load_f32(rdram, v + 8), load_f32(rdram, v + 4));
    store_u16(rdram, out, static_cast<uint16_t>(a));
}

// a0 target set: its eye and look-at copied into the camera; v0 = 0, or -1 when
// they (nearly) coincide and the camera was left as it was.
void camera_set_from_slot(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = 4 * (arg0(ctx) & 0xFF);
    const float ex = load_f32(rdram, gs::at(gs::req_eye_x) + n), ey = load_f32(rdram, gs::at(gs::req_eye_y) + n),
                ez = load_f32(rdram, gs::at(gs::req_eye_z) + n);
    const float lx = load_f32(rdram, gs::at(gs::req_look_x) + n), ly = load_f32(rdram, gs::at(gs::req_look_y) + n),
                lz = load_f32(rdram, gs::at(gs::req_look_z) + n);
    const float dx = lx - ex, dy = ly - ey, dz = lz - ez;
    const float d = sqrt_of(rdram, ctx, (dy * dy + dx * dx) + dz * dz);
    if (load_f64(rdram, kMinViewLength) > std::fabs(static_cast<double>(d))) return set_v0(ctx, static_cast<uint32_t>(-1));
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(camera_set_from_slot));
    store_f32(rdram, c + kEyeX, ex);
    store_f32(rdram, c + kEyeY, ey);
    store_f32(rdram, c + kEyeZ, ez);
    store_f32(rdram, c + kLookX, lx);
    store_f32(rdram, c + kLookY, ly);
    store_f32(rdram, c + kLookZ, lz);
    set_v0(ctx, 0);
}

// a0 target set: applied to the camera at once, keeping the camera's roll unless
// the set names one.
void camera_apply_slot(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx) & 0xFF;
    StackFrame frame(ctx, 8);
    const uint32_t roll = frame.addr(0), yaw = frame.addr(2), pitch = frame.addr(4);
    call(rdram, ctx, vram::func_8011A0F0_10128C0, roll);
    call(rdram, ctx, vram::camera_set_from_slot, n);
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(camera_apply_slot));
    const float offset = load_f32(rdram, gs::at(gs::req_offset_y));
    store_f32(rdram, c + kEyeY, load_f32(rdram, c + kEyeY) + offset);
    store_f32(rdram, c + kLookY, load_f32(rdram, c + kLookY) + load_f32(rdram, gs::at(gs::req_offset_y)));
    store_f32(rdram, gs::at(gs::req_offset_y), 0.0f);
    call(rdram, ctx, vram::camera_fovy_from_set, n);
    call(rdram, ctx, vram::get_camera_angles, yaw, pitch);
    call_args(rdram, ctx, vram::func_8011A148_1012918,
              {static_cast<uint32_t>(load_s16(rdram, yaw)), static_cast<uint32_t>(load_s16(rdram, pitch)),
               static_cast<uint32_t>(load_s16(rdram, roll)), c + kUpX, c + kUpY, c + kUpZ});
    if (load_s16(rdram, gs::at(gs::req_roll) + 2 * n) != -1) call(rdram, ctx, vram::camera_roll_from_set, n);
}

// f12 x, f14 z of the player's previous position: keeps the view heading, held
// while the camera looks (nearly) straight down and the player steers.
void view_heading_update(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, z = ctx->f14.fl;
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(view_heading_update));
    const float ex = load_f32(rdram, c + kEyeX), ez = load_f32(rdram, c + kEyeZ);
    const float lx = load_f32(rdram, c + kLookX), lz = load_f32(rdram, c + kLookZ);
    const float hx = ex - lx, hz = ez - lz;
    const float h = sqrt_of(rdram, ctx, hx * hx + hz * hz);
    const uint32_t hold = gs::at(gs::view_yaw_hold), heading = gs::at(gs::view_yaw);
    if (static_cast<double>(h) < 10.0) store_u8(rdram, hold, 30);
    const auto take_heading = [&] {
        store_u16(rdram, heading, static_cast<uint16_t>(atan2_of(rdram, ctx, lz - ez, lx - ex)));
    };
    if (load_u8(rdram, hold) == 0) return take_heading();
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    const uint32_t state = load_u32(rdram, root + 0x2C);
    const float mx = load_f32(rdram, state + 4) - x, mz = load_f32(rdram, state + 0xC) - z;
    const float d = sqrt_of(rdram, ctx, mx * mx + mz * mz);
    const int32_t sx = load_s16(rdram, gs::at(gs::player_pad) + 6), sy = load_s16(rdram, gs::at(gs::player_pad) + 8);
    const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(sx * sx) + static_cast<uint32_t>(sy * sy));
    const float m = sqrt_of(rdram, ctx, static_cast<float>(sum));
    if (m < 40.0f || static_cast<double>(d) < load_f64(rdram, kHeadingMove)) {
        take_heading();
        store_u8(rdram, hold, 0);
    }
}

// v0 = the camera preset number (signed byte).
void camera_preset_get(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, static_cast<uint32_t>(load_s8(rdram, gs::at(gs::camera_preset))));
}

}  // namespace game
