/*
 * Lays out the whole camera work of the cut as one table of numbered steps, mixing fixed shots
 * with moving paths. A path always takes two parts: one step or stage ends by starting the path
 * timer, and the next runs the path on that timer, so the two must stay together and in that
 * order. Between shots the script is held by conductor thresholds, by the step another script has
 * reached, or by the scene clock. Its thresholds rise from 4 to 124, while its clock times form
 * separate rising groups that begin again from 0.
 */
#pragma once
// Cut 1's opening camera: the view at x = 5120 until 1.5 s, a four-second path
// over the stage and the view again at 5.5 s; then views and paths released
// by gates on the conductor, by the cast script (actor 4 at step 9) and by
// short clock gates; at last a sequence on the clock: a path, four chained
// paths on the phase word 0x801F3A80 with the near distance at 5.0, views at
// 22 and 24 s and the path of the fall from 26 s.
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

// Tells step 36 which of its four paths is running. Step 35 clears it while starting the first
// path's timer; without that, a leftover value could pick a later path. The first three stages
// each end by starting the timer for the next one. Their lengths, 6 + 2 + 6 + 4 = 18 s, fill the
// time from 4 s to the view at 22 s. The near distance of 10.0 belongs in the last stage, because
// the guard writes 5.0 on every call of the step.
inline constexpr uint32_t kCameraPhase = 0x801F3A80;


