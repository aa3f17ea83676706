#pragma once
// Scene 108's part motion scripts (actor 3's slots): scripts 1-4 slide support
// parts 1-4 over the floor on actor timers (3, k): slide A until the scene
// clock reaches 3.0 s (no write that frame), slide B and then the clock test,
// the snap values written over the slide on the frame it passes; script 5
// slides part 5 for 1 s from the cut's start; the support rest script waits
// with them and rests (its steps 6-8 nothing reaches). Each slide: t = the
// timer's seconds by its double D, u = float(t / q), x = x0 + rx u in single,
// z in single or in double from doubles (Z0 + RZ u, u widened).
#include "game/scene_108/scene_108_words.h"

namespace game::scene_108 {

// Part k's slide on timer (3, k): x in single, z in single (slide) or in double (slide_wide).
constexpr SecondsRamp slide(int32_t k, uint32_t divisor, Val q, Val x0, Val rx, Val z0, Val rz) {
    const uint32_t n = static_cast<uint32_t>(k);
    return seconds_ramp(3, k, q, divisor, ramp_to(support_x(n), x0, rx, support_z(n), z0, rz));
}
constexpr SecondsRamp slide_wide(int32_t k, uint32_t divisor, Val q, Val x0, Val rx, DVal z0, DVal rz) {
    const uint32_t n = static_cast<uint32_t>(k);
    return seconds_ramp(3, k, q, divisor, ramp_to_second_double(support_x(n), x0, rx, support_z(n), z0, rz));
}
// Slide A's step: at 3.0 s the timer stopped, until then the slide.
template <class S>
constexpr auto slide_a(uint32_t vram, int32_t k, const S& slide) {
    return step(vram, 2, at_time(3'000'000), timer_stop(3, k), hold(slide));
}
// Slide B's step: the slide, then at `until` the snap over it and the timer stopped.
template <class S>
constexpr auto slide_b(uint32_t vram, int32_t k, const S& slide, uint64_t until, Val snap_x, Val snap_z) {
    const uint32_t n = static_cast<uint32_t>(k);
    return step(vram, 9, before(slide), at_time(until), set(support_x(n), snap_x), set(support_z(n), snap_z), timer_stop(3, k));
}

inline constexpr auto part1_motion_script = script(
    record_copy_step(0x801E3434),
    step(0x801E3478, 1, at_time(2'500'000), timer_start(3, 1)),
    slide_a(0x801E34C4, 1, slide_wide(1, 0x801E9500, 0.5f, F(0x801E9508), 10.5f, dword(0x801E9510), 10.5)),
    pass_steps(0x801E35AC, 3, 5),
    step(0x801E35FC, 8, at_time(12'000'000), timer_start(3, 1)),
    slide_b(0x801E3648, 1, slide(1, 0x801E9518, 0.5f, F(0x801E9520), -10.5f, F(0x801E9524), -10.5f), 12'500'000, F(0x801E9528),
            F(0x801E952C)),
    end_step(0x801E3750, 10));

inline constexpr auto part2_motion_script = script(
    record_copy_step(0x801E3760),
    step(0x801E37A4, 1, at_time(2'500'000), timer_start(3, 2)),
    slide_a(0x801E37F0, 2, slide_wide(2, 0x801E9530, 0.5f, F(0x801E9538), -10.5f, dword(0x801E9540), -10.5)),
    pass_steps(0x801E38D8, 3, 5),
    step(0x801E3928, 8, at_time(12'000'000), timer_start(3, 2), sound(432)),
    slide_b(0x801E397C, 2, slide(2, 0x801E9548, 0.5f, F(0x801E9550), 10.5f, 280.0f, 10.0f), 12'500'000, F(0x801E9554), F(0x801E9558)),
    end_step(0x801E3A90, 10));

inline constexpr auto part3_motion_script = script(
    record_copy_step(0x801E3AA0),
    step(0x801E3AE4, 1, at_time(2'000'000), timer_start(3, 3), sound(428)),
    slide_a(0x801E3B38, 3, slide_wide(3, 0x801E9560, 1.0f, F(0x801E956C), F(0x801E9568), dword(0x801E9578), dword(0x801E9570))),
    pass_steps(0x801E3C1C, 3, 5),
    step(0x801E3C6C, 8, at_time(12'500'000), timer_start(3, 3)),
    slide_b(0x801E3CB8, 3, slide_wide(3, 0x801E9580, 1.0f, F(0x801E958C), F(0x801E9588), dword(0x801E9598), dword(0x801E9590)),
            13'500'000, F(0x801E95A0), F(0x801E95A4)),
    end_step(0x801E3DD4, 10));

inline constexpr auto part4_motion_script = script(
    record_copy_step(0x801E3DE4),
    step(0x801E3E28, 1, at_time(2'000'000), timer_start(3, 4)),
    slide_a(0x801E3E74, 4, slide_wide(4, 0x801E95A8, 1.0f, F(0x801E95B4), F(0x801E95B0), dword(0x801E95C0), dword(0x801E95B8))),
    pass_steps(0x801E3F58, 3, 5),
    step(0x801E3FA8, 8, at_time(12'500'000), timer_start(3, 4)),
    slide_b(0x801E3FF4, 4, slide_wide(4, 0x801E95C8, 1.0f, F(0x801E95D4), F(0x801E95D0), dword(0x801E95E0), dword(0x801E95D8)),
            13'500'000, F(0x801E95E8), F(0x801E95EC)),
    end_step(0x801E4110, 10));

// Part 5 slides for 1 s from the cut's start (the timer's test first: the frame it passes moves nothing).
inline constexpr auto part5_motion_script = script(
    record_copy_step(0x801E4120),
    pass_steps(0x801E4164, 1, 3),
    step(0x801E4194, 4, at_time(0), timer_start(3, 5), sound(545)),
    step(0x801E41E4, 5, timer_passed(3, 5, 1.0f), timer_stop(3, 5),
         hold(slide(5, 0x801E95F0, 1.0f, F(0x801E95FC), F(0x801E95F8), F(0x801E9600), F(0x801E95F8)))),
    pass_steps(0x801E42B4, 6, 4),
    end_step(0x801E42F4, 10));

inline constexpr auto support_rest_script = script(
    record_copy_step(0x801E4304),
    pass_steps(0x801E4348, 1, 4),
    end_steps(0x801E4388, 5, 4));

}  // namespace game::scene_108
