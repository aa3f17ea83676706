#pragma once
// Scene 112's stage: the lights (three lights, ambient 48, 9, 4; light 0
// swept along x every frame from step 2), the sixteen props on actor 3's
// support object (kinds 611, 615, 611, 615 and twelve of 1093, props 2 and 3
// hidden, sound 573), the idle script, the two drops of props 2 and 3 on
// timers (3, 2) and (3, 3) and the column of props 4-15 laid out from
// [0x801E7294] by 195.0 and scrolled down every frame after.
#include "game/scene_112/scene_112_words.h"

namespace game::scene_112 {

inline constexpr auto lights_script = script(
    step(0x801E2F64, 0, lights_create()),
    step(0x801E2FF8, 1, light_count(3), light(0, 255, 0, 0, 0, 0, 0), light(1, 248, 29, 8, 57, -33, 72), light(2, 132, 24, 118, -128, 28, -95),
         ambient(48, 9, 4), set_word(kSweep.word, 16)),
    step(0x801E30B4, 2, subroutine(kSweepRoutine)),
    step(0x801E30DC, 3, subroutine(kSweepRoutine)),
    step(0x801E3104, 4, subroutine(kSweepRoutine)),
    end_step(0x801E312C, 5, subroutine(kSweepRoutine)));

// Props 1 and 3 drawn with the library's word 0x801D9040.
inline constexpr uint32_t kLibraryWord = 0x801D9040;

inline constexpr auto prop_script = script(
    step(0x801E3154, 0, load_kind(611, 0x8038DD90, Counter::support), load_kind(615, 0x8038DDA8, Counter::support),
         load_kind(1093, 0x8038DDC0, Counter::support)),
    step(0x801E31C0, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kCompactPart, kCompactPart, kCompactPart, kCompactPart, kCompactPart, kCompactPart, kCompactPart, kCompactPart,
                      kCompactPart, kCompactPart, kCompactPart, kCompactPart, kCompactPart, kCompactPart, kCompactPart, kCompactPart},
                     {animation(0, 611, 0), animation(1, 615, 0), animation(2, 611, 0), animation(3, 615, 0), animation(4, 1093, 0),
                      animation(5, 1093, 0), animation(6, 1093, 0), animation(7, 1093, 0), animation(8, 1093, 0), animation(9, 1093, 0),
                      animation(10, 1093, 0), animation(11, 1093, 0), animation(12, 1093, 0), animation(13, 1093, 0),
                      animation(14, 1093, 0), animation(15, 1093, 0)},
                     {with_fields(placed(0, -49.0f, 0.0f, 49.0f, 4096), scale3(1.0f)), lit_part(placed(1, -49.0f, 0.0f, 49.0f, 4096), kLibraryWord),
                      with_fields(placed(2, -49.0f, 97.0f, -49.0f, 2048), scale3(1.0f), visible(0)),
                      with_fields(lit_part(placed(3, -49.0f, 97.0f, -49.0f, 2048), kLibraryWord), visible(0)), column_part(4), column_part(5), column_part(6),
                      column_part(7), column_part(8), column_part(9), column_part(10), column_part(11), column_part(12),
                      column_part(13), column_part(14), column_part(15)}),
         sound(573)),
    pass_steps(0x801E37F4, 2, 3),
    end_step(0x801E3824, 5));

inline constexpr auto idle_script = record_copy_script(0x801E3834);

// Prop k placed at (49.0, y, 49.0), a three-quarter turn (and shown).
constexpr auto prop_at(uint32_t k, Val y) {
    return support_placed(k, 49.0f, y, 49.0f, 0x1800);
}
constexpr auto prop_shown_at(uint32_t k, Val y) {
    return actions(prop_at(k, y), set(support_visible(k), Val::bits(1)));
}
// A drop of prop k on timer (3, k): until `seconds` have passed y = (q / F) k + y0, q the timer's seconds by
// the double D; the frame the timer passes writes nothing.
constexpr auto drop(uint32_t vram, int32_t i, uint32_t k, Val seconds, Val over, uint32_t divisor, Val y0, Val by) {
    const int32_t id = static_cast<int32_t>(k);
    return timed_ramp(vram, i, 3, id, seconds, seconds_ramp(3, id, over, divisor, support_part_field(k, 0x08), y0, by));
}
// The drops' durations, the f32 values 0x3EAAAAB0 and 0x3F444440 (not 1/3 and 23/30).
inline constexpr float kShortDrop = 0.3333335f, kLongDrop = 0.7666664f;
static_assert(std::bit_cast<uint32_t>(kShortDrop) == 0x3EAAAAB0 && std::bit_cast<uint32_t>(kLongDrop) == 0x3F444440);

// A drop script of prop k on timer (3, k) (both lie alike from their first
// step): at 3.0 s shown at 158.0 and dropped 212.0 in 2.5 s; at 5.5 s placed
// at -69.0, dropped 105.0 from 6,533,333 us; at 7,233,333 us placed at
// -116.0, dropped 102.0 from 7.6 s. The three drops' doubles D and the two
// shorter ones' floats F are the script's own.
struct DropData {
    uint32_t d1, d2, f2, d3, f3;
};
constexpr auto drop_script(uint32_t at, uint32_t k, DropData d) {
    const int32_t id = static_cast<int32_t>(k);
    return script(
        record_copy_step(at),
        pass_steps(at + 0x44, 1, 4),
        step(at + 0x84, 5, at_time(3'000'000), prop_shown_at(k, 158.0f)),
        step(at + 0x130, 6, at_time(3'000'000), timer_start(3, id)),
        drop(at + 0x17C, 7, k, 2.5f, 2.5f, d.d1, 158.0f, -212.0f),
        step(at + 0x228, 8, at_time(5'500'000), prop_at(k, -69.0f)),
        step(at + 0x2C4, 9, at_time(6'533'333), timer_start(3, id)),
        drop(at + 0x310, 10, k, kShortDrop, F(d.f2), d.d2, -69.0f, -105.0f),
        step(at + 0x3C0, 11, at_time(7'233'333), prop_at(k, -116.0f)),
        step(at + 0x45C, 12, at_time(7'600'000), timer_start(3, id)),
        drop(at + 0x4A8, 13, k, kLongDrop, F(d.f3), d.d3, -116.0f, -102.0f),
        end_step(at + 0x558, 14));
}
inline constexpr auto first_drop_script = drop_script(0x801E38B8, 2, {0x801E7248, 0x801E7250, 0x801E7258, 0x801E7260, 0x801E7268});
inline constexpr auto second_drop_script = drop_script(0x801E3E20, 3, {0x801E7270, 0x801E7278, 0x801E7280, 0x801E7288, 0x801E7290});

// The column laid out once from [0x801E7294] by 195.0, then scrolled every frame.
inline constexpr auto scroll_script = script(
    record_copy_step(0x801E4388),
    step(0x801E43CC, 1, column_layout(kActor3Pair, 4, 15, F(0x801E7294), 195.0f)),
    step(0x801E4628, 2, subroutine(kScrollRoutine)),
    step(0x801E4650, 3, subroutine(kScrollRoutine)),
    step(0x801E4678, 4, subroutine(kScrollRoutine)),
    end_step(0x801E46A0, 5, subroutine(kScrollRoutine)));

}  // namespace game::scene_112
