#pragma once
// Scene 103's lights (actor 1: one light and the ambient colour) and the
// kind-731 set piece of two parts on the support module's actor-2 object, the
// second part's template a stack copy of the module's 16 bytes at 0x801E615C.
#include "game/scene_103/scene_103_words.h"

namespace game::scene_103 {

// The support module's actor-2 pair (object word, then gathered-table word)
// and its part template; the module's own template.
inline constexpr uint32_t kActor2Pair = 0x8038D850, kSupportPart = 0x8038D840, kModulePart = 0x801E615C;

inline constexpr auto lights_script = script(
    step(0x801E2E68, 0, lights_create()),
    step(0x801E2EA4, 1, light_count(1), light(0, 75, 127, 255, 0, -30, 80), ambient(40, 40, 40)),
    pass_steps(0x801E2F08, 2, 8),
    end_step(0x801E2F88, 10));

// Part k of the set piece at the origin, +0x30 the main segment's word.
constexpr PartRow set_piece_part(uint8_t k) {
    return part_fields(k, position(0.0f, 0.0f, 0.0f), scale3(1.0f), heading(0), field_word(0x30, 0x8017AE98));
}

inline constexpr auto set_piece_script = script(
    step(0x801E2F98, 0, load_kind(731, 0x8038DD68, Counter::none)),
    step(0x801E2FCC, 1,
         with_stack_template(stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {kSupportPart, kModulePart},
                                         {animation(0, 731, 0), animation(1, 731, 1)}, {set_piece_part(0), set_piece_part(1)}),
                             1)),
    pass_steps(0x801E3198, 2, 7),
    end_step(0x801E3208, 9),
    end_steps(0x801E3218, 10, 1));

}  // namespace game::scene_103
