#pragma once
// The form of the SDK routines that drive the PI, SP and VI hardware directly.
// Nothing reaches them here (the runtime replaces their callers); they are
// registered so the lookup stays complete, and reaching one is reported and ends
// the process. (A body that only ends the process counts as cold for the
// compiler, which then drops the function alignment: it is asked for here.)
#include <cstdint>

#include "game/boot_section.h"
#include "game/support/routine.h"

namespace game {

template <Site At>
[[gnu::aligned(16)]] void hardware_routine(uint8_t*, vuderu_context*) {
    game_fatal("SDK routine 0x%08X drives the PI, SP or VI hardware directly, which is not emulated", At.vram);
}

}  // namespace game
