#pragma once
// The main segment's routines (game code file 8, linked at 0x80107830): one
// listing per subsystem folder, joined into the section's table.
#include <cstdint>
#include <span>

#include "game/boot_section.h"

namespace game {

inline constexpr uint32_t kMainFile = 8;
inline constexpr uint32_t kMainVram = 0x80107830;
inline constexpr uint32_t kMainSize = 0x89CF0;

std::span<const RoutineRow> collision_routines();  // game/collision
std::span<const RoutineRow> state_routines();      // game/state
std::span<const RoutineRow> shared_routines();     // game/shared

// Every row of the main segment, in address order, each routine's size reaching
// to the next one (the last to the section's end). Two rows at one address, or a
// row outside the section, end the process with a message naming the address.
std::span<const vuderu::overlays::CodeSectionFunction> main_section_routines();

}  // namespace game
