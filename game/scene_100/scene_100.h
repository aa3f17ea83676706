#pragma once
// Scene 100's module (code file 26): its rows for the code section, a part per
// script and one for the routines written by hand.
#include <span>

#include "game/boot_section.h"

namespace game::scene_100 {

inline constexpr uint32_t kFile = 26;

std::span<const std::span<const RoutineRow>> scene_100_routines();
// The three-member cast's cut (cast3_routines.def).
std::span<const std::span<const RoutineRow>> cast3_routines();

}  // namespace game::scene_100
