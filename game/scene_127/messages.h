#pragma once
// Scene 127's message script (actor 7's slot 0): seven messages, each opened
// at once and waited for until its window closes, and after each two or
// three groups on the step wait list: the list emptied, one or two triples
// set, and the wait until every listed script stands at its step. Then the
// list is emptied for good and the script rests at 63.
#include "game/scene_steps/script.h"

namespace game::scene_127 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

// clang-format off
inline constexpr auto message_script = script(
    pass_steps(0x801E6C30, 0, 2),
    step(0x801E6C50, 2, message_start(0.0f, 0x801E79C0)),
    step(0x801E6C84, 3, message_done()),
    step(0x801E6CB4, 4, wait_list_clear()),
    step(0x801E6CDC, 5, wait_list_set(1, 0x801E94A0)),
    step(0x801E6D2C, 6, wait_list_done()),
    step(0x801E6D5C, 7, wait_list_clear()),
    step(0x801E6D84, 8, wait_list_set(1, 0x801E94AC)),
    step(0x801E6DD4, 9, wait_list_done()),
    step(0x801E6E04, 10, wait_list_clear()),
    step(0x801E6E2C, 11, wait_list_set(1, 0x801E94B8)),
    step(0x801E6E7C, 12, wait_list_done()),
    step(0x801E6EAC, 13, wait_list_clear()),
    step(0x801E6ED4, 14, wait_list_set(2, 0x801E94C4)),
    step(0x801E6F3C, 15, wait_list_done()),
    step(0x801E6F6C, 16, message_start(0.0f, 0x801E7A10)),
    step(0x801E6FA0, 17, message_done()),
    step(0x801E6FD0, 18, wait_list_clear()),
    step(0x801E6FF8, 19, wait_list_set(2, 0x801E94DC)),
    step(0x801E7060, 20, wait_list_done()),
    step(0x801E7090, 21, wait_list_clear()),
    step(0x801E70B8, 22, wait_list_set(2, 0x801E94F4)),
    step(0x801E7120, 23, wait_list_done()),
    step(0x801E7150, 24, message_start(0.0f, 0x801E7AFC)),
    step(0x801E7184, 25, message_done()),
    step(0x801E71B4, 26, wait_list_clear()),
    step(0x801E71DC, 27, wait_list_set(2, 0x801E950C)),
    step(0x801E7244, 28, wait_list_done()),
    step(0x801E7274, 29, wait_list_clear()),
    step(0x801E729C, 30, wait_list_set(1, 0x801E9524)),
    step(0x801E72EC, 31, wait_list_done()),
    step(0x801E731C, 32, message_start(0.0f, 0x801E7C18)),
    step(0x801E7350, 33, message_done()),
    step(0x801E7380, 34, wait_list_clear()),
    step(0x801E73A8, 35, wait_list_set(1, 0x801E9530)),
    step(0x801E73F8, 36, wait_list_done()),
    step(0x801E7428, 37, wait_list_clear()),
    step(0x801E7450, 38, wait_list_set(2, 0x801E953C)),
    step(0x801E74B8, 39, wait_list_done()),
    step(0x801E74E8, 40, message_start(0.0f, 0x801E7D8C)),
    step(0x801E751C, 41, message_done()),
    step(0x801E754C, 42, wait_list_clear()),
    step(0x801E7574, 43, wait_list_set(2, 0x801E9554)),
    step(0x801E75DC, 44, wait_list_done()),
    step(0x801E760C, 45, wait_list_clear()),
    step(0x801E7634, 46, wait_list_set(1, 0x801E956C)),
    step(0x801E7684, 47, wait_list_done()),
    step(0x801E76B4, 48, message_start(0.0f, 0x801E7E34)),
    step(0x801E76E8, 49, message_done()),
    step(0x801E7718, 50, wait_list_clear()),
    step(0x801E7740, 51, wait_list_set(1, 0x801E9578)),
    step(0x801E7790, 52, wait_list_done()),
    step(0x801E77C0, 53, wait_list_clear()),
    step(0x801E77E8, 54, wait_list_set(1, 0x801E9584)),
    step(0x801E7838, 55, wait_list_done()),
    step(0x801E7868, 56, message_start(0.0f, 0x801E7ED4)),
    step(0x801E789C, 57, message_done()),
    step(0x801E78CC, 58, wait_list_clear()),
    step(0x801E78F4, 59, wait_list_set(1, 0x801E9590)),
    step(0x801E7944, 60, wait_list_done()),
    step(0x801E7974, 61, wait_list_clear()),
    pass_step(0x801E799C, 62),
    end_step(0x801E79AC, 63));
// clang-format on

}  // namespace game::scene_127
