// A world point placed on the screen through a camera record: normalised view
// coordinates by a pinhole model on the record's field of view, then 320 x 240
// screen coordinates through its viewport (halved again in high resolution).
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
namespace cam {
constexpr uint32_t scale_x = 0x08, scale_y = 0x0A, translate_x = 0x10, translate_y = 0x12, fov = 0x1C, eye = 0x30,
                   look = 0x3C;
}

float f_arg(uint32_t bits) { return std::bit_cast<float>(bits); }
}  // namespace

// a0 camera record, a1..a3 point (f32 bits), arg5/arg6 addresses of the out x
// and y: f0 the depth scale k; the outputs written only when k >= 0.
void project_point_to_view(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t camera = arg0(ctx);
    const float p[3] = {f_arg(arg1(ctx)), f_arg(arg2(ctx)), f_arg(arg3(ctx))};
    const uint32_t out_x = stack_arg(rdram, ctx, 4), out_y = stack_arg(rdram, ctx, 5);
    StackFrame frame(ctx, 0x24);
    const uint32_t d = frame.addr(0), r = frame.addr(0x0C), v = frame.addr(0x18);
    for (uint32_t i = 0; i < 3; ++i) {
        const float eye = load_f32(rdram, camera + cam::eye + 4 * i);
        store_f32(rdram, d + 4 * i, eye - load_f32(rdram, camera + cam::look + 4 * i));
        store_f32(rdram, r + 4 * i, p[i] - eye);
    }
    call(rdram, ctx, vram::vec3_normalize, d);
    call(rdram, ctx, vram::vec3_to_direction_frame, r, v, d);
    const int32_t h = mips::trunc_w(load_f32(rdram, camera + cam::fov) * 0.5f * 8192.0f / 360.0f);
    const uint32_t angle = static_cast<uint16_t>(h);
    const float c = (call(rdram, ctx, vram::angle_cos, angle), ctx->f0.fl);
    const float s = (call(rdram, ctx, vram::angle_sin, angle), ctx->f0.fl);
    const float k = (-load_f32(rdram, v + 8) * s) / c;
    if (k >= 0.0f) {
        store_f32(rdram, out_x, load_f32(rdram, v) / k);
        store_f32(rdram, out_y, load_f32(rdram, v + 4) / k);
    }
    set_f0(ctx, k);
}

// The same arguments: the outputs in 320 x 240 screen units (a NaN k passes).
void project_point_to_screen(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t camera = arg0(ctx);
    const uint32_t out_x = stack_arg(rdram, ctx, 4), out_y = stack_arg(rdram, ctx, 5);
    const float k = (call_args(rdram, ctx, vram::project_point_to_view,
                               {camera, arg1(ctx), arg2(ctx), arg3(ctx), out_x, out_y}),
                     ctx->f0.fl);
    if (!(k < 0.0f)) {
        const float sx = static_cast<float>(load_s16(rdram, camera + cam::scale_x));
        const float sy = static_cast<float>(load_s16(rdram, camera + cam::scale_y));
        const float tx = static_cast<float>(load_s16(rdram, camera + cam::translate_x));
        const float ty = static_cast<float>(load_s16(rdram, camera + cam::translate_y));
        float x = static_cast<float>(static_cast<double>(sx * load_f32(rdram, out_x) * 0.75f + tx) * 0.25);
        float y = static_cast<float>(static_cast<double>(sy * -load_f32(rdram, out_y) + ty) * 0.25);
        if (call(rdram, ctx, vram::is_high_resolution) != 0) {
            x = static_cast<float>(static_cast<double>(x) * 0.5);
            y = static_cast<float>(static_cast<double>(y) * 0.5);
        }
        store_f32(rdram, out_x, x);
        store_f32(rdram, out_y, y);
    }
    set_f0(ctx, k);
}

}  // namespace game
