/*
 * Builds three constant step tables, one for the lights and two for the stages, with steps
 * numbered in running order. Both stage tables load their kinds in step 0 and build parts in step
 * 1, since the animations given to the parts name those kinds. A pass_steps entry takes a first
 * number and a count, so 2, 7 covers steps 2 to 8 and the next entry must be 9.
 */
#pragma once
// Cut 1's lights (actor 1) and stages: actor 2's one set piece of kind 723 at
// the origin; actor 3's ten set-piece parts of six kinds and a file, and from
// 26 s part 0's fall, the fall timer started and stopped there.
#include "game/scene_101/cut1_words.h"

namespace game::scene_101 {

// Part 0's y when the fall starts.
inline constexpr uint32_t kPart0FallBase = 0x801F3BA0;

// Step 3 raises the light count to 2 before it fills light 1, which mirrors light 0 in x, and
// drops the ambient level from 120 to 70.
inline constexpr auto cut1_light_script = script(
    step(0x801E2E90, 0, lights_create()),
    step(0x801E2ECC, 1, light_count(1), light(0, 102, 229, 255, 7, -7, -100), ambient(120, 120, 120)),
    pass_step(0x801E2F30, 2),
    step(0x801E2F40, 3, light_count(2), light(0, 102, 229, 255, 7, -7, -90), light(1, 102, 229, 255, -7, -7, -90),
         ambient(70, 70, 70)),
    pass_steps(0x801E2FCC, 4, 5),
    end_steps(0x801E301C, 9, 2));

// Kind 723 is also loaded by actor 3's script, to another address and with another counter.
inline constexpr auto cut1_actor2_stage_script = script(
    step(0x801E303C, 0, load_kind(723, 0x8038DD68, Counter::none)),
    step(0x801E3070, 1,
         stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {kFullPart}, {animation(0, 723, 0)},
                     {part_fields(0, position(0.0f, 0.0f, 0.0f), scale3(word(0x801F5800)), heading(0),
                                  field_word(0x30, 0x8017AE98))})),
    pass_steps(0x801E3168, 2, 7),
    end_steps(0x801E31D8, 9, 2));

// The compact parts' common colour and display words (parts 7 and 8).
constexpr auto glass = [] { return colour_bytes(102, 229, 229, 127); };

// Templates, animations and placements describe the same ten parts, so a new part needs an entry
// in each list. The last animation argument isn't the part number: parts 1 to 4 take 0 to 3 of
// kind 724, parts 5 to 8 take 5 to 8. Step 9 must save part 0's y before step 10 runs, because
// fall_done reads its base from that word.
inline constexpr auto cut1_actor3_stage_script = script(
    step(0x801E31F8, 0, load_kind(722, 0x8038DD90, Counter::support), load_kind(723, 0x8038DDA8, Counter::support),
         load_kind(724, 0x8038DDC0, Counter::support), load_kind(609, 0x8038DDD8, Counter::support),
         load_kind(1081, 0x8038DDF0, Counter::support), load_kind(167, 0x8038DE08, Counter::support),
         set_word(0x8038DF74, 6144), load_kind_first(732, 0x8038DF70)),
    step(0x801E32D4, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactB, kCompactB,
                      kCompactA},
                     {animation(0, 722, 0), animation(1, 724, 0), animation(2, 724, 1), animation(3, 724, 2),
                      animation(4, 724, 3), animation(5, 724, 5), animation(6, 724, 6), animation(7, 724, 7),
                      animation(8, 724, 8), animation(9, 723, 2)},
                     {placed(0, 0.0f, 0.0f, -42.0f, 0),
                      placed(1, 2.5f, 0.0f, -42.0f, 0),
                      placed(2, -2.5f, 0.0f, -42.0f, 0),
                      placed(3, 0.0f, 0.0f, 0.0f, 0),
                      placed(4, 0.0f, 0.0f, 0.0f, 0),
                      placed(5, 0.0f, -8.0f, -42.0f, 0),
                      placed(6, 0.0f, 11.0f, -42.0f, 0),
                      placed(7, 500.0f, 0.0f, -42.0f, 0, scale3(word(0x801F5804)), field_word(0x30, 0xC01D9110),
                             field_word(0x24, 256), glass()),
                      placed(8, 5120.0f, 0.0f, -42.0f, 0, field_word(0x30, 0xC01D9110), field_word(0x24, 256), glass()),
                      placed(9, 0.0f, 0.0f, 43.0f, 0)})),
    pass_steps(0x801E3834, 2, 7),
    step(0x801E38A4, 9, at_time(26'000'000), fall_start(), copy(support_part_field(0, 0x08), float_at(kPart0FallBase))),
    step(0x801E390C, 10, fall_done(support_part_field(0, 0x08), kPart0FallBase), fall_stop()),
    end_step(0x801E3970, 11));

}  // namespace game::scene_101
