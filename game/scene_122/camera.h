#pragma once
// Scene 122's camera script: the near distance and sound 115 at once, two
// paths (the second on the timer the first restarts), cuts at 7.6 s,
// 19,799,999 us and 23,799,999 us, a path from 12.8 s, the kind-41 actor parked
// at x 5120.0 from 27,199,998 us for the path of that shot and given its x back
// at the cut of 38,199,996 us, then fixed views at the message script's
// meetings (actor 7, slot 0). Two rests follow the hold that no step leads to.
#include "game/scene_122/scene_122.h"
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_122 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

// clang-format off
inline constexpr auto camera_script = script(
    step(0x801E1BE0, 0, before(near(5.0f)), at_time(0), sound(115), path_timer_start()),
    step(0x801E1C74, 1,
         camera_path(0.0f, F(0x801EA47C), {0.0f, 40.2f, F(0x801EA46C)}, {0.0f, 9.5f, F(0x801EA46C)},
                     {0.0f, F(0x801EA470), F(0x801EA474)}, {0.0f, F(0x801EA470), F(0x801EA474)}, F(0x801EA478), F(0x801EA478)),
         path_timer_start()),
    step(0x801E1D24, 2,
         camera_path(0.0f, 2.0f, {0.0f, 9.5f, F(0x801EA488)}, {F(0x801EA48C), F(0x801EA490), F(0x801EA494)},
                     {0.0f, F(0x801EA498), F(0x801EA480)}, {1.5f, F(0x801EA49C), F(0x801EA480)}, F(0x801EA484), F(0x801EA484))),
    step(0x801E1DE0, 3, at_time(7'600'000), cut(F(0x801EA4A0), {-39.0f, F(0x801EA4A4), -11.0f}, {F(0x801EA4A8), F(0x801EA4AC), 64.4f})),
    step(0x801E1E60, 4, at_time(12'800'000), path_timer_start()),
    step(0x801E1EAC, 5,
         camera_path(0.0f, 2.0f, {-6.7f, 16.5f, F(0x801EA4B0)}, {0.0f, 16.5f, F(0x801EA4B0)},
                     {14.5f, F(0x801EA4B4), F(0x801EA4B8)}, {0.0f, F(0x801EA4B4), F(0x801EA4B8)}, F(0x801EA4BC), F(0x801EA4C0))),
    step(0x801E1F5C, 6, at_time(19'799'999), cut(F(0x801EA4C4), {0.0f, F(0x801EA4C8), 10.5f}, {0.0f, F(0x801EA4CC), 50.4f})),
    step(0x801E1FD4, 7, at_time(23'799'999), cut(F(0x801EA4D0), {-20.0f, F(0x801EA4D4), 31.0f}, {3.0f, F(0x801EA4D8), 46.6f})),
    step(0x801E2054, 8, at_time(27'199'998), path_timer_start(), copy_field(member_x(0), kParkedX), set(member_x(0), 5120.0f)),
    step(0x801E20D8, 9,
         camera_path(0.0f, F(0x801EA4E4), {0.0f, F(0x801EA4DC), F(0x801EA4E0)}, {0.0f, F(0x801EA4DC), F(0x801EA4E0)},
                     {0.0f, 13.0f, 43.5f}, {0.0f, 13.0f, 43.5f}, F(0x801EA4E8), F(0x801EA4EC))),
    step(0x801E217C, 10, at_time(38'199'996),
         cut(F(0x801EA4F0), {F(0x801EA4F4), F(0x801EA4F8), 27.9f}, {0.5f, F(0x801EA4FC), 49.9f}),
         copy(float_at(kParkedX), member_x(0))),
    pass_step(0x801E2220, 11),
    step(0x801E2230, 12, cut(F(0x801EA500), {F(0x801EA504), 26.5f, 15.8f}, {0.0f, F(0x801EA508), 0.3f})),
    step(0x801E2294, 13, sync(4)),
    step(0x801E22E8, 14, sync(7)),
    step(0x801E233C, 15, cut(F(0x801EA50C), {F(0x801EA510), 23.5f, -29.9f}, {F(0x801EA514), F(0x801EA518), 6.4f})),
    step(0x801E23A4, 16, sync(12)),
    pass_step(0x801E23F8, 17),
    end_steps(0x801E2408, 18, 3));
// clang-format on

}  // namespace game::scene_122
