#pragma once
// Code file 21 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 80-89. Its rows are code file 21's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::area_80 {

inline constexpr uint32_t kFile = 21;
inline constexpr uint32_t kSectionRom = 0x1190460;

std::span<const RoutineRow> area_80_routines();

}  // namespace game::area_80
