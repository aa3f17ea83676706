#pragma once
// Scene 108's set-up: the lights (two lights, ambient 100, 90, 40); actor 2's
// part of kind 648; the ten support parts on actor 3's support object (kinds
// 660, 664 and 661 counted, parts 0-5 placed with set A, parts 6-9 hidden at
// the origin, two of file 100's template priority words changed between the
// creations and left so); the cast of kinds 41, 48 and 87 (the kind-41 actor
// script's steps 0 and 1, kind 87's options cleared before its creation).
#include "game/scene_108/scene_108_words.h"

namespace game::scene_108 {

// File 100's templates: actor 2's part; the support parts' (compact records).
inline constexpr uint32_t kActor2Template = 0x8038D840, kSupportA = 0x8038D8BC, kSupportB = 0x8038D88C, kSupportC = 0x8038D89C;

inline constexpr auto lights_script = script(
    step(0x801E278C, 0, lights_create()),
    step(0x801E27C8, 1, light_count(2), light(0, 130, 100, 86, 32, 64, 32), light(1, 200, 139, 100, -32, -64, -32),
         ambient(100, 90, 40)),
    pass_steps(0x801E2854, 2, 3),
    end_step(0x801E2884, 5));

// Set A: scale 1, render word 19, +0x30 the main segment's word, the second colour 0, 0, 0, 173.
constexpr PartRow with_set_a(PartRow r) {
    add_field(r, scale3(1.0f));
    add_field(r, field_word(0x24, 19));
    add_field(r, field_word(0x30, 0x8017AF38));
    add_field(r, second_colour_bytes(0, 0, 0, 173));
    return r;
}
// A support part placed at (x, -470.0, z) with its heading and set A.
constexpr PartRow support_placed(uint8_t n, Val x, Val z, int16_t h) { return with_set_a(placed(n, x, -470.0f, z, h)); }
// A support part hidden at the origin with its state record's word +0x30.
constexpr PartRow support_hidden(uint8_t n, uint32_t w) {
    return part_fields(n, field_word(0x30, w), scale3(1.0f), position(0.0f, 0.0f, 0.0f), visible(0));
}

inline constexpr auto actor2_part_script = script(
    step(0x801E2894, 0, load_kind(648, 0x8038DD68, Counter::none)),
    step(0x801E28C8, 1,
         stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {kActor2Template}, {animation(0, 648, 0)},
                     {with_set_a(part_fields(0, position(0.0f, 0.0f, 0.0f), heading(0)))})),
    pass_steps(0x801E2A18, 2, 3),
    end_step(0x801E2A48, 5));

// The ten support parts, built once actor 2's slot 0 has left step 0: template
// 0x8038D8BC's priority word 0x80000B00 before part 6, 0x8038D89C's
// 0x80000A00 before part 8.
inline constexpr auto support_build = storing(
    stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                {kSupportA, kSupportB, kSupportB, kSupportB, kSupportB, kSupportB, kSupportA, kSupportA, kSupportC, kSupportA},
                {animation(0, 660, 0), animation(1, 664, 2), animation(2, 664, 3), animation(3, 664, 0), animation(4, 664, 1),
                 animation(5, 661, 0), animation(6, 648, 8), animation(7, 648, 3), animation(8, 648, 6), animation(9, 648, 7)},
                {support_placed(0, -42.0f, 272.0f, 0), support_placed(1, F(0x801E94E0), F(0x801E94E4), 3072),
                 support_placed(2, F(0x801E94E0), F(0x801E94E4), 3072), support_placed(3, F(0x801E94E8), F(0x801E94EC), 3072),
                 support_placed(4, F(0x801E94E8), F(0x801E94F0), 3072), support_placed(5, F(0x801E94F4), F(0x801E94F8), 3072),
                 support_hidden(6, 0xC01E8BC8), support_hidden(7, 0xC01E8BC8), support_hidden(8, 0xC017B710),
                 support_hidden(9, 0xC017B148)}),
    {template_word(6, kSupportA + 4, 0x80000B00), template_word(8, kSupportC + 4, 0x80000A00)});

inline constexpr auto support_part_script = script(
    step(0x801E2A58, 0, load_kind(660, 0x8038DD90, Counter::support), load_kind(664, 0x8038DDA8, Counter::support),
         load_kind(661, 0x8038DDC0, Counter::support)),
    step(0x801E2AC4, 1, step_wait(2, 0, 1), support_build),
    pass_steps(0x801E33F4, 2, 3),
    end_step(0x801E3424, 5));

}  // namespace game::scene_108
