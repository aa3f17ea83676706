#pragma once
// Code file 57's second part (the encounter module's effects, camera paths,
// lists, displays and result screens): its rows for the code section.
#include <span>

#include "game/boot_section.h"

namespace game::encounter_module {

std::span<const RoutineRow> encounter_module_routines();

}  // namespace game::encounter_module
