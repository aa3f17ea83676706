#pragma once
// A cast member's way back to a resting animation, a staged step on a phase
// word: phase 0, once the kind's animation-done query answers, the blend to
// animation a on request slot s (h1 = h2 = 0, the blend's value), phase 1
// and stay; phase 1, once no transition is pending, a itself (h1 0, h2 256,
// f) and on, the word left at 1; any other phase stays. The step before it
// sets the word to 0. Scenes take it with their shapes
// (`using namespace ::game::steps::shapes`).
#include "game/scene_steps/scene_shapes.h"

namespace game::steps::shapes {

template <const sv::CastKind& K>
constexpr auto back_to_rest(uint32_t vram, int32_t i, uint32_t phase, int32_t s, uint32_t a, Val blend_value, Val f) {
    return staged_step(vram, i, phase, stage(anim_done(K), blend(s, a, 0, 0, blend_value)),
                       stage(no_transition_pending(K), anim(s, a, 0, 256, f)));
}

}  // namespace game::steps::shapes
