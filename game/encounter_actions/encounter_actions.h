#pragma once
// Code file 57's first part (the action routines of an exchange): its rows
// for the code section, joined with the encounter module's rows.
#include <span>

#include "game/boot_section.h"

namespace game::encounter_actions {

std::span<const RoutineRow> encounter_actions_routines();

}  // namespace game::encounter_actions
