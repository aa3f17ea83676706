#pragma once
// Code file 18 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 50-59. Its rows are code file 18's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::area_50 {

inline constexpr uint32_t kFile = 18;
inline constexpr uint32_t kSectionRom = 0x116C160;

std::span<const RoutineRow> area_50_routines();

}  // namespace game::area_50
