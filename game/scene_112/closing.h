#pragma once
// Scene 112's fades and messages: black, 30 frames, mode 2 at 1.0 s; mode 1
// with sound 8 at 9,433,333 us, neither begun while a fade runs; the message
// script's three messages (0x801E68C0, 0x801E6920, 0x801E6978) and its five
// wait lists of two triples from 0x801E6CF0, each cleared after its wait.
#include "game/scene_112/scene_112_words.h"

namespace game::scene_112 {

inline constexpr auto fade_script = script(
    fade_step_at(0x801E61D8, 0, 1'000'000, 30, 2),
    step(0x801E6260, 1, fade_over(), clear_skip()),
    pass_steps(0x801E6290, 2, 4),
    step(0x801E62D0, 6, fade_over(), at_time(9'433'333), clear_skip(), fade(0, 0, 0, 30, 1), sound(8)),
    step(0x801E6360, 7, fade_over()),
    end_step(0x801E6388, 8));

// The five lists of two triples, 24 bytes apart.
inline constexpr uint32_t kWaitLists = 0x801E6CF0;
constexpr uint32_t wait_list(uint32_t n) { return kWaitLists + 24 * n; }

inline constexpr auto message_script = script(
    pass_step(0x801E6398, 0),
    step(0x801E63A8, 1, message_start(0.0f, 0x801E68C0)),
    step(0x801E63DC, 2, message_done()),
    step(0x801E640C, 3, wait_list_set(2, wait_list(0))),
    step(0x801E6474, 4, wait_list_done()),
    step(0x801E64A4, 5, wait_list_clear()),
    step(0x801E64CC, 6, wait_list_set(2, wait_list(1))),
    step(0x801E6534, 7, wait_list_done()),
    step(0x801E6564, 8, message_start(0.0f, 0x801E6920)),
    step(0x801E6598, 9, message_done()),
    step(0x801E65C8, 10, wait_list_clear()),
    step(0x801E65F0, 11, wait_list_set(2, wait_list(2))),
    step(0x801E6658, 12, wait_list_done()),
    step(0x801E6688, 13, wait_list_clear()),
    step(0x801E66B0, 14, wait_list_set(2, wait_list(3))),
    step(0x801E6718, 15, wait_list_done()),
    step(0x801E6748, 16, message_start(0.0f, 0x801E6978)),
    step(0x801E677C, 17, message_done()),
    step(0x801E67AC, 18, wait_list_clear()),
    step(0x801E67D4, 19, wait_list_set(2, wait_list(4))),
    step(0x801E683C, 20, wait_list_done()),
    step(0x801E686C, 21, wait_list_clear()),
    pass_step(0x801E6894, 22),
    end_step(0x801E68A4, 23));

}  // namespace game::scene_112
