#pragma once
// The short conversation's set-up: the lights (two lights, ambient 53, 29,
// 10); actor 2's part of kind 1082; the effect resources (kinds 609 and 167,
// the first files of 1084 and 1085, counted only when loaded) and actor 3's
// compact part, whose bytes +0x4C-+0x4F copy the game state's 0x801BCB22-25 as
// they stand on that frame.
#include "game/scene_107/scene_107_words.h"

namespace game::scene_107 {

inline constexpr auto short_lights_script = script(
    step(0x801E386C, 0, lights_create()),
    step(0x801E38A8, 1, light_count(2), light(0, 229, 152, 112, 34, -12, 31), light(1, 178, 255, 253, -48, -1, -16),
         ambient(53, 29, 10)),
    pass_steps(0x801E3934, 2, 9),
    end_step(0x801E39C4, 11));

// Actor 2's part of kind 1082 (entry 0) at the origin, +0x30 the main segment's word.
constexpr auto actor2_part(int32_t kind) {
    return stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {kFullPart}, {animation(0, kind, 0)},
                       {part_fields(0, position(0.0f, 0.0f, 0.0f), heading(0), scale3(1.0f), field_word(0x30, 0x8017AE98))});
}
// Actor 3's compact part (kind 1082, entry 2) at z 65.0 with the lights' block.
constexpr auto actor3_part_build() {
    return actions(stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kCompactPart}, {animation(0, 1082, 2)},
                               {part_fields(0, position(0.0f, 0.0f, 65.0f), heading(0), scale3(1.0f), field_word(0x24, 0x400))}),
                   copy(byte_at(0x801BCB22), support_byte(0, 0x4C)), copy(byte_at(0x801BCB23), support_byte(0, 0x4D)),
                   copy(byte_at(0x801BCB24), support_byte(0, 0x4E)), copy(byte_at(0x801BCB25), support_byte(0, 0x4F)),
                   set_bits(driver_part(kActor3Pair, 0, 0x30, 0x30, Width::u32), 0xC01DA0E8));
}

inline constexpr auto short_actor2_part_script = script(
    step(0x801E39D4, 0, load_kind(1082, 0x8038DD68, Counter::none)),
    step(0x801E3A08, 1, actor2_part(1082)),
    pass_steps(0x801E3B00, 2, 9),
    end_step(0x801E3B90, 11));

inline constexpr auto short_effect_resource_script = script(
    step(0x801E3BA0, 0, step_wait(2, 0, 1), load_kind(609, 0x8038DD90, Counter::support),
         load_kind(167, 0x8038DDA8, Counter::support), set_word(0x8038DF74, 12288), load_kind_first(1084, 0x8038DF70),
         set_word(0x8038DF80, 6144), load_kind_first(1085, 0x8038DF7C)),
    step(0x801E3C64, 1, actor3_part_build()),
    pass_steps(0x801E3DD8, 2, 8),
    pass_step(0x801E3E60, 10),
    end_step(0x801E3E70, 11));

}  // namespace game::scene_107
