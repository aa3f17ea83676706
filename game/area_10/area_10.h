#pragma once
// Code file 14 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 10-19. Its rows are code file 14's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::area_10 {

inline constexpr uint32_t kFile = 14;
inline constexpr uint32_t kSectionRom = 0x111C4E0;

std::span<const RoutineRow> area_10_routines();

}  // namespace game::area_10
