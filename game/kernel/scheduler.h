#pragma once
// The scheduler record, the scheduler task, and the addresses the scheduler,
// the frame loop and the boot code call.
#include <cstdint>

#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"

// SDK routines of the game's code that the kernel calls under these names (the
// ones the runtime supplies: game/sdk/sdk_replaced.def).
namespace game::sdk {
inline constexpr uint32_t osAfterPreNMI = vram::osAfterPreNMI;
inline constexpr uint32_t osGetCurrFaultedThread = vram::__osGetCurrFaultedThread;
}  // namespace game::sdk

namespace game::sched {
// Scheduler record fields.
inline constexpr uint32_t kRetraceMsg = 0x000, kPreNmiMsg = 0x002, kFaultMsg = 0x004;
inline constexpr uint32_t kAudioQueue = 0x008, kGfxQueue = 0x040, kSwapQueue = 0x078, kEventQueue = 0x0B0,
                          kSpDoneQueue = 0x0E8, kDpDoneQueue = 0x120, kGfxWaitQueue = 0x158,
                          kSwapWaitQueue = 0x190;
inline constexpr uint32_t kEventThread = 0x1C8, kAudioThread = 0x378, kGfxThread = 0x528, kSwapThread = 0x6D8;
inline constexpr uint32_t kClients = 0x888, kGfxRunning = 0x88C, kAudioRunning = 0x890, kGfxWaiting = 0x894,
                          kFbIndex = 0x898, kPendingSwaps = 0x89C, kBlanked = 0x8A0, kFirstSwap = 0x8A4;
// Scheduler task fields.
inline constexpr uint32_t kTaskFlags = 0x08, kTaskFramebuffer = 0x0C, kTaskOsTask = 0x10, kTaskQueue = 0x50,
                          kTaskMessage = 0x54, kTaskSize = 0x58;
inline constexpr uint32_t kSwapFlag = 0x40;
// Words outside the record.
inline constexpr uint32_t kResetState = 0x80037350, kRetracesSinceNmi = 0x80037354;
inline constexpr uint32_t kDoubleBufferMode = 0x80089356;  // u16, kernel_state + 0xA6
inline constexpr uint32_t kViModeTable = 0x80049990;       // 80-byte video modes
inline constexpr uint32_t kCauseTable = 0x80037358, kStatusTable = 0x800374A8, kFpuTable = 0x8003761C;
// A client list longer than this is taken for a loop in corrupted memory.
inline constexpr uint32_t kMaxClients = 4096;
// The one scheduler.
inline constexpr uint32_t kScheduler = 0x8005C4B0;
}  // namespace game::sched
