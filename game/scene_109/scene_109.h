#pragma once
// Scene 109's module (code file 35): its rows for the code section and its light words.
#include <span>

#include "game/boot_section.h"

namespace game::scene_109 {

inline constexpr uint32_t kFile = 35;

// The light words (s32), set by the lights script's step 1.
inline constexpr uint32_t kLightRig = 0x801E8414;    // 0: one white light; else five coloured lights
inline constexpr uint32_t kSweepOn = 0x801E8418;     // light 0's x direction sweeps
inline constexpr uint32_t kSweepValue = 0x801E841C;  // 16 ... 112, read as its low (signed) byte
inline constexpr uint32_t kBlinkOn = 0x801E8420;     // light 2 blinks
inline constexpr uint32_t kBlinkPhase = 0x801E8424;  // 0 dark, 1 lit
inline constexpr uint32_t kBlinkCount = 0x801E8428;  // calls since the last flip

std::span<const std::span<const RoutineRow>> scene_109_routines();

}  // namespace game::scene_109
