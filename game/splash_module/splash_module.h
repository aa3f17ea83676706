#pragma once
// Code file 55 (linked at 0x803837E0): the start-up splash screen and the area
// records that every area start copies into the game state.
#include <cstdint>
#include <span>

#include "game/boot_section.h"

namespace game::splash_module {

inline constexpr uint32_t kFile = 55;
inline constexpr uint32_t kLink = 0x803837E0, kImageSize = 0xA5E0;
inline constexpr uint32_t kImageEnd = kLink + kImageSize;

std::span<const RoutineRow> splash_module_routines();

}  // namespace game::splash_module
