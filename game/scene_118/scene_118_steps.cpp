// Scene 118's step written by hand: the part-9 show's three tracks in one call.
#include "game/scene_118/part9_and_bursts.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_118 {

namespace {

// Support part 9's field, reached by the kit's rule (a missing part reported once, nothing written).
bool part9(uint8_t* rdram, uint32_t field, Width w, uint32_t& at) {
    return reach(rdram, driver_part(shapes::kActor3Pair, 9, 0x30, field, w), at);
}
void store_part9_f32(uint8_t* rdram, uint32_t field, float v) {
    uint32_t at = 0;
    if (part9(rdram, field, Width::f32, at)) store_f32(rdram, at, v);
}
void store_alpha(uint8_t* rdram, float v) {
    uint32_t at = 0;
    if (part9(rdram, 0x4B, Width::u8, at)) store_u8(rdram, at, static_cast<uint8_t>(mips::trunc_w(v)));
}
void add_heading(uint8_t* rdram, int32_t by) {
    uint32_t at = 0;
    if (part9(rdram, 0x12, Width::u16, at)) store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + by));
}
bool frames_passed(uint8_t* rdram, vuderu_context* ctx, uint32_t n) {
    return call(rdram, ctx, sv::actor_frame_timer_passed, 3, 9, n) != 0;
}

}  // namespace

void part9_show_step(uint8_t* rdram, vuderu_context* ctx) {
    if (frames_passed(rdram, ctx, 150)) {
        call(rdram, ctx, sv::actor_frame_timer_stop, 3, 9);
        set_v0(ctx, 3);
        return;
    }
    const uint32_t n = call(rdram, ctx, sv::actor_frame_timer_elapsed, 3, 9);
    const float nf = static_cast<float>(n);
    // Alpha: in over 60 frames, then (from the call after the switch) out over 90.
    const int32_t alpha_phase = load_s32(rdram, kAlphaPhase);
    if (alpha_phase == 0) {
        if (n <= 60)
            store_alpha(rdram, nf / 60.0f * 255.0f);
        else
            store_u32(rdram, kAlphaPhase, 1);
    } else if (alpha_phase == 1) {
        store_alpha(rdram, (nf - 60.0f) / 90.0f * -255.0f + 255.0f);
    }
    // Scale: stretched toward (1.0, 0.75, 1.0) over 75 frames, then y pulsing 0.75..3.0.
    const int32_t scale_phase = load_s32(rdram, kScalePhase);
    if (scale_phase == 0) {
        if (frames_passed(rdram, ctx, 75)) {
            store_u32(rdram, kScalePhase, 1);
            store_u32(rdram, kPulseDirection, 1);
        } else {
            const float u = nf / 75.0f;
            store_part9_f32(rdram, 0x18, u);
            store_part9_f32(rdram, 0x1C, -2.25f * u + 3.0f);
            store_part9_f32(rdram, 0x20, u);
        }
    } else if (scale_phase == 1) {
        const uint32_t l = (n - 75u) % 10u;
        uint32_t d = 0;
        if (load_u32(rdram, kPulseDirection) != 0) {
            d = l;
            if (l == 9) store_u32(rdram, kPulseDirection, 0);
        } else {
            d = 9 - l;
            if (l == 9) store_u32(rdram, kPulseDirection, 1);
        }
        store_part9_f32(rdram, 0x1C, static_cast<float>(d) / 9.0f * 2.25f + 0.75f);
    }
    // Spin: speeding up over 10 frames, then 136 a call.
    const int32_t spin_phase = load_s32(rdram, kSpinPhase);
    if (spin_phase == 0) {
        if (frames_passed(rdram, ctx, 10)) {
            store_u32(rdram, kSpinPhase, 1);
        } else {
            const float s = load_f32(rdram, 0x801EDD40) + load_f32(rdram, 0x801EDD3C) * (nf / 10.0f);
            add_heading(rdram, mips::trunc_w(s * 2048.0f / 90.0f));
        }
    } else if (spin_phase == 1) {
        add_heading(rdram, 136);
    }
    set_v0(ctx, 2);
}

}  // namespace game::scene_118
