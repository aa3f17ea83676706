#pragma once
// Code file 99 (linked at 0x8038B7E0): the value-selection screen on which the
// area to start and a second game-state value are chosen digit by digit.
#include <cstdint>
#include <span>

#include "game/boot_section.h"

namespace game::area_select_screen {

inline constexpr uint32_t kFile = 99;
inline constexpr uint32_t kLink = 0x8038B7E0;

std::span<const RoutineRow> area_select_screen_routines();

}  // namespace game::area_select_screen
