#pragma once
// Scene 118's module (code file 44): its rows for the code section, a part per
// script and one for the routines written by hand; the module words its
// routines keep.
#include <span>

#include "game/boot_section.h"
#include "game/scene_steps/module_forms.h"
#include "game/scene_steps/pulse_shapes.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/step_services.h"

namespace game::scene_118 {

inline constexpr uint32_t kFile = 44;

// The ambient pulse on its direction and counter words, period 30: r = 87 f +
// 40, g = b = 215 f + 40, the ambient's arguments (r, g, g).
inline constexpr steps::MirroredPulse kAmbientPulse{0x801EC9D4, 0x801EC9D8, 30, steps::shapes::kAmbientPulseValues};
// Support part 2's alpha pulse (colour 1's alpha, compact record +0x4B): f x 255.
inline constexpr steps::MirroredPulse kAlphaPulse{0x801ECB90, 0x801ECB94, 30, steps::shapes::kPart2AlphaValues};

std::span<const std::span<const RoutineRow>> scene_118_routines();

}  // namespace game::scene_118
