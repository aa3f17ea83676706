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

// Props 1 and 3: the library's +0x30 word with bit 30 set, render word 256, colour 0, 0, 0, 255.
constexpr PartRow lit(PartRow r) {
    add_field(r, field_word(0x30, 0x801D9040u | 0x40000000u));
    add_field(r, field_word(0x24, 256));
    add_field(r, colour_bytes(0, 0, 0, 255));
    return r;
}
template <class... F>
constexpr PartRow with(PartRow r, const F&... fields) {
    (add_field(r, fields), ...);
    return r;
}
// The column's parts at the origin, unturned.
constexpr PartRow column_part(uint8_t n) { return placed(n, 0.0f, 0.0f, 0.0f, 0); }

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
                     {with(placed(0, -49.0f, 0.0f, 49.0f, 4096), scale3(1.0f)), lit(placed(1, -49.0f, 0.0f, 49.0f, 4096)),
                      with(placed(2, -49.0f, 97.0f, -49.0f, 2048), scale3(1.0f), visible(0)),
                      with(lit(placed(3, -49.0f, 97.0f, -49.0f, 2048)), visible(0)), column_part(4), column_part(5), column_part(6),
                      column_part(7), column_part(8), column_part(9), column_part(10), column_part(11), column_part(12),
                      column_part(13), column_part(14), column_part(15)}),
         sound(573)),
    pass_steps(0x801E37F4, 2, 3),
    end_step(0x801E3824, 5));

constexpr auto props_built(uint32_t vram) { return step(vram, 0, record_copy_wait(3)); }

inline constexpr auto idle_script = script(props_built(0x801E3834), pass_steps(0x801E3878, 1, 3), end_step(0x801E38A8, 4));

// Prop k's fields (its compact record; its own visible byte), guarded by the support object's part count.
constexpr Target prop_field(uint32_t k, uint32_t field, Width w = Width::f32) { return driver_part(kActor3Pair, k, 0x30, field, w); }
// Prop k placed at (49.0, y, 49.0), a three-quarter turn (and shown).
constexpr auto prop_at(uint32_t k, Val y) {
    return actions(set(prop_field(k, 0x04), 49.0f), set(prop_field(k, 0x08), y), set(prop_field(k, 0x0C), 49.0f),
                   set(prop_field(k, 0x12, Width::u16), Val::bits(0x1800)));
}
constexpr auto prop_shown_at(uint32_t k, Val y) {
    return actions(prop_at(k, y), set(driver_part_own(kActor3Pair, k, 0x22, Width::u8), Val::bits(1)));
}
// A drop of prop k on timer (3, k): until `seconds` have passed y = (q / F) k + y0, q the timer's seconds by
// the double D; the frame the timer passes writes nothing.
constexpr auto drop(uint32_t vram, int32_t i, uint32_t k, Val seconds, Val over, uint32_t divisor, Val y0, Val by) {
    const int32_t id = static_cast<int32_t>(k);
    return step(vram, i, timer_passed(3, id, seconds), timer_stop(3, id), hold(seconds_ramp(3, id, over, divisor, prop_field(k, 0x08), y0, by)));
}
// The drops' durations, the f32 values 0x3EAAAAB0 and 0x3F444440 (not 1/3 and 23/30).
inline constexpr float kShortDrop = 0.3333335f, kLongDrop = 0.7666664f;
static_assert(std::bit_cast<uint32_t>(kShortDrop) == 0x3EAAAAB0 && std::bit_cast<uint32_t>(kLongDrop) == 0x3F444440);

inline constexpr auto first_drop_script = script(
    props_built(0x801E38B8),
    pass_steps(0x801E38FC, 1, 4),
    step(0x801E393C, 5, at_time(3'000'000), prop_shown_at(2, 158.0f)),
    step(0x801E39E8, 6, at_time(3'000'000), timer_start(3, 2)),
    drop(0x801E3A34, 7, 2, 2.5f, 2.5f, 0x801E7248, 158.0f, -212.0f),
    step(0x801E3AE0, 8, at_time(5'500'000), prop_at(2, -69.0f)),
    step(0x801E3B7C, 9, at_time(6'533'333), timer_start(3, 2)),
    drop(0x801E3BC8, 10, 2, kShortDrop, F(0x801E7258), 0x801E7250, -69.0f, -105.0f),
    step(0x801E3C78, 11, at_time(7'233'333), prop_at(2, -116.0f)),
    step(0x801E3D14, 12, at_time(7'600'000), timer_start(3, 2)),
    drop(0x801E3D60, 13, 2, kLongDrop, F(0x801E7268), 0x801E7260, -116.0f, -102.0f),
    end_step(0x801E3E10, 14));

inline constexpr auto second_drop_script = script(
    props_built(0x801E3E20),
    pass_steps(0x801E3E64, 1, 4),
    step(0x801E3EA4, 5, at_time(3'000'000), prop_shown_at(3, 158.0f)),
    step(0x801E3F50, 6, at_time(3'000'000), timer_start(3, 3)),
    drop(0x801E3F9C, 7, 3, 2.5f, 2.5f, 0x801E7270, 158.0f, -212.0f),
    step(0x801E4048, 8, at_time(5'500'000), prop_at(3, -69.0f)),
    step(0x801E40E4, 9, at_time(6'533'333), timer_start(3, 3)),
    drop(0x801E4130, 10, 3, kShortDrop, F(0x801E7280), 0x801E7278, -69.0f, -105.0f),
    step(0x801E41E0, 11, at_time(7'233'333), prop_at(3, -116.0f)),
    step(0x801E427C, 12, at_time(7'600'000), timer_start(3, 3)),
    drop(0x801E42C8, 13, 3, kLongDrop, F(0x801E7290), 0x801E7288, -116.0f, -102.0f),
    end_step(0x801E4378, 14));

// The column laid out once from [0x801E7294] by 195.0, then scrolled every frame.
inline constexpr auto scroll_script = script(
    props_built(0x801E4388),
    step(0x801E43CC, 1, column_layout(kActor3Pair, 4, 15, F(0x801E7294), 195.0f)),
    step(0x801E4628, 2, subroutine(kScrollRoutine)),
    step(0x801E4650, 3, subroutine(kScrollRoutine)),
    step(0x801E4678, 4, subroutine(kScrollRoutine)),
    end_step(0x801E46A0, 5, subroutine(kScrollRoutine)));

}  // namespace game::scene_112
