#pragma once
// Scene 106's module (code file 32): its rows for the code section, a part per
// script, and its first routine, which does nothing.
#include <span>

#include "game/boot_section.h"

namespace game::scene_106 {

inline constexpr uint32_t kFile = 32;

std::span<const std::span<const RoutineRow>> scene_106_routines();

// The file's first routine: returns at once, no register and no memory written.
void func_801E1BE0_124F2D0(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::scene_106
