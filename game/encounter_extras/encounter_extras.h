#pragma once
// Code file 12, the field extras of the scenes with a two-controller or demo
// encounter (linked at 0x802408F0 in the room overlays' place): its rows for
// the code section.
#include <span>

#include "game/boot_section.h"

namespace game::encounter_extras {

inline constexpr uint32_t kFile = 12;

std::span<const RoutineRow> encounter_extras_routines();

}  // namespace game::encounter_extras
