#pragma once
// Code file 25 (linked at 0x801BF1A0, the event scenes' script library): its
// rows for the code section, in parts: the director, actors, clock, cast,
// light and asset routines (library_routines.def), the effect routines
// (effect_routines.def), the cast controllers (cast_routines.def) and the
// effect families with scene 125's model effects (effect_objects_routines.def). They
// are joined as the file's rows in code_files.cpp.
#include <span>

#include "game/boot_section.h"

namespace game::script_library {

inline constexpr uint32_t kFile = 25;
inline constexpr uint32_t kLink = 0x801BF1A0;

std::span<const RoutineRow> library_routines();
std::span<const RoutineRow> effect_routines();
std::span<const RoutineRow> cast_routines();
std::span<const RoutineRow> effect_objects_routines();

}  // namespace game::script_library
