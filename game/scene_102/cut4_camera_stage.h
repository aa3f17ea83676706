/*
 * Builds four constant scripts, each a run of numbered steps taken in order unless a step names
 * its successor. None waits on another script's step; they stay together only through the times
 * given to at_time. Camera and lights both wait for 12 and 20 s, when this cut's cast starts its
 * model fades, so those times have to be moved together.
 */
#pragma once
// Cut 4's camera (actor 0), lights (actor 1) and model: six 4 s moves (the
// last 4.5 s), each but the last ending in a fixed view, started at once,
// after the first, and at 8, 12, 16 and 20 s (step 6 jumps over step 7); one
// white light and the amber ambient, waiting until 20 s; actor 2's kind-730
// model; a script of nothing.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

// The first two moves are chained without a clock wait and last 4 + 4 = 8 s, so step 3's wait for
// 8 s falls due about as the second ends. A closing shot already takes up the next move's opening:
// step 4's shot has 16.0 as its first z, and step 6's path sets out from z 16.0. Change such pairs
// together.
inline constexpr auto cut4_camera_script = script(
    step(0x801F3C38, 0, at_time(0), path_timer_start_no_fovy()),
    step(0x801F3C80, 1,
         path(4.0f, {201.3f, 27.1f, F(0x80208A54)}, {F(0x80208A58), F(0x80208A5C), F(0x80208A60)}, {F(0x80208A64), 0.0f, F(0x80208A68)},
              {F(0x80208A6C), F(0x80208A70), 0.0f}),
         shot({F(0x80208A74), F(0x80208A78), 11.3f}, {F(0x80208A7C), F(0x80208A80), 0.0f}), path_timer_start_no_fovy()),
    step(0x801F3D74, 2,
         path(4.0f, {218.7f, 14.4f, F(0x80208A84)}, {F(0x80208A88), F(0x80208A8C), F(0x80208A90)}, {F(0x80208A94), F(0x80208A98), 0.0f},
              {F(0x80208A9C), F(0x80208AA0), F(0x80208AA4)}),
         shot({F(0x80208AA8), F(0x80208AAC), -6.0f}, {F(0x80208AB0), F(0x80208AB4), -6.6f})),
    step(0x801F3E68, 3, at_time(8'000'000), path_timer_start_no_fovy()),
    step(0x801F3EB4, 4,
         path(4.0f, {F(0x80208AB8), F(0x80208ABC), -6.0f}, {F(0x80208AB8), F(0x80208ABC), -6.0f}, {F(0x80208AC0), F(0x80208AC4), F(0x80208AC8)},
              {F(0x80208AC0), F(0x80208ACC), F(0x80208AD0)}),
         shot({F(0x80208AD4), F(0x80208AD8), 16.0f}, {F(0x80208ADC), F(0x80208AE0), 2.8f})),
    step(0x801F3F98, 5, at_time(12'000'000), path_timer_start_no_fovy()),
    step(0x801F3FE4, 6,
         path(4.0f, {176.4f, 2.1f, 16.0f}, {F(0x80208AF0), F(0x80208AF4), F(0x80208AF8)}, {F(0x80208AE4), F(0x80208AE8), F(0x80208AEC)},
              {F(0x80208AE4), F(0x80208AE8), F(0x80208AEC)}),
         shot({F(0x80208AFC), F(0x80208B00), -6.6f}, {F(0x80208B04), 12.5f, -6.0f}), to(8)),
    pass_step(0x801F40C8, 7),
    step(0x801F40D8, 8, at_time(16'000'000), path_timer_start_no_fovy()),
    step(0x801F4124, 9,
         path(4.0f, {-175.3f, 16.2f, F(0x80208B08)}, {F(0x80208B0C), F(0x80208B10), F(0x80208B08)}, {F(0x80208B14), 12.5f, -6.0f},
              {F(0x80208B18), F(0x80208B1C), F(0x80208B20)}),
         shot({F(0x80208B24), F(0x80208B28), 0.0f}, {200.0f, F(0x80208B2C), -0.1f})),
    step(0x801F4218, 10, at_time(20'000'000), path_timer_start_no_fovy()),
    step(0x801F4264, 11,
         path(4.5f, {200.3f, 31.3f, 0.0f}, {F(0x80208B34), 13.0f, F(0x80208B38)}, {200.0f, F(0x80208B30), F(0x80208B3C)},
              {200.0f, F(0x80208B30), -3.0f})),
    pass_step(0x801F4310, 12),
    end_step(0x801F4320, 13));

// Step 1 sets everything; the later waits change neither light nor ambient and only hold the
// script back.
inline constexpr auto cut4_light_script = script(
    step(0x801F4330, 0, lights_create()),
    step(0x801F436C, 1, light_count(1), light(0, 255, 255, 255, -123, -32, 0), ambient(135, 99, 28)),
    step(0x801F43D0, 2, at_time(0)),
    pass_step(0x801F4408, 3),
    step(0x801F4418, 4, at_time(12'000'000)),
    pass_step(0x801F4454, 5),
    step(0x801F4464, 6, at_time(20'000'000)),
    pass_step(0x801F44A0, 7),
    end_steps(0x801F44B0, 8, 2));

// The kind is given twice, to the load and to the set-up a step later, and both must agree.
inline constexpr auto cut4_stage1_script = script(
    step(0x801F44D0, 0, load_kind(730, 0x8038DD68, Counter::none)),
    step(0x801F4504, 1, model_setup(730)),
    pass_steps(0x801F45FC, 2, 2),
    end_step(0x801F461C, 4));

// Two pass steps, 0 and 1, take 0x10 each, which puts the end step at 0x801F462C + 0x20 =
// 0x801F464C with number 2.
inline constexpr auto cut4_idle_script = script(pass_steps(0x801F462C, 0, 2), end_step(0x801F464C, 2));

}  // namespace game::scene_102
