// The camera's view angles, the roll of its up vector, an up vector built from
// yaw, pitch and roll, a roll stepped toward a target, the field of view and
// roll taken from a target set of the camera move request, and the debug label
// of how far the view is free.
#include <cmath>

#include "game/collision/camera.h"
#include "game/records/game_state.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/state.h"

namespace game {

namespace camera {
uint32_t slot(uint8_t* rdram, const char* routine) {
    const uint32_t part = load_u32(rdram, gs::at(gs::camera_view_part));
    if (part == 0) game_fatal("%s: no camera view part (game state +0xE8 is 0)", routine);
    return load_u32(rdram, part + 0x2C);
}
}  // namespace camera

using namespace camera;

namespace {
// The distance from the from point to the query's contact point.
float contact_distance(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z) {
    const float dx = load_f32(rdram, kQueryContact) - x, dy = load_f32(rdram, kQueryContact + 4) - y,
                dz = load_f32(rdram, kQueryContact + 8) - z;
    return sqrt_of(rdram, ctx, dx * dx + dy * dy + dz * dz);
}
uint32_t segment_hit(uint8_t* rdram, vuderu_context* ctx, float x0, float y0, float z0, float x1, float y1, float z1) {
    ctx->f12.fl = x0;
    ctx->f14.fl = y0;
    return call_args(rdram, ctx, kSegmentHitTest, {arg0(ctx), arg1(ctx), bits(z0), bits(x1), bits(y1), bits(z1)});
}
}  // namespace

// a0, a1 addresses of halfwords: the camera's yaw (0..8191) and pitch (signed 13 bits).
void get_camera_angles(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t yaw_out = arg0(ctx), pitch_out = arg1(ctx);
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(get_camera_angles));
    const float dx = load_f32(rdram, c + kLookX) - load_f32(rdram, c + kEyeX);
    const float dy = load_f32(rdram, c + kLookY) - load_f32(rdram, c + kEyeY);
    const float dz = load_f32(rdram, c + kLookZ) - load_f32(rdram, c + kEyeZ);
    const float h = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    store_u16(rdram, yaw_out, static_cast<uint16_t>(atan2_of(rdram, ctx, dz, dx) & 0x1FFF));
    const uint32_t p = atan2_of(rdram, ctx, dy, h);
    store_u16(rdram, pitch_out, static_cast<uint16_t>((p & 0x1000) ? (p & 0x1FFF) - 8192 : p & 0x1FFF));
}

// a0 address of a halfword: the roll of the camera's up vector.
void func_8011A0F0_10128C0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    StackFrame frame(ctx, 4);
    call(rdram, ctx, vram::get_camera_angles, frame.addr(0), frame.addr(2));
    const uint32_t c = slot(rdram, GAME_REPORT_NAME(func_8011A0F0_10128C0));
    call_args(rdram, ctx, vram::vector_roll_angle,
              {static_cast<uint32_t>(load_s16(rdram, frame.addr(0))), static_cast<uint32_t>(load_s16(rdram, frame.addr(2))),
               load_u32(rdram, c + kUpX), load_u32(rdram, c + kUpY), load_u32(rdram, c + kUpZ), out});
}

// a0 yaw, a1 pitch, a2 roll; a3, arg5, arg6 addresses of x, y, z: the unit up
// vector of that roll about the view direction of (yaw, pitch).
void func_8011A148_1012918(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t yaw = arg0(ctx), pitch = arg1(ctx), roll = arg2(ctx);
    const uint32_t px = arg3(ctx), py = stack_arg(rdram, ctx, 4), pz = stack_arg(rdram, ctx, 5);
    store_f32(rdram, px, 0.0f);
    store_f32(rdram, py, cos_of(rdram, ctx, roll));
    store_f32(rdram, pz, sin_of(rdram, ctx, roll));
    call(rdram, ctx, vram::rotate_point_2d, pitch, px, py);
    call(rdram, ctx, vram::rotate_point_2d, yaw, px, pz);
}

