#pragma once
// Scene 102's module (code file 28): its rows for the code section, a part per
// script and one for the routine written by hand.
#include <span>

#include "game/boot_section.h"

namespace game::scene_102 {

inline constexpr uint32_t kFile = 28;

std::span<const std::span<const RoutineRow>> scene_102_routines();

// The module's first routine: returns at once, every register as it was.
void func_801E1BE0_1217350(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::scene_102
