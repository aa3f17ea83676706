// Scene 125's model effects' support: the dissolve's preparation, the glow and
// part-list walk both effects share, the matrix decompositions and the Euler
// angles of a normalised matrix, in degrees or in angle units.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/script_library/scene_125_effects.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/script_library.h"
#include "game/vram/sdk_math.h"

namespace game::script_library {

using namespace fx;
namespace gv = ::game::vram;

namespace {
float matrix_element(uint8_t* rdram, uint32_t matrix, uint32_t k) { return load_f32(rdram, matrix + 4 * k); }

float atan2_float(uint8_t* rdram, vuderu_context* ctx, float y, float x) {
    ctx->f12.fl = y;
    ctx->f14.fl = x;
    call(rdram, ctx, vram::angle_atan2_float);
    return ctx->f0.fl;
}
float square_root(uint8_t* rdram, vuderu_context* ctx, float v) {
    ctx->f12.fl = v;
    call(rdram, ctx, gv::float_sqrt);
    return ctx->f0.fl;
}
uint16_t atan2_units(uint8_t* rdram, vuderu_context* ctx, float y, float x) {
    ctx->f12.fl = y;
    ctx->f14.fl = x;
    return static_cast<uint16_t>(call(rdram, ctx, gv::angle_atan2));
}
}  // namespace

namespace fx {

void glow_model_parts(uint8_t* rdram, uint32_t model, Site at, const char* routine, uint32_t list21, uint32_t other,
                      uint32_t rgba) {
    for_listed_parts(rdram, model, at, routine, [&](uint32_t state) {
        or_word(rdram, state + rec::render, 0x100);
        const bool mode21 = load_u8(rdram, state + rec::render + 3) == 21;
        store_u32(rdram, state + rec::list, mode21 ? list21 : other);
        store_u32(rdram, state + rec::colour1, rgba);
    });
}

bool listed_part(uint8_t* rdram, uint32_t list, uint32_t i, Site at, const char* routine, uint32_t& state,
                 uint32_t& matrix) {
    const uint32_t word = kGatheredParts + 4u * static_cast<uint32_t>(load_s32(rdram, list + 4 * i));
    if (!present_or_skip(word, routine, at.vram, "a listed part's gathered-part entry", 4)) return false;
    const uint32_t part = load_u32(rdram, word);
    if (!present_or_skip(part, routine, at.vram, "a listed gathered part", kActorPartState + 4)) return false;
    matrix = load_u32(rdram, part + kPartMatrix);
    if (matrix == 0) return false;  // not drawn: left alone
    state = load_u32(rdram, part + kActorPartState);
    return present_or_skip(state, routine, at.vram, "a listed part's state record", 0x50);
}

void fly_listed(uint8_t* rdram, uint32_t list, Site at, const char* routine, uint32_t from, uint32_t from_stride,
                uint32_t to, uint32_t to_stride, float t) {
    for_drawn_listed(rdram, list, at, routine, [&](uint32_t i, uint32_t record, uint32_t) {
        for (uint32_t k = 0; k < 3; ++k) {
            const float a = load_f32(rdram, from + from_stride * i + 4 * k);
            store_f32(rdram, record + rec::x + 4 * k, a + (load_f32(rdram, to + to_stride * i + 4 * k) - a) * t);
        }
    });
}

void drawn_matrix(uint8_t* rdram, vuderu_context* ctx, uint32_t matrix, uint32_t to) {
    call(rdram, ctx, gv::mtx_fixed_to_float, matrix, to);
}

void decompose_into(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, uint32_t state, uint32_t position,
                    uint32_t m) {
    call_args(rdram, ctx, routine,
              {position, position + 4, position + 8, state + rec::angle_x, state + rec::angle_y, state + rec::angle_z,
               state + rec::scale_x, state + rec::scale_y, state + rec::scale_z, m});
}

void matrix_decompose(uint8_t* rdram, vuderu_context* ctx, Angles angles) {
    uint32_t out[10];
    for (uint32_t i = 0; i < 4; ++i) out[i] = static_cast<uint32_t>((&ctx->r4)[i]);
    for (uint32_t i = 4; i < 10; ++i) out[i] = stack_arg(rdram, ctx, i);
    const uint32_t m = out[9];
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, out[k], matrix_element(rdram, m, 12 + k));
    for (uint32_t row = 0; row < 3; ++row) {
        const float a = matrix_element(rdram, m, 4 * row), b = matrix_element(rdram, m, 4 * row + 1),
                    c = matrix_element(rdram, m, 4 * row + 2);
        const float scale = square_root(rdram, ctx, a * a + b * b + c * c);
        store_f32(rdram, out[6 + row], scale);
        if (scale == 0.0f) continue;
        for (uint32_t k = 0; k < 3; ++k)
            store_f32(rdram, m + 4 * (4 * row + k), matrix_element(rdram, m, 4 * row + k) / scale);
    }
    if (angles == Angles::units) {
        const float m0 = matrix_element(rdram, m, 0), m1 = matrix_element(rdram, m, 1);
        const float c = square_root(rdram, ctx, m0 * m0 + m1 * m1);
        call_args(rdram, ctx, vram::euler_from_matrix_units, {out[3], out[4], out[5], f32_bits(c), m});
        return;
    }
    StackFrame frame(ctx, 0x18);
    call(rdram, ctx, vram::euler_from_matrix_degrees, m, frame.addr(0), frame.addr(4), frame.addr(8));
    for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, out[3 + k], degrees_to_units(load_f32(rdram, frame.addr(4 * k))));
}

}  // namespace fx

