/*
 * Drives the view through one table of steps, numbered 0 to 41 and taken in order, each left once
 * its wait or path is done. Paths measure their progress on a shared path timer, so a restart has
 * to come before each one: either at the end of the path before it, as in steps 1 to 3, or in a
 * step of its own, as step 12 does for step 13. The sync numbers rise from 4 to 37, and the cast
 * scripts in cut1_cast.h wait on several of the same ones, so renumbering a meeting point affects
 * both files.
 */
#pragma once
// The first cut's camera (actor 0, slot 0): sound 132 and three chained paths
// from the cut's start, then in step with the dialogue fixed views and paths;
// a three-segment shot on the segment word 0x801EB580 with sound 594, and the
// closing chains of paths.
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

// Selects the stage of step 25 and lives in game memory, apart from the script's step number. Step
// 24 sets it to 0 and restarts the path timer before step 25 reads it. At 0 the 2.0 path runs and
// restarts the timer for the next; at 1 the second path does the same; at 2 the 1.5 path runs
// without a restart, since step 29 makes one before the path of step 30. Without the clearing, a
// leftover 2 would begin the shot at its last segment, and a leftover 3 would match no stage and
// leave the script waiting in step 25.
inline constexpr uint32_t kShotSegment = 0x801EB580;
// Index of the end step that closes the table, one past the 5.0 path of step 40. Step numbers run
// without a gap, so a step added or removed earlier shifts this value too. Nothing restarts the
// timer after step 40, because no path follows it.
inline constexpr int32_t kCut1CameraRest = 41;

