// Scene 104's two light ramps (the first cut's light script, steps 10 and 13).
#include "game/scene_104/light_ramps.h"

#include "game/scene_104/scene_104_words.h"
#include "game/scene_104/timed_steps.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_104 {

namespace {

namespace sv = ::game::step_services;

// Moves the y component (selector 2) of both lights toward one target. The signed target is
// widened to a full word, so -1 reaches the service as 0xFFFFFFFF.
void aim_both(uint8_t* rdram, vuderu_context* ctx, int32_t target) {
    for (uint32_t light = 0; light < 2; ++light)
        call(rdram, ctx, sv::scene_light_direction_change, light, 1, 2, static_cast<uint32_t>(target));
}

void colour_both(uint8_t* rdram, vuderu_context* ctx, uint32_t r, uint32_t g, uint32_t b) {
    for (uint32_t light = 0; light < 2; ++light) call(rdram, ctx, sv::scene_light_colour_set, light, r, g, b);
}

// The closing directions both ramps set: (0, -13, 0) for light 0, (0, 115, 0) for light 1.
void closing_directions(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, sv::scene_light_direction_set, 0, 0, static_cast<uint32_t>(-13), 0);
    call(rdram, ctx, sv::scene_light_direction_set, 1, 0, 115, 0);
}

// A ramp's closing frame: the timer stopped, the closing directions, both
// lights aimed at `target` and given the colour (r, g, b).
void close_ramp(uint8_t* rdram, vuderu_context* ctx, int32_t target, uint32_t r, uint32_t g, uint32_t b) {
    call(rdram, ctx, sv::actor_timer_stop, 1, 0);
    closing_directions(rdram, ctx);
    aim_both(rdram, ctx, target);
    colour_both(rdram, ctx, r, g, b);
}

}  // namespace

// Nothing is clamped: 300.0 truncates to 0x12C and yields 44, and a negative input yields 255.
uint8_t ramp_colour(float x) { return static_cast<uint8_t>(mips::trunc_uw_negative_max(x)); }
// Values from 128 to 255 wrap to negative: 255.0 gives -1 and 200.0 gives -56.
int8_t ramp_target(float x) { return static_cast<int8_t>(static_cast<uint8_t>(mips::trunc_w(x))); }

void light_ramp_down_step(uint8_t* rdram, vuderu_context* ctx) {
    steps::current_step_vram = 0x801E305C;
    // The scene clock ends the ramp, not the actor timer, so f has no clamp of its own; the
    // closing frame replaces the ramp values with exact ones.
    if (clock_reached(rdram, ctx, 9'500'000)) {
        close_ramp(rdram, ctx, 4, 0, 0, 0);
        set_v0(ctx, 11);
        return;
    }
    // Step 9 started this timer. f stays in double, and each result is narrowed to float only
    // once.
    const double f = timer_us(rdram, ctx, 1, 0) / load_f64(rdram, 0x801EC680) / 7.0;
    // Falls from 17 at f = 0 through 11.5 at f = 0.5 to 6 at f = 1.
    const float a = static_cast<float>(17.0 - 11.0 * f);
    const float g = static_cast<float>(load_f64(rdram, 0x801EC690) + load_f64(rdram, 0x801EC688) * f);
    const float b = static_cast<float>(load_f64(rdram, 0x801EC6A0) + load_f64(rdram, 0x801EC698) * f);
    aim_both(rdram, ctx, ramp_target(load_f32(rdram, 0x801EC6A8) * a));
    colour_both(rdram, ctx, 0, ramp_colour(g), ramp_colour(b));
    // Returning the step's own number runs it again next frame; the closing branch returns 11 to
    // move on.
    set_v0(ctx, 10);
}

void light_ramp_up_step(uint8_t* rdram, vuderu_context* ctx) {
    steps::current_step_vram = 0x801E3530;
    if (clock_reached(rdram, ctx, 20'500'000)) {
        close_ramp(rdram, ctx, 0xF2, 255, 255, 0);
        set_v0(ctx, 14);
        return;
    }
    // Step 12 restarted the timer, so f begins again near zero.
    const double f = timer_us(rdram, ctx, 1, 0) / load_f64(rdram, 0x801EC6B0) / 4.0;
    const float a = static_cast<float>(17.0 * f);
    const float r = static_cast<float>(load_f64(rdram, 0x801EC6B8) * f);
    const float g = static_cast<float>(load_f64(rdram, 0x801EC6C0) * f);
    // At f = 0 the value is 255, passed as -1; as a grows, the scaled term is subtracted from 255
    // before the byte wrap.
    aim_both(rdram, ctx, ramp_target(255.0f - load_f32(rdram, 0x801EC6C8) * a));
    colour_both(rdram, ctx, ramp_colour(r), ramp_colour(g), 0);
    set_v0(ctx, 13);
}

}  // namespace game::scene_104
