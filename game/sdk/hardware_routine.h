#pragma once
// The form of the SDK routines that drive the PI, SP and VI hardware directly.
// Nothing reaches them here (the runtime replaces their callers); they are
// registered so the lookup stays complete, and reaching one is reported and ends
// the process.
#include <cstdint>

#include "game/support/family.h"

namespace game {

void hardware_routine(uint8_t* rdram, vuderu_context* ctx, Site at);

}  // namespace game
