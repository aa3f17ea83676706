#pragma once
// Scene 112's module (code file 38): its rows for the code section, and the
// module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"

namespace game::scene_112 {

inline constexpr uint32_t kFile = 38;

// Light 0 swept along x from the sweep word.
inline constexpr steps::LightSweep kSweep{0x801E6A50};
// Support parts 4-15, lowered a unit a frame, wrapped to [0x801E7298] at -1170.0 and below.
inline constexpr steps::Column kColumn{4, 15, 0x801E7298};

std::span<const std::span<const RoutineRow>> scene_112_routines();

}  // namespace game::scene_112
