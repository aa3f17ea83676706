#pragma once
// Scene 105's lights (actor 1: two lights and the ambient colour) and the
// kind-1082 model on the support module's actor-2 object, at the origin.
#include "game/scene_105/scene_105_words.h"

namespace game::scene_105 {

// The support module's actor-2 pair (object word, then gathered-table word)
// and its part template of a full state record.
inline constexpr uint32_t kActor2Pair = 0x8038D850, kFullPart = 0x8038D830;

inline constexpr auto lights_script = script(
    step(0x801E1DCC, 0, lights_create()),
    step(0x801E1E08, 1, light_count(2), light(0, 229, 152, 112, 34, -12, 31), light(1, 178, 255, 253, -41, 60, -16),
         ambient(53, 29, 10)),
    pass_steps(0x801E1E94, 2, 3),
    end_step(0x801E1EC4, 5));

inline constexpr auto model_script = script(
    step(0x801E1ED4, 0, load_kind(1082, 0x8038DD68, Counter::none)),
    step(0x801E1F08, 1,
         stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {kFullPart}, {animation(0, 1082, 0)},
                     {part_fields(0, position(0.0f, 0.0f, 0.0f), scale3(1.0f), heading(0), field_word(0x30, 0x8017AE98))})),
    pass_steps(0x801E2000, 2, 3),
    end_step(0x801E2030, 5));

}  // namespace game::scene_105
