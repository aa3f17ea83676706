#pragma once
// Set part 9's module subroutines: its spin and colour cycle (six colour bytes
// + 20 wrapping in 8 bits, alpha untouched; the three angles + 113 wrapping in
// 16), the start of its bobbing (frame 0, rising), and the routine that does
// nothing its first placement calls. The bobbing itself is written by hand
// (scene_122_steps.cpp).
#include "game/scene_122/scene_122.h"
#include "game/scene_steps/routine_of.h"

namespace game::scene_122 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words

constexpr Target part9_byte(uint32_t field) { return support_part_field(9, field, Width::u8); }
constexpr Target part9_angle(uint32_t field) { return support_part_field(9, field, Width::u16); }

inline constexpr auto kPart9Cycle = routine_of(
    add(part9_byte(0x48), Val::bits(20)), add(part9_byte(0x49), Val::bits(20)), add(part9_byte(0x4A), Val::bits(20)),
    add(part9_byte(0x4C), Val::bits(20)), add(part9_byte(0x4D), Val::bits(20)), add(part9_byte(0x4E), Val::bits(20)),
    turn(part9_angle(0x10), 113), turn(part9_angle(0x12), 113), turn(part9_angle(0x14), 113));
inline constexpr auto kBobStart = routine_of(set_word(kBobFrame, 0), set_word(kBobDirection, 1));
inline constexpr auto kFrames11First = routine_of(set_word(kFrames11, 0));
inline constexpr auto kFrames11Last = routine_of(set_word(kFrames11, 7));

}  // namespace game::scene_122
