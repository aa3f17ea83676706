#pragma once
// Object routines as game code calls them, through the lookup.

#include "game/kernel/kernel_vram.h"
#include "game/support/routine.h"

namespace game {

// Makes `state` the object's running routine (object_set_state).
inline void install_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, vram::object_set_state, object, state);
}

}  // namespace game
