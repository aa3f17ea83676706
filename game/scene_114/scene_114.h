#pragma once
// Scene 114's module (code file 40): its rows for the code section, and the
// module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"

namespace game::scene_114 {

inline constexpr uint32_t kFile = 40;

// Light 0 swept along x from the sweep word.
inline constexpr steps::LightSweep kSweep{0x801E821C};
// Prop part 6's grey pulse: counter 0x801E82DC, phase 0x801E82E0, rising 128 + 127 t.
inline constexpr steps::Pulse kPulse{0x801E82DC, 0x801E82E0, 6, 128.0f, 127.0f};

std::span<const std::span<const RoutineRow>> scene_114_routines();

}  // namespace game::scene_114
