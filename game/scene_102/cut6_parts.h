#pragma once
// The last cut's stage on actor 3's holder: the kinds of its parts and effects
// loaded (the files of kinds 733 and 168 counted only when loaded), then eight
// parts; part 0 turning 4.8-7.8 s; and seven scripts that wait for the parts:
// part 1 turning 4.8-7.8 s, parts 2-4 turning 7.8-10.8 s (by degrees a frame),
// one that does nothing, part 6 hidden at 4.3 s, part 7 rising and turning
// 2.0-4.0 s and hidden at 4.3 s. A turning step tests its end first: on the
// frame that passes it the part does not move.
#include "game/scene_102/cut5_stage.h"

namespace game::scene_102 {

inline constexpr uint32_t kKind168File = 0x8038DF7C;

// Part k's rotation halfword at `field`.
constexpr Target part_angle(uint32_t k, uint32_t field) { return support_part_field(k, field, Width::u16); }

// From `from` until `until` part k turned a frame by the degrees at `degrees`.
constexpr auto turning(uint32_t vram, int32_t i, uint64_t from, uint64_t until, uint32_t k, uint32_t field, uint32_t degrees) {
    return step(vram, i, at_time(until), hold(when(at_time(from), turn_by_degrees(part_angle(k, field), F(degrees)))));
}

// Part k hidden at 4.3 s by its visible byte.
constexpr auto hidden_at_4_3(uint32_t vram, int32_t i, uint32_t k) {
    return step(vram, i, at_time(4'300'000), set_bits(driver_part_own(kActor3Pair, k, 0x22, Width::u8), 0));
}

inline constexpr auto cut6_stage2_script = script(
    step(0x801FBF48, 0, seven_parts_load(), load_kind(167, kKind167Record, Counter::support), set_word(kKind733File + 4, 0xE000),
         load_kind_first(733, kKind733File), set_word(kKind168File + 4, 0x4000), load_kind_first(168, kKind168File)),
    step(0x801FC008, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kCompactA, kCompactA, kCompactA, kCompactA, kCompactB, kCompactA, kCompactA, kCompactA},
                     {animation(0, 729, 0), animation(1, 729, 1), animation(2, 729, 2), animation(3, 729, 3), animation(5, 729, 5),
                      animation(6, 729, 6), animation(7, 729, 7), animation(4, 727, 0)},
                     {placed(0, 22.0f, 0.0f, -28.0f, 0), placed(1, 22.0f, 0.0f, -28.0f, 0), placed(2, -22.0f, 0.0f, -28.0f, 0),
                      placed(3, -22.0f, 0.0f, -28.0f, 0), glass(4, 5120.0f, 0.0f, -28.0f, 0x200), placed(5, 0.0f, 0.0f, 0.0f, 0),
                      placed(6, 13.0f, 0.0f, -12.0f, 0, scale3(F(0x80208DA0))), placed(7, 13.0f, 0.0f, -12.0f, 0, scale3(F(0x80208DA0)))})),
    pass_step(0x801FC480, 2),
    turning(0x801FC490, 3, 4'800'000, 7'800'000, 0, 0x14, 0x80208DA4),
    end_steps(0x801FC52C, 4, 7));

inline constexpr auto cut6_turn1_script = script(
    step(0x801FC59C, 0, record_copy_wait(3)), pass_step(0x801FC5E0, 1),
    turning(0x801FC5F0, 2, 4'800'000, 7'800'000, 1, 0x14, 0x80208DA8),
    end_step(0x801FC68C, 3), pass_step(0x801FC69C, 4), end_step(0x801FC6AC, 5));

inline constexpr auto cut6_turn2_script = script(
    step(0x801FC6BC, 0, record_copy_wait(3)), pass_step(0x801FC700, 1),
    turning(0x801FC710, 2, 7'800'000, 10'800'000, 2, 0x10, 0x80208DAC),
    pass_steps(0x801FC7AC, 3, 3), end_step(0x801FC7DC, 6));

inline constexpr auto cut6_turn3_script = script(
    step(0x801FC7EC, 0, record_copy_wait(3)), pass_step(0x801FC830, 1),
    turning(0x801FC840, 2, 7'800'000, 10'800'000, 3, 0x10, 0x80208DB0),
    end_step(0x801FC8DC, 3), pass_step(0x801FC8EC, 4), end_steps(0x801FC8FC, 5, 2));

inline constexpr auto cut6_turn4_script = script(
    step(0x801FC91C, 0, record_copy_wait(3)), pass_step(0x801FC960, 1),
    turning(0x801FC970, 2, 7'800'000, 10'800'000, 4, 0x10, 0x80208DB4),
    end_step(0x801FCA0C, 3), pass_steps(0x801FCA1C, 4, 2), end_step(0x801FCA3C, 6));

inline constexpr auto cut6_idle_script = script(
    step(0x801FCA4C, 0, record_copy_wait(3)), pass_step(0x801FCA90, 1), end_step(0x801FCAA0, 2),
    pass_steps(0x801FCAB0, 3, 3), end_step(0x801FCAE0, 6));

inline constexpr auto cut6_hide6_script = script(
    step(0x801FCAF0, 0, record_copy_wait(3)), pass_step(0x801FCB34, 1), hidden_at_4_3(0x801FCB44, 2, 6), end_step(0x801FCB94, 3));

inline constexpr auto cut6_rise7_script = script(
    step(0x801FCBA4, 0, record_copy_wait(3)), pass_step(0x801FCBE8, 1),
    step(0x801FCBF8, 2, at_time(4'000'000),
         hold(when(at_time(2'000'000), add(support_part_field(7, 0x08), F(0x80208DB8)),
                   turn_by_degrees(part_angle(7, 0x12), F(0x80208DBC))))),
    hidden_at_4_3(0x801FCCB8, 3, 7),
    end_steps(0x801FCD08, 4, 7));

}  // namespace game::scene_102
