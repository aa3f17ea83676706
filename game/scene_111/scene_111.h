#pragma once
// Scene 111's module (code file 37): its rows for the code section, and the
// module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"

namespace game::scene_111 {

inline constexpr uint32_t kFile = 37;

// Light 0 swept along x from the sweep word.
inline constexpr steps::LightSweep kSweep{0x801E6934};
// Support part 6's grey pulse: counter, phase, part, base 127, rate 128.
inline constexpr steps::Pulse kPulse{0x801E69F8, 0x801E69FC, 6, 127.0f, 128.0f};

std::span<const std::span<const RoutineRow>> scene_111_routines();

}  // namespace game::scene_111
