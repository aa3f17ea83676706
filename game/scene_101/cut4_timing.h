#pragma once
// Cut 4's scripts without a cast: the opening sounds (137 and 354 at once,
// 1708 and 10 after the conductor's step 56); the camera parked far on the
// negative side, a fixed view after the conductor's step 3, a ten-second path
// after its step 11 and from 3,799,999 us after its step 14 a second path;
// the closing sounds (355 at once, 10 at 10.5 s).
#include "game/scene_101/cut1_members.h"

namespace game::scene_101 {

inline constexpr auto cut4_opening_script = script(
    step(0x801EEFF4, 0, sound(137), sound(354)),
    step(0x801EF028, 1, sync(56), sound(1708), sound(10)),
    pass_step(0x801EF08C, 2),
    end_step(0x801EF09C, 3));

inline constexpr auto cut4_camera_script = script(
    step(0x801EF0AC, 0, shot({-5120.0f, 0.0f, 20.0f}, {-5120.0f, 0.0f, 0.0f})),
    gate_step(0x801EF0FC, 1, 3),
    step(0x801EF150, 2, shot({F(0x801F59B8), 71.0f, -7.6f}, {F(0x801F59BC), F(0x801F59C0), -23.0f})),
    gate_step(0x801EF1A8, 3, 11),
    step(0x801EF1FC, 4, path_timer_start_no_fovy()),
    step(0x801EF224, 5,
         path(10.0f, {28.4f, 71.0f, F(0x801F59C4)}, {F(0x801F59C8), 44.5f, -9.0f}, {F(0x801F59CC), F(0x801F59D0), -23.0f},
              {F(0x801F59D4), F(0x801F59D8), F(0x801F59DC)})),
    gate_step(0x801EF2E4, 6, 14),
    pass_steps(0x801EF338, 7, 2),
    step(0x801EF358, 9, at_time(3'799'999), path_timer_start_no_fovy()),
    step(0x801EF3A4, 10,
         path(F(0x801F59E0), {1.6f, 9.8f, F(0x801F59E4)}, {F(0x801F59E8), F(0x801F59EC), -35.0f}, {F(0x801F59F0), F(0x801F59F4), -17.0f},
              {F(0x801F59F8), 17.5f, F(0x801F59FC)})),
    pass_step(0x801EF468, 11),
    end_step(0x801EF478, 12));

inline constexpr auto cut4_closing_sound_script = script(
    step(0x801F1E98, 0, sound(355)),
    pass_steps(0x801F1EC4, 1, 2),
    step(0x801F1EE4, 3, at_time(10'500'000), sound(10)),
    end_step(0x801F1F30, 4));

}  // namespace game::scene_101
