#pragma once
// The plug-in host (code file 11, linked at 0x8021B150): the encounter support
// that the field and the kind modules call. Its rows are code file 11's rows in
// code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::encounter {

inline constexpr uint32_t kFile = 11;

std::span<const RoutineRow> encounter_routines();

}  // namespace game::encounter
