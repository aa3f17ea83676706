#pragma once
// Scene 113's effect scripts: A clears the first tracked set, spawns four
// tracked effects one stage a frame at most from 10,100,000 us (sound 598
// with the first), clears the set again at 15,699,999 us (sound 602) and
// spawns sixteen at once; B spawns two effect models at 11,866,666 us (sound
// 599) and 12,000,000 us.
#include "game/scene_113/stage.h"

namespace game::scene_113 {

// The stage words of A's step 5 and B's step 4; the sixteen index words from 0x801EB3D0.
inline constexpr uint32_t kEffectStageA = 0x801EA65C, kEffectStageB = 0x801EA694;
constexpr uint32_t index_word(uint32_t k) { return 0x801EB3D0 + 4 * k; }

inline constexpr auto effect_script_a = script(
    record_copy_step(0x801E5578),
    pass_steps(0x801E55BC, 1, 3),
    step(0x801E55EC, 4, set_word(kEffectStageA, 0), service(sv::lib::tracked_effects_a_reset, {})),
    // Four stages, one a frame at most; a stage word above 3 (unsigned) stays; on from the last, the word left at 3.
    staged_step(0x801E561C, 5, kEffectStageA,
                stage(at_time(10'100'000), sound(598),
                      tracked_effect(index_word(0), {-64.0f, 12.0f, 62.0f}, {0.0f, 163.0f, F(0x801EB36C)}, F(0x801EB368), F(0x801EB368), 2, 0)),
                stage(at_time(10'500'000),
                      tracked_effect(index_word(1), {-64.0f, 13.0f, 64.0f}, {6.0f, 171.0f, 274.0f}, F(0x801EB370), F(0x801EB370), 2, 0)),
                stage(at_time(11'000'000),
                      tracked_effect(index_word(2), {-65.0f, 14.0f, 65.0f}, {0.0f, 175.0f, F(0x801EB378)}, F(0x801EB374), F(0x801EB374), 2, 1)),
                stage(at_time(11'500'000),
                      tracked_effect(index_word(0), {-64.0f, 12.0f, 62.0f}, {0.0f, 163.0f, F(0x801EB380)}, F(0x801EB37C), F(0x801EB37C), 2, 0))),
    step(0x801E5858, 6, at_time(15'699'999), service(sv::lib::tracked_effects_a_stop_all, {}), service(sv::lib::tracked_effects_a_reset, {}),
         sound(602)),
    step(0x801E58B4, 7, tracked_effect(index_word(0), {-62.0f, 72.0f, -468.0f}, {90.0f, 26.0f, 90.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(index_word(1), {-37.0f, 50.0f, -485.0f}, {0.0f, 0.0f, 63.0f}, 2.0f, 2.0f, 0, 0),
         tracked_effect(index_word(2), {55.0f, 50.0f, -485.0f}, {0.0f, 0.0f, 90.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(index_word(3), {64.0f, 112.0f, -443.0f}, {F(0x801EB384), 37.0f, 270.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(index_word(4), {64.0f, 25.0f, -450.0f}, {270.0f, 39.0f, 270.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(index_word(5), {62.0f, 112.0f, -380.0f}, {F(0x801EB388), 37.0f, 270.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(index_word(6), {-62.0f, 72.0f, -468.0f}, {90.0f, 26.0f, 90.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(index_word(7), {16.0f, 135.0f, -357.0f}, {0.0f, 0.0f, 26.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(index_word(8), {-67.0f, 72.0f, -378.0f}, {90.0f, 27.0f, 90.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(index_word(9), {-67.0f, 17.0f, -415.0f}, {90.0f, 27.0f, 90.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(index_word(10), {-33.0f, 99.0f, -484.0f}, {0.0f, 34.0f, 0.0f}, 2.0f, 2.0f, 0, 1),
         tracked_effect(index_word(11), {23.0f, 107.0f, -484.0f}, {0.0f, 0.0f, 0.0f}, 2.0f, 4.0f, 0, 1),
         tracked_effect(index_word(12), {23.0f, 70.0f, -484.0f}, {0.0f, 0.0f, 34.0f}, 2.0f, 2.0f, 0, 1),
         tracked_effect(index_word(13), {69.0f, 28.0f, -414.0f}, {0.0f, 270.0f, 0.0f}, 2.0f, 4.0f, 0, 1),
         tracked_effect(index_word(14), {62.0f, 205.0f, -378.0f}, {90.0f, 90.0f, 270.0f}, 4.0f, 4.0f, 0, 1),
         tracked_effect(index_word(15), {29.0f, 45.0f, -356.0f}, {0.0f, 0.0f, 153.0f}, 2.0f, 4.0f, 0, 1)),
    pass_steps(0x801E5D50, 8, 4),
    end_step(0x801E5D90, 12));

inline constexpr auto effect_script_b = script(
    record_copy_step(0x801E5DA0),
    pass_steps(0x801E5DE4, 1, 2),
    step(0x801E5E04, 3, set_word(kEffectStageB, 0)),
    // Two stages; a stage word above 1 (unsigned) stays; on from the second, the word left at 1.
    staged_step(0x801E5E1C, 4, kEffectStageB, stage(at_time(11'866'666), sound(599), flame_model({-61.0f, 9.0f, 62.0f}, 0, 105, 0, 0.5f, 20)),
                stage(at_time(12'000'000), flame_model({-60.0f, 9.0f, 62.0f}, 0, 105, 0, F(0x801EB38C), 20))),
    pass_steps(0x801E5F78, 5, 3),
    end_step(0x801E5FA8, 8));

}  // namespace game::scene_113
