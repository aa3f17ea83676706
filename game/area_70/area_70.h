#pragma once
// Code file 20 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 70-79. Its rows are code file 20's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::area_70 {

inline constexpr uint32_t kFile = 20;
inline constexpr uint32_t kSectionRom = 0x118A0F0;

std::span<const RoutineRow> area_70_routines();

}  // namespace game::area_70
