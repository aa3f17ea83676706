#pragma once
// Scene 105's module (code file 31): its rows for the code section, one part
// holding the eight scripts of its single cut.
#include <span>

#include "game/boot_section.h"

namespace game::scene_105 {

inline constexpr uint32_t kFile = 31;

std::span<const std::span<const RoutineRow>> scene_105_routines();

}  // namespace game::scene_105
