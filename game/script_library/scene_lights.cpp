// The light manager's ready word, the light's timed colour and direction fade,
// the light changes' reset and step, the per-frame light-count command, and
// the float blend.
#include <bit>

#include "game/script_library/library_records.h"
#include "game/script_library/library_support.h"
#include "game/script_library/library_vram.h"
#include "game/sdk/sdk_replaced.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"

namespace game::script_library {

namespace {

// lerp_float(a, b, t) through the lookup, truncated to an integer.
uint32_t mixed(uint8_t* rdram, vuderu_context* ctx, float a, float b, float t) {
    ctx->f12.fl = a;
    ctx->f14.fl = b;
    ctx->r6 = sext(f32_bits(t));
    call(rdram, ctx, vram::lerp_float);
    return static_cast<uint32_t>(mips::trunc_w(ctx->f0.fl));
}

}  // namespace


// a0 = light, a1 = id of the actor-1 timer, a2 = duration (f32), a3 and stack
// words 5-15 = start colour, end colour, start direction, end direction (f32):
// once the timer has passed the duration it is stopped and v0 = 1; before, the
// light's colour and direction are the mix at the elapsed fraction and v0 = 0.
void scene_light_colour_fade(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t light = arg0(ctx), id = arg1(ctx), duration_bits = arg2(ctx);
    float v[12];
    v[0] = std::bit_cast<float>(arg3(ctx));
    for (unsigned i = 1; i < 12; ++i) v[i] = std::bit_cast<float>(stack_arg(rdram, ctx, 3 + i));
    if (call(rdram, ctx, vram::actor_timer_passed, 1u, id, duration_bits) != 0) {
        call(rdram, ctx, vram::actor_timer_stop, 1u, id);
        set_v0(ctx, 1);
        return;
    }
    call(rdram, ctx, vram::actor_timer_elapsed_us, 1u, id);
    const uint64_t us = result64(ctx);
    call(rdram, ctx, sdk::ull_to_d, static_cast<uint32_t>(us >> 32), static_cast<uint32_t>(us));
    const float seconds = static_cast<float>(ctx->f0.d / load_f64(rdram, clock::kTimerScale));
    const float t = seconds / std::bit_cast<float>(duration_bits);
    uint32_t out[6];
    for (unsigned i = 0; i < 3; ++i) out[i] = mixed(rdram, ctx, v[i], v[3 + i], t);
    for (unsigned i = 0; i < 3; ++i) out[3 + i] = mixed(rdram, ctx, v[6 + i], v[9 + i], t);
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

// The light-count command for the current count copied to the slot the word
// 0x801DAB80 addresses (a slot word of 0 is reported and skipped).
void scene_light_block_update(uint8_t* rdram, vuderu_context*) {
    const uint32_t slot = load_u32(rdram, lights::kCountSlotWord);
    if (!present_or_skip(slot, "scene_light_block_update", vram::scene_light_block_update, "the light-count slot", 8))
        return;
    const uint32_t from = lights::kCountCommands + 8 * load_u32(rdram, lights::kCount);
    store_u32(rdram, slot, load_u32(rdram, from));
    store_u32(rdram, slot + 4, load_u32(rdram, from + 4));
}

// f0 = a + (b - a) * t (f12 = a, f14 = b, a2 = t's bits).
void lerp_float(uint8_t*, vuderu_context* ctx) {
    const float a = ctx->f12.fl, b = ctx->f14.fl, t = std::bit_cast<float>(arg2(ctx));
    set_f0(ctx, a + (b - a) * t);
}

}  // namespace game::script_library
