#pragma once
// Scene 200's module (code file 54, linked at 0x802408F0 in the room modules'
// place): its rows for the code section.
#include <span>

#include "game/boot_section.h"

namespace game::scene_200 {

inline constexpr uint32_t kFile = 54;

std::span<const RoutineRow> scene_200_routines();

}  // namespace game::scene_200
