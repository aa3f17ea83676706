#pragma once
// The field's scenery object (code file 10): one part of its own kind or of the
// render mode 19 list, following the environment colour and, when its placement
// asks, turning the field's light around a circle. Its listing's rows are joined
// with the field code's as code file 10's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::field_player {

// scenery_routines.def: the set-up and the per-frame state.
std::span<const RoutineRow> scenery_routines();

}  // namespace game::field_player
