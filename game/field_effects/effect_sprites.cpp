// The sprite-animated classes: the sprite scatter (parts placed again on a
// circle of radius 5.0 whenever their animation is back on its first frame),
// the sprite column (parts shown one more per frame, climbing as their
// animation ends) and the sprite follower (one part at the spawner's position,
// idle while the encounter phase is 6). Their colours follow the frame shown.
#include "game/field_effects/effect_class_kit.h"
#include "game/field_effects/effect_forms.h"
#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field_effects {
namespace {

namespace fv = field_effects::vram;
constexpr double kRadius = 5.0;
// Frames count from 0, so an animation has eight of them.
constexpr uint8_t kLastFrame = 7;

// On the circle around the effect's centre at a new random angle.
void circle_place_random(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state) {
    // 8192 units make a full turn, so any direction can come up. Sine goes to x and cosine to z:
    // an angle of 2048 puts the part 5.0 from the centre along x. Height is left to the caller.
    const int32_t a = random_draw(rdram, ctx, 8192);
    store_f32(rdram, state + part_state::x,
              static_cast<float>(load_f32(rdram, effect + effect::centre) + angle_sine(rdram, ctx, a) * kRadius));
    store_f32(rdram, state + part_state::z,
              static_cast<float>(load_f32(rdram, effect + effect::centre + 8) + angle_cosine(rdram, ctx, a) * kRadius));
}

// Both colours by the frame shown: frame / 8.
void colours_by_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t effect, uint32_t state, uint32_t frame) {
    // Frame 0 gives weight 0 and frame 7 gives 0.875, so the far end of the blend is not reached.
    effect_colours_at(rdram, ctx, effect, state, static_cast<float>(frame * 0.125));
}

// Sets the one bit and keeps the other flags of the part.
void loop_sprite(uint8_t* rdram, uint32_t state) {
    store_u16(rdram, state + sprite::flags, static_cast<uint16_t>(load_u16(rdram, state + sprite::flags) | sprite::kLoop));
}

// Lets callers add up heights in double and round to float once.
void height_set(uint8_t* rdram, uint32_t state, double y) { store_f32(rdram, state + part_state::y, static_cast<float>(y)); }

}  // namespace

void effect_sprite_scatter_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    for_each_part(rdram, effect, table, fv::effect_sprite_scatter_init, [&](uint32_t, uint32_t, uint32_t state) {
        // Offsets each part from the position it already has, unlike circle_place_random, which
        // starts from the effect's centre.
        const int32_t a = random_draw(rdram, ctx, 8192);
        store_f32(rdram, state + part_state::x,
                  static_cast<float>(load_f32(rdram, state + part_state::x) + angle_sine(rdram, ctx, a) * kRadius));
        store_f32(rdram, state + part_state::z,
                  static_cast<float>(load_f32(rdram, state + part_state::z) + angle_cosine(rdram, ctx, a) * kRadius));
        // Raises the part by a random amount in steps of 0.1; a draw of 150 gives 15.0.
        height_set(rdram, state, load_f32(rdram, state + part_state::y) + random_draw(rdram, ctx, 200) / 10.0);
        // Different starting frames keep the parts from returning to frame 0, and so from being
        // placed again, all together.
        store_u8(rdram, state + sprite::frame, static_cast<uint8_t>(random_draw(rdram, ctx, 8)));
        store_u8(rdram, state + sprite::speed, 10);
        // effect_sprite_scatter_step waits for frame 0 to come round again, which needs a looping
        // animation.
        loop_sprite(rdram, state);
    });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_sprite_scatter_step);
}

