#pragma once
// Code file 22 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 90-99. Its rows are code file 22's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::area_90 {

inline constexpr uint32_t kFile = 22;
inline constexpr uint32_t kSectionRom = 0x11A6CC0;

std::span<const RoutineRow> area_90_routines();

}  // namespace game::area_90
