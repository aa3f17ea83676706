#pragma once
// Scene 115's effect scripts: the shake effects at their times of the scene
// clock (each also shakes the camera); the three-part effect started with
// its two pose blocks, moved between them and stopped at 23 s; the timelines
// of camera-facing sprites on the stage word 0x801E8178 and the sprites'
// kill flag once actor 6 has reached its step 7.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

// spawn_shake_effect(position; a3; the four stack words; 20 at sp+0x20).
constexpr ServiceCall shake_effect(Vec3 p, Val a3, Val s10, Val s14, Val s18, Val s1c) {
    return service_f(sv::spawn_shake_effect, 2, {p.x, p.y, p.z, a3, s10, s14, s18, s1c, 20});
}
// A shake effect once the scene clock reads T.
constexpr auto shake_at(uint32_t vram, int32_t i, uint64_t us, Vec3 p, Val a3, Val s10, Val s14, Val s18, Val s1c) {
    return step(vram, i, at_time(us), shake_effect(p, a3, s10, s14, s18, s1c));
}

// clang-format off
inline constexpr auto shake_script = script(
    step(0x801E3C74, 0, record_copy_wait(3)),
    pass_steps(0x801E3CB8, 1, 3),
    shake_at(0x801E3CE8, 4, 1'000'000, {-46.0f, -23.0f, 35.0f}, 338.0f, 122.0f, 22.0f, 3.0f, 3.0f),
    shake_at(0x801E3D74, 5, 1'200'000, {-11.0f, -28.0f, 43.0f}, 338.0f, 122.0f, 22.0f, 3.0f, 3.0f),
    shake_at(0x801E3E00, 6, 2'299'999, {-48.0f, -39.0f, 16.0f}, 318.0f, 107.0f, 0.0f, 5.0f, 5.0f),
    shake_at(0x801E3E88, 7, 2'599'999, {-48.0f, -28.0f, -12.0f}, 266.0f, 102.0f, 308.0f, 5.0f, 5.0f),
    // On its first call, whatever the clock.
    step(0x801E3F18, 8, shake_effect({-48.0f, -28.0f, 12.0f}, 338.0f, 122.0f, 0.0f, 4.0f, 4.0f)),
    shake_at(0x801E3F84, 9, 7'199'999, {-43.0f, -56.0f, -7.0f}, 320.0f, 101.0f, 0.0f, 5.0f, 5.0f),
    shake_at(0x801E400C, 10, 8'000'000, {-46.0f, -23.0f, 35.0f}, 338.0f, 123.0f, 22.0f, 3.0f, 3.0f),
    shake_at(0x801E4098, 11, 8'199'999, {-11.0f, -28.0f, 43.0f}, 338.0f, 123.0f, 22.0f, 3.0f, 3.0f),
    shake_at(0x801E4124, 12, 9'500'000, {-48.0f, -28.0f, -12.0f}, 266.0f, 102.0f, 308.0f, 5.0f, 5.0f),
    shake_at(0x801E41B4, 13, 9'500'000, {-48.0f, -28.0f, 12.0f}, 320.0f, 107.0f, 2.0f, 4.0f, 4.0f),
    shake_at(0x801E4240, 14, 10'199'999, {61.0f, 0.0f, 21.0f}, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f),
    shake_at(0x801E42C4, 15, 10'699'999, {12.0f, 0.0f, 40.0f}, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f),
    shake_at(0x801E4348, 16, 11'500'000, {59.0f, 0.0f, 12.0f}, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f),
    shake_at(0x801E43CC, 17, 11'600'000, {25.0f, 72.0f, 37.0f}, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f),
    shake_at(0x801E4454, 18, 11'899'999, {57.0f, 9.0f, 25.0f}, 0.0f, 270.0f, 0.0f, 4.0f, 4.0f),
    shake_at(0x801E44DC, 19, 12'300'000, {-18.0f, -9.0f, 50.0f}, 0.0f, 270.0f, 0.0f, 4.0f, 4.0f),
    shake_at(0x801E4564, 20, 12'699'999, {12.0f, 2.0f, 40.0f}, 0.0f, 270.0f, 0.0f, 5.0f, 5.0f),
    // No step returns 22: the script stays here unless its step is set past it.
    end_step(0x801E45EC, 21),
    // Two effects in one call, in this order.
    step(0x801E45FC, 22, at_time(21'200'000), shake_effect({F(0x801E8874), F(0x801E8878), 544.0f}, 0.0f, 158.0f, 0.0f, 3.0f, 3.0f),
         shake_effect({F(0x801E887C), 804.0f, 544.0f}, 0.0f, 158.0f, 0.0f, 3.0f, 3.0f)),
    shake_at(0x801E46CC, 23, 21'399'999, {F(0x801E8880), F(0x801E8884), 544.0f}, 0.0f, 158.0f, 0.0f, 3.0f, 3.0f),
    shake_at(0x801E4758, 24, 21'600'000, {F(0x801E8888), F(0x801E888C), 544.0f}, 0.0f, 139.0f, 0.0f, 3.0f, 3.0f),
    shake_at(0x801E47E4, 25, 21'700'000, {464.0f, 832.0f, 552.0f}, 0.0f, 169.0f, 0.0f, 4.0f, 4.0f),
    shake_at(0x801E4870, 26, 21'799'999, {F(0x801E8890), F(0x801E8894), 544.0f}, 0.0f, 158.0f, 0.0f, 3.0f, 3.0f),
    end_step(0x801E48FC, 27));
