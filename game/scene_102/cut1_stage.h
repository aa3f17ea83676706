#pragma once
// Cut 1's lights (actor 1) and stages: one light whose direction turns from
// (0, 0, -100) to (0, 0, 100) over 3.0 s on timer (1, 0) from the conductor's
// step 16, later (0, 100, 0); actor 2's kind-725 piece at the origin; actor
// 3's three kind-726 pieces in a row, each with a translucent kind-727 piece
// below and behind it; five scripts waiting for actor 3's pieces.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr auto cut1_light_script = script(
    step(0x801E2C08, 0, lights_create()),
    step(0x801E2C44, 1, light_count(1), light(0, 0, 200, 255, 0, 0, -100), ambient(40, 40, 40)),
    pass_step(0x801E2CA8, 2),
    step(0x801E2CB8, 3, sync(16), timer_start_1(0)),
    // Ends without a last update: the direction stays where the last frame before 3.0 s put it.
    step(0x801E2D14, 4, light_fade(0, 0, 3.0f, {0.0f, 200.0f, 255.0f}, {0.0f, 200.0f, 255.0f}, {0.0f, 0.0f, -100.0f},
                                   {0.0f, 0.0f, 100.0f})),
    step(0x801E2DA4, 5, sync(19)),
    step(0x801E2DF8, 6, sync(33)),
    step(0x801E2E4C, 7, light(0, 0, 200, 255, 0, 100, 0)),
    pass_step(0x801E2E98, 8),
    end_step(0x801E2EA8, 9));

inline constexpr auto cut1_stage1_script = script(
    step(0x801E2EB8, 0, load_kind(725, 0x8038DD68, Counter::none)),
    step(0x801E2EEC, 1,
         stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {kFullPart}, {animation(0, 725, 0)},
                     {part_fields(0, position(0.0f, 0.0f, 0.0f), scale3(1.0f), heading(0), field_word(0x30, 0x8017AE98))})),
    pass_steps(0x801E2FE4, 2, 2),
    end_step(0x801E3004, 4));

inline constexpr auto cut1_stage2_script = script(
    step(0x801E3014, 0, load_kind(726, 0x8038DD90, Counter::support), load_kind(727, 0x8038DDA8, Counter::support)),
    step(0x801E3068, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kCompactA, kCompactA, kCompactA, kCompactB, kCompactB, kCompactB},
                     {animation(0, 726, 0), animation(1, 726, 0), animation(2, 726, 0), animation(3, 727, 0),
                      animation(4, 727, 0), animation(5, 727, 0)},
                     {placed(0, -100.0f, 0.0f, -28.0f, 0), placed(1, -79.0f, 0.0f, -28.0f, 0), placed(2, -58.0f, 0.0f, -28.0f, 0),
                      glass(3, -100.0f, -2.0f, -29.0f, 0), glass(4, -79.0f, -2.0f, -29.0f, 0),
                      glass(5, -58.0f, -2.0f, -29.0f, 0)})),
    pass_steps(0x801E3484, 2, 2),
    end_step(0x801E34A4, 4));

inline constexpr auto cut1_waiting_a_script = record_copy_script(0x801E34B4, 2);
inline constexpr auto cut1_waiting_b_script = record_copy_script(0x801E3528, 2);
inline constexpr auto cut1_waiting_c_script = record_copy_script(0x801E359C, 2);
inline constexpr auto cut1_waiting_d_script = record_copy_script(0x801E3610, 2);
inline constexpr auto cut1_waiting_e_script = record_copy_script(0x801E3684, 2);

}  // namespace game::scene_102
