#pragma once
// Scene 114's effect scripts, both opened by the set-up script's step 2: the
// effect-model script (flame models on the scene clock from 4.3 s; four
// effects of the second tracked set at their four times from 5,966,666 us;
// the set stopped at 13,966,667 us with sound 577 and two models; three models
// on three frames; two more at 5.3 s, 18,466,667 us and on two frames, one
// at 27,966,667 us; sound 582 and four effects at 36,466,667 us, four more on
// four calls, ten models at their times one a call; the set stopped on every
// frame of step 15) and the tracked-effects script (the first set reset,
// sixteen effects in one call, then its rests).
#include "game/scene_114/scene_114_words.h"

namespace game::scene_114 {

// spawn_tracked_effect_b(index word, position, five parameters): its five
// stack words written, the two after them left as the frame holds them.
constexpr ServiceCall tracked_b(uint32_t index, Vec3 p, Val a, Val b, Val c, Val d, Val e) {
    return service(sv::lib::spawn_tracked_effect_b, {index, p.x, p.y, p.z, a, b, c, d, e});
}
constexpr ServiceCall tracked_b_stop_all() { return service(sv::lib::tracked_effects_b_stop_all, {}); }
constexpr ServiceCall tracked_b_reset() { return service(sv::lib::tracked_effects_b_reset, {}); }
constexpr ServiceCall tracked_a_reset() { return service(sv::lib::tracked_effects_a_reset, {}); }
// The second set's effects of steps 12 and 13: each at its place, the same five parameters.
constexpr ServiceCall ember(uint32_t index, Vec3 p) { return tracked_b(index, p, 33.0f, 169.0f, 15.0f, 6.0f, 6.0f); }
// A first-set effect of the tracked-effect script, texture programme 0.
constexpr ServiceCall glow(uint32_t index, Vec3 p, Vec3 r, float sx, float sy, int32_t set) {
    return tracked_effect(index, p, r, sx, sy, 0, set);
}

inline constexpr auto effect_model_script = script(
    step(0x801E41BC, 0, record_copy_wait(3)),
    step(0x801E4200, 1, at_time(4'300'000), flame_model({58.0f, 71.0f, -52.0f}, 0, 314, 0, 3.0f, 60)),
    step(0x801E42A8, 2, at_time(5'300'000), flame_model({-55.0f, 85.0f, 1.0f}, 0, 84, 0, 3.0f, 20),
         flame_model({-53.0f, 68.0f, -3.0f}, 0, 84, 0, 4.0f, 20), tracked_b_reset(), set_word(kEffectStage, 0)),
    // Four tracked effects at their times; the last leaves the stage word at 3.
    staged_step(0x801E43C8, 3, kEffectStage,
                stage(at_time(5'966'666), tracked_b(0x801E8910, {1.0f, 90.0f, -55.0f}, 19.0f, 12.0f, 4.0f, 5.0f, 5.0f)),
                stage(at_time(6'066'666), tracked_b(0x801E8914, {29.0f, 73.0f, -55.0f}, 0.0f, 13.0f, 0.0f, 5.0f, 5.0f)),
                stage(at_time(6'266'666), tracked_b(0x801E8918, {-43.0f, 32.0f, -55.0f}, 0.0f, 13.0f, 0.0f, 5.0f, 5.0f)),
                stage(at_time(6'366'666), tracked_b(0x801E891C, {-54.0f, 45.0f, -57.0f}, 0.0f, 13.0f, 0.0f, 5.0f, 5.0f))),
    step(0x801E45BC, 4, at_time(11'966'667), flame_model({25.0f, 18.0f, -34.0f}, 0, 13, 0, 5.0f, 20)),
    step(0x801E4664, 5, at_time(13'966'667), sound(577), tracked_b_stop_all(), flame_model({21.0f, 27.0f, -48.0f}, 0, 350, 0, 5.0f, 40),
         flame_model({58.0f, 27.0f, -33.0f}, 0, 314, 0, 5.0f, 40), set_word(kEffectStage, 0)),
    // One model a frame, no clock test; the last leaves the stage word at 2.
    staged_step(0x801E4790, 6, kEffectStage, stage(flame_model({0.0f, -23.0f, 0.0f}, 34, 48, 0xFFDC, 5.0f, 40)),
                stage(flame_model({29.0f, 73.0f, -55.0f}, 0, 337, 0, 5.0f, 40)),
                stage(flame_model({29.0f, 78.0f, -36.0f}, 0, 337, 0, 5.0f, 40))),
    step(0x801E4944, 7, at_time(18'466'667), flame_model({-51.0f, 15.0f, 27.0f}, 0, 125, 0, 3.0f, 40),
         flame_model({-34.0f, 15.0f, 46.0f}, 0, 115, 0, 3.0f, 40), set_word(kEffectStage, 0)),
    // Two models on two frames; the stage word stays 1 when the step goes on.
    staged_step(0x801E4A5C, 8, kEffectStage, stage(flame_model({-47.0f, 34.0f, 38.0f}, 0, 113, 0, 3.0f, 40)),
                stage(flame_model({-35.0f, 41.0f, 43.0f}, 0, 116, 0, 3.0f, 40))),
    step(0x801E4B84, 9, at_time(21'933'334)),
    step(0x801E4BC0, 10, at_time(27'066'667)),
    step(0x801E4BFC, 11, at_time(27'966'667), flame_model({-47.0f, 59.0f, 10.0f}, 270, 0, 0, 3.0f, 20), tracked_b_reset()),
    step(0x801E4CAC, 12, at_time(36'466'667), sound(582), ember(0x801E8910, {1.0f, 15.0f, 27.0f}), ember(0x801E8914, {-13.0f, 24.0f, 29.0f}),
         ember(0x801E8918, {-40.0f, 24.0f, 24.0f}), ember(0x801E891C, {-54.0f, 24.0f, 20.0f}), set_word(kEffectStage, 0)),
    // func_801E4E38_1295608: four effects on four calls, whatever the clock;
    // then the wait for 36,966,667 us, leaving the stage word at 0.
    staged_step(0x801E4E38, 13, kEffectStage, stage(ember(0x801E8920, {-26.0f, 44.0f, 41.0f})),
                stage(ember(0x801E8924, {-53.0f, 57.0f, 41.0f})), stage(ember(0x801E8928, {-22.0f, 54.0f, 43.0f})),
                stage(ember(0x801E892C, {-53.0f, 63.0f, 41.0f})), stage(at_time(36'966'667), set_word(kEffectStage, 0))),
    // func_801E5028_12957F8: ten models at their times, one a call at most;
    // the tenth goes on with the stage word left at 9.
    staged_step(0x801E5028, 14, kEffectStage, flame_stage(36'966'667, {1.0f, 15.0f, -4.0f}, 270, 0, 0, 10.0f),
                flame_stage(37'566'665, {19.0f, 31.0f, 15.0f}, 270, 0, 0, 10.0f),
                flame_stage(37'966'667, {19.0f, 44.0f, 15.0f}, 270, 0, 0, 10.0f),
                flame_stage(38'066'665, {-12.0f, 64.0f, -4.0f}, 270, 0, 0, 10.0f),
                flame_stage(38'266'666, {-36.0f, 76.0f, -34.0f}, 270, 0, 0, 5.0f),
                flame_stage(38'766'666, {-12.0f, 125.0f, -4.0f}, 270, 0, 0, 10.0f),
                flame_stage(38'966'667, {-12.0f, 129.0f, 16.0f}, 270, 0, 0, 10.0f),
                flame_stage(39'366'668, {17.0f, 140.0f, 16.0f}, 270, 0, 0, 8.0f),
                flame_stage(39'966'667, {-12.0f, 153.0f, -10.0f}, 270, 0, 0, 10.0f),
                flame_stage(40'466'667, {-12.0f, 199.0f, 16.0f}, 270, 0, 0, 10.0f)),
    end_step(0x801E55E4, 15, tracked_b_stop_all()),
    end_steps(0x801E560C, 16, 5));

inline constexpr auto tracked_effect_script = script(
    step(0x801E565C, 0, record_copy_wait(3)),
    step(0x801E56A0, 1, tracked_a_reset(), sound(576)),
    // Sixteen effects in one call, the first and the seventh alike.
    step(0x801E56D0, 2, glow(0x801E8990, {-62.0f, 72.0f, -45.0f}, {90.0f, 26.0f, 90.0f}, 4.0f, 2.0f, 0),
         glow(0x801E8994, {-37.0f, 50.0f, -62.0f}, {0.0f, 0.0f, 63.0f}, 2.0f, 2.0f, 0),
         glow(0x801E8998, {55.0f, 50.0f, -62.0f}, {0.0f, 0.0f, 90.0f}, 4.0f, 2.0f, 0),
         glow(0x801E899C, {64.0f, 112.0f, -20.0f}, {F(0x801E8854), 37.0f, 270.0f}, 4.0f, 2.0f, 0),
         glow(0x801E89A0, {64.0f, 25.0f, -27.0f}, {270.0f, 39.0f, 270.0f}, 4.0f, 2.0f, 0),
         glow(0x801E89A4, {62.0f, 112.0f, 43.0f}, {F(0x801E8858), 37.0f, 270.0f}, 4.0f, 2.0f, 0),
         glow(0x801E89A8, {-62.0f, 72.0f, -45.0f}, {90.0f, 26.0f, 90.0f}, 4.0f, 2.0f, 0),
         glow(0x801E89AC, {16.0f, 135.0f, 66.0f}, {0.0f, 0.0f, 26.0f}, 4.0f, 2.0f, 0),
         glow(0x801E89B0, {-67.0f, 72.0f, 45.0f}, {90.0f, 27.0f, 90.0f}, 4.0f, 2.0f, 0),
         glow(0x801E89B4, {-67.0f, 17.0f, 8.0f}, {90.0f, 27.0f, 90.0f}, 4.0f, 2.0f, 0),
         glow(0x801E89B8, {-33.0f, 99.0f, -62.0f}, {0.0f, 34.0f, 0.0f}, 2.0f, 2.0f, 1),
         glow(0x801E89BC, {23.0f, 107.0f, -62.0f}, {0.0f, 0.0f, 0.0f}, 2.0f, 4.0f, 1),
         glow(0x801E89C0, {23.0f, 70.0f, -62.0f}, {0.0f, 0.0f, 34.0f}, 2.0f, 2.0f, 1),
         glow(0x801E89C4, {69.0f, 28.0f, 9.0f}, {0.0f, 270.0f, 0.0f}, 2.0f, 4.0f, 1),
         glow(0x801E89C8, {62.0f, 205.0f, 44.0f}, {90.0f, 90.0f, 270.0f}, 4.0f, 4.0f, 1),
         glow(0x801E89CC, {29.0f, 45.0f, 67.0f}, {0.0f, 0.0f, 153.0f}, 2.0f, 4.0f, 1)),
    end_steps(0x801E5B48, 3, 8));

}  // namespace game::scene_114