// clang-format off
inline constexpr auto cut1_camera_script = script(
    step(0x801E1BE0, 0, at_time(0), sound(132), restart()),
    step(0x801E1C30, 1,
         path(1.5f, {4.5f, 2.4f, F(0x801EC470)}, {F(0x801EC474), 0.0f, F(0x801EC478)},
              {1.0f, F(0x801EC47C), 87.5f}, {F(0x801EC480), F(0x801EC484), 84.0f}),
         restart()),
    step(0x801E1CF8, 2,
         path(4.0f, {-2.3f, 53.8f, F(0x801EC488)}, {F(0x801EC48C), 16.5f, F(0x801EC490)},
              {F(0x801EC494), F(0x801EC498), F(0x801EC49C)}, {-2.5f, F(0x801EC4A0), F(0x801EC4A4)}),
         restart()),
    step(0x801E1DCC, 3,
         path(4.0f, {-9.3f, -4.2f, F(0x801EC4AC)}, {F(0x801EC4B0), F(0x801EC4B4), F(0x801EC4B8)},
              {0.0f, 34.0f, F(0x801EC4A8)}, {0.0f, 34.0f, F(0x801EC4A8)})),
    pass_step(0x801E1E70, 4),
    // The view is set on every call while it waits.
    step(0x801E1E80, 5, before(eye({F(0x801EC4BC), 1.0f, -3.2f}), look_at({F(0x801EC4C0), F(0x801EC4C4), -2.4f})),
         sync(4)),
    step(0x801E1F0C, 6, sync(7)),
    step(0x801E1F60, 7, shot({F(0x801EC4C8), F(0x801EC4CC), 57.4f}, {F(0x801EC4D0), F(0x801EC4D4), 26.0f})),
    step(0x801E1FB8, 8, sync(12)),
    step(0x801E200C, 9, sync(15)),
    step(0x801E2060, 10, shot({F(0x801EC4D8), F(0x801EC4DC), 21.6f}, {F(0x801EC4E0), 14.5f, -8.9f})),
    step(0x801E20BC, 11, sync(20)),
    step(0x801E2110, 12, restart()),
    step(0x801E2138, 13,
         path(3.0f, {-28.3f, 3.5f, 10.5f}, {F(0x801EC4E4), F(0x801EC4E8), F(0x801EC4EC)},
              {0.0f, F(0x801EC4F0), F(0x801EC4F4)}, {F(0x801EC4F8), 35.5f, F(0x801EC4FC)})),
    pass_step(0x801E21F0, 14),
    step(0x801E2200, 15, sync(24)),
    step(0x801E2254, 16, shot({F(0x801EC500), 0.5f, 25.2f}, {F(0x801EC504), F(0x801EC508), -10.3f})),
    step(0x801E22B0, 17, sync(29)),
    step(0x801E2304, 18, sync(32)),
    step(0x801E2358, 19, shot({F(0x801EC50C), F(0x801EC510), -8.5f}, {-2.5f, F(0x801EC514), 3.6f})),
    step(0x801E23B0, 20, sync(37)),
    pass_step(0x801E2404, 21),
    step(0x801E2414, 22, restart()),
    step(0x801E243C, 23,
         path(F(0x801EC51C), {67.1f, 19.4f, -8.5f}, {F(0x801EC520), F(0x801EC518), F(0x801EC524)},
              {-2.5f, F(0x801EC528), F(0x801EC518)}, {F(0x801EC52C), F(0x801EC530), F(0x801EC534)})),
    step(0x801E24F8, 24, at_time(1'900'000),
         shot({F(0x801EC538), F(0x801EC53C), 80.6f}, {F(0x801EC540), F(0x801EC544), 61.1f}),
         set_bits(field_at(kShotSegment, Width::u32), 0), restart(), sound(594)),
    // The three segments on the path timer step 24 started, one per value of
    // the segment word; a stray value does nothing.
    staged_step(0x801E2584, 25, kShotSegment,
        stage(path(2.0f, {-43.6f, 29.9f, F(0x801EC548)}, {F(0x801EC54C), F(0x801EC550), 69.0f},
                   {F(0x801EC554), F(0x801EC558), F(0x801EC55C)}, {F(0x801EC560), F(0x801EC564), F(0x801EC568)}),
              restart()),
        stage(path(F(0x801EC56C), {-52.2f, 27.5f, F(0x801EC570)}, {F(0x801EC574), F(0x801EC578), F(0x801EC57C)},
                   {F(0x801EC580), F(0x801EC584), F(0x801EC588)}, {F(0x801EC58C), F(0x801EC590), F(0x801EC594)}),
              restart()),
        stage(path(1.5f, {-47.7f, -1.0f, F(0x801EC598)}, {F(0x801EC59C), F(0x801EC5A0), F(0x801EC5A4)},
                   {F(0x801EC5A8), F(0x801EC5AC), F(0x801EC5B0)}, {F(0x801EC5B4), F(0x801EC5B8), 55.0f}))),
    pass_step(0x801E27D4, 26),
    step(0x801E27E4, 27, shot({48.0f, F(0x801EC5BC), 21.1f}, {F(0x801EC5C0), F(0x801EC5C4), -5.8f})),
    pass_step(0x801E2840, 28),
    step(0x801E2850, 29, restart()),
    step(0x801E2878, 30,
         path(2.5f, {48.0f, 0.9f, F(0x801EC5C8)}, {F(0x801EC5CC), F(0x801EC5D0), 25.5f},
              {F(0x801EC5D4), F(0x801EC5D8), F(0x801EC5DC)}, {31.0f, F(0x801EC5E0), -2.0f}),
         restart()),
    step(0x801E2948, 31,
         path(4.0f, {13.6f, F(0x801EC5E4), F(0x801EC5EC)}, {F(0x801EC5F0), F(0x801EC5E4), F(0x801EC5F4)},
              {0.0f, 30.0f, F(0x801EC5E8)}, {0.0f, 30.0f, F(0x801EC5E8)}),
         restart()),
    step(0x801E29F8, 32,
         path(3.0f, {-59.9f, 77.7f, F(0x801EC600)}, {F(0x801EC604), F(0x801EC608), 2.5f},
              {F(0x801EC5F8), 28.0f, F(0x801EC5FC)}, {F(0x801EC5F8), 28.0f, F(0x801EC5FC)}),
         shot({F(0x801EC60C), F(0x801EC610), 5.0f}, {0.0f, 30.0f, -39.9f}), restart()),
    step(0x801E2AE0, 33,
         path(7.0f, {-8.9f, 30.2f, 5.0f}, {F(0x801EC618), F(0x801EC61C), F(0x801EC620)},
              {0.0f, 30.0f, F(0x801EC614)}, {0.0f, 30.0f, F(0x801EC614)}),
         restart()),
    step(0x801E2B94, 34,
         path(4.0f, {-13.7f, 10.7f, F(0x801EC624)}, {F(0x801EC628), 17.5f, F(0x801EC62C)},
              {0.0f, 30.0f, F(0x801EC630)}, {1.0f, 37.0f, F(0x801EC634)})),
    pass_step(0x801E2C50, 35),
    step(0x801E2C60, 36, shot({F(0x801EC638), 2.0f, 22.3f}, {F(0x801EC63C), 14.0f, -7.9f})),
    pass_step(0x801E2CBC, 37),
    step(0x801E2CCC, 38, at_time(0), restart()),
    step(0x801E2D14, 39,
         path(2.0f, {-13.7f, 10.7f, F(0x801EC640)}, {F(0x801EC644), 17.5f, F(0x801EC648)},
              {0.0f, 30.0f, F(0x801EC64C)}, {1.0f, 37.0f, F(0x801EC650)}),
         restart()),
    step(0x801E2DE0, 40,
         path(5.0f, {39.0f, 37.2f, F(0x801EC654)}, {F(0x801EC658), F(0x801EC65C), F(0x801EC660)},
              {F(0x801EC664), F(0x801EC668), F(0x801EC66C)}, {F(0x801EC670), F(0x801EC674), F(0x801EC678)})),
    end_step(0x801E2EA0, kCut1CameraRest));
// clang-format on

}  // namespace game::scene_104
