#pragma once
// The boot segment's routines as the section table takes them. Each subsystem
// folder lists its routines once (game/support/listing.h); its rows come from
// that listing.

#include <cstdint>
#include <span>

#include "runtime/code_sections.h"

namespace game {

inline constexpr uint32_t kBootRom = 0x1000;
inline constexpr uint32_t kBootVram = 0x80000400;
inline constexpr uint32_t kBootSize = 0x4D7D0;

// The code file number the boot segment's rows give as theirs (no game file holds it).
inline constexpr uint32_t kBootSegment = 0;

using RoutineRow = vuderu::overlays::RoutineRow;

std::span<const RoutineRow> sdk_routines();     // game/sdk
std::span<const RoutineRow> kernel_routines();  // game/kernel
std::span<const RoutineRow> core_routines();    // game/core
std::span<const RoutineRow> dlist_routines();   // game/dlist
std::span<const RoutineRow> sdk_math_routines(); // game/sdk_math
std::span<const RoutineRow> sdk_audio_routines(); // game/sdk_audio
std::span<const RoutineRow> sound_routines();     // game/sound
std::span<const RoutineRow> shared_routines();    // game/shared, in the main segment (code file 8)

// The boot segment's table: every folder's rows joined by
// `vuderu::overlays::join_section_routines` (sorted, each routine sized to the
// next one, the last to the section's end; a duplicate or a row outside the
// section ends the process).
std::span<const vuderu::overlays::CodeSectionFunction> boot_section_routines();

}  // namespace game
