#pragma once
// Code file 15 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 20-29. Its rows are code file 15's rows in code_files.cpp;
// a routine address of file 15 not written yet ends with the lookup's miss
// while the file is in the slot.
#include <span>

#include "game/boot_section.h"

namespace game::area_20 {

inline constexpr uint32_t kFile = 15;
inline constexpr uint32_t kSectionRom = 0x1126730;

std::span<const RoutineRow> area_20_routines();

}  // namespace game::area_20
