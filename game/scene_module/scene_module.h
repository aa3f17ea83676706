#pragma once
// Code file 56 (linked at 0x803757E0 beside the field files 9, 10 and 11, for
// the field scenes 4, 5, 10, 11, 15 and 17): the item-use window, the class-4
// moving objects and their emitters, the player's hits, interaction, markers
// and pickups, townspeople and gifts, and three pause sub-screens. Each share
// of the folder keeps its own listing; their rows are joined as code file 56's
// rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::scene_module {

// module_objects_routines.def: the item entry and its window, the moving objects, their
// start and frame handlers.
std::span<const RoutineRow> module_objects_routines();
// module_player_routines.def: the player's hits, fall-out and defeat, interaction,
// posture spot, markers, sparks, glow and pickup.
std::span<const RoutineRow> module_player_routines();
// module_screens_routines.def: the pause sub-screens, the text column, the waiter, the
// pose selector and talk, townspeople, gifts, preloaders and the frame strip.
std::span<const RoutineRow> module_screens_routines();

}  // namespace game::scene_module
