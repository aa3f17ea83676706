#pragma once
// Scene 110's module (code file 36): its rows for the code section, and the
// module words its routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"

namespace game::scene_110 {

inline constexpr uint32_t kFile = 36;

// The texture flip: a frame count and the image (entry 0 or 1 of kind 1090).
inline constexpr uint32_t kFlipCount = 0x801E4D0C, kFlipPhase = 0x801E4D10;
inline constexpr uint32_t kFlipKind = 1090;

// The two effect emitters: point, counter, enable word, parameter.
inline constexpr steps::Emitter kEmitter1{0x801E5220, 0x801E4D14, 0x801E4D18, 0x801E51F0};
inline constexpr steps::Emitter kEmitter2{0x801E5240, 0x801E4D44, 0x801E4D48, 0x801E51F4};

std::span<const std::span<const RoutineRow>> scene_110_routines();

}  // namespace game::scene_110