// a0, a1, a2 addresses of a vector's x, y, z; a3 target roll; arg5 signed step:
// the roll turned by the step toward the target; v0 = 1 while turning, 0 when
// the target is reached or the step is 0.
void camera_up_roll_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t px = arg0(ctx), py = arg1(ctx), pz = arg2(ctx);
    const int16_t target = static_cast<int16_t>(arg3(ctx));
    const int32_t step = static_cast<int16_t>(stack_arg(rdram, ctx, 4));
    StackFrame frame(ctx, 8);
    call(rdram, ctx, vram::get_camera_angles, frame.addr(0), frame.addr(2));
    const uint32_t yaw = static_cast<uint32_t>(load_s16(rdram, frame.addr(0)));
    const uint32_t pitch = static_cast<uint32_t>(load_s16(rdram, frame.addr(2)));
    call_args(rdram, ctx, vram::vector_roll_angle,
              {yaw, pitch, load_u32(rdram, px), load_u32(rdram, py), load_u32(rdram, pz), frame.addr(4)});
    const int32_t current = load_s16(rdram, frame.addr(4));
    int32_t d = static_cast<int16_t>(target - current);
    d = (d & 0x1000) ? static_cast<int32_t>(static_cast<uint32_t>(d) | 0xFFFFE000u) : d & 0x0FFF;
    int32_t distance = d;
    if (step * d < 0) distance = -std::abs(d) & 0x1FFF;
    if (step == 0) return set_v0(ctx, 0);
    uint32_t roll, result;
    if (std::abs(step) < std::abs(distance)) {
        roll = static_cast<uint32_t>(static_cast<int16_t>(current + step));
        result = 1;
    } else {
        roll = static_cast<uint32_t>(target & 0x1FFF);
        result = 0;
    }
    call_args(rdram, ctx, vram::func_8011A148_1012918, {yaw, pitch, roll, px, py, pz});
    set_v0(ctx, result);
}

// a0 target set: the set's field of view taken when it lies strictly between 0
// and the limit; v0 = 0, or -1 when it was not.
void camera_fovy_from_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx) & 0xFF;
    const float v = load_f32(rdram, gs::at(gs::req_fov) + 4 * n);
    const double dv = v;
    if (0.0 < dv && dv < load_f64(rdram, kFovLimit)) {
        store_f32(rdram, slot(rdram, GAME_REPORT_NAME(camera_fovy_from_set)) + kFov, v);
        return set_v0(ctx, 0);
    }
    set_v0(ctx, static_cast<uint32_t>(-1));
}

// a0 target set: the camera takes the set's roll at once unless it is -1; v0 = 0.
void camera_roll_from_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx) & 0xFF;
    const int16_t r = load_s16(rdram, gs::at(gs::req_roll) + 2 * n);
    if (r != -1) {
        StackFrame frame(ctx, 4);
        call(rdram, ctx, vram::get_camera_angles, frame.addr(0), frame.addr(2));
        const uint32_t c = slot(rdram, GAME_REPORT_NAME(camera_roll_from_set));
        call_args(rdram, ctx, vram::func_8011A148_1012918,
                  {static_cast<uint32_t>(load_s16(rdram, frame.addr(0))), static_cast<uint32_t>(load_s16(rdram, frame.addr(2))),
                   static_cast<uint32_t>(r), c + kUpX, c + kUpY, c + kUpZ});
    }
    set_v0(ctx, 0);
}

// f12, f14, a2 the from point; a3, arg5, arg6 the toward point: prints how far
// the view is free along the line and horizontally (label slot 9).
void camera_probe_label(uint8_t* rdram, vuderu_context* ctx) {
    const float x0 = ctx->f12.fl, y0 = ctx->f14.fl, z0 = from_bits(arg2(ctx));
    const float x1 = from_bits(arg3(ctx)), y1 = from_bits(stack_arg(rdram, ctx, 4)), z1 = from_bits(stack_arg(rdram, ctx, 5));
    const float dx = x0 - x1, dy = y0 - y1, dz = z0 - z1;
    const float d = sqrt_of(rdram, ctx, dx * dx + dy * dy + dz * dz);
    float a = 0.0f;
    if (segment_hit(rdram, ctx, x0, y0, z0, x0 + 100.0f * ((x1 - x0) / d), y0 + 100.0f * ((y1 - y0) / d),
                    z0 + 100.0f * ((z1 - z0) / d)) != 0)
        a = contact_distance(rdram, ctx, x0, y0, z0);
    const float h = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    float b = 0.0f;
    if (segment_hit(rdram, ctx, x0, y0, z0, x0 + 100.0f * (x1 - x0) / h, y0, z0 + 100.0f * (z1 - z0) / h) != 0)
        b = contact_distance(rdram, ctx, x0, y0, z0);
    const auto tenths = [](float v) {
        return static_cast<uint32_t>(mips::div_s32(mips::trunc_w(10.0 * static_cast<double>(v)), 10).hi);
    };
    call_args(rdram, ctx, vram::label_print,
              {9, 20, 120, kProbeFormat, static_cast<uint32_t>(mips::trunc_w(a)), tenths(a),
               static_cast<uint32_t>(mips::trunc_w(b)), tenths(b)});
}

}  // namespace game
