#pragma once
// A section's routines written once as a listing, X(game address, name), that
// both declares the host functions and makes the table rows:
//
//   #define KERNEL_ROUTINES(X) X(0x80005270, objects_run) X(0x80005444, objects_init)
//   KERNEL_ROUTINES(GAME_DECLARE_ROUTINE)
//   const RoutineRow kRows[] = {KERNEL_ROUTINES(GAME_ROUTINE_ROW)};

#include "game/boot_section.h"

#define GAME_DECLARE_ROUTINE(vram, name) void name(uint8_t* rdram, vuderu_context* ctx);
#define GAME_ROUTINE_ROW(vram, name) ::game::RoutineRow{vram, name, 0},
