#pragma once
// The scheduler record, the scheduler task, and the addresses the scheduler,
// the frame loop and the boot code call.
#include <cstdint>
#include "game/kernel/kernel_vram.h"
#include "game/sdk/sdk_vram.h"


// SDK routines the kernel calls (most replaced by the runtime).
namespace game::sdk {
inline constexpr uint32_t osCreateThread = 0x80028260;
inline constexpr uint32_t osStartThread = 0x80034C90;
inline constexpr uint32_t osStopThread = 0x800265F0;
inline constexpr uint32_t osDestroyThread = 0x80026CE0;
inline constexpr uint32_t osSetThreadPri = 0x80030B60;
inline constexpr uint32_t osCreateMesgQueue = 0x80030610;
inline constexpr uint32_t osSendMesg = 0x80026300;
inline constexpr uint32_t osRecvMesg = 0x800266B0;
inline constexpr uint32_t osSetEventMesg = 0x8002FB60;
inline constexpr uint32_t osViSetEvent = 0x800329F0;
inline constexpr uint32_t osCreateViManager = 0x800346C0;
inline constexpr uint32_t osViSetMode = 0x80029FA0;
inline constexpr uint32_t osViBlack = 0x800295D0;
inline constexpr uint32_t osViSetYScale = 0x80034DE0;
inline constexpr uint32_t osViSetSpecialFeatures = 0x80032890;
inline constexpr uint32_t osViSwapBuffer = 0x80030DC0;
inline constexpr uint32_t osViGetCurrentFramebuffer = 0x80035050;
inline constexpr uint32_t osViGetNextFramebuffer = 0x80028F20;
inline constexpr uint32_t osSpTaskLoad = 0x80026B0C;
inline constexpr uint32_t osSpTaskStartGo = 0x80026C9C;
inline constexpr uint32_t osSpTaskYield = 0x80029690;
inline constexpr uint32_t osSpTaskYielded = 0x80030FF0;
inline constexpr uint32_t osSetIntMask = 0x800267F0;
inline constexpr uint32_t osWritebackDCacheAll = 0x800349E0;
inline constexpr uint32_t osAfterPreNMI = vram::osAfterPreNMI;
inline constexpr uint32_t osGetCurrFaultedThread = vram::__osGetCurrFaultedThread;
inline constexpr uint32_t osInitialize = 0x80028B10;
inline constexpr uint32_t osGetMemSize = 0x8002C0B0;
inline constexpr uint32_t osCreatePiManager = 0x8002AC60;
inline constexpr uint32_t osGetTime = 0x80031190;
inline constexpr uint32_t ll_mul = 0x80026F58;
inline constexpr uint32_t ull_div = 0x80026E58;
inline constexpr uint32_t ull_to_d = 0x80034C24;
inline constexpr uint32_t d_to_ull = 0x80034AB8;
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
