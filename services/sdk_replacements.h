#pragma once
// Host replacements of the SDK routines the game carries in its boot segment.
// Each has the signature of a game routine, reads its arguments from the MIPS
// registers (a0..a3, then sp+0x10, sp+0x14, ...; 64-bit values as high:low
// register pairs), calls the OS emulation or the PI layer, and writes its result
// to v0 (v0:v1 for 64 bits, FPR 0 for floating point).

#include <cstdint>

#include "runtime/vuderu_context.h"

// 64-bit arithmetic. Division by zero gives a quotient with every bit set and
// the dividend as remainder; the one signed overflow (-2^63 / -1) gives -2^63.
void __ull_div_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __ll_div_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __ull_rem_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __ll_mul_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __ull_rshift_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __ll_lshift_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __ull_to_d_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __ull_to_f_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __ll_to_f_vuderu(uint8_t* rdram, vuderu_context* ctx);
// NaN and values outside the signed 64-bit range give -2^63.
void __f_to_ll_vuderu(uint8_t* rdram, vuderu_context* ctx);

// Threads.
void osCreateThread_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osStartThread_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osStopThread_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osDestroyThread_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSetThreadPri_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osGetThreadPri_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osGetThreadId_vuderu(uint8_t* rdram, vuderu_context* ctx);

// Message queues and events.
void osCreateMesgQueue_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSendMesg_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osJamMesg_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osRecvMesg_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSetEventMesg_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osViSetEvent_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSpTaskStartGo_vuderu(uint8_t* rdram, vuderu_context* ctx);

// Time.
void osGetCount_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osGetTime_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSetTime_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSetTimer_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osStopTimer_vuderu(uint8_t* rdram, vuderu_context* ctx);

// Video.
void osViSetMode_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osViSetSpecialFeatures_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osViBlack_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osViRepeatLine_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osViSwapBuffer_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osViGetNextFramebuffer_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osViGetCurrentFramebuffer_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osViSetYScale_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osCreateViManager_vuderu(uint8_t* rdram, vuderu_context* ctx);

// Audio.
void osAiSetFrequency_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osAiSetNextBuffer_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osAiGetLength_vuderu(uint8_t* rdram, vuderu_context* ctx);

// Controllers and the Rumble Pak.
void osContInit_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osContStartReadData_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osContGetReadData_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osContStartQuery_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osContGetQuery_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osContSetCh_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osMotorInit_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osMotorStart_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osMotorStop_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __osMotorAccess_vuderu(uint8_t* rdram, vuderu_context* ctx);

// PI and cartridge.
void osCartRomInit_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osDriveRomInit_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osPiStartDma_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osEPiStartDma_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osEPiReadIo_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osPiRawStartDma_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osEPiRawStartDma_vuderu(uint8_t* rdram, vuderu_context* ctx);

// Routines whose hardware work has no host counterpart.
void osInitialize_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osCreatePiManager_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSetIntMask_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __osDisableInt_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __osRestoreInt_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osVirtualToPhysical_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osWritebackDCacheAll_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osWritebackDCache_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osInvalICache_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osInvalDCache_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSpTaskLoad_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSpTaskYield_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osSpTaskYielded_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __osSpSetPc_vuderu(uint8_t* rdram, vuderu_context* ctx);
void osYieldThread_vuderu(uint8_t* rdram, vuderu_context* ctx);
void __osReturnZero_vuderu(uint8_t* rdram, vuderu_context* ctx);

namespace vuderu {

// A replacement and the game address it stands at (the rows are made from
// the game's listing of replaced routines).
struct SdkReplacement {
    uint32_t vram;
    vuderu_func* func;
    const char* name;
};

}  // namespace vuderu