// Path lengths and clock gates are tuned together: 1.5 s plus a 4 s path gives the 5.5 s view, and
// the paths begun at about 0.7 s and 1.7 s, lasting 1 s and 2 s, end at the next gates, 1.7 s and
// 3.7 s. Change a length and the following at_time must move with it. Step 7 depends on step 15 of
// actor 7's slot 0, and step 15 on step 9 of the cast script, so renumbering those scripts shifts
// these shots.
inline constexpr auto cut1_camera_script = script(
    step(0x801E1BE0, 0, before(shot({5120.0f, 7.0f, 4.6f}, {5120.0f, F(0x801F564C), 16.5f})), at_time(1'500'000),
         path_timer_start_no_fovy()),
    step(0x801E1C60, 1,
         path(4.0f, {-19.4f, 7.0f, F(0x801F5654)}, {F(0x801F5658), F(0x801F5650), -1.5f},
              {F(0x801F565C), F(0x801F5650), 16.5f}, {-1.0f, 14.0f, F(0x801F5660)}),
         at_time(5'500'000), shot({5120.0f, 7.0f, 4.6f}, {5120.0f, F(0x801F5664), 16.5f})),
    pass_steps(0x801E1D64, 2, 2),
    step(0x801E1D84, 4, sync(4), path_timer_start_no_fovy()),
    step(0x801E1DE0, 5,
         path(4.0f, {-1.6f, 16.6f, F(0x801F5668)}, {-3.0f, F(0x801F566C), F(0x801F5670)},
              {F(0x801F5674), 11.5f, F(0x801F5678)}, {F(0x801F567C), F(0x801F5680), F(0x801F5684)})),
    step(0x801E1EA4, 6, sync(6)),
    step(0x801E1EF8, 7, step_wait(7, 0, 15), shot({F(0x801F5688), F(0x801F568C), 6.6f}, {F(0x801F5690), F(0x801F5694), -6.3f})),
    step(0x801E1F70, 8, sync(72), shot({F(0x801F5698), F(0x801F569C), 47.5f}, {F(0x801F56A0), F(0x801F56A4), -4.5f})),
    step(0x801E1FF0, 9, sync(77)),
    step(0x801E2044, 10, sync(80), path_timer_start_no_fovy()),
    step(0x801E20A0, 11,
         path(4.0f, {-23.6f, 89.7f, 47.5f}, {-8.0f, F(0x801F56B0), 84.5f}, {F(0x801F56A8), F(0x801F56AC), -4.5f},
              {F(0x801F56A8), F(0x801F56AC), -4.5f})),
    step(0x801E214C, 12, sync(83)),
    step(0x801E21A0, 13, sync(86), shot({F(0x801F56B4), F(0x801F56B8), 15.4f}, {1.5f, F(0x801F56BC), -3.9f})),
    pass_step(0x801E2228, 14),
    step(0x801E2238, 15, at_time(0), step_wait(4, 0, 9),
         shot({F(0x801F56C0), F(0x801F56C4), -0.4f}, {F(0x801F56C8), F(0x801F56CC), 13.6f})),
    step(0x801E22C4, 16, at_time(699'999), path_timer_start_no_fovy()),
    step(0x801E2310, 17,
         path(1.0f, {-19.5f, 34.7f, F(0x801F56D0)}, {F(0x801F56D4), F(0x801F56D8), -5.0f},
              {F(0x801F56DC), F(0x801F56E0), F(0x801F56E4)}, {F(0x801F56E8), F(0x801F56EC), 14.5f})),
    step(0x801E23D0, 18, at_time(1'700'000), path_timer_start_no_fovy()),
    step(0x801E241C, 19,
         path(2.0f, {15.8f, 8.5f, F(0x801F56FC)}, {F(0x801F5700), F(0x801F5704), F(0x801F5708)},
              {F(0x801F56F0), F(0x801F56F4), F(0x801F56F8)}, {F(0x801F56F0), F(0x801F56F4), F(0x801F56F8)})),
    step(0x801E24C4, 20, at_time(3'700'000), path_timer_start_no_fovy()),
    step(0x801E2510, 21,
         path(F(0x801F5710), {-19.3f, 41.4f, F(0x801F5714)}, {F(0x801F5718), F(0x801F571C), F(0x801F5720)},
              {F(0x801F570C), 9.0f, 7.0f}, {F(0x801F570C), 9.0f, 7.0f})),
    pass_steps(0x801E25BC, 22, 2),
    step(0x801E25DC, 24, sync(111)),
    step(0x801E2630, 25, shot({F(0x801F5724), F(0x801F5728), -16.3f}, {F(0x801F572C), F(0x801F5730), 14.2f})),
    step(0x801E268C, 26, sync(116)),
    step(0x801E26E0, 27, sync(119)),
    step(0x801E2734, 28, shot({F(0x801F5734), F(0x801F5738), 7.1f}, {2.0f, 14.0f, -4.2f})),
    step(0x801E2790, 29, sync(124)),
    pass_steps(0x801E27E4, 30, 3),
    step(0x801E2814, 33, at_time(0), path_timer_start_no_fovy()),
    step(0x801E285C, 34,
         path(2.0f, {-7.6f, 11.7f, F(0x801F573C)}, {F(0x801F5740), F(0x801F5744), F(0x801F5748)},
              {2.0f, 14.0f, F(0x801F574C)}, {F(0x801F5750), F(0x801F5754), F(0x801F5758)})),
    step(0x801E2920, 35, at_time(4'000'000), set_word(kCameraPhase, 0), path_timer_start_no_fovy()),
    // The four chained paths, the near distance set to 5.0 first on every call.
    staged_step(0x801E296C, 36, kCameraPhase, guard(then_do(near(5.0f))),
                stage(
                      path(6.0f, {-0.6f, 10.6f, F(0x801F5768)}, {F(0x801F576C), F(0x801F5770), F(0x801F5774)},
                           {F(0x801F575C), F(0x801F5760), F(0x801F5764)}, {F(0x801F575C), F(0x801F5760), F(0x801F5764)}),
                      path_timer_start_no_fovy()),
                stage(
                      path(2.0f, {24.1f, 7.4f, F(0x801F5780)}, {F(0x801F5784), F(0x801F5788), F(0x801F578C)},
                           {18.5f, F(0x801F5778), F(0x801F577C)}, {18.5f, F(0x801F5778), F(0x801F577C)}),
                      path_timer_start_no_fovy()),
                stage(
                      path(6.0f, {4.7f, 42.6f, F(0x801F5790)}, {F(0x801F5794), F(0x801F5798), -18.5f},
                           {F(0x801F579C), 26.5f, F(0x801F57A0)}, {F(0x801F57A4), F(0x801F57A8), -40.0f}),
                      path_timer_start_no_fovy()),
                stage(
                      path(4.0f, {-4.4f, 2.4f, F(0x801F57AC)}, {F(0x801F57B0), F(0x801F57B4), 64.0f},
                           {F(0x801F57B8), F(0x801F57BC), F(0x801F57C0)}, {F(0x801F57C4), F(0x801F57C8), F(0x801F57CC)}),
                      near(10.0f))),
    step(0x801E2C74, 37, at_time(22'000'000), shot({F(0x801F57D0), 8.0f, -22.3f}, {F(0x801F57D4), 13.5f, -25.9f})),
    step(0x801E2CEC, 38, at_time(24'000'000), shot({F(0x801F57D8), F(0x801F57DC), -0.9f}, {-0.5f, F(0x801F57E0), -36.0f})),
    step(0x801E2D60, 39, at_time(26'000'000), path_timer_start_no_fovy()),
    step(0x801E2DAC, 40,
         path(5.0f, {24.6f, 27.7f, 21.0f}, {-1.0f, F(0x801F57E4), F(0x801F57E8)}, {-2.5f, F(0x801F57EC), F(0x801F57F0)},
              {F(0x801F57F4), F(0x801F57F8), F(0x801F57FC)})),
    end_steps(0x801E2E70, 41, 2));

}  // namespace game::scene_101
