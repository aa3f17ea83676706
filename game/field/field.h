#pragma once
// The field code (code file 10): its rows for the code section.
#include <span>

#include "game/boot_section.h"

namespace game::field {

inline constexpr uint32_t kFile = 10;

std::span<const RoutineRow> field_routines();
// field_services.def: the sound service, angle and point routines, projectiles
// and the sinking platform.
std::span<const RoutineRow> field_services_routines();
// field_services_b.def: panels, gauge, moving objects, drops, screen parts, end
// screen and number pop-up.
std::span<const RoutineRow> field_services_b_routines();
// field_actors_b.def: the resident, leaping, orbiting, greeting, about-face,
// hopping and dropping field actors.
std::span<const RoutineRow> field_actors_b_routines();

}  // namespace game::field
