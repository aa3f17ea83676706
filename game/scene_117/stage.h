#pragma once
// Scene 117's stage: the lights (two, black, ambient (82, 45, 1)), light 0
// faded to white over 3 s from 5,599,999 us, swept once at 9.1 s (white, on
// y) and then every frame until 16.7 s, when it goes black and light 1
// orange with sound 1617; the five props on actor 3's support object (kind
// 1097, then four of 166, parts 1-4 hidden in a row); the second props
// script, which shows part 1 at 6,599,999 us and slides it along x on timer
// (3, 1) after sound 588, then lines the row up, slides and hides it.
#include "game/scene_117/scene_117_words.h"

namespace game::scene_117 {

inline constexpr auto lights_script = script(
    step(0x801E3548, 0, lights_create()),
    step(0x801E35F0, 1, light_count(2), light(0, 0, 0, 0, 0, 0, 0), light(1, 0, 0, 0, 0, 0, 0), ambient(82, 45, 1),
         set_word(kSweep.word, 16)),
    step(0x801E3684, 2, at_time(5'599'999), timer_start_1(0)),
    // Ends without a last update: light 0 keeps the colour of the frame before.
    step(0x801E36D0, 3,
         light_fade(0, 0, Val::bits(0x40400002), {0.0f, 0.0f, 0.0f}, {255.0f, 255.0f, 255.0f}, {1.0f, 119.0f, 1.0f},
                    {1.0f, 119.0f, 1.0f})),
    step(0x801E375C, 4, at_time(9'100'000), subroutine(kSweepRoutine)),
    // The sweep on every frame before 16.7 s, not on the frame that reaches it.
    step(0x801E37A8, 5, at_time(16'700'000), light_colour(0, 0, 0, 0), light(1, 255, 153, 0, 30, 30, 30), sound(1617),
         hold(subroutine(kSweepRoutine))),
    pass_steps(0x801E3834, 6, 6),
    end_step(0x801E3894, 12));

// The five props from the module's part template, all with (1.0, 1.0, 1.0).
inline constexpr uint32_t kPropTemplate = 0x801E96C0;
constexpr PartRow in_row(uint8_t n, float x) { return with_fields(placed(n, x, 5.0f, -51.0f, 4096), scale3(1.0f), visible(0)); }

// func_801E38F8_12A5048: part 0 at the origin keeps its visible byte; parts 1-4 hidden in a row.
constexpr auto prop_build() {
    return stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                       {kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate},
                       {animation(0, 1097, 0), animation(1, 166, 0), animation(2, 166, 0), animation(3, 166, 0), animation(4, 166, 0)},
                       {with_fields(placed(0, 0.0f, 0.0f, 0.0f, 0), scale3(1.0f)), in_row(1, 374.0f), in_row(2, 187.0f),
                        in_row(3, 0.0f), in_row(4, -187.0f)});
}

inline constexpr auto prop_script = script(
    step(0x801E38A4, 0, load_kind(1097, 0x8038DD90, Counter::support), load_kind(166, 0x8038DDA8, Counter::support)),
    step(0x801E38F8, 1, prop_build()),
    pass_steps(0x801E3C48, 2, 3),
    end_step(0x801E3C78, 5));

// The support-part row: parts 1 to n (n the word at 0x801E96B8, d the float
// at 0x801E96BC), lined up along x from -51.0 by d at 8.85 s, slid toward
// x - 940.0 on timer (3, 1) by the fraction of [0x801EA1F8] s until the timer
// passes 7.6000004 s, then hidden (written by hand, scene_117_steps.cpp).
inline constexpr uint32_t kRowCount = 0x801E96B8, kRowSpacing = 0x801E96BC;
inline constexpr uint32_t kRowPerSecond = 0x801EA1F0, kRowSlideSeconds = 0x801EA1F8;
void row_line_up_step(uint8_t* rdram, vuderu_context* ctx);
void row_slide_step(uint8_t* rdram, vuderu_context* ctx);
void row_hide_step(uint8_t* rdram, vuderu_context* ctx);

inline constexpr auto prop_row_script = script(
    step(0x801E3C88, 0, record_copy_wait(3)),
    step(0x801E3CCC, 1, at_time(6'599'999), set(support_part_field(1, 0x04), 198.0f), set(support_part_field(1, 0x08), 23.0f),
         set(support_part_field(1, 0x0C), 167.0f),
         set_bits(support_part_field(1, 0x12, Width::u16), 4096), set_bits(driver_part_own(kActor3Pair, 1, 0x22, Width::u8), 1)),
    step(0x801E3D80, 2, at_time(7'599'999), sound(588), timer_start(3, 1)),
    // x = 198.0 - 93.0 f while the timer runs; the frame it passes writes nothing (no last set to 105.0).
    step(0x801E3DD8, 3, timer_passed(3, 1, Val::bits(0x3FA00004)), timer_stop(3, 1),
         hold(seconds_ramp(3, 1, F(0x801EA1E8), 0x801EA1E0, support_part_field(1, 0x04), 198.0f, -93.0f))),
    routine_step(0x801E3E88, 4, &row_line_up_step),
    step(0x801E3FCC, 5, at_time(9'100'000), timer_start(3, 1)),
    routine_step(0x801E4018, 6, &row_slide_step),
    pass_step(0x801E4130, 7),
    routine_step(0x801E4140, 8, &row_hide_step),
    pass_step(0x801E41A0, 9),
    end_step(0x801E41B0, 10));

}  // namespace game::scene_117
