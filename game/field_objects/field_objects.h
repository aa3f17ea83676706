#pragma once
// Field routines of code file 10 that other parts of the field call (linked
// with the field code at 0x801E4AA0): the player's interaction check with the
// field's actors. Its rows are joined with the field code's as code file 10's
// rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::field_objects {

inline constexpr uint32_t kFile = 10;

std::span<const RoutineRow> field_objects_routines();
// field_scripts_routines.def: the field script interpreter.
std::span<const RoutineRow> field_scripts_routines();
// moving_object_inits_routines.def: the moving objects' init routines.
std::span<const RoutineRow> moving_object_inits_routines();
// moving_object_updates_routines.def: update routines and serials.
std::span<const RoutineRow> moving_object_updates_routines();

}  // namespace game::field_objects
