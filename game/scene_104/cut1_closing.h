#pragma once
// The first cut's closing scripts: the fade script (actor 6) fading in from
// black on the cut's first frame without a running fade and out once the
// scene clock has passed 6.0 s (the skip halfword cleared after the fade-in
// only); and the dialogue (actor 7, slot 0): seven messages and nine wait
// lists of the camera and cast members 0 and 2 from 0x801EBAEC (a list set
// before a message stays set while it shows), its step 22 waiting for the
// camera's step 14.
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

inline constexpr int32_t kCut1FadesRest = 21, kCut1DialogueRest = 50;
inline constexpr uint32_t kCut1Triples = 0x801EBAEC;

inline constexpr auto cut1_fades_script = script(
    fade_step_at(0x801E6C34, 0, 0, 30, 2),
    step(0x801E6CB8, 1, fade_over(), clear_skip()),
    pass_steps(0x801E6CE8, 2, 3),
    step(0x801E6D18, 5, at_time(0)),
    pass_steps(0x801E6D50, 6, 2),
    step(0x801E6D70, 8, at_time(2'000'000)),
    pass_steps(0x801E6DAC, 9, 10),
    fade_step_at(0x801E6E4C, 19, 6'000'000, 30, 1),
    step(0x801E6ED4, 20, fade_over()),
    end_step(0x801E6EFC, kCut1FadesRest));

// clang-format off
inline constexpr auto cut1_dialogue_script = script(
    pass_step(0x801E6F0C, 0),
    step(0x801E6F1C, 1, message_start(0.0f, 0x801E96C0)), step(0x801E6F50, 2, message_done()),
    step(0x801E6F80, 3, wait_list_set(3, 0x801EBAEC)), step(0x801E6FE4, 4, wait_list_done()),
    step(0x801E7014, 5, wait_list_clear()),
    step(0x801E703C, 6, wait_list_set(3, 0x801EBB10)), step(0x801E70A0, 7, wait_list_done()),
    step(0x801E70D0, 8, message_start(0.0f, 0x801E9758)), step(0x801E7104, 9, message_done()),
    step(0x801E7134, 10, wait_list_clear()),
    step(0x801E715C, 11, wait_list_set(3, 0x801EBB34)), step(0x801E71C0, 12, wait_list_done()),
    step(0x801E71F0, 13, wait_list_clear()),
    step(0x801E7218, 14, wait_list_set(2, 0x801EBB58)), step(0x801E7280, 15, wait_list_done()),
    step(0x801E72B0, 16, message_start(0.0f, 0x801E98AC)), step(0x801E72E4, 17, message_done()),
    step(0x801E7314, 18, wait_list_clear()),
    step(0x801E733C, 19, wait_list_set(2, 0x801EBB70)), step(0x801E73A4, 20, wait_list_done()),
    step(0x801E73D4, 21, wait_list_clear()),
    step(0x801E73FC, 22, step_wait(0, 0, 14)),
    step(0x801E743C, 23, wait_list_set(2, 0x801EBB88)), step(0x801E74A4, 24, wait_list_done()),
    step(0x801E74D4, 25, message_start(0.0f, 0x801E9948)), step(0x801E7508, 26, message_done()),
    step(0x801E7538, 27, wait_list_clear()),
    step(0x801E7560, 28, wait_list_set(2, 0x801EBBA0)), step(0x801E75C8, 29, wait_list_done()),
    step(0x801E75F8, 30, wait_list_clear()),
    step(0x801E7620, 31, wait_list_set(1, 0x801EBBB8)), step(0x801E7670, 32, wait_list_done()),
    step(0x801E76A0, 33, message_start(0.0f, 0x801E9AAC)), step(0x801E76D4, 34, message_done()),
    step(0x801E7704, 35, wait_list_clear()),
    step(0x801E772C, 36, wait_list_set(1, 0x801EBBC4)), step(0x801E777C, 37, wait_list_done()),
    step(0x801E77AC, 38, wait_list_clear()),
    pass_steps(0x801E77D4, 39, 3),
    step(0x801E7804, 42, message_start(0.0f, 0x801E9B48)), step(0x801E7838, 43, message_done()),
    pass_steps(0x801E7868, 44, 3),
    step(0x801E7898, 47, message_start(0.0f, 0x801E9C08)), step(0x801E78CC, 48, message_done()),
    pass_step(0x801E78FC, 49),
    end_step(0x801E790C, kCut1DialogueRest));
// clang-format on

}  // namespace game::scene_104
