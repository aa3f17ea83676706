/*
 * Builds three constant step tables, two of which spawn models by the clock. The timed steps go
 * through white or amber, which fix the colours and pass the rest to spawn, the one place that
 * lays out the service's argument list. A script goes through its steps in order, so step numbers
 * run on without gaps and times must not decrease. Scripts 2 and 3 number their steps separately
 * and overlap in time.
 */
#pragma once
// The short conversation's three effect scripts: each waits for actor 3's
// slot 0 to reach step 2 (the effect resources made resident); the second
// and third spawn 17 and 5 mapped effect models at their exact microsecond
// times, in the order listed.
#include "game/scene_107/scene_107_words.h"

namespace game::scene_107 {

// spawn_effect_model_mapped: type, x, y, z, rotation x 0, y, z, scale x, y,
// colour 1, colour 2 white, the u16 3, the byte.
constexpr ServiceCall spawn(int32_t type, float x, float y, float z, int32_t ry, int32_t rz, Val sx, Val sy, int32_t r, int32_t g,
                            int32_t b, int32_t byte) {
    // The argument order is the service's own. The first spawn of script 2 becomes 0, -8, 12, -40,
    // then rotations 0, 335, 31, the word at 0x801F479C for both scales, six times 255, 3 and 2.
    return service(sv::spawn_effect_model_mapped, {type, x, y, z, 0, ry, rz, sx, sy, r, g, b, 255, 255, 255, 3, byte});
}
// Colour 1 equals colour 2 here. The scales are Val, so a literal such as 0.5f and a word given by
// F(address) both fit.
constexpr ServiceCall white(int32_t type, float x, float y, float z, int32_t ry, int32_t rz, Val sx, Val sy, int32_t byte) {
    return spawn(type, x, y, z, ry, rz, sx, sy, 255, 255, 255, byte);
}
// Type 2 and the last byte 1 are fixed, so only placement, rotation and scale vary.
constexpr ServiceCall amber(float x, float y, float z, int32_t ry, int32_t rz, Val sx, Val sy) {
    return spawn(2, x, y, z, ry, rz, sx, sy, 200, 100, 40, 1);
}

// Adds no spawn of its own.
inline constexpr auto short_effect1_script = record_copy_script(0x801E3E80, 9);

// Steps 1 to 7 pass, so the first timed step is 8. The times are thirtieths of a second cut to
// whole microseconds: 12'133'333 is 12 s and 4/30. Keep values such as 12'199'999 unrounded.
inline constexpr auto short_effect2_script = script(
    step(0x801E3F64, 0, record_copy_wait(3)),
    pass_steps(0x801E3FA8, 1, 7),
    step(0x801E4018, 8, at_time(12'000'000), white(0, -8.0f, 12.0f, -40.0f, 335, 31, F(0x801F479C), F(0x801F479C), 2),
         white(1, -1.0f, 12.0f, -39.0f, 346, 17, 0.5f, 0.5f, 2)),
    step(0x801E4148, 9, at_time(12'133'333), white(0, -10.0f, 5.0f, -39.0f, 326, 27, F(0x801F47A0), F(0x801F47A4), 1)),
    step(0x801E4208, 10, at_time(12'199'999), white(1, -4.0f, 7.0f, -39.0f, 340, 0, F(0x801F47A8), F(0x801F47A8), 2)),
    step(0x801E42BC, 11, at_time(12'399'999), white(0, -6.0f, 7.0f, -40.0f, 335, 31, F(0x801F47AC), F(0x801F47AC), 2)),
    step(0x801E4374, 12, at_time(12'433'333), white(0, -6.0f, 13.0f, -40.0f, 0, 0, F(0x801F47B0), F(0x801F47B0), 2)),
    step(0x801E4424, 13, at_time(12'466'666), white(1, -3.0f, 13.0f, -39.0f, 340, 0, F(0x801F47B4), F(0x801F47B4), 1),
         white(1, 0.0f, 10.0f, -39.0f, 340, 0, F(0x801F47B8), F(0x801F47B8), 2)),
    step(0x801E454C, 14, at_time(12'800'000), white(0, -6.0f, 15.0f, -40.0f, 0, 0, F(0x801F47BC), 0.5f, 2)),
    step(0x801E4604, 15, at_time(12'833'333), white(1, -2.0f, 8.0f, -39.0f, 0, 0, F(0x801F47C0), 0.5f, 2)),
    step(0x801E46BC, 16, at_time(12'933'333), white(0, -3.0f, 7.0f, -40.0f, 0, 0, F(0x801F47C4), F(0x801F47C8), 2)),
    step(0x801E4774, 17, at_time(13'199'999), white(0, -5.0f, 8.0f, -40.0f, 26, 42, F(0x801F47CC), F(0x801F47CC), 2)),
    step(0x801E482C, 18, at_time(13'233'333), white(1, 0.0f, 10.0f, -39.0f, 0, 0, F(0x801F47D0), 0.5f, 2)),
    step(0x801E48E4, 19, at_time(13'399'999), white(1, 1.0f, 6.0f, -39.0f, 23, 0, F(0x801F47D4), F(0x801F47D4), 2),
         white(0, -4.0f, 13.0f, -40.0f, 31, 19, F(0x801F47D8), 0.5f, 2), white(0, -4.0f, 8.0f, -40.0f, 7, 37, F(0x801F47DC), 0.5f, 2)),
    step(0x801E4A98, 20, at_time(13'600'000), white(1, 2.0f, 10.0f, -39.0f, 23, 16, F(0x801F47E0), 0.5f, 1)),
    pass_step(0x801E4B58, 21),
    end_step(0x801E4B68, 22));

// Shares the times 12'800'000 and 13'399'999 with script 2, at steps 9 and 11 here against 14 and
// 19 there.
inline constexpr auto short_effect3_script = script(
    step(0x801E4B78, 0, record_copy_wait(3)),
    pass_steps(0x801E4BBC, 1, 7),
    step(0x801E4C2C, 8, at_time(12'100'000), amber(-8.0f, 14.0f, -39.0f, 335, 0, F(0x801F47E4), F(0x801F47E8)),
         amber(-8.0f, 8.0f, -39.0f, 335, 0, F(0x801F47EC), F(0x801F47F0))),
    step(0x801E4D64, 9, at_time(12'800'000), amber(-6.0f, 8.0f, -39.0f, 0, 33, F(0x801F47F4), F(0x801F47F8))),
    step(0x801E4E20, 10, at_time(12'899'999), amber(-1.0f, 16.0f, -39.0f, 0, 0, F(0x801F47FC), F(0x801F4800))),
    step(0x801E4ED8, 11, at_time(13'399'999), amber(-3.0f, 13.0f, -38.0f, 0, 0, F(0x801F4804), F(0x801F4808))),
    pass_step(0x801E4F90, 12),
    end_step(0x801E4FA0, 13));

}  // namespace game::scene_107
