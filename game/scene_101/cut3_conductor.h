#pragma once
// Cut 3's conductor (actor 7, slot 0): from 2 s the cut's eight messages, the
// first held until actor 4's slot 3 stands at its step 4; between them the
// meeting points, each a list of triples from the block at 0x801F4978
// published, tested and cleared in steps of their own (six lists stay in
// force through a message). It rests at step 62.
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

inline constexpr auto cut3_conductor_script = script(
    step(0x801EE214, 0, at_time(2'000'000), message_start(0.0f, 0x801F33A0)),
    step(0x801EE264, 1, message_done(), step_wait(4, 3, 4)),  // and actor 4's slot 3 at its step 4
    step(0x801EE2B4, 2, wait_list_set(1, 0x801F4978)),
    step(0x801EE304, 3, wait_list_done()),
    step(0x801EE334, 4, message_start(0.0f, 0x801F346C)),
    step(0x801EE368, 5, message_done()),
    step(0x801EE398, 6, wait_list_clear()),
    step(0x801EE3C0, 7, wait_list_set(1, 0x801F4984)),
    step(0x801EE410, 8, wait_list_done()),
    step(0x801EE440, 9, wait_list_clear()),
    step(0x801EE468, 10, wait_list_set(2, 0x801F4990)),
    step(0x801EE4D0, 11, wait_list_done()),
    step(0x801EE500, 12, wait_list_clear()),
    step(0x801EE528, 13, wait_list_set(2, 0x801F49A8)),
    step(0x801EE590, 14, wait_list_done()),
    step(0x801EE5C0, 15, wait_list_clear()),
    step(0x801EE5E8, 16, wait_list_set(1, 0x801F49C0)),
    step(0x801EE638, 17, wait_list_done()),
    step(0x801EE668, 18, message_start(0.0f, 0x801F34B8)),
    step(0x801EE69C, 19, message_done()),
    step(0x801EE6CC, 20, wait_list_clear()),
    step(0x801EE6F4, 21, wait_list_set(1, 0x801F49CC)),
    step(0x801EE744, 22, wait_list_done()),
    step(0x801EE774, 23, message_start(0.0f, 0x801F35A8)),
    step(0x801EE7A8, 24, message_done()),
    step(0x801EE7D8, 25, wait_list_clear()),
    step(0x801EE800, 26, wait_list_set(1, 0x801F49D8)),
    step(0x801EE850, 27, wait_list_done()),
    step(0x801EE880, 28, wait_list_clear()),
    step(0x801EE8A8, 29, wait_list_set(1, 0x801F49E4)),
    step(0x801EE8F8, 30, wait_list_done()),
    step(0x801EE928, 31, message_start(0.0f, 0x801F3728)),
    step(0x801EE95C, 32, message_done()),
    step(0x801EE98C, 33, wait_list_clear()),
    step(0x801EE9B4, 34, wait_list_set(1, 0x801F49F0)),
    step(0x801EEA04, 35, wait_list_done()),
    step(0x801EEA34, 36, wait_list_clear()),
    step(0x801EEA5C, 37, message_start(0.0f, 0x801F37C0)),
    step(0x801EEA90, 38, message_done()),
    step(0x801EEAC0, 39, wait_list_set(2, 0x801F49FC)),
    step(0x801EEB28, 40, wait_list_done()),
    step(0x801EEB58, 41, message_start(0.0f, 0x801F37EC)),
    step(0x801EEB8C, 42, message_done()),
    step(0x801EEBBC, 43, wait_list_clear()),
    step(0x801EEBE4, 44, wait_list_set(2, 0x801F4A14)),
    step(0x801EEC4C, 45, wait_list_done()),
    step(0x801EEC7C, 46, wait_list_clear()),
    step(0x801EECA4, 47, wait_list_set(1, 0x801F4A2C)),
    step(0x801EECF4, 48, wait_list_done()),
    step(0x801EED24, 49, message_start(0.0f, 0x801F38E4)),
    step(0x801EED58, 50, message_done()),
    step(0x801EED88, 51, wait_list_clear()),
    step(0x801EEDB0, 52, wait_list_set(1, 0x801F4A38)),
    step(0x801EEE00, 53, wait_list_done()),
    step(0x801EEE30, 54, wait_list_clear()),
    step(0x801EEE58, 55, wait_list_set(3, 0x801F4A44)),
    step(0x801EEEBC, 56, wait_list_done()),
    step(0x801EEEEC, 57, wait_list_clear()),
    step(0x801EEF14, 58, wait_list_set(2, 0x801F4A68)),
    step(0x801EEF7C, 59, wait_list_done()),
    step(0x801EEFAC, 60, wait_list_clear()),
    pass_step(0x801EEFD4, 61),
    end_step(0x801EEFE4, 62));

}  // namespace game::scene_101
