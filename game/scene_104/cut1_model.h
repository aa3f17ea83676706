#pragma once
// The first cut's six-part model on actor 3's holder (kinds 1162, 727 and
// 722): the build (part 2's entry word through kind_entry_address, parts 2
// and 3 hidden), parts 0 and 1 turned 546 a frame, spun down to 7782 by
// 9.5 s, turned slowly, spun back up from 16.5 s and turned backward (part 1
// fading out and in, yellow from 16.5 s); parts 2 and 3 rising from 2 s on
// actor timers (3, 2) and (3, 3); two scripts that only wait for the build.
// The spins' timed steps are written by hand (part_spins.cpp); steps reached
// only from outside hold.
#include "game/scene_104/part_spins.h"
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

inline constexpr int32_t kPart0Rest = 17, kPart1Rest = 16, kRiseRest = 14, kModelWaitRest = 12;
// The second part template of the support module (four of the six parts).
inline constexpr uint32_t kSmallPart = 0x8038D89C;

constexpr Target part_heading(uint32_t k) { return driver_part(kActor3Pair, k, 0x30, 0x12, Width::u16); }
constexpr Target part_word(uint32_t k, uint32_t field) { return driver_part(kActor3Pair, k, 0x30, field, Width::u32); }
// Part k's compact record: its position, heading 0 and scale 1.0.
constexpr auto compact_at(uint32_t k, Val x, Val y, Val z) {
    return actions(set(driver_part(kActor3Pair, k, 0x30, 0x04), x), set(driver_part(kActor3Pair, k, 0x30, 0x08), y),
                   set(driver_part(kActor3Pair, k, 0x30, 0x0C), z), set_bits(part_heading(k), 0),
                   set(driver_part(kActor3Pair, k, 0x30, 0x18), 1.0f), set(driver_part(kActor3Pair, k, 0x30, 0x1C), 1.0f),
                   set(driver_part(kActor3Pair, k, 0x30, 0x20), 1.0f));
}
// The cyan see-through look of parts 1 and 4: the library's data 0x801D9110, +0x24 256, colour (102, 229, 229, 127).
constexpr auto cyan_glass(uint32_t k) {
    return actions(set_bits(part_word(k, 0x30), 0xC01D9110), set_bits(part_word(k, 0x24), 256), set_bits(support_byte(k, 0x48), 102),
                   set_bits(support_byte(k, 0x49), 229), set_bits(support_byte(k, 0x4A), 229), set_bits(support_byte(k, 0x4B), 127));
}
constexpr auto hidden(uint32_t k) { return set_bits(driver_part_own(kActor3Pair, k, 0x22, Width::u8), 0); }

// clang-format off
inline constexpr auto cut1_part0_script = script(
    step(0x801E3B40, 0, load_kind(1162, 0x8038DD90, Counter::support), load_kind(727, 0x8038DDA8, Counter::support),
         load_kind(722, 0x8038DDC0, Counter::support)),
    step(0x801E3BAC, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kCompactPart, kSmallPart, kSmallPart, kSmallPart, kSmallPart, kCompactPart},
                     {animation(0, 1162, 0), animation(1, 1162, 1), animation(2, 1162, 2)}, {}),
         service(sv::kind_entry_address, {word(kActor3Pair), field_address(driver_part(kActor3Pair, 2, 0x30, 0x40)), 1162, 4}),
         set_bits(part_word(2, 0x30), 0xC01EB6D0), support_part_animation(3, 1162, 3), support_part_animation(4, 727, 0),
         support_part_animation(5, 722, 0),
         compact_at(0, 0.0f, 0.0f, -42.0f),
         compact_at(1, 0.0f, 0.0f, -42.0f), cyan_glass(1),
         compact_at(2, 0.0f, 0.0f, 0.0f), hidden(2),
         compact_at(3, 0.0f, 0.0f, 0.0f), hidden(3),
         compact_at(4, 0.0f, 15.0f, -41.0f), cyan_glass(4),
         compact_at(5, 0.0f, 8.0f, -42.0f),
         sound(590)),
    step(0x801E40CC, 2, turn(part_heading(0), 546)), step(0x801E40F8, 3, turn(part_heading(0), 546)),
    step(0x801E4124, 4, turn(part_heading(0), 546)), step(0x801E4150, 5, turn(part_heading(0), 546)),
    step(0x801E417C, 6, turn(part_heading(0), 546)), step(0x801E41A8, 7, turn(part_heading(0), 546)),
    step(0x801E41D4, 8, turn(part_heading(0), 546)),
    step(0x801E4200, 9, before(turn(part_heading(0), 546)), at_time(2'500'000), sound(1618), timer_start(3, 0)),
    routine_step(0x801E4274, 10, &spin_down_step<&kPart0Spin>),
    routine_step(0x801E4378, 11, &slow_turn_step<&kPart0Spin>),
    step(0x801E43CC, 12, at_time(16'500'000), sound(593), sound(8), timer_start(3, 0)),
    routine_step(0x801E442C, 13, &spin_up_step<&kPart0Spin>),
    step(0x801E4500, 14, turn(part_heading(0), -546)), step(0x801E452C, 15, turn(part_heading(0), -546)),
    step(0x801E4558, 16, turn(part_heading(0), -546)),
    end_step(0x801E4584, kPart0Rest, turn(part_heading(0), -546)),
    end_steps(0x801E45B0, 18, 3));

