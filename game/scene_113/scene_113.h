#pragma once
// Scene 113's module (code file 39): its rows for the code section, and the
// module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"

namespace game::scene_113 {

inline constexpr uint32_t kFile = 39;

// Light 0 swept along x from the sweep word.
inline constexpr steps::LightSweep kSweep{0x801EA4BC};
// Prop 3's grey pulse: 127 + 128 t rising, 255 - 128 t falling.
inline constexpr steps::Pulse kPulse{0x801EA570, 0x801EA574, 3, 127.0f, 128.0f};
// Support parts 8-19 raised a unit a frame, restarted at [0x801EB360] from 1170 up.
inline constexpr steps::Column kColumn{8, 19, 0x801EB360, true};

std::span<const std::span<const RoutineRow>> scene_113_routines();

}  // namespace game::scene_113
