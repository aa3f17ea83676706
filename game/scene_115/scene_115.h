#pragma once
// Scene 115's module (code file 41): its rows for the code section, and the
// module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"

namespace game::scene_115 {

inline constexpr uint32_t kFile = 41;

// Light 0 swept along x from the sweep word.
inline constexpr steps::LightSweep kSweep{0x801E7FE8};
// Column parts 3-14, lowered a unit a frame, wrapped to [0x801E8870] below -1169; 12 left in v0.
inline constexpr steps::Column kColumn{3, 14, 0x801E8870, false, 12};

std::span<const std::span<const RoutineRow>> scene_115_routines();

}  // namespace game::scene_115