void effect_sprite_scatter_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // Comes before the loop so that the frame tests and colours below see this run's frame.
    call(rdram, ctx, game::vram::model_animation_step, effect);
    const float cy = load_f32(rdram, effect + effect::centre + 4);
    for_each_part(rdram, effect, table, fv::effect_sprite_scatter_step, [&](uint32_t, uint32_t, uint32_t state) {
        uint32_t m = load_u8(rdram, state + sprite::frame);
        // A part on frame 0 is moved only while its count in sprite::left is not 0.
        if (m == 0 && load_u8(rdram, state + sprite::left) != 0) {
            circle_place_random(rdram, ctx, effect, state);
            // Measured from the centre's height, not the part's current one, so repeated placing
            // does not make the parts climb.
            height_set(rdram, state, cy + random_draw(rdram, ctx, 200) / 10.0);
            // Restarts on one of the first frames. A draw of 2 gives colour weight 0.25; a draw of
            // 0 leaves the part on frame 0, where the test above can pick it again on the next
            // run.
            m = static_cast<uint8_t>(random_draw(rdram, ctx, 3));
            store_u8(rdram, state + sprite::frame, static_cast<uint8_t>(m));
        }
        colours_by_frame(rdram, ctx, effect, state, m);
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_sprite_column_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    const int32_t n = effect_part_count(rdram, effect);
    const float cy = load_f32(rdram, effect + effect::centre + 4);
    for_each_part(rdram, effect, table, fv::effect_sprite_column_init, [&](uint32_t i, uint32_t part, uint32_t state) {
        circle_place_random(rdram, ctx, effect, state);
        // Spaces the parts 1.0 apart with a random shift around that: part 4 with a draw of 10
        // lands 4.3 above the centre.
        height_set(rdram, state, cy + (random_draw(rdram, ctx, 15) - 7.0) / 10.0 + i);
        loop_sprite(rdram, state);
        // Whole-number division ties the animation speed to the part count: 24 parts give 10, 12
        // parts give 5, and fewer than 3 give 0.
        store_u8(rdram, state + sprite::speed, static_cast<uint8_t>(n * 10 / 24));
        // Only the lowest part starts visible; the step shows the others as the age grows.
        if (i >= 1) store_u8(rdram, part + kPartVisible, 0);
    });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_sprite_column_step);
}

void effect_sprite_column_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    const uint16_t age = load_u16(rdram, effect + effect::age);
    const uint32_t n = effect_part_count(rdram, effect);
    for_each_part(rdram, effect, table, fv::effect_sprite_column_step, [&](uint32_t i, uint32_t part, uint32_t state) {
        // Part i joins once the age is above i, so part 0 starts at age 1. Until then its
        // animation is not stepped either, and it begins from its starting frame when shown.
        if (i >= age) return;
        store_u8(rdram, part + kPartVisible, 1);
        uint32_t m = load_u8(rdram, state + sprite::frame);
        // Catches the last tick of the last frame. This has to be tested before the sequence step
        // at the end of the loop moves the part on.
        if (m == kLastFrame && load_u8(rdram, state + sprite::left) == 1) {
            circle_place_random(rdram, ctx, effect, state);
            // Adds the part count, which is also the column's height at a spacing of 1.0. With 24
            // parts, one at height 3 goes to 27, above those that have not yet climbed, and the
            // column moves up without a gap.
            height_set(rdram, state, load_f32(rdram, state + part_state::y) + static_cast<double>(n));
        }
        // A part that has just moved is still coloured for frame 7, since its frame changes only
        // in the next call.
        colours_by_frame(rdram, ctx, effect, state, m);
        // Steps this part alone; stepping the whole model would also advance the parts still
        // hidden.
        call(rdram, ctx, game::vram::part_frame_sequence_step, effect, i);
    });
    effect_step_end(rdram, ctx, effect, table, effect_duration_passed(rdram, effect));
}

void effect_sprite_follow_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    // Stored before effect_parts_made and the loop below, so that both find a count of one.
    store_u8(rdram, effect + effect::part_count, 1);
    if (!effect_parts_made(rdram, ctx, effect)) return;
    for_each_part(rdram, effect, table, fv::effect_sprite_follow_init, [&](uint32_t, uint32_t, uint32_t state) {
        part_position_set(rdram, state, spawner_centre(rdram, effect));
        loop_sprite(rdram, state);
    });
    call(rdram, ctx, game::vram::object_set_state, effect, fv::effect_sprite_follow_step);
}

void effect_sprite_follow_step(uint8_t* rdram, vuderu_context* ctx) {
    // Skips the whole run in that phase: the part does not move or animate, and effect_cycle_end
    // is not reached, so the effect cannot end from here either.
    if (load_u8(rdram, kEncounterPhase) == kPhaseIdle) return;
    const uint32_t effect = arg0(ctx), table = arg1(ctx);
    for_each_part(rdram, effect, table, fv::effect_sprite_follow_step, [&](uint32_t i, uint32_t, uint32_t state) {
        // Set again on every run, which is what makes the part follow a moving spawner.
        part_position_set(rdram, state, spawner_centre(rdram, effect));
        colours_by_frame(rdram, ctx, effect, state, load_u8(rdram, state + sprite::frame));
        call(rdram, ctx, game::vram::part_frame_sequence_step, effect, i);
    });
    // No duration is tested in this class, unlike the scatter and the column.
    effect_cycle_end(rdram, ctx, effect, table);
}

}  // namespace game::field_effects
