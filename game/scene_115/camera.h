#pragma once
// Scene 115's camera (41 steps): the near distance on every run of step 0
// and sound 620 with the opening path's timer, cuts between the rendezvous
// with actor 7's wait steps, sound 133 and the timed paths from step 18 on
// the scene clock (restarted again at 18 s for step 31's path), the cuts of
// steps 9 and 15, and the rests from step 34.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), at_time(0), sound(620), path_timer_start()),
    step(0x801E1C3C, 1,
         fovy_path(4.0f, {-33.9f, -14.7f, F(0x801E86B0)}, {F(0x801E86B4), F(0x801E86B8), 25.0f}, {F(0x801E86BC), F(0x801E86C0), 54.0f},
                   {F(0x801E86C4), F(0x801E86C8), F(0x801E86CC)}, F(0x801E86D0), F(0x801E86D4))),
    pass_step(0x801E1D18, 2),
    step(0x801E1D28, 3, fovy(20.0f), eye({F(0x801E86D8), F(0x801E86DC), 36.9f}), look_at({F(0x801E86E0), F(0x801E86E4), 48.2f})),
    step(0x801E1D90, 4, sync(4)),
    step(0x801E1DE4, 5, sync(7)),
    step(0x801E1E38, 6, fovy(50.5f), eye({F(0x801E86E8), F(0x801E86EC), 29.6f}), look_at({F(0x801E86F0), F(0x801E86F4), 52.8f})),
    step(0x801E1EA0, 7, sync(12)),
    step(0x801E1EF4, 8, sync(15)),
    step(0x801E1F48, 9, cut(50.5f, {F(0x801E86F8), F(0x801E86FC), 48.1f}, {F(0x801E8700), F(0x801E8704), 49.0f})),
    step(0x801E1FAC, 10, sync(20)),
    step(0x801E2000, 11, sync(23)),
    step(0x801E2054, 12, fovy(F(0x801E8708)), eye({F(0x801E870C), F(0x801E8710), 40.6f}), look_at({F(0x801E8714), 16.0f, 50.1f})),
    step(0x801E20BC, 13, sync(28)),
    step(0x801E2110, 14, sync(31)),
    step(0x801E2164, 15, cut(50.5f, {F(0x801E8718), 25.5f, 54.0f}, {F(0x801E871C), 13.5f, 52.4f})),
    step(0x801E21C8, 16, sync(36)),
    pass_step(0x801E221C, 17),
    step(0x801E222C, 18, at_time(0), sound(133), path_timer_start()),
    // The path from step 18's restart, the field of view held at 50.5.
    step(0x801E227C, 19,
         fovy_path(3.0f, {-47.1f, 25.5f, 54.0f}, {60.0f, F(0x801E8720), F(0x801E8724)}, {F(0x801E8728), 13.5f, F(0x801E872C)},
                   {F(0x801E8730), F(0x801E8734), -2.5f}, 50.5f, 50.5f)),
    step(0x801E234C, 20, at_time(3'000'000), path_timer_start()),
    // The path from step 20's restart: [0x801E8738] both eye z values, [0x801E873C] the field of view.
    step(0x801E2398, 21,
         fovy_path(4.0f, {-35.6f, -5.3f, F(0x801E8738)}, {-32.0f, F(0x801E8740), F(0x801E8738)},
                   {F(0x801E8744), F(0x801E8748), F(0x801E874C)}, {F(0x801E8750), F(0x801E8754), F(0x801E8758)}, F(0x801E873C),
                   F(0x801E873C))),
    step(0x801E2464, 22, at_time(7'000'000), path_timer_start()),
    step(0x801E24B0, 23,
         fovy_path(3.0f, {48.6f, 79.9f, -21.0f}, {F(0x801E875C), F(0x801E8760), F(0x801E8764)}, {F(0x801E8768), F(0x801E876C), 7.0f},
                   {-42.5f, F(0x801E8770), F(0x801E8774)}, 50.5f, F(0x801E8778))),
    step(0x801E258C, 24, at_time(10'000'000), path_timer_start()),
    step(0x801E25D8, 25,
         fovy_path(3.0f, {-72.6f, 5.7f, F(0x801E877C)}, {F(0x801E8780), F(0x801E8784), 41.0f}, {F(0x801E8788), F(0x801E878C), 45.5f},
                   {-43.5f, 14.5f, F(0x801E8790)}, 55.5f, F(0x801E8794))),
    step(0x801E26B4, 26, at_time(13'000'000), path_timer_start()),
    step(0x801E2700, 27,
         fovy_path(1.0f, {-53.2f, 27.2f, F(0x801E879C)}, {F(0x801E87A0), F(0x801E87A4), 36.0f}, {F(0x801E87A8), F(0x801E87AC), F(0x801E87B0)},
                   {-55.0f, F(0x801E87B4), F(0x801E87B8)}, F(0x801E8798), F(0x801E8798))),
    step(0x801E27D4, 28, at_time(14'000'000), path_timer_start()),
    step(0x801E2820, 29,
         fovy_path(4.0f, {474.1f, 536.4f, F(0x801E87BC)}, {F(0x801E87C0), F(0x801E87C4), F(0x801E87C8)},
                   {F(0x801E87CC), F(0x801E87D0), F(0x801E87D4)}, {F(0x801E87D8), F(0x801E87DC), F(0x801E87E0)}, 50.5f, 50.5f)),
    step(0x801E28F4, 30, at_time(18'000'000), path_timer_start()),
    step(0x801E2940, 31,
         fovy_path(1.0f, {477.6f, 713.7f, F(0x801E87E8)}, {F(0x801E87EC), F(0x801E87F0), F(0x801E87F4)},
                   {F(0x801E87F8), F(0x801E87FC), F(0x801E8800)}, {F(0x801E8804), F(0x801E8808), F(0x801E880C)}, F(0x801E87E4),
                   F(0x801E87E4))),
    step(0x801E2A14, 32, at_time(19'000'000), path_timer_start()),
    step(0x801E2A60, 33,
         fovy_path(4.0f, {473.5f, 687.4f, F(0x801E8814)}, {F(0x801E8818), F(0x801E881C), F(0x801E8820)},
                   {F(0x801E8824), F(0x801E8828), F(0x801E882C)}, {F(0x801E8830), F(0x801E8834), F(0x801E8838)}, F(0x801E8810),
                   F(0x801E8810))),
    end_steps(0x801E2B34, 34, 5),
    end_steps(0x801E2B84, 39, 2));

}  // namespace game::scene_115
