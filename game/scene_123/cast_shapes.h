#pragma once
// The shapes scene 123's cast scripts share: a request slot's two requests,
// and the footstep sound (1661, distance factor 1.0) at a cast member's root
// on the frames its animation stands at one of two points.
#include "game/scene_123/scene_123.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_123 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

inline constexpr int32_t kFootstep = 1661;

constexpr auto footstep(uint32_t member, Val volume) { return point_sound_at(member_x(member), kFootstep, volume, 1.0f); }
// The footstep while `kind`'s current animation `a` stands at p, or else at q.
constexpr auto footstep_on(const sv::CastKind& kind, uint32_t member, uint32_t a, int32_t p, int32_t q, Val volume) {
    return when(any_of(current_anim_is(kind, a, p), current_anim_is(kind, a, q)), footstep(member, volume));
}

}  // namespace game::scene_123
