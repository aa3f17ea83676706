#pragma once
// Scene 118's module (code file 44): its rows for the code section, a part per
// script and one for the routines written by hand.
#include <span>

#include "game/boot_section.h"

namespace game::scene_118 {

inline constexpr uint32_t kFile = 44;

std::span<const std::span<const RoutineRow>> scene_118_routines();

}  // namespace game::scene_118
