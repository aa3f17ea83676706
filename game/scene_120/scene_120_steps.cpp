// Scene 120's routines written by hand: the light cycle, the part-1 glow's
// light part and the kind-45 script's attachment alpha ramp.
#include "game/scene_120/scene_120.h"
#include "game/scene_steps/script.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_120 {

using namespace ::game::steps;  // NOLINT: the forms are the routines' words

namespace {

void light_colour_set(uint8_t* rdram, vuderu_context* ctx, uint32_t light, float r, float g, float b) {
    call(rdram, ctx, sv::scene_light_colour_set, light, static_cast<uint32_t>(mips::trunc_w(r)),
         static_cast<uint32_t>(mips::trunc_w(g)), static_cast<uint32_t>(mips::trunc_w(b)));
}

// The counter of a phase of `length` calls: on by one, and at the end back to
// 0 with the next phase.
void count_phase(uint8_t* rdram, int32_t counter, int32_t length, int32_t next_phase) {
    const int32_t c = counter + 1;
    if (c >= length) {
        store_u32(rdram, kCycleCounter, 0);
        store_u32(rdram, kCyclePhase, static_cast<uint32_t>(next_phase));
    } else {
        store_u32(rdram, kCycleCounter, static_cast<uint32_t>(c));
    }
}

// Support part 8 as the light cycle reaches it: entry 8 of the gathered-part
// table, just gathered for actor 3's driver object (the walk checked: the
// object's ninth part, reported once and skipped when missing).
constexpr Target kPart8Visible = gathered_part_own(shapes::kActor3Pair, 8, 0x22, Width::u8);

// The glow's ambient: (87 f + 40, 215 f + 40, 215 f + 40), truncated.
constexpr RampTargets kGlowAmbient = ramp_call(sv::scene_ambient_set, 40.0f, 87.0f, 40.0f, 215.0f, 40.0f, 215.0f);

}  // namespace

void light_cycle(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t phase = load_s32(rdram, kCyclePhase), counter = load_s32(rdram, kCycleCounter);
    if (phase == 0) {
        count_phase(rdram, counter, 15, 1);
    } else if (phase == 1) {
        const float f = static_cast<float>(counter) / 25.0f;
        light_colour_set(rdram, ctx, 0, f * 255.0f, 103.0f * f, 128.0f * f);
        light_colour_set(rdram, ctx, 1, 113.0f * f, 0.0f * f, 246.0f * f);
        count_phase(rdram, counter, 25, 2);
    } else if (phase == 2) {
        const float f = static_cast<float>(counter) / 25.0f;
        light_colour_set(rdram, ctx, 0, f * -255.0f + 255.0f, -103.0f * f + 103.0f, -128.0f * f + 128.0f);
        light_colour_set(rdram, ctx, 1, -113.0f * f + 113.0f, 0.0f * f, -246.0f * f + 246.0f);
        count_phase(rdram, counter, 25, 0);
    }
    const uint32_t record = call(rdram, ctx, sv::actor_record, 3);
    if (load_s32(rdram, record + sv::slot_step_offset(0)) < 2) return;
    call(rdram, ctx, sv::object_gather_parts, load_u32(rdram, shapes::kActor3Pair));
    uint32_t visible = 0;
    if (!reach(rdram, kPart8Visible, visible)) return;
    const uint32_t part8 = visible - 0x22;
    const int32_t now = load_s32(rdram, kCyclePhase);
    if (now == 0) {
        store_u32(rdram, kLowering, 0);
        store_u8(rdram, visible, 0);
    } else if (now == 1 || now == 2) {
        const int32_t lowered = load_s32(rdram, kLowering);
        const float f = static_cast<float>(lowered) / 50.0f;
        const uint32_t compact = load_u32(rdram, part8 + 0x30);
        if (compact != 0) store_f32(rdram, compact + 0x08, f * -30.0f + 30.0f);
        store_u32(rdram, kLowering, static_cast<uint32_t>(lowered + 1));
        store_u8(rdram, visible, 1);
    }
}

void part1_glow_lights(uint8_t* rdram, vuderu_context* ctx, float f) {
    const uint32_t record = call(rdram, ctx, sv::actor_record, 0);
    if (load_s32(rdram, record + sv::slot_step_offset(0)) <= 0) return;
    ramp_values(rdram, ctx, kGlowAmbient, f);
    act(rdram, ctx, light_direction(0, -64, -64, 15));
    act(rdram, ctx, light_colour(0, 80, 70, 90));
    act(rdram, ctx, light_direction(1, 64, 64, 15));
    act(rdram, ctx, light_colour(1, 80, 70, 90));
}

void attachment_alpha_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t animated = call(rdram, ctx, sv::cast_k45.anim_done);
    const uint32_t faded = call(rdram, ctx, sv::lib::cast_k45_fade_done);
    const uint32_t passed = call(rdram, ctx, sv::actor_frame_timer_passed, 3, 9843, 75);
    if (passed != 0) {
        if (animated != 0 && faded != 0) {
            call(rdram, ctx, sv::actor_frame_timer_stop, 3, 9843);
            set_v0(ctx, 20);
            return;
        }
        set_v0(ctx, 19);
        return;
    }
    const uint32_t n = call(rdram, ctx, sv::actor_frame_timer_elapsed, 3, 9843);
    const float v = static_cast<float>(n) / 75.0f * -255.0f + 255.0f;
    call(rdram, ctx, sv::lib::cast_k45_set_attachment_alpha, static_cast<uint32_t>(mips::trunc_w(v)) & 0xFFu);
    set_v0(ctx, 19);
}

}  // namespace game::scene_120
