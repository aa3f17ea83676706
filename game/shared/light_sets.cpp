// Light sets (24-byte records at 0x80181590 in the layout of the microcode's
// ambient and directional lights, each colour kept with its copy) and the
// float three-vector routines.
#include <bit>

#include "game/shared/shared_forms.h"
#include "game/support/routine.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"

namespace game {

namespace light_set {
constexpr uint32_t kSets = 0x80181590, kSetBytes = 24, kCopy = 4, kDirection = 0x10;
uint32_t at(vuderu_context* ctx) { return kSets + kSetBytes * (arg0(ctx) & 0xFF); }
}  // namespace light_set

void light_color_set(uint8_t* rdram, vuderu_context* ctx, uint32_t offset) {
    const uint32_t set = light_set::at(ctx) + offset;
    const uint32_t rgb[3] = {arg1(ctx), arg2(ctx), arg3(ctx)};
    for (uint32_t c = 0; c < 3; ++c) {
        store_u8(rdram, set + c, static_cast<uint8_t>(rgb[c]));
        store_u8(rdram, set + light_set::kCopy + c, static_cast<uint8_t>(rgb[c]));
    }
}

// Based on the copy, not the colour; no clamping (250 + 10 gives 4).
void light_color_add(uint8_t* rdram, vuderu_context* ctx, uint32_t offset) {
    const uint32_t set = light_set::at(ctx) + offset;
    const uint32_t delta[3] = {arg1(ctx), arg2(ctx), arg3(ctx)};
    for (uint32_t c = 0; c < 3; ++c) {
        const auto sum = static_cast<uint8_t>(load_u8(rdram, set + light_set::kCopy + c) + delta[c]);
        store_u8(rdram, set + c, sum);
        store_u8(rdram, set + light_set::kCopy + c, sum);
    }
}

void set_directional_light_direction(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t set = light_set::at(ctx) + light_set::kDirection;
    store_u8(rdram, set + 0, static_cast<uint8_t>(arg1(ctx)));
    store_u8(rdram, set + 1, static_cast<uint8_t>(arg2(ctx)));
    store_u8(rdram, set + 2, static_cast<uint8_t>(arg3(ctx)));
}

namespace light_set {
float sqrt_of(uint8_t* rdram, vuderu_context* ctx, float m) {
    ctx->f12.fl = m;
    call(rdram, ctx, vram::float_sqrt);
    return ctx->f0.fl;
}
}  // namespace light_set

// a0 vector: scaled to length 1 (single precision); v0 0 for a zero vector.
void vec3_normalize_checked(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t v = arg0(ctx);
    const float x = load_f32(rdram, v), y = load_f32(rdram, v + 4), z = load_f32(rdram, v + 8);
    const float m = (x * x + y * y) + z * z;
    if (m == 0.0f) return set_v0(ctx, 0);
    if (m == 1.0f) return set_v0(ctx, 1);
    const float inv = 1.0f / light_set::sqrt_of(rdram, ctx, m);
    store_f32(rdram, v, x * inv);
    store_f32(rdram, v + 4, y * inv);
    store_f32(rdram, v + 8, z * inv);
    set_v0(ctx, inv != 0.0f ? 1 : 0);
}

// a0, a1 points: f0 their distance.
void vec3_distance(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx), b = arg1(ctx);
    const float dx = load_f32(rdram, a) - load_f32(rdram, b);
    const float dy = load_f32(rdram, a + 4) - load_f32(rdram, b + 4);
    const float dz = load_f32(rdram, a + 8) - load_f32(rdram, b + 8);
    set_f0(ctx, light_set::sqrt_of(rdram, ctx, (dy * dy + dx * dx) + dz * dz));
}

// *a2 = *a0 + *a1, a component at a time (a2 may be a source).
void vec3_add(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx), b = arg1(ctx), out = arg2(ctx);
    for (uint32_t k = 0; k < 12; k += 4) store_f32(rdram, out + k, load_f32(rdram, a + k) + load_f32(rdram, b + k));
}

// a0 vector, a1 length (float bits): normalised, then scaled; v0 as normalising.
void vec3_set_length(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t v = arg0(ctx), length = arg1(ctx);
    const uint32_t ok = call(rdram, ctx, vram::vec3_normalize_checked, v);
    call(rdram, ctx, vram::vec3_scale, v, length);
    set_v0(ctx, ok);
}

// a0 vector, a1 factor (float bits).
void vec3_scale(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t v = arg0(ctx);
    const float f = std::bit_cast<float>(arg1(ctx));
    for (uint32_t k = 0; k < 12; k += 4) store_f32(rdram, v + k, load_f32(rdram, v + k) * f);
}

}  // namespace game
