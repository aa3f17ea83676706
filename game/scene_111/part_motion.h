#pragma once
// Scene 111's scripts of actor 3's prop, each first waiting for the prop's
// build (actor 3's slot 0 at step 2 or later, read from a copy of its
// record): part 1 slid along x for 7.5 s; parts 2 and 3 rising 121.0 in
// 10 s from 18,800,001 us, the start height read from its word each frame;
// two idle scripts; part 6's glow (reset once, then a tick every frame); the
// thirteen tracked effects at once; two effect models, the first with the
// camera shake.
#include "game/scene_111/scene_111_words.h"

namespace game::scene_111 {

inline constexpr auto part1_slide_script = script(
    record_copy_step(0x801E3734),
    step(0x801E3778, 1, at_time(0), timer_start(3, 1)),
    // The frame the timer passes writes nothing and skips step 3.
    step(0x801E37C0, 2, timer_passed(3, 1, 7.5f), timer_stop(3, 1), to(4),
         hold(seconds_ramp(3, 1, 7.5f, 0x801E6D78, support_x(1), 40.0f, -20.0f))),
    end_step(0x801E386C, 3),
    end_step(0x801E387C, 4));

// Part k's rise on timer (3, k) from its start word.
constexpr auto rise_step(uint32_t vram, uint32_t k, uint32_t divisor, uint32_t start) {
    const int32_t id = static_cast<int32_t>(k);
    return timed_ramp(vram, 2, 3, id, 10.0f, rise(3, id, divisor, support_y(k), start));
}

inline constexpr auto part2_rise_script = script(
    record_copy_step(0x801E388C),
    step(0x801E38D0, 1, at_time(18'800'001), sound(587), timer_start(3, 2), copy_field(support_y(2), kPart2Start)),
    rise_step(0x801E3944, 2, 0x801E6D80, kPart2Start),
    end_step(0x801E39F8, 3));

inline constexpr auto part3_rise_script = script(
    record_copy_step(0x801E3A08),
    step(0x801E3A4C, 1, at_time(18'800'001), timer_start(3, 3), copy_field(support_y(3), kPart3Start)),
    rise_step(0x801E3AB4, 3, 0x801E6D88, kPart3Start),
    end_step(0x801E3B68, 3));

inline constexpr auto first_idle_script = record_copy_script(0x801E3B78, 2);
inline constexpr auto second_idle_script = record_copy_script(0x801E3BEC, 2);

inline constexpr auto glow_script = script(
    record_copy_step(0x801E3C60),
    step(0x801E3ED8, 1, subroutine(kGlowReset)),
    end_step(0x801E3F00, 2, subroutine(kGlowTick)),
    end_step(0x801E3F28, 3));

inline constexpr auto tracked_effect_script = script(
    record_copy_step(0x801E3F38),
    step(0x801E3F7C, 1, service(sv::lib::tracked_effects_a_reset, {}), sound(584)),
    step(0x801E3FAC, 2, tracked_effect(0x801E6E10, {-62.0f, 72.0f, -45.0f}, {90.0f, 26.0f, 90.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(0x801E6E14, {-37.0f, 50.0f, -62.0f}, {0.0f, 0.0f, 63.0f}, 2.0f, 2.0f, 0, 0),
         tracked_effect(0x801E6E18, {55.0f, 50.0f, -62.0f}, {0.0f, 0.0f, 90.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(0x801E6E1C, {64.0f, 112.0f, -20.0f}, {F(0x801E6D90), 37.0f, 270.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(0x801E6E20, {64.0f, 25.0f, -27.0f}, {270.0f, 39.0f, 270.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(0x801E6E24, {62.0f, 112.0f, 43.0f}, {F(0x801E6D94), 37.0f, 270.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(0x801E6E28, {-62.0f, 72.0f, -45.0f}, {90.0f, 26.0f, 90.0f}, 4.0f, 2.0f, 0, 0),
         tracked_effect(0x801E6E38, {-33.0f, 99.0f, -62.0f}, {0.0f, 34.0f, 0.0f}, 2.0f, 2.0f, 0, 1),
         tracked_effect(0x801E6E3C, {23.0f, 107.0f, -62.0f}, {0.0f, 0.0f, 0.0f}, 2.0f, 4.0f, 0, 1),
         tracked_effect(0x801E6E40, {23.0f, 70.0f, -62.0f}, {0.0f, 0.0f, 34.0f}, 2.0f, 2.0f, 0, 1),
         tracked_effect(0x801E6E44, {69.0f, 28.0f, 9.0f}, {0.0f, 270.0f, 0.0f}, 2.0f, 4.0f, 0, 1),
         tracked_effect(0x801E6E48, {62.0f, 205.0f, 44.0f}, {90.0f, 90.0f, 270.0f}, 4.0f, 4.0f, 0, 1),
         tracked_effect(0x801E6E4C, {29.0f, 45.0f, 67.0f}, {0.0f, 0.0f, 153.0f}, 2.0f, 4.0f, 0, 1)),
    end_step(0x801E439C, 3));

inline constexpr auto effect_model_script = script(
    record_copy_step(0x801E43AC),
    step(0x801E43F0, 1, at_time(15'700'000), sound(586), flame_model({41.0f, 167.0f, 32.0f}, 0, 245, 35, 8.0f, 32), shake(2, 0)),
    step(0x801E44B4, 2, at_time(18'800'001), sound(586), flame_model({-3.0f, 64.0f, 45.0f}, 256, 0, 0, 4.0f, 20)),
    end_step(0x801E4568, 3));

}  // namespace game::scene_111
