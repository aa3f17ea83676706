#pragma once
// The runtime's own replacement of the SDK's memory-size query.

#include <cstdint>

#include "runtime/vuderu_context.h"

// The N64 address at which the game's table lists this routine.
inline constexpr uint32_t kOsGetMemSizeVram = 0x8002C0B0u;

// v0 = 0x800000: the 8 MB of RDRAM.
void osGetMemSize_vuderu(uint8_t* rdram, vuderu_context* ctx);
