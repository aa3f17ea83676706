#pragma once
// Scene 108's module (code file 34): its rows for the code section, a part per
// script and one for the steps written by hand.
#include <span>

#include "game/boot_section.h"

namespace game::scene_108 {

inline constexpr uint32_t kFile = 34;

std::span<const std::span<const RoutineRow>> scene_108_routines();

}  // namespace game::scene_108
