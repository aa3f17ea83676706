#pragma once
// Code file 24 (linked at 0x801BF1A0 beside files 9 and 25), the screen
// module: the title screen with its menus and the other screens of the scene
// ids 9, 16 and 17.
#include <cstdint>
#include <span>

#include "game/boot_section.h"

namespace game::screen_module {

inline constexpr uint32_t kFile = 24;
inline constexpr uint32_t kLink = 0x801BF1A0, kCodeEnd = 0x801CC7DC;

std::span<const RoutineRow> screen_module_routines();
// twin_select_routines.def: the two-player select screen, joined as further rows.
std::span<const RoutineRow> twin_select_routines();

// screens_b_routines.def: the staff roll with its results and save, the destination
// menu, the button sequences, the notice, record and model-scene screens.
std::span<const RoutineRow> screens_b_routines();

}  // namespace game::screen_module
