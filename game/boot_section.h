#pragma once
// The boot segment's routines as the section table takes them. Each subsystem
// folder lists its routines in one table of rows (game address, host function).

#include <cstdint>
#include <span>

#include "runtime/code_sections.h"

namespace game {

inline constexpr uint32_t kBootRom = 0x1000;
inline constexpr uint32_t kBootVram = 0x80000400;
inline constexpr uint32_t kBootSize = 0x4D7D0;

using RoutineRow = vuderu::overlays::RoutineRow;

std::span<const RoutineRow> sdk_routines();     // game/sdk
std::span<const RoutineRow> kernel_routines();  // game/kernel
std::span<const RoutineRow> core_routines();    // game/core
std::span<const RoutineRow> dlist_routines();   // game/dlist
std::span<const RoutineRow> sdk_math_routines(); // game/sdk_math
std::span<const RoutineRow> sdk_audio_routines(); // game/sdk_audio
std::span<const RoutineRow> sound_routines();     // game/sound

// Every row of the boot segment, in address order, each routine's size reaching
// to the next one (the last to the section's end). Two rows at one address, or a
// row outside the section, end the process with a message naming the address.
std::span<const vuderu::overlays::CodeSectionFunction> boot_section_routines();

}  // namespace game
