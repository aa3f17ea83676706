#pragma once
// The runtime's own replacement of the SDK's memory-size query.

#include <cstdint>

#include "runtime/vuderu_context.h"

// v0 = 0x800000: the 8 MB of RDRAM.
void osGetMemSize_vuderu(uint8_t* rdram, vuderu_context* ctx);
