#pragma once
// Scene 107's module (code file 33): its rows for the code section, a part per
// script and one for the steps written by hand.
#include <span>

#include "game/boot_section.h"

namespace game::scene_107 {

inline constexpr uint32_t kFile = 33;

std::span<const std::span<const RoutineRow>> scene_107_routines();

}  // namespace game::scene_107
