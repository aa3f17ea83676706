#pragma once
// Scene 119's second cut, its director script (in from black at 1.2 s over 8
// frames, out to black at 2.0 s over 15 frames with sound 10, each only while
// no fade runs, the START skip's halfword cleared as each starts and once the
// fade in has ended) and its message script (actor 7's slot 0): six messages
// and fourteen rendezvous on the step wait list, each armed with one to three
// triples of the scene file, waited on and cleared.
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_119 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

inline constexpr auto cut2_director_script = script(
    step(0x801E6964, 0, fade_over(), at_time(1'200'000), clear_skip(), fade(0, 0, 0, 8, 2)),
    step(0x801E69EC, 1, fade_over(), clear_skip()),
    pass_steps(0x801E6A1C, 2, 4),
    step(0x801E6A5C, 6, fade_over(), at_time(2'000'000), clear_skip(), fade(0, 0, 0, 15, 1), sound(10)),
    step(0x801E6AEC, 7, fade_over()),
    end_steps(0x801E6B14, 8, 2));

inline constexpr auto cut2_message_script = script(
    pass_steps(0x801E6B34, 0, 2),
    step(0x801E6B54, 2, wait_list_set(1, 0x801E8610)),
    step(0x801E6BA4, 3, wait_list_done()),
    step(0x801E6BD4, 4, message_start(0.0f, 0x801E7818)),
    step(0x801E6C08, 5, message_done()),
    step(0x801E6C38, 6, wait_list_clear()),
    step(0x801E6C60, 7, wait_list_set(1, 0x801E861C)),
    step(0x801E6CB0, 8, wait_list_done()),
    step(0x801E6CE0, 9, wait_list_clear()),
    step(0x801E6D08, 10, wait_list_set(1, 0x801E8628)),
    step(0x801E6D58, 11, wait_list_done()),
    step(0x801E6D88, 12, wait_list_clear()),
    step(0x801E6DB0, 13, wait_list_set(1, 0x801E8634)),
    step(0x801E6E00, 14, wait_list_done()),
    step(0x801E6E30, 15, wait_list_clear()),
    step(0x801E6E58, 16, wait_list_set(1, 0x801E8640)),
    step(0x801E6EA8, 17, wait_list_done()),
    step(0x801E6ED8, 18, message_start(0.0f, 0x801E7868)),
    step(0x801E6F0C, 19, message_done()),
    step(0x801E6F3C, 20, wait_list_clear()),
    step(0x801E6F64, 21, wait_list_set(1, 0x801E864C)),
    step(0x801E6FB4, 22, wait_list_done()),
    step(0x801E6FE4, 23, wait_list_clear()),
    step(0x801E700C, 24, wait_list_set(1, 0x801E8658)),
    step(0x801E705C, 25, wait_list_done()),
    step(0x801E708C, 26, message_start(0.0f, 0x801E79B8)),
    step(0x801E70C0, 27, message_done()),
    step(0x801E70F0, 28, wait_list_clear()),
    step(0x801E7118, 29, wait_list_set(1, 0x801E8664)),
    step(0x801E7168, 30, wait_list_done()),
    step(0x801E7198, 31, wait_list_clear()),
    step(0x801E71C0, 32, wait_list_set(2, 0x801E8670)),
    step(0x801E7228, 33, wait_list_done()),
    step(0x801E7258, 34, message_start(0.0f, 0x801E7B14)),
    step(0x801E728C, 35, message_done()),
    step(0x801E72BC, 36, wait_list_clear()),
    step(0x801E72E4, 37, wait_list_set(2, 0x801E8688)),
    step(0x801E734C, 38, wait_list_done()),
    step(0x801E737C, 39, wait_list_clear()),
    step(0x801E73A4, 40, wait_list_set(2, 0x801E86A0)),
    step(0x801E740C, 41, wait_list_done()),
    step(0x801E743C, 42, message_start(0.0f, 0x801E7CF0)),
    step(0x801E7470, 43, message_done()),
    step(0x801E74A0, 44, wait_list_clear()),
    step(0x801E74C8, 45, wait_list_set(2, 0x801E86B8)),
    step(0x801E7530, 46, wait_list_done()),
    step(0x801E7560, 47, wait_list_clear()),
    step(0x801E7588, 48, wait_list_set(3, 0x801E86D0)),
    step(0x801E75EC, 49, wait_list_done()),
    step(0x801E761C, 50, message_start(0.0f, 0x801E7F74)),
    step(0x801E7650, 51, message_done()),
    step(0x801E7680, 52, wait_list_clear()),
    step(0x801E76A8, 53, wait_list_set(3, 0x801E86F4)),
    step(0x801E770C, 54, wait_list_done()),
    step(0x801E773C, 55, wait_list_clear()),
    pass_step(0x801E7764, 56),
    end_step(0x801E7774, 57));

}  // namespace game::scene_119
