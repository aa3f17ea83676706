#pragma once
// Code file 17 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 40-49. Its rows are code file 17's rows in code_files.cpp.
// No code outside the file names one of its routines.
#include <span>

#include "game/boot_section.h"

namespace game::area_40 {

inline constexpr uint32_t kFile = 17;
inline constexpr uint32_t kSectionRom = 0x114ECB0;
inline constexpr uint32_t kSectionBytes = 0x1D4B0;  // code and data; the module's variables lie behind

std::span<const RoutineRow> area_40_routines();

}  // namespace game::area_40
