#pragma once
// What scene 125's four cast scripts share: the controllers' kinds, the
// library's request and transition words of each request slot (a member's
// point sound while its animation stands at one of two frames is the kit's
// footstep with member_sound).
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

}  // namespace game::scene_125
