#pragma once
// Scene 116's module (code file 42): its rows for the code section, and the
// module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"

namespace game::scene_116 {

inline constexpr uint32_t kFile = 42;

// Light 0 swept along x from the sweep word.
inline constexpr steps::LightSweep kSweep{0x801E4E14};

std::span<const std::span<const RoutineRow>> scene_116_routines();

}  // namespace game::scene_116
