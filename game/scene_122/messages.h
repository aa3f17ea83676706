#pragma once
// Scene 122's message script: three messages, and between them three
// rendezvous on the step wait list (the list of step 6 kept through the second
// message and cleared only after it); then the last message opened at once and
// a loop of two steps on the message value halfword: 16 sets it to 1, 17 waits
// until the halfword beside it equals it and goes back to 16.
#include "game/scene_steps/script.h"

namespace game::scene_122 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

inline constexpr auto message_script = script(
    pass_step(0x801E947C, 0),
    step(0x801E948C, 1, message_start(0.0f, 0x801E9820)),
    step(0x801E94C0, 2, message_done()),
    step(0x801E94F0, 3, wait_list_set(1, 0x801EA144)),
    step(0x801E9540, 4, wait_list_done()),
    step(0x801E9570, 5, wait_list_clear()),
    step(0x801E9598, 6, wait_list_set(2, 0x801EA150)),
    step(0x801E9600, 7, wait_list_done()),
    step(0x801E9630, 8, message_start(0.0f, 0x801E990C)),
    step(0x801E9664, 9, message_done()),
    step(0x801E9694, 10, wait_list_clear()),
    step(0x801E96BC, 11, wait_list_set(2, 0x801EA168)),
    step(0x801E9724, 12, wait_list_done()),
    step(0x801E9754, 13, wait_list_clear()),
    pass_step(0x801E977C, 14),
    step(0x801E978C, 15, service(sv::support_message_open, {0x801E9974})),
    step(0x801E97BC, 16, service(sv::support_state_halfword_set, {1})),
    step(0x801E97E8, 17, query(sv::state_halfwords_equal), to(16)));

}  // namespace game::scene_122
