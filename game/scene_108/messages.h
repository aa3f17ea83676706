/*
 * Runs the scene's dialogue as one linear sequence in which two shapes of exchange alternate. The
 * first takes five steps: set the list, wait for it, start a message, wait for its end, clear the
 * list. The second takes three, with no message. A pair therefore fills eight steps, so the
 * messages start on steps 4, 12, 20, 28, 36 and 44, and the last clear is step 49. The list stays
 * set until its message has ended, and is cleared before the next one is set.
 */
#pragma once
// Scene 108's message script (actor 7, slot 0): six messages and twelve
// exchanges over the 20 triples from 0x801E8F80, each exchange's list set,
// waited for and cleared (a message exchange opens its message between); the
// camera's and the kind-48 actor's sync waits key on its wait steps.
#include "game/scene_108/scene_108_words.h"

namespace game::scene_108 {

// The twelve lists lie end to end from here, 12 bytes a triple, and the first argument of
// wait_list_set is the number of triples. The first list holds 2, so the second starts at
// 0x801E8F80 + 24 = 0x801E8F98; the last, 2 triples at 0x801E9058, ends at 0x801E9070. A changed
// count must keep this chain unbroken.
inline constexpr uint32_t kTriples = 0x801E8F80;

// clang-format off
inline constexpr auto message_script = script(
    pass_steps(0x801E77DC, 0, 2),
    step(0x801E77FC, 2, wait_list_set(2, 0x801E8F80)), step(0x801E7864, 3, wait_list_done()),
    step(0x801E7894, 4, message_start(0.0f, 0x801E8460)), step(0x801E78C8, 5, message_done()),
    step(0x801E78F8, 6, wait_list_clear()),
    step(0x801E7920, 7, wait_list_set(2, 0x801E8F98)), step(0x801E7988, 8, wait_list_done()), step(0x801E79B8, 9, wait_list_clear()),
    step(0x801E79E0, 10, wait_list_set(1, 0x801E8FB0)), step(0x801E7A30, 11, wait_list_done()),
    step(0x801E7A60, 12, message_start(0.0f, 0x801E85D4)), step(0x801E7A94, 13, message_done()),
    step(0x801E7AC4, 14, wait_list_clear()),
    step(0x801E7AEC, 15, wait_list_set(1, 0x801E8FBC)), step(0x801E7B3C, 16, wait_list_done()), step(0x801E7B6C, 17, wait_list_clear()),
    step(0x801E7B94, 18, wait_list_set(2, 0x801E8FC8)), step(0x801E7BFC, 19, wait_list_done()),
    step(0x801E7C2C, 20, message_start(0.0f, 0x801E865C)), step(0x801E7C60, 21, message_done()),
    step(0x801E7C90, 22, wait_list_clear()),
    step(0x801E7CB8, 23, wait_list_set(2, 0x801E8FE0)), step(0x801E7D20, 24, wait_list_done()), step(0x801E7D50, 25, wait_list_clear()),
    step(0x801E7D78, 26, wait_list_set(1, 0x801E8FF8)), step(0x801E7DC8, 27, wait_list_done()),
    step(0x801E7DF8, 28, message_start(0.0f, 0x801E86EC)), step(0x801E7E2C, 29, message_done()),
    step(0x801E7E5C, 30, wait_list_clear()),
    step(0x801E7E84, 31, wait_list_set(1, 0x801E9004)), step(0x801E7ED4, 32, wait_list_done()), step(0x801E7F04, 33, wait_list_clear()),
    step(0x801E7F2C, 34, wait_list_set(2, 0x801E9010)), step(0x801E7F94, 35, wait_list_done()),
    step(0x801E7FC4, 36, message_start(0.0f, 0x801E8778)), step(0x801E7FF8, 37, message_done()),
    step(0x801E8028, 38, wait_list_clear()),
    step(0x801E8050, 39, wait_list_set(2, 0x801E9028)), step(0x801E80B8, 40, wait_list_done()), step(0x801E80E8, 41, wait_list_clear()),
    step(0x801E8110, 42, wait_list_set(2, 0x801E9040)), step(0x801E8178, 43, wait_list_done()),
    step(0x801E81A8, 44, message_start(0.0f, 0x801E89B8)), step(0x801E81DC, 45, message_done()),
    step(0x801E820C, 46, wait_list_clear()),
    step(0x801E8234, 47, wait_list_set(2, 0x801E9058)), step(0x801E829C, 48, wait_list_done()), step(0x801E82CC, 49, wait_list_clear()),
    pass_step(0x801E82F4, 50),
    end_step(0x801E8304, 51));
// clang-format on

}  // namespace game::scene_108
