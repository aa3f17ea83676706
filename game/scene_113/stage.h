#pragma once
// Scene 113's stage: the lights (three lights, ambient 48, 9, 4; light 0
// swept along x every frame from step 2), the set-up script (six kinds into
// the support records, two file records, the twenty props from template
// 0x801EA4F0), the six idle scripts, prop 3's pulse from 14,099,999 us and
// the column of props 8-19 laid out from [0x801EB35C] by 195.0, raised a unit
// every frame and laid out again from [0x801EB364] at 12,099,999 us.
#include "game/scene_113/scene_113_words.h"

namespace game::scene_113 {

inline constexpr auto lights_script = script(
    step(0x801E3B3C, 0, lights_create()),
    step(0x801E3BD0, 1, light_count(3), light(0, 255, 0, 0, 0, 0, 0), light(1, 248, 29, 8, 57, -33, 72), light(2, 132, 24, 118, -128, 28, -95),
         ambient(48, 9, 4), set_word(kSweep.word, 16)),
    step(0x801E3C8C, 2, subroutine(kSweepRoutine)),
    step(0x801E3CB4, 3, subroutine(kSweepRoutine)),
    step(0x801E3CDC, 4, subroutine(kSweepRoutine)),
    step(0x801E3D04, 5, subroutine(kSweepRoutine)),
    step(0x801E3D2C, 6, subroutine(kSweepRoutine)),
    step(0x801E3D54, 7, subroutine(kSweepRoutine)),
    step(0x801E3D7C, 8, subroutine(kSweepRoutine)),
    end_step(0x801E3DA4, 9, subroutine(kSweepRoutine)));

// Every prop is made from the module's template; the two file records follow each other.
inline constexpr uint32_t kPropTemplate = 0x801EA4F0, kFileRecords = 0x8038DF70;
inline constexpr auto setup_script = script(
    step(0x801E3DCC, 0, load_kind(611, support_record(0), Counter::support), load_kind(615, support_record(1), Counter::support),
         load_kind(1091, support_record(2), Counter::support), load_kind(1092, support_record(3), Counter::support),
         load_kind(1093, support_record(4), Counter::support), load_kind(167, support_record(5), Counter::support),
         set_word(kFileRecords + 4, 0x3000), load_kind_first(1084, kFileRecords), set_word(kFileRecords + 16, 0xE000),
         load_kind_first(733, kFileRecords + 12)),
    step(0x801E3ED4, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate,
                      kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate,
                      kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate, kPropTemplate},
                     {animation(0, 611, 0), animation(1, 615, 0), animation(2, 1091, 0), animation(3, 1092, 0), animation(4, 611, 0),
                      animation(5, 615, 0), animation(6, 1092, 1), animation(7, 1092, 2), animation(8, 1093, 0), animation(9, 1093, 0),
                      animation(10, 1093, 0), animation(11, 1093, 0), animation(12, 1093, 0), animation(13, 1093, 0),
                      animation(14, 1093, 0), animation(15, 1093, 0), animation(16, 1093, 0), animation(17, 1093, 0),
                      animation(18, 1093, 0), animation(19, 1093, 0)},
                     {scaled(placed(0, -49.0f, 0.0f, 49.0f, 0x1000)), lit_part(placed(1, -49.0f, 0.0f, 49.0f, 0x1000), 0x801D9040),
                      scaled(placed(2, 0.0f, 0.0f, F(0x801EB358), 0)), lit_part(placed(3, 0.0f, 0.0f, F(0x801EB358), 0), 0x801DA198),
                      scaled(placed(4, -49.0f, 97.0f, -472.0f, 0x800)), lit_part(placed(5, -49.0f, 97.0f, -472.0f, 0x800), 0x801D9040),
                      scaled(placed(6, -5.0f, 5.0f, -500.0f, 0)), scaled(placed(7, 20.0f, 5.0f, -500.0f, 0)), column_part(8),
                      column_part(9), column_part(10), column_part(11), column_part(12), column_part(13), column_part(14),
                      column_part(15), column_part(16), column_part(17), column_part(18), column_part(19)})),
    pass_steps(0x801E4778, 2, 7),
    end_step(0x801E47E8, 9));

// The idle scripts: the props' gate (actor 3's first script at step 2 or
// later), seven steps on, the rest.
inline constexpr auto idle_script_a = record_copy_script(0x801E47F8, 7);
inline constexpr auto idle_script_b = record_copy_script(0x801E48BC, 7);
inline constexpr auto idle_script_c = record_copy_script(0x801E4D24, 7);
inline constexpr auto idle_script_d = record_copy_script(0x801E4DE8, 7);
inline constexpr auto idle_script_e = record_copy_script(0x801E4EAC, 7);
inline constexpr auto idle_script_f = record_copy_script(0x801E4F70, 7);

// Prop 3's pulse: reset at 14,099,999 us, one pulse a frame from step 6 on.
inline constexpr auto pulse_script = script(
    record_copy_step(0x801E4980),
    pass_steps(0x801E49C4, 1, 4),
    step(0x801E4C38, 5, at_time(14'099'999), subroutine(kPulseReset)),
    step(0x801E4C84, 6, subroutine(kPulseRoutine)),
    step(0x801E4CAC, 7, subroutine(kPulseRoutine)),
    step(0x801E4CD4, 8, subroutine(kPulseRoutine)),
    end_step(0x801E4CFC, 9, subroutine(kPulseRoutine)));

// The column: laid out, raised every frame until 12,099,999 us, then laid out
// again (no rise on that frame or after).
inline constexpr auto column_script = script(
    record_copy_step(0x801E5034),
    step(0x801E5078, 1, column_layout(kActor3Pair, 8, 19, F(0x801EB35C), 195.0f)),
    step(0x801E52D4, 2, subroutine(kColumnRoutine)),
    step(0x801E52FC, 3, subroutine(kColumnRoutine)),
    step(0x801E5324, 4, subroutine(kColumnRoutine)),
    step(0x801E534C, 5, subroutine(kColumnRoutine)),
    step(0x801E5374, 6, at_time(12'099'999), column_layout(kActor3Pair, 8, 19, F(0x801EB364), 195.0f), hold(subroutine(kColumnRoutine))),
    pass_steps(0x801E5538, 7, 3),
    end_step(0x801E5568, 10));

}  // namespace game::scene_113
