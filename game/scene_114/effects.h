#pragma once
// Scene 114's effect scripts, both opened by the set-up script's step 2: the
// effect-model script (flame models on the scene clock from 4.3 s; four
// effects of the second tracked set at their four times from 5,966,666 us;
// the set stopped at 13,966,667 us with sound 577 and two models; three models
// on three frames; the set stopped on every frame of step 15) and the
// tracked-effects script's rests.
#include "game/scene_114/scene_114_words.h"

namespace game::scene_114 {

// spawn_tracked_effect_b(index word, position, five parameters): its five
// stack words written, the two after them left as the frame holds them.
constexpr ServiceCall tracked_b(uint32_t index, Vec3 p, Val a, Val b, Val c, Val d, Val e) {
    return service(sv::lib::spawn_tracked_effect_b, {index, p.x, p.y, p.z, a, b, c, d, e});
}
constexpr ServiceCall tracked_b_stop_all() { return service(sv::lib::tracked_effects_b_stop_all, {}); }

inline constexpr auto effect_model_script = script(
    step(0x801E41BC, 0, record_copy_wait(3)),
    step(0x801E4200, 1, at_time(4'300'000), flame_model({58.0f, 71.0f, -52.0f}, 0, 314, 0, 3.0f, 60)),
    later_steps(0x801E42A8, 2, 1),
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
    later_steps(0x801E4A5C, 8, 1),
    step(0x801E4B84, 9, at_time(21'933'334)),
    step(0x801E4BC0, 10, at_time(27'066'667)),
    later_steps(0x801E4BFC, 11, 4),
    end_step(0x801E55E4, 15, tracked_b_stop_all()),
    later_steps(0x801E560C, 16, 1),
    end_steps(0x801E561C, 17, 2),
    later_steps(0x801E563C, 19, 1),
    end_step(0x801E564C, 20));

inline constexpr auto tracked_effect_script = script(
    step(0x801E565C, 0, record_copy_wait(3)),
    later_steps(0x801E56A0, 1, 2),
    end_steps(0x801E5B48, 3, 3),
    later_steps(0x801E5B78, 6, 1),
    end_steps(0x801E5B88, 7, 4));

}  // namespace game::scene_114
