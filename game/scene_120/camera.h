#pragma once
// Scene 120's camera script: the near distance and an opening view held until
// 11,399,999 us (then sound 139), a first path of 4 s that pins the kind-41
// actor's z to 0.0 on every call (sound 508 at its end), paths at 15.4 s, 16.4 s
// and once actor 4's slot 2 reaches step 10, and fixed views cut at the
// dialogue script's meetings (actor 7, slot 0).
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_120 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// clang-format off
inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), at_time(11'399'999),
         hold(cut(F(0x801EB2AC), {F(0x801EB2B0), F(0x801EB2B4), -290.2f}, {1.0f, F(0x801EB2B8), -298.9f})),
         sound(139), cut(F(0x801EB2A0), {0.0f, F(0x801EB2A4), 37.2f}, {0.0f, F(0x801EB2A8), 100.2f}), path_timer_start()),
    step(0x801E1CBC, 1, before(set(member_z(0), 0.0f)),
         camera_path(0.0f, 4.0f, {0.0f, -1.9f, F(0x801EB2BC)}, {0.0f, F(0x801EB2C8), F(0x801EB2BC)},
                     {0.0f, F(0x801EB2CC), F(0x801EB2C0)}, {0.0f, F(0x801EB2D0), F(0x801EB2C0)}, F(0x801EB2C4), F(0x801EB2C4)),
         sound(508)),
    step(0x801E1D8C, 2, at_time(15'399'999), path_timer_start()),
    step(0x801E1DD8, 3,
         camera_path(0.0f, 1.0f, {F(0x801EB2D4), F(0x801EB2D8), F(0x801EB2E0)}, {F(0x801EB2D4), F(0x801EB2D8), F(0x801EB2E4)},
                     {33.0f, F(0x801EB2DC), F(0x801EB2E8)}, {33.0f, F(0x801EB2DC), F(0x801EB2EC)}, F(0x801EB2F0), F(0x801EB2F4))),
    step(0x801E1E9C, 4, at_time(16'399'999), path_timer_start()),
    step(0x801E1EE8, 5,
         camera_path(0.0f, 1.0f, {F(0x801EB2F8), F(0x801EB2FC), F(0x801EB308)}, {F(0x801EB2F8), F(0x801EB2FC), F(0x801EB30C)},
                     {F(0x801EB300), F(0x801EB304), F(0x801EB310)}, {F(0x801EB300), F(0x801EB304), F(0x801EB314)},
                     F(0x801EB318), F(0x801EB31C))),
    pass_steps(0x801E1FAC, 6, 2),
    step(0x801E1FCC, 8, cut(F(0x801EB320), {F(0x801EB324), F(0x801EB328), 56.3f}, {F(0x801EB32C), 10.5f, 101.2f})),
    step(0x801E2034, 9, sync(4)),
    step(0x801E2088, 10, sync(7)),
    step(0x801E20DC, 11, cut(F(0x801EB330), {18.5f, F(0x801EB334), 200.6f}, {F(0x801EB338), 25.0f, 208.5f})),
    step(0x801E2144, 12, sync(10)),
    pass_steps(0x801E2198, 13, 2),
    step(0x801E21B8, 15, at_time(1'500'000),
         cut(F(0x801EB33C), {F(0x801EB340), F(0x801EB344), 186.0f}, {F(0x801EB348), F(0x801EB34C), 207.0f})),
    step(0x801E2234, 16, step_wait(4, 2, 10), path_timer_start()),
    step(0x801E2280, 17,
         camera_path(0.0f, 2.0f, {F(0x801EB350), 10.8f, 186.0f}, {F(0x801EB350), F(0x801EB358), 186.0f},
                     {F(0x801EB354), F(0x801EB35C), 207.0f}, {F(0x801EB354), 24.0f, 207.0f}, F(0x801EB360), F(0x801EB364))),
    pass_steps(0x801E2340, 18, 2),
    step(0x801E2360, 20, sync(44)),
    step(0x801E23B4, 21, cut(F(0x801EB368), {F(0x801EB36C), F(0x801EB370), 78.3f}, {F(0x801EB374), F(0x801EB378), 100.0f})),
    step(0x801E2418, 22, sync(49)),
    step(0x801E246C, 23, sync(52)),
    step(0x801E24C0, 24, cut(F(0x801EB37C), {-17.5f, F(0x801EB380), 51.0f}, {0.0f, 14.5f, 45.4f})),
    step(0x801E2520, 25, sync(57)),
    step(0x801E2574, 26, sync(66)),
    step(0x801E25C8, 27, cut(F(0x801EB384), {F(0x801EB388), F(0x801EB38C), 78.3f}, {F(0x801EB390), F(0x801EB394), 100.0f})),
    step(0x801E262C, 28, sync(69)),
    step(0x801E2680, 29, sync(94)),
    step(0x801E26D4, 30, cut(F(0x801EB398), {0.0f, 13.0f, 80.3f}, {0.0f, F(0x801EB39C), 95.2f})),
    step(0x801E2734, 31, sync(99)),
    pass_step(0x801E2788, 32),
    end_step(0x801E2798, 33));
// clang-format on

}  // namespace game::scene_120
