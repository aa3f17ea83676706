#pragma once
// What scene 123's cast scripts share: the footstep sound (1661, distance
// factor 1.0) made at a cast member's root with the kit's member_sound, on the
// frames its animation stands at one of two points with the kit's footstep.
#include "game/scene_123/scene_123.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_123 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT

inline constexpr int32_t kFootstep = 1661;

}  // namespace game::scene_123
