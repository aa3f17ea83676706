#pragma once
// Scene 100's module (code file 26), the five-member cast's cut's actors: their
// rows for the code section, a part per script (cast5_actors_routines.def).
#include <span>

#include "game/boot_section.h"

namespace game::scene_100 {

std::span<const std::span<const RoutineRow>> cast5_actors_routines();

}  // namespace game::scene_100
