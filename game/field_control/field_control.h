#pragma once
// The field interface of code file 9 (linked at 0x801BF1A0) as far as the main
// segment's listed objects need it: its rows for the code section.
#include <span>

#include "game/boot_section.h"

namespace game::field_control {

inline constexpr uint32_t kFile = 9;

std::span<const RoutineRow> field_control_routines();

}  // namespace game::field_control
