#pragma once
// Code file 13 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 0-9. Its rows are code file 13's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::area_00 {

inline constexpr uint32_t kFile = 13;
inline constexpr uint32_t kSectionRom = 0x1113260;

std::span<const RoutineRow> area_00_routines();

}  // namespace game::area_00
