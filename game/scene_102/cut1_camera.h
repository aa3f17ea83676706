/*
 * Drives the camera through one script whose steps alternate between waiting for a conductor cue
 * and setting the view. A fixed view holds until a later cue lets the next shot or path replace
 * it. The cast and fade scripts of this cut wait on many of the same cue numbers, which is what
 * keeps picture, actors and fades together, so a cue changed here has to be changed there too.
 */
#pragma once
// Cut 1's opening camera: sound 113 and a six-second move from the cut's first
// frame, then ten placements and four moves cued by gates on the conductor
// (steps 16 to 157), each move's path timer restarted as its gate passes.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

// A path is timed from its timer, so the start sits in the step just before the path, with the cue
// if there is one. Durations pair with other scripts: the path after cue 61 lasts 2.0 s, like the
// 60-frame fade-out on that cue at 30 frames a second, and the one after cue 133 lasts 2.0 s, like
// member 6's slide. In steps 8 and 35 the third and fourth points read the same values, so that
// pair stays still; in step 17 they differ in the middle coordinate alone. Those shared addresses
// mean one data float feeds both points.
inline constexpr auto cut1_camera_script = script(
    step(0x801E1C00, 0, sound(113), path_timer_start_no_fovy()),
    step(0x801E1C34, 1, path(6.0f, {-7.3f, 1.6f, F(0x8020874C)}, {-5.5f, F(0x80208750), F(0x80208754)}, {F(0x80208758), F(0x8020875C), F(0x80208760)}, {3.5f, F(0x80208764), F(0x80208768)})),
    pass_step(0x801E1CF8, 2),
    step(0x801E1D08, 3, shot({F(0x8020876C), F(0x80208770), 90.2f}, {F(0x80208774), 6.5f, 57.3f})),
    step(0x801E1D64, 4, sync(16), path_timer_start_no_fovy()),
    step(0x801E1DC0, 5, path(3.0f, {0.4f, 1.1f, F(0x80208778)}, {0.0f, F(0x8020877C), F(0x80208780)}, {F(0x80208784), 6.5f, F(0x80208788)}, {F(0x8020878C), 5.5f, F(0x80208790)})),
    step(0x801E1E7C, 6, sync(19)),
    step(0x801E1ED0, 7, sync(39), path_timer_start_no_fovy()),
    step(0x801E1F2C, 8, path(5.0f, {-10.4f, 57.5f, -62.0f}, {F(0x802087A0), 47.0f, F(0x802087A4)}, {F(0x80208794), F(0x80208798), F(0x8020879C)}, {F(0x80208794), F(0x80208798), F(0x8020879C)})),
    step(0x801E1FD4, 9, sync(42)),
    step(0x801E2028, 10, sync(45)),
    step(0x801E207C, 11, shot({-8.0f, F(0x802087A8), 48.1f}, {F(0x802087AC), F(0x802087B0), -14.3f})),
    step(0x801E20D8, 12, sync(50)),
    step(0x801E212C, 13, sync(53)),
    step(0x801E2180, 14, shot({F(0x802087B4), F(0x802087B8), 12.5f}, {F(0x802087BC), F(0x802087C0), -35.8f})),
    step(0x801E21D8, 15, sync(58)),
    step(0x801E222C, 16, sync(61), path_timer_start_no_fovy()),
    step(0x801E2288, 17, path(2.0f, {6.9f, 1.2f, 12.5f}, {F(0x802087CC), F(0x802087D0), F(0x802087D4)}, {F(0x802087C4), F(0x802087D8), F(0x802087C8)}, {F(0x802087C4), F(0x802087DC), F(0x802087C8)})),
    step(0x801E233C, 18, sync(64)),
    step(0x801E2390, 19, sync(67)),
    step(0x801E23E4, 20, shot({F(0x802087E0), F(0x802087E4), 19.9f}, {F(0x802087E8), 13.5f, -28.6f})),
    step(0x801E2440, 21, sync(70)),
    step(0x801E2494, 22, sync(76)),
    step(0x801E24E8, 23, shot({F(0x802087EC), 2.0f, 29.9f}, {-106.5f, 5.0f, 16.5f})),
    step(0x801E2540, 24, sync(80)),
    step(0x801E2594, 25, sync(89)),
    step(0x801E25E8, 26, shot({-15.0f, F(0x802087F0), 42.0f}, {0.0f, F(0x802087F4), -11.5f})),
    step(0x801E2638, 27, sync(92)),
    step(0x801E268C, 28, sync(103)),
    step(0x801E26E0, 29, shot({3.5f, 5.5f, -13.5f}, {F(0x802087F8), 11.0f, -35.7f})),
    step(0x801E2738, 30, sync(108)),
    step(0x801E278C, 31, sync(119)),
    step(0x801E27E0, 32, shot({F(0x802087FC), 2.5f, 17.4f}, {-0.5f, F(0x80208800), -35.9f})),
    step(0x801E283C, 33, sync(124)),
    step(0x801E2890, 34, sync(133), path_timer_start_no_fovy()),
    step(0x801E28EC, 35, path(2.0f, {-13.7f, 2.5f, F(0x8020880C)}, {F(0x80208810), F(0x80208814), F(0x80208818)}, {-0.5f, F(0x80208804), F(0x80208808)}, {-0.5f, F(0x80208804), F(0x80208808)})),
    step(0x801E2994, 36, sync(136)),
    step(0x801E29E8, 37, sync(144)),
    step(0x801E2A3C, 38, shot({F(0x8020881C), 34.5f, 38.8f}, {F(0x80208820), F(0x80208824), -30.0f})),
    step(0x801E2A94, 39, sync(149)),
    step(0x801E2AE8, 40, sync(152)),
    step(0x801E2B3C, 41, shot({F(0x80208828), 21.5f, 36.5f}, {F(0x8020882C), F(0x80208830), -35.7f})),
    step(0x801E2B94, 42, sync(157)),
    pass_step(0x801E2BE8, 43),
    end_step(0x801E2BF8, 44));

}  // namespace game::scene_102
