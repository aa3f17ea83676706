#pragma once
// Scene 117's module (code file 43): its rows for the code section, and the
// module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"

namespace game::scene_117 {

inline constexpr uint32_t kFile = 43;

// Light 0 set white, then swept along y from the sweep word.
inline constexpr steps::LightSweep kSweep{0x801E9678, true, true};

std::span<const std::span<const RoutineRow>> scene_117_routines();

}  // namespace game::scene_117
