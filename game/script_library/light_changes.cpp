// Timed changes of the scene lights: a light's colour and direction fade, the
// ambient fade, direction changes axis by axis and their per-frame step, and
// the float blend they mix with.
#include <bit>

#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/vram/script_library.h"

namespace game::script_library {

// a0 = light, a1 = id of the actor-1 timer, a2 = duration (f32), a3 and stack
// words 5-15 = start colour, end colour, start direction, end direction (f32):
// once the timer has passed the duration it is stopped and v0 = 1; before, the
// light's colour and direction are the mix at the elapsed fraction and v0 = 0.
void scene_light_colour_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t light = arg0(ctx), id = arg1(ctx), duration_bits = arg2(ctx);
    float v[12];
    v[0] = std::bit_cast<float>(arg3(ctx));
    for (unsigned i = 1; i < 12; ++i) v[i] = std::bit_cast<float>(stack_arg(rdram, ctx, 3 + i));
    float t = 0.0f;
    if (!timer_fraction(rdram, ctx, 1, id, duration_bits, clock::kTimerScale, t)) return set_v0(ctx, 1);
    uint32_t out[6];
    for (unsigned i = 0; i < 3; ++i) out[i] = lerp_truncated(rdram, ctx, v[i], v[3 + i], t);
    for (unsigned i = 0; i < 3; ++i) out[3 + i] = lerp_truncated(rdram, ctx, v[6 + i], v[9 + i], t);
    call(rdram, ctx, vram::scene_light_colour_set, light, out[0], out[1], out[2]);
    call(rdram, ctx, vram::scene_light_direction_set, light, out[3], out[4], out[5]);
    set_v0(ctx, 0);
}

// The five light-change records cleared.
void light_changes_reset(uint8_t* rdram, vuderu_context*) {
    for (uint32_t a = 0; a < light_change::kSize * lights::kLights; a += 4)
        store_u32(rdram, light_change::kRecords + a, 0);
}

// Each light with an active change: every active axis one unit towards its
// target, then the light's direction set from the block's bytes.
void light_changes_step(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t light = 0; light < lights::kLights; ++light) {
        const uint32_t r = light_change::kRecords + light_change::kSize * light;
        const uint32_t dir = lights::kBlock + lights::light_direction(light);
        int32_t now[3];
        bool any = false;
        for (uint32_t axis = 0; axis < 3; ++axis) {
            now[axis] = load_s8(rdram, dir + axis);
            if (load_u32(rdram, r + light_change::active(axis)) == 0) continue;
            any = true;
            const int32_t target = load_s32(rdram, r + light_change::target(axis));
            now[axis] += target > now[axis] ? 1 : target < now[axis] ? -1 : 0;
        }
        if (any)
            call(rdram, ctx, vram::scene_light_direction_set, light, static_cast<uint32_t>(now[0]),
                 static_cast<uint32_t>(now[1]), static_cast<uint32_t>(now[2]));
    }
}

// Actor timer (1, 0x56D8) started for the ambient fade.
void scene_ambient_fade_start(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::actor_timer_start, 1u, lights::kAmbientFadeTimer);
}

// f12 = duration, f14 = start red, a2 and a3 = start green and blue, stack
// words 5-7 = end red, green and blue (f32): while the fade runs, the ambient
// colour is the mix at the elapsed fraction (truncated, low bytes) and v0 = 0;
// once its timer has passed the duration it is stopped and v0 = 1, the colour
// left at the last mix.
void scene_ambient_fade_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t duration = f32_bits(ctx->f12.fl);
    const float start[3] = {ctx->f14.fl, std::bit_cast<float>(arg2(ctx)), std::bit_cast<float>(arg3(ctx))};
    float end[3];
    for (unsigned i = 0; i < 3; ++i) end[i] = std::bit_cast<float>(stack_arg(rdram, ctx, 4 + i));
    float t = 0.0f;
    if (!timer_fraction(rdram, ctx, 1, lights::kAmbientFadeTimer, duration, lights::kFadeScale, t))
        return set_v0(ctx, 1);
    uint32_t rgb[3];
    for (unsigned i = 0; i < 3; ++i) rgb[i] = lerp_truncated(rdram, ctx, start[i], end[i], t) & 0xFF;
    call(rdram, ctx, vram::scene_ambient_set, rgb[0], rgb[1], rgb[2]);
    set_v0(ctx, 0);
}

// a0 = light, a1 = start (not 0) or stop, a2 = axis mask (1 x, 2 y, 4 z: the
// lowest set bit only), a3 = target. A start makes the axis active with the
// target and the light's present direction byte as its start; a stop only
// clears the active word. v0 = 1.
void scene_light_direction_change(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t light = arg0(ctx), mask = arg2(ctx);
    const uint32_t axis = (mask & 1) ? 0 : (mask & 2) ? 1 : (mask & 4) ? 2 : 3;
    set_v0(ctx, 1);
    if (axis == 3) return;
    const uint32_t r = light_change::kRecords + light_change::kSize * light;
    if (arg1(ctx) == 0) return store_u32(rdram, r + light_change::active(axis), 0);
    store_u32(rdram, r + light_change::active(axis), 1);
    store_u32(rdram, r + light_change::target(axis), arg3(ctx));
    store_u8(rdram, r + light_change::start(axis),
             load_u8(rdram, lights::kBlock + lights::light_direction(light) + axis));
}

// f0 = a + (b - a) * t (f12 = a, f14 = b, a2 = t's bits).
void lerp_float(uint8_t*, vuderu_context* ctx) {
    const float a = ctx->f12.fl, b = ctx->f14.fl, t = std::bit_cast<float>(arg2(ctx));
    set_f0(ctx, a + (b - a) * t);
}

}  // namespace game::script_library
