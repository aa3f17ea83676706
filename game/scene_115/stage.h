#pragma once
// Scene 115's set-up script (actor 3, slot 0): six kinds into the support
// records and two file records, the fifteen props (parts 0 and 1 from the
// support module's template, part 2 from 0x801E800C and hidden, the twelve
// column parts 3-14 from 0x801E801C), then part 0 moved at 15 s and raised
// by 178.0 over 5 s on timer (3, 0) from 18 s.
#include "game/scene_115/scene_115_words.h"

namespace game::scene_115 {

inline constexpr uint32_t kPropTemplate = 0x8038D89C, kPart2Template = 0x801E800C, kColumnTemplate = 0x801E801C;
inline constexpr uint32_t kFileRecords = 0x8038DF70;

inline constexpr auto setup_script = script(
    step(0x801E2D94, 0, load_kind(611, support_record(0), Counter::support), load_kind(615, support_record(1), Counter::support),
         load_kind(1094, support_record(2), Counter::support), load_kind(1093, support_record(3), Counter::support),
         load_kind(1095, support_record(4), Counter::support), load_kind(167, support_record(5), Counter::support),
         set_word(kFileRecords + 4, 0xE000), load_kind_first(733, kFileRecords), set_word(kFileRecords + 16, 0x3000),
         load_kind_first(1084, kFileRecords + 12)),
    // func_801E2E9C_129A39C
    step(0x801E2E9C, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kPropTemplate, kPropTemplate, kPart2Template, kColumnTemplate, kColumnTemplate, kColumnTemplate,
                      kColumnTemplate, kColumnTemplate, kColumnTemplate, kColumnTemplate, kColumnTemplate, kColumnTemplate,
                      kColumnTemplate, kColumnTemplate, kColumnTemplate},
                     {animation(0, 611, 0), animation(1, 615, 0), animation(2, 1094, 0), animation(3, 1093, 0), animation(4, 1093, 0),
                      animation(5, 1093, 0), animation(6, 1093, 0), animation(7, 1093, 0), animation(8, 1093, 0), animation(9, 1093, 0),
                      animation(10, 1093, 0), animation(11, 1093, 0), animation(12, 1093, 0), animation(13, 1093, 0),
                      animation(14, 1093, 0)},
                     {with_fields(placed(0, -49.0f, 0.0f, 49.0f, 0x1000), scale3(1.0f)),
                      placed(1, -49.0f, 0.0f, 49.0f, 0x1000, field_word(0x30, 0x801DA1D8 | 0x40000000u)),
                      placed(2, 500.0f, 920.0f, 500.0f, 0, scale3(1.0f), visible(0)), column_part(3), column_part(4), column_part(5),
                      column_part(6), column_part(7), column_part(8), column_part(9), column_part(10), column_part(11), column_part(12),
                      column_part(13), column_part(14)})),
    pass_steps(0x801E33E0, 2, 3),
    step(0x801E3410, 5, at_time(15'000'000), set(support_part_field(0, 0x04), F(0x801E883C)),
         set(support_part_field(0, 0x08), F(0x801E8840)),
         set(support_part_field(0, 0x0C), F(0x801E8844)), set(support_part_field(0, 0x12, Width::u16), Val::bits(0x1000))),
    step(0x801E34B4, 6, at_time(18'000'000), timer_start(3, 0)),
    // The rise from [0x801E8850], not from where step 5 put the part; the stop frame writes nothing.
    rise_178(0x801E3500, 7, 3, 0, 0x801E8848, support_part_field(0, 0x08), 0x801E8850),
    end_steps(0x801E35AC, 8, 3));

}  // namespace game::scene_115
