// Scene 109's support-part effects written by hand: part 4's blink (prop
// script 8's step 1) and the moves with fades of parts 5 and 6 (prop scripts 9
// and 10).
#include <bit>

#include "game/scene_109/props.h"
#include "game/scene_steps/step_services.h"
#include "game/support/routine.h"

namespace game::scene_109 {

namespace {

float fvalue(uint8_t* rdram, Val v) { return std::bit_cast<float>(steps::value(rdram, v)); }

// A field of support part k's compact record; false (said once) when a word on the way is missing.
bool support_field(uint8_t* rdram, uint32_t k, uint32_t field, Width w, uint32_t& at) {
    return steps::reach(rdram, support_part_field(k, field, w), at);
}

void set_tint(uint8_t* rdram, uint8_t r, uint8_t g, uint8_t b) {
    uint32_t at = 0;
    if (!support_field(rdram, 4, 0x48, Width::u8, at)) return;
    store_u8(rdram, at, r);
    store_u8(rdram, at + 1, g);
    store_u8(rdram, at + 2, b);
}

}  // namespace

// From 36.599998 s part 4 hidden and step 2; before it, from 33.599998 s, part 4
// shown and the count (s32) raised while below 3; the frame after, the phase
// flips (to 0: tint 209, 228, 235 and image 0 of kind 1089; to 1: tint 205,
// 218, 223 and image 1) and the count restarts: a switch every fourth frame.
void part_blink_step(uint8_t* rdram, vuderu_context* ctx) {
    steps::current_step_vram = 0x801E4B14;
    uint32_t visible = 0;
    if (call(rdram, ctx, sv::scene_clock_passed, 0, 36'599'998) != 0) {
        if (steps::reach(rdram, support_visible(4), visible)) store_u8(rdram, visible, 0);
        set_v0(ctx, 2);
        return;
    }
    if (call(rdram, ctx, sv::scene_clock_passed, 0, 33'599'998) != 0) {
        if (steps::reach(rdram, support_visible(4), visible)) store_u8(rdram, visible, 1);
        const int32_t count = load_s32(rdram, kBlinkPartCount);
        if (count < 3) {
            store_u32(rdram, kBlinkPartCount, static_cast<uint32_t>(count + 1));
        } else {
            const uint32_t phase = load_u32(rdram, kBlinkPartPhase) ^ 1;
            store_u32(rdram, kBlinkPartPhase, phase);
            if (phase == 0)
                set_tint(rdram, 209, 228, 235);
            else
                set_tint(rdram, 205, 218, 223);
            uint32_t image = 0;
            if (support_field(rdram, 4, 0x40, Width::u32, image))
                call(rdram, ctx, sv::kind_entry_address, load_u32(rdram, kActor3Pair), image, 1089, phase == 0 ? 0 : 1);
            store_u32(rdram, kBlinkPartCount, 0);
        }
    }
    set_v0(ctx, 1);
}

void act(uint8_t* rdram, vuderu_context* ctx, const PartMove& m) {
    // The half-time test first, its answer kept for the alpha.
    const bool past_half = m.half != 0 && call(rdram, ctx, sv::actor_timer_passed, 3, m.id, m.half) != 0;
    call(rdram, ctx, sv::actor_timer_elapsed_us, 3, m.id);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sv::ull_to_d, hi, lo);
    const float t = static_cast<float>(ctx->f0.d / load_f64(rdram, m.divisor)) / fvalue(rdram, m.length);
    const float values[3] = {fvalue(rdram, m.x0) + 0.0f * t, fvalue(rdram, m.y0) + fvalue(rdram, m.dy) * t,
                             fvalue(rdram, m.z0) + fvalue(rdram, m.dz) * t};
    for (uint32_t i = 0; i < 3; ++i) {
        uint32_t at = 0;
        if (support_field(rdram, m.part, 0x04 + 4 * i, Width::f32, at)) store_f32(rdram, at, values[i]);
    }
    const float alpha = m.half == 0 ? 255.0f - 255.0f * t : past_half ? 510.0f - 510.0f * t : 510.0f * t;
    uint32_t at = 0;
    if (support_field(rdram, m.part, 0x4B, Width::u8, at)) store_u8(rdram, at, steps::colour_byte(alpha));
}

}  // namespace game::scene_109
