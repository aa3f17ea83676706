#pragma once
// Cut 4's stages: actor 2's one piece at the origin; actor 3's eight, three
// near the origin, four at x 5120.0 and one turned half a turn (its animation
// from kind 723, which actor 2's stage loads); six scripts gated on actor 3's
// stage and a seventh that plays sound 289 at 13.5 s.
#include "game/scene_101/cut3_stage.h"

namespace game::scene_101 {

inline constexpr auto cut4_stage_a_script = actor2_stage_script(0x801EF910, 0x801F5A20);

inline constexpr auto cut4_stage_b_script = script(
    step(0x801EFA5C, 0, load_kind(722, 0x8038DD90, Counter::support), load_kind(724, 0x8038DDA8, Counter::support)),
    step(0x801EFAB0, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA},
                     {animation(0, 722, 0), animation(1, 724, 0), animation(2, 724, 1), animation(3, 724, 2),
                      animation(4, 724, 3), animation(5, 724, 5), animation(6, 724, 6), animation(7, 723, 1)},
                     {placed(0, 0.0f, 0.0f, -42.0f, 0),
                      placed(1, 0.0f, 0.0f, -42.0f, 0),
                      placed(2, 0.0f, 0.0f, -42.0f, 0),
                      placed(3, 5120.0f, 0.0f, 0.0f, 0),
                      placed(4, 5120.0f, 0.0f, 0.0f, 0),
                      placed(5, 5120.0f, 0.0f, 0.0f, 0),
                      placed(6, 5120.0f, 0.0f, 0.0f, 0),
                      placed(7, 0.0f, 0.0f, 44.0f, 4096, field_float(0x18, F(0x801F5A24)), field_float(0x1C, F(0x801F5A28)),
                             field_float(0x20, 1.0f))})),
    pass_step(0x801EFE38, 2),
    end_step(0x801EFE48, 3));

inline constexpr auto cut4_gated1_script = stage_gated_script(0x801EFE58);
inline constexpr auto cut4_gated2_script = stage_gated_script(0x801EFEBC);
inline constexpr auto cut4_gated3_script = stage_gated_script(0x801EFF20);
inline constexpr auto cut4_gated4_script = stage_gated_script(0x801EFF84);
inline constexpr auto cut4_gated5_script = stage_gated_script(0x801EFFE8);
inline constexpr auto cut4_gated6_script = stage_gated_script(0x801F004C);
inline constexpr auto cut4_gated7_script = script(
    step(0x801F00B0, 0, record_copy_wait(3)),
    pass_step(0x801F00F4, 1),
    step(0x801F0104, 2, at_time(13'500'000), sound(289)),
    end_step(0x801F0150, 3));

}  // namespace game::scene_101