// clang-format on

// The three-part effect's pose blocks: three records of nine floats (scale
// x, y, z; rotation x, y, z in degrees; position x, y, z), record k at +36 k.
inline constexpr uint32_t kPoseStart = 0x801E8960, kPoseEnd = 0x801E89D0;
constexpr uint32_t pose_record(uint32_t block, uint32_t k) { return block + 36 * k; }
// Pose record k of a block: its nine floats, every one written.
constexpr auto pose(uint32_t block, uint32_t k, Val sx, Val sy, Val sz, Val rx, Val ry, Val rz, Val x, Val y, Val z) {
    const uint32_t r = pose_record(block, k);
    return actions(set(float_at(r), sx), set(float_at(r + 4), sy), set(float_at(r + 8), sz), set(float_at(r + 12), rx),
                   set(float_at(r + 16), ry), set(float_at(r + 20), rz), set(float_at(r + 24), x), set(float_at(r + 28), y),
                   set(float_at(r + 32), z));
}
// The blocks of steps 5 and 7: records 1 and 2 turning through the angle
// [k] and 180.0, record 0 of the start block turned by [k] at height y0.
constexpr auto turning_poses(Val k, Val y0) {
    return actions(pose(kPoseStart, 0, 20.0f, 18.0f, 20.0f, 0.0f, k, 0.0f, 0.0f, y0, 0.0f),
                   pose(kPoseStart, 1, 22.0f, 19.0f, 22.0f, k, k, k, 0.0f, -175.0f, 0.0f),
                   pose(kPoseStart, 2, 11.0f, 11.0f, 11.0f, 0.0f, 0.0f, 0.0f, 0.0f, -114.0f, 0.0f),
                   pose(kPoseEnd, 0, 20.0f, 18.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f, -117.0f, 0.0f),
                   pose(kPoseEnd, 1, 22.0f, 19.0f, 22.0f, 180.0f, 180.0f, 180.0f, 0.0f, -96.0f, 0.0f),
                   pose(kPoseEnd, 2, 11.0f, 11.0f, 11.0f, k, k, k, 0.0f, -91.0f, 0.0f));
}
// One move of the effect from the start block to the end block over 3.0 s of
// the move timer: on when the library's step says the move has ended.
constexpr ServiceTest move_ended() {
    return {service_f(sv::three_part_effect_move_step, 2, {0.0f, 3.0f, kPoseStart, kPoseEnd}), false};
}

// clang-format off
inline constexpr auto three_part_script = script(
    step(0x801E490C, 0, record_copy_wait(3)),
    pass_steps(0x801E4950, 1, 4),
    step(0x801E4990, 5, at_time(0), service(sv::three_part_effect_start, {}), service(sv::three_part_effect_move_start, {}),
         turning_poses(F(0x801E8898), -117.0f)),
    step(0x801E4B44, 6, move_ended()),
    // Keyframe sets 1: the move timer restarted, then both blocks rewritten.
    step(0x801E4B90, 7, at_time(7'000'000), service(sv::three_part_effect_move_start, {}), turning_poses(F(0x801E889C), -151.0f)),
    step(0x801E4D40, 8, move_ended()),
    // Keyframe sets 2: all 54 floats again, none of sets 1 kept.
    step(0x801E4D8C, 9, at_time(10'000'000), service(sv::three_part_effect_move_start, {}),
         pose(kPoseStart, 0, 20.0f, 18.0f, 20.0f, 0.0f, F(0x801E88A0), 0.0f, 0.0f, -80.0f, 0.0f),
         pose(kPoseStart, 1, 22.0f, 19.0f, 22.0f, 0.0f, F(0x801E88A0), 0.0f, 0.0f, -91.0f, 0.0f),
         pose(kPoseStart, 2, 12.0f, 12.0f, 12.0f, F(0x801E88A0), F(0x801E88A0), F(0x801E88A0), 0.0f, -56.0f, 0.0f),
         pose(kPoseEnd, 0, 20.0f, 18.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f, -85.0f, 0.0f),
         pose(kPoseEnd, 1, 22.0f, 19.0f, 22.0f, 0.0f, 180.0f, 0.0f, 0.0f, -82.0f, 0.0f),
         pose(kPoseEnd, 2, 12.0f, 12.0f, 12.0f, 0.0f, 0.0f, 0.0f, 0.0f, -61.0f, 0.0f)),
    step(0x801E4F34, 10, move_ended()),
    step(0x801E4F80, 11, at_time(23'000'000), service(sv::three_part_effect_stop, {})),
    end_step(0x801E4FCC, 12));
