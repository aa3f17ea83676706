#pragma once
// Exit reasons of a host-run RSP microcode. The audio microcode returns only
// BreakReached (its list is done) or UnhandledJumpTarget.
#include <cstdint>

enum class MicrocodeExit : int32_t {
    Invalid = 0,
    BreakReached = 1,
    ImemOverrun = 2,
    UnhandledJumpTarget = 3,
    Unsupported = 4,
    SwapOverlay = 5,
    UnhandledResumeTarget = 6,
};
