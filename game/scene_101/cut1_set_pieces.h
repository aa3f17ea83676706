#pragma once
// Cut 1's nine set-piece scripts (actor 3, slots 1 to 9): each waits for actor
// 3's stage, passes eight steps and at step 9 moves one part by the scene
// clock between its begin and end (after the end: on, no write); six then fall
// with the set from 26 s. Parts 7 (rise and spin) and 8 (rise and sway) are
// moved by steps written by hand (cut1_steps.cpp); the ninth script moves
// nothing.
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

void part7_rise_spin_step(uint8_t* rdram, vuderu_context* ctx);
void part8_rise_sway_step(uint8_t* rdram, vuderu_context* ctx);

// The motion step: on once the clock reaches `end` (nothing written); from
// `begin` the interpolation, s = float(elapsed us / D - begin in seconds).
template <class I>
constexpr auto motion_step(uint32_t vram, uint64_t begin, uint64_t end, const I& interp) {
    return step(vram, 9, at_time(end), hold(from_time(begin, interp)));
}
constexpr ClockInterp over(Rounding r, uint32_t divisor, uint64_t begin, double length, InterpValue v) {
    return clock_interp(r, divisor, static_cast<double>(begin) / 1e6, length, {v});
}
// The fall of part k from where it stood at 26 s, its y kept in V.
constexpr auto fall_begin(uint32_t vram, uint32_t k, uint32_t v) {
    return step(vram, 10, at_time(26'000'000), fall_running(), copy(support_part_field(k, 0x08), float_at(v)));
}
constexpr auto falling(uint32_t vram, uint32_t k, uint32_t v) { return step(vram, 11, fall_stopped(), hold(fall_step(support_part_field(k, 0x08), v))); }

inline constexpr auto set_piece1_script = script(
    step(0x801E3980, 0, record_copy_wait(3)), pass_steps(0x801E39C4, 1, 8),
    motion_step(0x801E3A44, 24'000'000, 26'000'000,
                over(Rounding::u_single, 0x801F5808, 24'000'000, 2.0, {support_part_field(1, 0x04), 2.5, -2.5})),
    fall_begin(0x801E3B18, 1, 0x801F3BD4), falling(0x801E3B84, 1, 0x801F3BD4), end_step(0x801E3BE8, 12));

inline constexpr auto set_piece2_script = script(
    step(0x801E3BF8, 0, record_copy_wait(3)), pass_steps(0x801E3C3C, 1, 8),
    motion_step(0x801E3CBC, 24'000'000, 26'000'000,
                over(Rounding::single, 0x801F5810, 24'000'000, 2.0, {support_part_field(2, 0x04), -2.5, 2.5})),
    fall_begin(0x801E3D80, 2, 0x801F3C0C), falling(0x801E3DEC, 2, 0x801F3C0C), end_step(0x801E3E50, 12));

inline constexpr auto set_piece3_script = script(
    step(0x801E3E60, 0, record_copy_wait(3)), pass_steps(0x801E3EA4, 1, 8),
    motion_step(0x801E3F24, 4'000'000, 22'000'000,
                over(Rounding::single, 0x801F5818, 4'000'000, 18.0, product_of(support_part_field(3, 0x04), 8.0))),
    end_step(0x801E3FDC, 10));

inline constexpr auto set_piece4_script = script(
    step(0x801E3FEC, 0, record_copy_wait(3)), pass_steps(0x801E4030, 1, 8),
    motion_step(0x801E40B0, 4'000'000, 22'000'000,
                over(Rounding::single, 0x801F5820, 4'000'000, 18.0, product_of(support_part_field(4, 0x04), -8.0))),
    end_step(0x801E4168, 10));

inline constexpr auto set_piece5_script = script(
    step(0x801E4178, 0, record_copy_wait(3)), pass_steps(0x801E41BC, 1, 8),
    motion_step(0x801E423C, 13'000'000, 22'000'000,
                over(Rounding::single, 0x801F5828, 13'000'000, 9.0, heading_from_degrees(support_part_field(5, 0x12, Width::u16), 180.0))),
    fall_begin(0x801E431C, 5, 0x801F3C9C), falling(0x801E4388, 5, 0x801F3C9C), end_step(0x801E43EC, 12));

inline constexpr auto set_piece6_script = script(
    step(0x801E43FC, 0, record_copy_wait(3)), pass_steps(0x801E4440, 1, 8),
    motion_step(0x801E44C0, 13'000'000, 22'000'000,
                over(Rounding::single, 0x801F5830, 13'000'000, 9.0, heading_from_degrees(support_part_field(6, 0x12, Width::u16), -180.0))),
    fall_begin(0x801E45A0, 6, 0x801F3CD4), falling(0x801E460C, 6, 0x801F3CD4), end_step(0x801E4670, 12));

inline constexpr auto set_piece7_script = script(
    step(0x801E4680, 0, record_copy_wait(3)), pass_steps(0x801E46C4, 1, 8), routine_step(0x801E4744, 9, &part7_rise_spin_step),
    fall_begin(0x801E48A0, 7, 0x801F3D0C), falling(0x801E490C, 7, 0x801F3D0C), end_step(0x801E4970, 12));

inline constexpr auto set_piece8_script = script(
    step(0x801E4980, 0, record_copy_wait(3)), pass_steps(0x801E49C4, 1, 8), routine_step(0x801E4A44, 9, &part8_rise_sway_step),
    fall_begin(0x801E4BAC, 8, 0x801F3D44), falling(0x801E4C18, 8, 0x801F3D44), end_step(0x801E4C7C, 12));

inline constexpr auto set_piece9_script = script(
    step(0x801E4C8C, 0, record_copy_wait(3)), pass_steps(0x801E4CD0, 1, 8), end_steps(0x801E4D50, 9, 4));

}  // namespace game::scene_101