// clang-format on

// The sprites' stage word, shared by the three timelines.
inline constexpr uint32_t kSpriteStage = 0x801E8178;
// spawn_sprite_effect(a0 (1: one-shot); position; size, size; 40 frames).
constexpr ServiceCall sprite(int32_t a0, Vec3 p, Val size) { return service(sv::spawn_sprite_effect, {a0, p.x, p.y, p.z, size, size, 40}); }
// A row of a timeline: at T the sprite, then the next stage (the last row of
// a step goes on and leaves the word).
constexpr auto sprite_row(uint64_t us, int32_t a0, Vec3 p, Val size) { return stage(at_time(us), sprite(a0, p, size)); }
// A row of the early timelines: at (0, y, 0), 13.0 across.
constexpr auto sprite_at(uint64_t us, int32_t a0, Val y) { return sprite_row(us, a0, {0.0f, y, 0.0f}, 13.0f); }
// Their last row: its sprite, the word back to 0, going on.
constexpr auto last_sprite_at(uint64_t us, Val y) {
    return stage(at_time(us), sprite(0, {0.0f, y, 0.0f}, 13.0f), set_word(kSpriteStage, 0));
}

// clang-format off
inline constexpr auto sprite_script = script(
    step(0x801E5060, 0, record_copy_wait(3)),
    pass_steps(0x801E50A4, 1, 3),
    // The stage word to 0 and the kill flag cleared, so that an earlier run's flag kills nothing.
    step(0x801E50D4, 4, set_word(kSpriteStage, 0), service(sv::sprite_effects_set_kill, {0})),
    // func_801E5108_129C608: six sprites from 0 s.
    staged_step(0x801E5108, 5, kSpriteStage, sprite_at(0, 1, -9.0f), sprite_at(899'999, 0, -60.0f), sprite_at(1'399'999, 0, -40.0f),
                sprite_at(1'799'999, 0, -20.0f), sprite_at(2'200'000, 0, -16.0f), last_sprite_at(2'599'999, -15.0f)),
    // func_801E5370_129C870: seven sprites from 7 s.
    staged_step(0x801E5370, 6, kSpriteStage, sprite_at(7'000'000, 1, -9.0f), sprite_at(7'599'999, 0, -50.0f),
                sprite_at(8'000'000, 0, -33.0f), sprite_at(8'500'000, 0, -26.0f), sprite_at(8'899'999, 0, -19.0f),
                sprite_at(9'300'000, 0, -15.0f), last_sprite_at(9'699'999, -10.0f)),
    // func_801E5610_129CB10: seven sprites from 10 s, only the first
    // one-shot; the seventh goes on with the word left at 6.
    staged_step(0x801E5610, 7, kSpriteStage, sprite_row(10'000'000, 1, {-28.0f, -26.0f, 27.0f}, 8.0f),
                sprite_row(10'399'999, 0, {-33.0f, -24.0f, 34.0f}, 7.0f), sprite_row(10'500'000, 0, {-30.0f, -17.0f, 32.0f}, 7.0f),
                sprite_row(10'600'000, 0, {-29.0f, -12.0f, 29.0f}, 7.0f), sprite_row(11'000'000, 0, {-31.0f, -18.0f, 19.0f}, 7.0f),
                sprite_row(11'500'000, 0, {-32.0f, -23.0f, 34.0f}, 8.0f), sprite_row(12'300'000, 0, {-31.0f, -17.0f, 33.0f}, 7.0f)),
    step(0x801E58B4, 8, step_wait(6, 0, 7), service(sv::sprite_effects_set_kill, {1})),
    end_step(0x801E5900, 9));
// clang-format on

}  // namespace game::scene_115