inline constexpr auto cut1_part1_script = script(
    step(0x801E45E0, 0, record_copy_wait(3)),
    step(0x801E4624, 1, turn(part_heading(1), 546)), step(0x801E4650, 2, turn(part_heading(1), 546)),
    step(0x801E467C, 3, turn(part_heading(1), 546)), step(0x801E46A8, 4, turn(part_heading(1), 546)),
    step(0x801E46D4, 5, turn(part_heading(1), 546)), step(0x801E4700, 6, turn(part_heading(1), 546)),
    step(0x801E472C, 7, turn(part_heading(1), 546)),
    step(0x801E4758, 8, before(turn(part_heading(1), 546)), at_time(2'500'000), timer_start(3, 1)),
    routine_step(0x801E47C0, 9, &spin_down_step<&kPart1Spin>),
    routine_step(0x801E48C4, 10, &slow_turn_step<&kPart1Spin>),
    // Yellow from 16.5 s, the alpha as the slow turn left it.
    step(0x801E49E4, 11, at_time(16'500'000), set_bits(support_byte(1, 0x48), 255), set_bits(support_byte(1, 0x49), 255),
         set_bits(support_byte(1, 0x4A), 0), timer_start(3, 1)),
    routine_step(0x801E4A6C, 12, &spin_up_step<&kPart1Spin>),
    step(0x801E4C38, 13, turn(part_heading(1), -546)), step(0x801E4C64, 14, turn(part_heading(1), -546)),
    step(0x801E4C90, 15, turn(part_heading(1), -546)),
    end_step(0x801E4CBC, kPart1Rest, turn(part_heading(1), -546)),
    end_steps(0x801E4CE8, 17, 4));
// clang-format on

// Part k's rise on actor timer (3, id) from 2 s: y = 31.0 x (t / divisor) / 5.0,
// formed in double, until the timer passes 5.0 (that frame keeps the last y).
constexpr auto rise_script(uint32_t vram, uint32_t k, int32_t id, uint32_t divisor) {
    return script(step(vram, 0, record_copy_wait(3)), pass_steps(vram + 0x44, 1, 11),
                  step(vram + 0xF4, 12, at_time(2'000'000), timer_start(3, id)),
                  step(vram + 0x140, 13, timer_passed(3, id, 5.0f), timer_stop(3, id),
                       hold(seconds_ramp(3, id, 5.0f, divisor,
                                         recipe(Recipe::product_double, ramp_to(driver_part(kActor3Pair, k, 0x30, 0x08), 0.0f, 31.0f))))),
                  end_step(vram + 0x1E8, kRiseRest));
}
inline constexpr auto cut1_rise2_script = rise_script(0x801E4D28, 2, 2, 0x801EC700);
inline constexpr auto cut1_rise3_script = rise_script(0x801E4F20, 3, 3, 0x801EC708);

// Waits for the build, then stands still.
constexpr auto model_wait_script(uint32_t vram) {
    return script(step(vram, 0, record_copy_wait(3)), pass_steps(vram + 0x44, 1, 11), end_step(vram + 0xF4, kModelWaitRest));
}
inline constexpr auto cut1_model_wait_a_script = model_wait_script(0x801E5118);
inline constexpr auto cut1_model_wait_b_script = model_wait_script(0x801E521C);

}  // namespace game::scene_104
