#pragma once
// Scene 114's prop scripts after the set-up: prop part 1's descent from
// 145.0 and its two rises on timer (3, 1) (shown at 20.6 s, sound 581 at
// 32,966,667 us), the hold scripts A and B, the short scripts C, D and E,
// and the colour pulse of part 6 (reset once, then a frame of it every
// frame). Each opens with the wait for the set-up script's step 2.
#include "game/scene_114/scene_114_words.h"

namespace game::scene_114 {

// The descents' duration, the f32 0x41108888 (not 9.033333 exactly).
inline constexpr float kDescent = 9.033333f;
static_assert(std::bit_cast<uint32_t>(kDescent) == 0x41108888);

// A move of part k on timer (3, id): until `seconds` have passed its height
// = start + span x (float(s) / over), s the timer's microseconds by the double
// D; the frame the timer passes writes nothing and makes its actions.
template <class... A>
constexpr auto part_move(uint32_t vram, int32_t i, uint32_t k, int32_t id, Val seconds, Val over, uint32_t d, Val start, Val span,
                         const A&... at_end) {
    return timed_ramp(vram, i, 3, id, seconds, seconds_ramp(3, id, over, d, support_y(k), start, span), actions(at_end...));
}

inline constexpr auto prop1_script = script(
    step(0x801E39A0, 0, record_copy_wait(3)),
    step(0x801E39E4, 1, at_time(20'600'000), set_bits(driver_part_own(kActor3Pair, 1, 0x22, Width::u8), 1)),
    step(0x801E3A38, 2, at_time(21'933'334), sound(578), timer_start(3, 1)),
    part_move(0x801E3A90, 3, 1, 1, kDescent, F(0x801E8800), 0x801E87F8, 145.0f, -120.0f, sound(579)),
    step(0x801E3B48, 4, at_time(32'966'667), sound(581), timer_start(3, 1)),
    // The rises from exactly 25.0 and 147.0, neither clamped: each ends short of its top.
    part_move(0x801E3BA0, 5, 1, 1, 4.0f, 4.0f, 0x801E8808, 25.0f, 122.0f, timer_start(3, 1)),
    part_move(0x801E3C58, 6, 1, 1, 4.0f, 4.0f, 0x801E8810, 147.0f, 121.0f),
    end_step(0x801E3D04, 7));

inline constexpr auto hold_a_script = script(
    step(0x801E3D14, 0, record_copy_wait(3)), end_steps(0x801E3D58, 1, 3));
inline constexpr auto hold_b_script = script(
    step(0x801E3D88, 0, record_copy_wait(3)), end_steps(0x801E3DCC, 1, 3));
inline constexpr auto short_c_script = record_copy_script(0x801E3DFC, 2);
inline constexpr auto short_d_script = record_copy_script(0x801E3E70, 2);

inline constexpr auto pulse_script = script(
    step(0x801E3EE4, 0, record_copy_wait(3)),
    step(0x801E415C, 1, subroutine(kPulseReset)),
    end_step(0x801E4184, 2, subroutine(kPulseTick)),
    end_step(0x801E41AC, 3));

inline constexpr auto short_e_script = record_copy_script(0x801E5BC8, 2);

}  // namespace game::scene_114
