// Scene 121's routines written by hand: the ambient cycle and part 4's
// fade-in, growth, bounce and spin.
#include "game/scene_121/scene_121.h"
#include "game/scene_steps/script.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_121 {

using namespace ::game::steps;  // NOLINT: the forms are the routines' words

namespace {

// A phase's colour: each component from (40, 40, 40) by the tint's rise
// (87 or 215) while rising, or back from the tint while falling.
struct PhaseTint {
    float red, green, blue;  // the rise of each component: 87 or 215
    bool falling;
};
// Cyan, green, yellow and red, each up then down.
constexpr PhaseTint kPhases[8] = {
    {87.0f, 215.0f, 215.0f, false}, {87.0f, 215.0f, 215.0f, true},  {87.0f, 215.0f, 87.0f, false},
    {87.0f, 215.0f, 87.0f, true},   {215.0f, 215.0f, 87.0f, false}, {215.0f, 215.0f, 87.0f, true},
    {215.0f, 87.0f, 87.0f, false},  {215.0f, 87.0f, 87.0f, true},
};

float tinted(float rise, bool falling, float t) { return falling ? (40.0f + rise) - rise * t : 40.0f + rise * t; }

uint32_t colour_byte(float v) { return static_cast<uint32_t>(mips::trunc_w(v)) & 0xFFu; }

// Set part 4's fields, reached through actor 3's table (a missing part is
// reported once for the step and that write skipped).
constexpr Target kPart4Alpha = driver_part(shapes::kActor3Pair, 4, 0x30, 0x4B, Width::u8);
constexpr Target kPart4ScaleY = driver_part(shapes::kActor3Pair, 4, 0x30, 0x1C);
constexpr Target kPart4Spin = driver_part(shapes::kActor3Pair, 4, 0x30, 0x12, Width::u16);

}  // namespace

void func_801E1D74_12C8724(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t c = load_s32(rdram, kCycleCounter);
    const uint32_t p = load_u32(rdram, kCyclePhase);
    const float t = static_cast<float>(c) / 30.0f;
    if (p < 8) {
        if (c > 29) {
            store_u32(rdram, kCycleCounter, 0);
            store_u32(rdram, kCyclePhase, (p + 1) & 7u);
        } else {
            const PhaseTint& tint = kPhases[p];
            store_f32(rdram, kCycleColour, tinted(tint.red, tint.falling, t));
            store_f32(rdram, kCycleColour + 4, tinted(tint.green, tint.falling, t));
            store_f32(rdram, kCycleColour + 8, tinted(tint.blue, tint.falling, t));
        }
    }
    call(rdram, ctx, sv::scene_ambient_set, colour_byte(load_f32(rdram, kCycleColour)),
         colour_byte(load_f32(rdram, kCycleColour + 4)), colour_byte(load_f32(rdram, kCycleColour + 8)));
    store_u32(rdram, kCycleCounter, load_u32(rdram, kCycleCounter) + 1);
}

void part4_grow_step(uint8_t* rdram, vuderu_context* ctx) {
    current_step_vram = 0x801E34D8;  // what a missing part's report names
    if (call(rdram, ctx, sv::actor_frame_timer_passed, 3, 9, 150) != 0) {
        call(rdram, ctx, sv::actor_frame_timer_stop, 3, 9);
        set_v0(ctx, 3);
        return;
    }
    const uint32_t e = call(rdram, ctx, sv::actor_frame_timer_elapsed, 3, 9);
    uint32_t at = 0;
    if (load_s32(rdram, kFadeInDone) == 0) {
        if (e > 60) {
            store_u32(rdram, kFadeInDone, 1);
        } else if (reach(rdram, kPart4Alpha, at)) {
            store_u8(rdram, at, static_cast<uint8_t>(colour_byte(static_cast<float>(e) / 60.0f * 255.0f)));
        }
    }
    const int32_t phase = load_s32(rdram, kGrowthPhase);
    if (phase == 0) {
        if (call(rdram, ctx, sv::actor_frame_timer_passed, 3, 9, 15) != 0) {
            store_u32(rdram, kGrowthPhase, 1);
            store_u32(rdram, kBounceDirection, 1);
        } else if (reach(rdram, kPart4ScaleY, at)) {
            store_f32(rdram, at, load_f32(rdram, kGrowthBase) + load_f32(rdram, kGrowthSpan) * (static_cast<float>(e) / 15.0f));
        }
    } else if (phase == 1) {
        const uint32_t g = (e - 15) % 10;
        uint32_t v = 0;
        if (load_s32(rdram, kBounceDirection) != 0) {
            v = g;
            if (g > 8) store_u32(rdram, kBounceDirection, 0);
        } else {
            v = 9 - g;
            if (g > 8) store_u32(rdram, kBounceDirection, 1);
        }
        if (reach(rdram, kPart4ScaleY, at)) store_f32(rdram, at, 1.0f - 0.25f * (static_cast<float>(v) / 9.0f));
    }
    if (reach(rdram, kPart4Spin, at)) store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + 136));
    set_v0(ctx, 2);
}

}  // namespace game::scene_121
