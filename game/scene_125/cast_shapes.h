#pragma once
// What scene 125's four cast scripts share: the controllers' kinds, the
// library's request and transition words of each request slot, and the point
// sound a member plays while its controller's current animation is one of two.
#include "game/scene_125/scene_125.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_125 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
inline constexpr const sv::CastKind& k45 = sv::cast_k45;
inline constexpr const sv::CastKind& k328 = sv::cast_k328;
inline constexpr const sv::CastKind& k285 = sv::cast_k285;

// Member n's point sound `id` at its root position (volume v, distance 1.0)
// when its controller's current animation is `a` with first halfword h1, or
// failing that h2: at most one sound a call.
constexpr auto point_sound_while(const sv::CastKind& kind, uint32_t n, uint32_t a, int32_t h1, int32_t h2, int32_t id, Val v) {
    return if_then(either(current_anim_is(kind, a, h1), current_anim_is(kind, a, h2)), point_sound_at(member_x(n), id, v, 1.0f));
}

}  // namespace game::scene_125
