#pragma once
// Code file 16 (linked at the area-module slot 0x802408F0): the objects and
// events of areas 30-39. Its rows are code file 16's rows in code_files.cpp.
// Two of its routines are fixed entries of the field code: 0x80247294 (code
// file 10 asks it for the push of a belt) and 0x802488E8 (code file 9 installs
// it on the player).
#include <span>

#include "game/boot_section.h"

namespace game::area_30 {

inline constexpr uint32_t kFile = 16;
inline constexpr uint32_t kSectionRom = 0x11400B0;
inline constexpr uint32_t kSectionBytes = 0xEC00;  // code and data; the module's variables lie behind

std::span<const RoutineRow> area_30_routines();

}  // namespace game::area_30
