// Two-point camera framing and small services: the camera placed to show two
// points side by side, distances, the 16-bit angle cosine, sine-and-cosine and
// tangent, the primitive-colour display list of effect objects, and the byte
// setters (rows of one store form).
#include "game/records/game_state.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/state/state_forms.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kSceneFiveDistance = 0x8018B390, kDistance = 0x8018B398, kHeight = 0x8018B3A0;  // doubles
constexpr uint32_t kCosScale = 0x8018D690;     // double: radians of half a turn, for the cosine
constexpr uint32_t kColourList = 0x8017B4A0;   // the display list called first
constexpr uint32_t kSceneFive = 5;

float f32_of(uint32_t u) { return std::bit_cast<float>(u); }

float cos16(uint8_t* rdram, vuderu_context* ctx, uint32_t a) {
    const float t = static_cast<float>(a & 0xFFFF) / 32768.0f;
    ctx->f12.fl = static_cast<float>(load_f64(rdram, kCosScale) * static_cast<double>(t));
    call(rdram, ctx, vram::float_cos);
    return ctx->f0.fl;
}
}  // namespace

// A byte of the game's data set to a0 (`at` the byte).
void byte_store(uint8_t* rdram, vuderu_context* ctx, uint32_t at) { store_u8(rdram, at, static_cast<uint8_t>(arg0(ctx))); }

// f12, f14, a2 the first point; a3, arg5, arg6 the second; arg7..arg9 the
// camera's addresses, arg10..arg12 the look-at's, arg13 that of the angle.
void camera_frame_two_points(uint8_t* rdram, vuderu_context* ctx) {
    const float x1 = ctx->f12.fl, y1 = ctx->f14.fl, z1 = f32_of(arg2(ctx));
    const float x2 = f32_of(arg3(ctx)), y2 = f32_of(stack_arg(rdram, ctx, 4)), z2 = f32_of(stack_arg(rdram, ctx, 5));
    uint32_t cam[3], look[3];
    for (unsigned i = 0; i < 3; ++i) cam[i] = stack_arg(rdram, ctx, 6 + i), look[i] = stack_arg(rdram, ctx, 9 + i);
    const uint32_t angle_at = stack_arg(rdram, ctx, 12);
    const float dx = x2 - x1, dz = z2 - z1;
    const float d = sqrt_of(rdram, ctx, dx * dx + dz * dz);
    ctx->f12.fl = dz;
    ctx->f14.fl = dx;
    const uint32_t a = call(rdram, ctx, vram::angle_atan2);
    store_f32(rdram, look[0], static_cast<float>(static_cast<double>(x1 + x2) * 0.5));
    store_f32(rdram, look[1], static_cast<float>(static_cast<double>(y1 + y2) * 0.5 + 8.0));
    store_f32(rdram, look[2], static_cast<float>(static_cast<double>(z1 + z2) * 0.5));
    store_u16(rdram, angle_at, static_cast<uint16_t>((a + 0x600) & 0x1FFF));
    float r = 55.0f;
    if (d > 20.0f) {
        const double over = (static_cast<double>(d) - 20.0) / 20.0;
        r = load_u16(rdram, gs::at(gs::scene_id)) == kSceneFive
                ? static_cast<float>(load_f64(rdram, kSceneFiveDistance) * (1.0 + over * 0.25))
                : static_cast<float>(load_f64(rdram, kDistance) * (1.0 + over * 0.5));
    }
    const uint32_t angle = static_cast<uint32_t>(load_s16(rdram, angle_at));
    call(rdram, ctx, vram::angle_cos, angle);
    store_f32(rdram, cam[0], load_f32(rdram, look[0]) - r * ctx->f0.fl);
    store_f32(rdram, cam[1], static_cast<float>(static_cast<double>(y1 + y2) * 0.5 + load_f64(rdram, kHeight)));
    call(rdram, ctx, vram::angle_sin, angle);
    store_f32(rdram, cam[2], load_f32(rdram, look[2]) - r * ctx->f0.fl);
    ctx->f12.fl = load_f32(rdram, look[0]);
    ctx->f14.fl = load_f32(rdram, look[1]);
    if (call_args(rdram, ctx, vram::segment_hit_test_filter1,
                  {arg0(ctx), arg1(ctx), load_u32(rdram, look[2]), load_u32(rdram, cam[0]), load_u32(rdram, cam[1]),
                   load_u32(rdram, cam[2])}) != 0) {
        store_u32(rdram, cam[0], load_u32(rdram, gs::at(gs::query_contact)));
        store_u32(rdram, cam[2], load_u32(rdram, gs::at(gs::query_contact) + 8));
    }
}

// f12, f14, a2 and a3, arg5, arg6 two points: f0 their distance.
void point_distance(uint8_t* rdram, vuderu_context* ctx) {
    const float dx = ctx->f12.fl - f32_of(arg3(ctx)), dy = ctx->f14.fl - f32_of(stack_arg(rdram, ctx, 4));
    const float dz = f32_of(arg2(ctx)) - f32_of(stack_arg(rdram, ctx, 5));
    set_f0(ctx, sqrt_of(rdram, ctx, (dx * dx + dy * dy) + dz * dz));
}

// f12, f14, a2 a vector: f0 its length.
void vec3_length(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = f32_of(arg2(ctx));
    set_f0(ctx, sqrt_of(rdram, ctx, z * z + (y * y + x * x)));
}

// a0 a 16-bit angle: f0 its cosine.
void angle16_cos(uint8_t* rdram, vuderu_context* ctx) { set_f0(ctx, cos16(rdram, ctx, arg0(ctx))); }

// a0 a 16-bit angle, a1 the address of a float: f0 the sine, the cosine at a1.
void angle16_sin_cos(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx), out = arg1(ctx);
    store_f32(rdram, out, cos16(rdram, ctx, a));
    call(rdram, ctx, vram::angle16_sin, a);
}

// a0 a 16-bit angle: f0 its tangent, 0 where the cosine is 0.
void angle16_tan(uint8_t* rdram, vuderu_context* ctx) {
    StackFrame frame(ctx, 8);
    call(rdram, ctx, vram::angle16_sin_cos, arg0(ctx), frame.addr(0));
    const float s = ctx->f0.fl, c = load_f32(rdram, frame.addr(0));
    set_f0(ctx, c != 0.0f ? s / c : 0.0f);
}

// a0 the record, a1..a3 red, green, blue, arg5 alpha: v0 the three-command
// display list at a0 + 0x9C that calls 0x8017B4A0 and sets the primitive colour.
void prim_color_dl_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t record = arg0(ctx), list = record + 0x9C;
    const uint32_t part = load_u32(rdram, record + 0x24);
    if (part != 0) store_u32(rdram, part + 0x24, 0x80000600);
    const uint32_t colour = (arg1(ctx) << 24) | ((arg2(ctx) & 0xFF) << 16) | ((arg3(ctx) & 0xFF) << 8) |
                            (stack_arg(rdram, ctx, 4) & 0xFF);
    const uint32_t words[] = {0xDE000000, kColourList, 0xFA000000, colour, 0xDF000000, 0};
    for (uint32_t i = 0; i < 6; ++i) store_u32(rdram, list + 4 * i, words[i]);
    set_v0(ctx, list);
}

}  // namespace game
