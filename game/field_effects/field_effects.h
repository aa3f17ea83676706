#pragma once
// Code file 9's second half (linked with the field interface at 0x801BF1A0):
// effect objects, field lights and the close-up view, move effects, animation
// sequences, sounds at points and on animation frames, model extents, shadows,
// the wall correction, drift objects and the effect classes. Its rows come in
// the listings field_effects_routines.def, field_effects_b_routines.def and effect_classes_a_routines.def,
// joined with the field control's rows as code file 9's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::field_effects {

inline constexpr uint32_t kFile = 9;

std::span<const RoutineRow> field_effects_routines();
std::span<const RoutineRow> field_effects_b_routines();
// The effect classes' rows (effect_classes_a_routines.def).
std::span<const RoutineRow> effect_classes_a_routines();
// The pillar, homing, limb, particle, circling, sprite and disc classes' rows (effect_classes_b_routines.def).
std::span<const RoutineRow> effect_classes_b_routines();

}  // namespace game::field_effects
