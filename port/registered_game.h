#pragma once
// The game as the port registers it with the runtime: its record and the two
// hooks the record carries.
#include <cstdint>

#include "runtime/game_record.h"
#include "runtime/vuderu_context.h"

namespace cv {

inline constexpr const char* kGameId = "cv.us.0";
inline constexpr const char* kModGameId = "cv";
inline constexpr const char* kDisplayName = "Corvanthellis";
// The program's name: the title of its window and of its boxes.
inline constexpr const char* kProgramName = "Corvanthellis: Vuderuiled";
inline constexpr const char* kInternalName = "CORVANTHELLIS USA";
inline constexpr uint32_t kEntryAddress = 0x80000400u;

// The record, with the build's dump hash and entry routine (port/game_build.h),
// which is entered through `enter_game`.
vuderu::GameRecord port_game_record();

// On the Game Start Thread once RDRAM is ready, before mods load: says so and
// registers the port's runtime-provided routines and file-loader wrappers.
void on_runtime_init(uint8_t* rdram, vuderu_context* ctx);

// The game's entry: the crash report is told the game runs, then the build's
// entry routine runs.
void enter_game(uint8_t* rdram, vuderu_context* ctx);

// On each game thread's host thread as it begins: counts it and logs its start
// argument (a0 of its fresh context).
void log_game_thread_start(uint8_t* rdram, vuderu_context* ctx);

}  // namespace cv
