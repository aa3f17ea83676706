#pragma once
// Scene 104's module (code file 30): its rows for the code section, a part per
// script.
#include <span>

#include "game/boot_section.h"

namespace game::scene_104 {

inline constexpr uint32_t kFile = 30;

std::span<const std::span<const RoutineRow>> scene_104_routines();

}  // namespace game::scene_104
