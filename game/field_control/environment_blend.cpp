// The environment block blended one step a call toward the lighting a scene
// asks for, and the two stepping primitives it uses.
#include <cmath>

#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/field_control.h"

namespace game::field_control {

namespace {

// The nineteen bytes in argument order: their offset and whether they are signed.
struct BlendByte {
    uint32_t offset;
    bool is_signed;
};
constexpr BlendByte kBytes[19] = {
    {0xF20, false}, {0xF21, false}, {0xF22, false},                  // ambient colour
    {0xF23, false}, {0xF24, false}, {0xF25, false},                  // first light colour
    {0xF26, true},  {0xF27, true},  {0xF28, true},                   // first light direction
    {0xF29, false}, {0xF2A, false}, {0xF2B, false},                  // second light colour
    {0xF2C, true},  {0xF2D, true},  {0xF2E, true},                   // second light direction
    {0xF32, false}, {0xF33, false}, {0xF34, false}, {0xF35, false},  // the four colour bytes
};
constexpr uint32_t kDistances[2] = {gs::near_clip, gs::far_clip};

int32_t as_field(uint32_t word, bool is_signed) {
    return is_signed ? static_cast<int8_t>(word) : static_cast<int32_t>(word & 0xFF);
}


}  // namespace

// a0 current, a1 target, a2 step: v0 the current moved by the step toward the
// target without passing it (signed).
void int_step_toward(uint8_t*, vuderu_context* ctx) {
    const int32_t current = static_cast<int32_t>(arg0(ctx)), target = static_cast<int32_t>(arg1(ctx));
    const uint32_t step = arg2(ctx);
    int32_t v = current;
    if (current < target) {
        v = static_cast<int32_t>(static_cast<uint32_t>(current) + step);
        if (v >= target) v = target;
    } else if (current > target) {
        v = static_cast<int32_t>(static_cast<uint32_t>(current) - step);
        if (v <= target) v = target;
    }
    set_v0(ctx, static_cast<uint32_t>(v));
}

// f12 current, f14 target, a2 step (bits): f0 the current moved by |step|
// toward the target without passing it.
void float_step_toward(uint8_t*, vuderu_context* ctx) {
    const float current = ctx->f12.fl, target = ctx->f14.fl;
    if (current == target) return set_f0(ctx, target);
    const double step = std::fabs(static_cast<double>(std::bit_cast<float>(arg2(ctx))));
    if (current < target) {
        const float v = static_cast<float>(current + step);
        return set_f0(ctx, v >= target ? target : v);
    }
    const float v = static_cast<float>(current - step);
    set_f0(ctx, v <= target ? target : v);
}

// The nineteen byte targets, the near and far targets, the byte step and the
// float step (a0..a3, then stack +0x10..+0x58): v0 1 once every field is there.
void environment_blend_step(uint8_t* rdram, vuderu_context* ctx) {
    // The arguments, read before the calls reuse a0..a3.
    uint32_t argument[23] = {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx)};
    for (uint32_t n = 4; n < 23; ++n) argument[n] = stack_arg(rdram, ctx, n);
    const uint32_t byte_step = argument[21] & 0xFF, float_step = argument[22];
    bool arrived = true;
    for (uint32_t i = 0; i < 19; ++i) {
        const BlendByte& b = kBytes[i];
        const uint32_t address = gs::at(b.offset);
        const int32_t target = as_field(argument[i], b.is_signed);
        const int32_t current = as_field(load_u8(rdram, address), b.is_signed);
        const uint32_t v = call(rdram, ctx, vram::int_step_toward, static_cast<uint32_t>(current),
                                static_cast<uint32_t>(target), byte_step);
        store_u8(rdram, address, static_cast<uint8_t>(v));
        arrived = arrived && as_field(v, b.is_signed) == target;
    }
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t address = gs::at(kDistances[i]);
        const float target = std::bit_cast<float>(argument[19 + i]);
        ctx->f12.fl = load_f32(rdram, address);
        ctx->f14.fl = target;
        ctx->r6 = sext(float_step);
        call(rdram, ctx, vram::float_step_toward);
        store_f32(rdram, address, ctx->f0.fl);
        arrived = arrived && ctx->f0.fl == target;
    }
    set_v0(ctx, arrived ? 1 : 0);
}

}  // namespace game::field_control
