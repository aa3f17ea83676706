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

// The folders' rows (shared_routines(), game/shared, is declared with the others
// in game/boot_section.h).
std::span<const RoutineRow> collision_routines();  // game/collision
std::span<const RoutineRow> state_routines();      // game/state

// The main segment's table: code file 8's rows (game/code_files.h) joined by
// `vuderu::overlays::join_section_routines` (sorted, each routine sized to the
// next one, the last to the section's end; a duplicate or a row outside the
// section ends the process). The port's file map serves the same table when
// file 8 loads.
std::span<const vuderu::overlays::CodeSectionFunction> main_section_routines();

}  // namespace game