// f12, f14, a2: the dissolve point. The dissolve model's listed parts get render flag
// 0x100, the dissolve list by render mode and black; the dissolve starts at state 0.
void model_dissolve_prepare(uint8_t* rdram, vuderu_context* ctx) {
    store_f32(rdram, kDissolvePoint, ctx->f12.fl);
    store_f32(rdram, kDissolvePoint + 4, ctx->f14.fl);
    store_u32(rdram, kDissolvePoint + 8, arg2(ctx));
    const uint32_t model = load_u32(rdram, kDissolveModelWord);
    const Site at = file_site(vram::model_dissolve_prepare);
    if (present_or_skip(model, "model_dissolve_prepare", at.vram, "the dissolve model object", 0x60)) {
        call(rdram, ctx, gv::object_gather_parts, model);
        glow_model_parts(rdram, model, at, "model_dissolve_prepare", kDissolveListMode21, kDissolveListOther, 0x000000FF);
    }
    store_u32(rdram, kDissolveState, 0);
}

// a0 matrix, a1..a3 three floats: x = atan2(m6, m10), y = atan2(-m2, sqrt(m0 m0 + m1 m1)),
// z = atan2(m1, m0), each radians * 180 / F(0x801DD554).
void euler_from_matrix_degrees(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t m = arg0(ctx), out_x = arg1(ctx), out_y = arg2(ctx), out_z = arg3(ctx);
    auto degrees = [&](float radians) { return radians * 180.0f / load_f32(rdram, kRadiansPerHalfTurn); };
    store_f32(rdram, out_x, degrees(atan2_float(rdram, ctx, matrix_element(rdram, m, 6), matrix_element(rdram, m, 10))));
    const float m0 = matrix_element(rdram, m, 0), m1 = matrix_element(rdram, m, 1);
    ctx->f12.fl = m0 * m0 + m1 * m1;
    call(rdram, ctx, gv::float_sqrt);
    store_f32(rdram, out_y, degrees(atan2_float(rdram, ctx, -matrix_element(rdram, m, 2), ctx->f0.fl)));
    store_f32(rdram, out_z, degrees(atan2_float(rdram, ctx, matrix_element(rdram, m, 1), matrix_element(rdram, m, 0))));
}

// f12 y, f14 x: f0 the arc tangent in radians (the game's float arc tangent).
void angle_atan2_float(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, gv::float_atan2); }

// a0..a2 the three angles (s16), a3 c (float), stack word 5 the matrix: y = angle_atan2(-m2, c);
// with c at least F(0x801DD660) also x = angle_atan2(m6 / c, m10 / c) and
// z = angle_atan2(m1 / c, m0 / c). A smaller c (the degenerate orientation) leaves x and z.
void euler_from_matrix_units(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out_x = arg0(ctx), out_y = arg1(ctx), out_z = arg2(ctx);
    const float c = std::bit_cast<float>(arg3(ctx));
    const uint32_t m = stack_arg(rdram, ctx, 4);
    store_u16(rdram, out_y, atan2_units(rdram, ctx, -matrix_element(rdram, m, 2), c));
    if (!(c >= load_f32(rdram, kDegenerateCosine))) return;
    store_u16(rdram, out_x, atan2_units(rdram, ctx, matrix_element(rdram, m, 6) / c, matrix_element(rdram, m, 10) / c));
    store_u16(rdram, out_z, atan2_units(rdram, ctx, matrix_element(rdram, m, 1) / c, matrix_element(rdram, m, 0) / c));
}

}  // namespace game::script_library
