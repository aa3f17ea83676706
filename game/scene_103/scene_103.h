#pragma once
// Scene 103's module (code file 29): its rows for the code section.
#include <span>

#include "game/boot_section.h"

namespace game::scene_103 {

inline constexpr uint32_t kFile = 29;

std::span<const std::span<const RoutineRow>> scene_103_routines();

}  // namespace game::scene_103
