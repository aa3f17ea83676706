#pragma once
// Code file 19 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 60-69. Its rows are code file 19's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::area_60 {

inline constexpr uint32_t kFile = 19;
inline constexpr uint32_t kSectionRom = 0x1187F50;

std::span<const RoutineRow> area_60_routines();

}  // namespace game::area_60
