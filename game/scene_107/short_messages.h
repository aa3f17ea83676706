/*
 * Runs the conversation as one line of numbered steps that alternates two patterns: five steps
 * that set a wait list, wait for it, start a message, wait for its end and clear the list, then
 * three that set, wait and clear with no message. Step numbers are the contract with the other
 * scripts: in the kind-52 script, sync(3), sync(8), sync(11) and so on up to sync(76) each name a
 * wait_list_done step here. Inserting or removing a step shifts the later numbers, so those sync
 * arguments must change with them. The pass steps hold numbers too: four from 50 put the next
 * exchange at 54.
 */
#pragma once
// The short conversation's message script (actor 7, slot 0): nine messages
// and nine waits, each exchange a wait list of two or three of the 40 triples
// from 0x801F2F04 set, waited for and cleared (a message exchange opens its
// message between); the other scripts' sync waits key on its wait steps.
#include "game/scene_107/scene_107_words.h"

namespace game::scene_107 {

// Start of the triples, which the wait lists use end to end in step order, 12 bytes to a triple. A
// list of two therefore moves the next address on by 0x18 and a list of three by 0x24: step 2
// takes two at 0x801F2F04, so step 7 starts at 0x801F2F1C; step 18 takes three at 0x801F2F64, so
// step 23 starts at 0x801F2F88. Fourteen lists of two and four of three make the 40, ending at
// 0x801F30E4. A count changed in one step would overlap the next list or leave a gap before it.
inline constexpr uint32_t kShortTriples = 0x801F2F04;

// clang-format off
inline constexpr auto short_message_script = script(
    pass_steps(0x801E7A6C, 0, 2),
    step(0x801E7A8C, 2, wait_list_set(2, 0x801F2F04)), step(0x801E7AF4, 3, wait_list_done()),
    step(0x801E7B24, 4, message_start(0.0f, 0x801F1860)), step(0x801E7B58, 5, message_done()),
    step(0x801E7B88, 6, wait_list_clear()),
    step(0x801E7BB0, 7, wait_list_set(2, 0x801F2F1C)), step(0x801E7C18, 8, wait_list_done()), step(0x801E7C48, 9, wait_list_clear()),
    step(0x801E7C70, 10, wait_list_set(2, 0x801F2F34)), step(0x801E7CD8, 11, wait_list_done()),
    step(0x801E7D08, 12, message_start(0.0f, 0x801F18D4)), step(0x801E7D3C, 13, message_done()),
    step(0x801E7D6C, 14, wait_list_clear()),
    step(0x801E7D94, 15, wait_list_set(2, 0x801F2F4C)), step(0x801E7DFC, 16, wait_list_done()), step(0x801E7E2C, 17, wait_list_clear()),
    step(0x801E7E54, 18, wait_list_set(3, 0x801F2F64)), step(0x801E7EB8, 19, wait_list_done()),
    step(0x801E7EE8, 20, message_start(0.0f, 0x801F190C)), step(0x801E7F1C, 21, message_done()),
    step(0x801E7F4C, 22, wait_list_clear()),
    step(0x801E7F74, 23, wait_list_set(3, 0x801F2F88)), step(0x801E7FD8, 24, wait_list_done()), step(0x801E8008, 25, wait_list_clear()),
    step(0x801E8030, 26, wait_list_set(2, 0x801F2FAC)), step(0x801E8098, 27, wait_list_done()),
    step(0x801E80C8, 28, message_start(0.0f, 0x801F195C)), step(0x801E80FC, 29, message_done()),
    step(0x801E812C, 30, wait_list_clear()),
    step(0x801E8154, 31, wait_list_set(2, 0x801F2FC4)), step(0x801E81BC, 32, wait_list_done()), step(0x801E81EC, 33, wait_list_clear()),
    step(0x801E8214, 34, wait_list_set(2, 0x801F2FDC)), step(0x801E827C, 35, wait_list_done()),
    step(0x801E82AC, 36, message_start(0.0f, 0x801F1A30)), step(0x801E82E0, 37, message_done()),
    step(0x801E8310, 38, wait_list_clear()),
    step(0x801E8338, 39, wait_list_set(2, 0x801F2FF4)), step(0x801E83A0, 40, wait_list_done()), step(0x801E83D0, 41, wait_list_clear()),
    step(0x801E83F8, 42, wait_list_set(2, 0x801F300C)), step(0x801E8460, 43, wait_list_done()),
    step(0x801E8490, 44, message_start(0.0f, 0x801F1B3C)), step(0x801E84C4, 45, message_done()),
    step(0x801E84F4, 46, wait_list_clear()),
    step(0x801E851C, 47, wait_list_set(2, 0x801F3024)), step(0x801E8584, 48, wait_list_done()), step(0x801E85B4, 49, wait_list_clear()),
    pass_steps(0x801E85DC, 50, 4),
    step(0x801E861C, 54, wait_list_set(2, 0x801F303C)), step(0x801E8684, 55, wait_list_done()),
    step(0x801E86B4, 56, message_start(0.0f, 0x801F1B84)), step(0x801E86E8, 57, message_done()),
    step(0x801E8718, 58, wait_list_clear()),
    step(0x801E8740, 59, wait_list_set(2, 0x801F3054)), step(0x801E87A8, 60, wait_list_done()), step(0x801E87D8, 61, wait_list_clear()),
    step(0x801E8800, 62, wait_list_set(3, 0x801F306C)), step(0x801E8864, 63, wait_list_done()),
    step(0x801E8894, 64, message_start(0.0f, 0x801F1C00)), step(0x801E88C8, 65, message_done()),
    step(0x801E88F8, 66, wait_list_clear()),
    step(0x801E8920, 67, wait_list_set(3, 0x801F3090)), step(0x801E8984, 68, wait_list_done()), step(0x801E89B4, 69, wait_list_clear()),
    step(0x801E89DC, 70, wait_list_set(2, 0x801F30B4)), step(0x801E8A44, 71, wait_list_done()),
    step(0x801E8A74, 72, message_start(0.0f, 0x801F1C64)), step(0x801E8AA8, 73, message_done()),
    step(0x801E8AD8, 74, wait_list_clear()),
    step(0x801E8B00, 75, wait_list_set(2, 0x801F30CC)), step(0x801E8B68, 76, wait_list_done()), step(0x801E8B98, 77, wait_list_clear()),
    pass_steps(0x801E8BC0, 78, 3),
    end_step(0x801E8BF0, 81));
// clang-format on

}  // namespace game::scene_107
