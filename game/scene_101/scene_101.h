#pragma once
// Scene 101's module (code file 27): its rows for the code section, a part per
// script and one for the routines written by hand.
#include <span>

#include "game/boot_section.h"

namespace game::scene_101 {

inline constexpr uint32_t kFile = 27;

std::span<const std::span<const RoutineRow>> scene_101_routines();

}  // namespace game::scene_101
