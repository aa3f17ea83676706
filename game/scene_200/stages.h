/*
 * Describes sixteen successive stages as constant rows, which stage_frame reads to move the
 * camera, test for the end and choose the next state. Each row's next holds the address of the
 * state that follows, and the block a row sets is written as its stage ends, ready for the stage
 * after it. Fields a row leaves out take Stage's defaults, among them 35.0 for fov, at_least for
 * until and a count reset at the end.
 */
#pragma once
// Scene 200's sixteen later stages as rows of the stage frame, each stage's
// events a short function of its own (stage_events.cpp).
#include "game/scene_200/stage_frame.h"
#include "game/scene_steps/scene_shapes.h"

namespace game::scene_200 {

namespace stages {
using steps::shapes::F;

void lift_and_first_effects(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 1
void first_actor_set_down(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);
void first_actor_on_and_part_5_hidden(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 2
void effect_cycle(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 3
void first_actor_to_its_third(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);
void lift_start(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 4
void lift_part_6_and_effects(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 5
void first_actor_set_down_again(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);
void first_actor_on_at_30(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 6
void first_message_and_batch(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);
void second_actor_and_set_pieces(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 7
// Stages 8 to 12: the next message, and (unless 0) the second actor sent to a target.
void message_and_target(uint8_t* rdram, vuderu_context* ctx, uint32_t text, uint32_t target);
// Text and Target are template arguments because a StageEvent is a plain function pointer with
// nowhere to carry them; each pair makes its own function with the common signature.
template <uint32_t Text, uint32_t Target>
void say(uint8_t* rdram, vuderu_context* ctx, uint32_t, uint32_t, uint16_t) {
    message_and_target(rdram, ctx, Text, Target);
}
void spin_start(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 14
void spin_and_sparks(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 15
void first_actor_leaves(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);
void parts_slide(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);  // stage 16
void fade_at_36(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);
void scene_ends(uint8_t*, vuderu_context*, uint32_t, uint32_t, uint16_t);

constexpr IdleRule watch(uint32_t actor, ActorAct act) { return {actor, act, true}; }

// With until left at at_least, n = 24 ends the stage on the frame that reads c as 24, the 25th
// when the count began at 0. That last frame still does its events, request and drift.
inline constexpr Stage k1{
    .tag = 0x80247D48, .number = 1430, .fov = 58.5f, .twisted = true,
    .twist_drift = 0x802484C8, .drift = {0x80248498, 0x802484A0, 0x802484A8, 0x802484B0, 0x802484B8, 0x802484C0},
    .sway = Sway::half, .n = 24,
    .block = {F(0x802484D0), F(0x802484D4), F(0x802484D8), F(0x802484DC), F(0x802484E0), F(0x802484E4)},
    .clears_idle = true, .next = 0x80243A8C};
inline constexpr Stage k2{
    .idle = watch(kActor41, command_2(kActor41, 0x80246870, 10)), .tag = 0x80247D84, .number = 1476, .fov = 40.0f,
    .twisted = true, .twist_drift = 0x80248520,
    .drift = {0x802484F0, 0x802484F8, 0x80248500, 0x80248508, 0x80248510, 0x80248518}, .n = 40,
    .block = {F(0x80248528), 2.0f, F(0x8024852C), F(0x80248530), F(0x80248534), F(0x80248538)},
    .clears_idle = true, .next = 0x80243CD4};
inline constexpr Stage k3{
    .idle = watch(kActor283, command_2(kActor41, 0x8024687C, 10)), .tag = 0x80247DC0,
    .number = 1550, .drift = {0x80248540, 0x80248548, 0x80248550, 0x80248558, 0x80248560, 0x80248568},
    .sway = Sway::half, .n = 45,
    .block = {F(0x80248570), F(0x80248574), -126.0f, F(0x80248578), F(0x8024857C), F(0x80248580)},
    .next = 0x80244014};
// Sway::doubles comes with two addresses, for even and odd, where the rows with Sway::half leave
// both at 0.
inline constexpr Stage k4{
    .tag = 0x80247DFC, .number = 1586, .drift = {0x80248588, 0x80248590, 0, 0x80248598, 0x802485A0, 0x802485A8},
    .sway = Sway::doubles, .sway_even = 0x802485B0, .sway_odd = 0x802485B8, .n = 30,
    .block = {F(0x802485C0), F(0x802485C4), F(0x802485C8), F(0x802485CC), F(0x802485D0), F(0x802485D4)},
    .next = 0x8024421C};
inline constexpr Stage k5{
    .tag = 0x80247E38, .number = 1656,
    .drift = {0x802485E0, 0x802485E8, 0x802485F0, 0x802485F8, 0x80248600, 0x80248608}, .sway = Sway::doubles,
    .sway_even = 0x80248610, .sway_odd = 0x80248618, .n = 45,
    .block = {F(0x80248620), F(0x80248624), F(0x80248628), F(0x8024862C), F(0x80248630), F(0x80248634)},
    .next = 0x802445C8};
// The second and fifth drift entries share one double, and so do the third and sixth, so eye and
// look-at move together in y and z. The end test is for equality, so the count must pass through
// 65, which it does by rising in ones from 0. clears_idle matters to k7, whose end test reads
// idle_seen.
inline constexpr Stage k6{
    .tag = 0x80247E74, .number = 1694, .drift = {0x80248648, 0x80248638, 0x80248640, 0x80248650, 0x80248638, 0x80248640},
    .until = Until::exactly, .n = 65,
    .block = {F(0x80248658), F(0x8024865C), F(0x80248660), F(0x80248664), 17.5f, F(0x80248668)},
    .clears_idle = true, .next = 0x80244874};
// There is no fixed length: the stage waits for the message and for idle_seen. Drift is confined
// to counts 0 to 29, and count_limit keeps a long wait from bringing the count back into that
// range.
inline constexpr Stage k7{
    .count_limit = 4097, .idle = watch(kActor41, move_to(kActor41, 0x80246888)), .tag = 0x80247EB0, .number = 1756,
    .drift = {0x80248670, 0, 0x80248678, 0x80248680, 0x80248688, 0x80248690}, .drift_below = 30, .sway = Sway::doubles,
    .sway_even = 0x80248698, .sway_odd = 0x802486A0, .until = Until::message_and_idle,
    .block = {4.0f, F(0x802486A8), F(0x802486AC), F(0x802486B0), F(0x802486B4), F(0x802486B8)},
    .next = 0x80244E08};
// The end test here does not look at idle_seen, yet the row clears it, since k7 leaves it set and
// k9 could otherwise pass its test on the old value.
inline constexpr Stage k8{
    .tag = 0x80247EEC, .number = 1834, .fov = 29.5f, .drift = {0x802486C0, 0x802486C8, 0x802486D0},
    .sway = Sway::half, .sway_look_y = true, .n = 45,
    .block = {-2.5f, F(0x802486D8), F(0x802486DC), F(0x802486E0), F(0x802486E4), F(0x802486E8)}, .clears_idle = true, .next = 0x8024506C};
inline constexpr Stage k9{
    .idle = watch(kActor283, command_3(kActor283, 0x802468C4, 20)), .tag = 0x80247F28, .number = 1879, .fov = 25.5f,
    .sway = Sway::half, .until = Until::message_and_idle,
    .block = {F(0x802486EC), F(0x802486F0), F(0x802486F4), F(0x802486F8), F(0x802486FC), F(0x80248700)},
    .clears_idle = true, .next = 0x80245250};
// idle_seen is left set here; the end tests of the rows after this one do not read it.
inline constexpr Stage k10{
    .idle = watch(kActor283, command_3(kActor283, 0x802468C4, 20)), .tag = 0x80247F64, .number = 1916, .fov = 25.5f,
    .sway = Sway::half, .until = Until::message_and_idle,
    .block = {11.5f, F(0x80248704), F(0x80248708), F(0x8024870C), F(0x80248710), F(0x80248714)}, .next = 0x8024541C};
inline constexpr Stage k11{
    .tag = 0x80247FA0, .number = 1945, .until = Until::message,
    .block = {F(0x80248718), F(0x8024871C), 40.0f, F(0x80248720), F(0x80248724), 52.5f}, .next = 0x80245564};
// sets_block is off, so no new block is written between this stage and k13.
inline constexpr Stage k12{
    .tag = 0x80247FDC, .number = 1975, .fov = 25.5f, .sway = Sway::half, .until = Until::message_and_second_actor,
    .sets_block = false, .next = 0x802456C8};
// At 4096 the count goes back to 3840, well above drift_below, so the drift stays finished.
inline constexpr Stage k13{
    .count_limit = 4096, .tag = 0x80248018, .number = 2002, .fov = 25.5f, .drift = {0x80248728, 0x80248730},
    .drift_below = 30, .sway = Sway::half, .until = Until::message_and_second_actor,
    .block = {F(0x80248738), F(0x8024873C), F(0x80248740), F(0x80248744), F(0x80248748), F(0x8024874C)},
    .next = 0x802458F0};
inline constexpr Stage k14{
    .tag = 0x80248054, .number = 2038, .drift = {0x80248750, 0x80248758, 0x80248760, 0x80248768, 0x80248770, 0x80248778},
    .n = 15, .block = {3.5f, F(0x80248780), -55.5f, F(0x80248784), F(0x80248788), 48.5f}, .next = 0x80245AF4};
// n = 60 leaves room for both halves of spin_and_sparks: the turn on counts 0 to 41, then effects
// at 42, 46, 50, 54 and 58.
inline constexpr Stage k15{
    .tag = 0x80248090, .number = 2108, .fov = 29.5f, .drift = {0x80248798, 0x802487A0, 0x802487A8},
    .sway = Sway::half, .n = 60,
    .block = {F(0x802487B0), F(0x802487B4), F(0x802487B8), F(0x802487BC), F(0x802487C0), F(0x802487C4)},
    .next = 0x80245E94};
// The count is not reset: the frame that reads 90 has already stored 91, and that value is left
// for the next state.
inline constexpr Stage k16{
    .tag = 0x802480CC, .number = 2162,
    .drift = {0x802487D8, 0x802487E0, 0x802487E8, 0, 0x802487F0, 0x802487F8}, .n = 90,
    .sets_block = false, .resets_count = false, .next = 0x802460D0};
}  // namespace stages

}  // namespace game::scene_200
