#pragma once
// The main frame loop's addresses, the words it keeps, and the host's hook into
// its busy wait.
#include <cstdint>

#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::vram {
inline constexpr uint32_t frame_setup = func_80001B30_2730;
inline constexpr uint32_t dl_state_reset = frame_state_init;
// Main segment (code file 8): the frame loop's names for the routines it calls.
inline constexpr uint32_t area_state_tick = frame_request_flags_step;
inline constexpr uint32_t area_change_request = func_8012FE50_1028620;
inline constexpr uint32_t frame_pacing_count = frame_time_minimum_get;
inline constexpr uint32_t frame_pacing_set = set_frame_pacing;
}  // namespace game::vram

namespace game::frame {
inline constexpr uint32_t kFrameRecord0 = 0x800692B0, kFrameRecordSize = 0x10048;
inline constexpr uint32_t kFrameTasks = 0x8005C3A8, kFrameTaskMessages = 0x8005C3A0;
inline constexpr uint32_t kGfxQueueWord = 0x8005CD78;
inline constexpr uint32_t kGameQueue = 0x8005C288;
inline constexpr uint32_t kTvType = 0x80000300;
inline constexpr uint32_t kExpansionFlag = 0x80037754, kHighResFlag = 0x80037758;
inline constexpr uint32_t kResetPending = 0x80037748, kResetPendingB = 0x8003774C;
inline constexpr uint32_t kLowState = 0x80037730, kLowCount = 0x80037734;
inline constexpr uint32_t kHighState = 0x80037738, kHighCount = 0x8003773C;
inline constexpr uint32_t kResolutionRequest = 0x80037750;  // u16
inline constexpr uint32_t kTimeMark = 0x80037760, kTimeNow = 0x80037768;
inline constexpr uint32_t kPlayUnits = 0x801BBBFC, kPlayHoursMinutes = 0x801BBBFA;  // u16
inline constexpr uint32_t kPlayUnitLength = 0x8004B900, kPacingUnitLength = 0x8004B908;  // doubles
inline constexpr uint32_t kBytesLoaded = 0x8008D580;
inline constexpr uint32_t kFrameWords = 0x8008D530, kFrameWord = 0x8008D540;
inline constexpr uint32_t kHighWanted = 0x8008D544, kHighActive = 0x8008D545;  // u8
inline constexpr uint32_t kFrameCounter = 0x80089358;                         // u16
inline constexpr uint32_t kFadeDone = 0x801BBD54, kFadeFlagB = 0x801BBD4D;      // u8
inline constexpr uint32_t kFadeArg = 0x801BBC2C;
inline constexpr uint32_t kPacingCount = 0x8017AA90;
}  // namespace game::frame

namespace game {
// The host's hook into the frame loop's wait for the next frame time, run at
// the top of each pass; null runs nothing.
using SpinYieldHook = void (*)(uint8_t* rdram);
void set_spin_yield_hook(SpinYieldHook hook);
}  // namespace game
