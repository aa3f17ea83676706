#pragma once
// Code file 9 (linked at 0x801BF1A0), the field interface: its rows for the code
// section, and the addresses of its own data (from the dump, read at run time)
// and variables (0x801E4010..0x801E4A9F, zeroed on every load of the file).
// The field control block and the probe arrays it keeps in the game state
// record are named in game/state/game_state.h.
#include <span>

#include "game/boot_section.h"

namespace game::field_control {

inline constexpr uint32_t kFile = 9;

std::span<const RoutineRow> field_control_routines();

// ---- Data -------------------------------------------------------------------
inline constexpr uint32_t kActionAnimation = 0x801E0B10;  // 12-byte animation reference
inline constexpr uint32_t kActionAnimRate = 0x801E0B18;   // f32, its rate word
inline constexpr uint32_t kProbeDirections = 0x801E0B30;  // rows {u16 bit, u16 probe index}, ended by bit 0
inline constexpr uint32_t kTrackValid = 0x801E0B74;       // u8, 0: the next start-point build restarts the track
inline constexpr uint32_t kProbeDepthFactor = 0x801E2DC8; // f64, k1: depth of probes 0x400, 0x800 (end points)
inline constexpr uint32_t kProbeCornerFactor = 0x801E2DD0; // f64, k2: width of the corner probes

// ---- Variables --------------------------------------------------------------
inline constexpr uint32_t kVariables = 0x801E4010, kVariablesEnd = 0x801E4AA0;
inline constexpr uint32_t kPlayerTrack = 0x801E4020;      // f32 x 3, the player at the last start-point build
inline constexpr uint32_t kPlayerTrackBefore = 0x801E402C; // f32 x 3, at the build before it

}  // namespace game::field_control
