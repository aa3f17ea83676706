#pragma once
// The RSP state the audio microcode shares with the runtime's task runner: data
// memory and the constant tables of the reciprocal instructions.

#include <cstdint>

// Data memory, 4 KiB. Like RDRAM it keeps big-endian words as host words: byte
// address b is at rsp_dmem[b ^ 3].
inline constexpr uint32_t kRspDmemSize = 0x1000;
extern uint8_t rsp_dmem[kRspDmemSize];

// Read by the reciprocal (VRCP) and inverse-square-root (VRSQ) instructions.
extern uint16_t rsp_reciprocal_table[512];
extern uint16_t rsp_inverse_sqrt_table[512];

// Why a microcode run ended.
enum class RspExitReason : int32_t {
    Invalid = 0,
    Broke = 1,  // reached its break: the normal end
    ImemOverrun = 2,
    UnhandledJumpTarget = 3,
    Unsupported = 4,
    SwapOverlay = 5,
    UnhandledResumeTarget = 6,
};

// A microcode: runs over the task that was set up in DMEM.
using RspUcodeFunc = RspExitReason(uint8_t* rdram, uint32_t ucode_addr);

// Fills both tables.
void rsp_fill_constant_tables();
