#pragma once
// What camera controllers share: their registration as the current camera,
// the step that enters the main or blend state after a set-up, and the check of
// a pending move request that their main states begin with.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::camera {

// Game state +0x54 and +0xE4 = the object, +0xE8 = its first part.
void register_controller(uint8_t* rdram, uint32_t object);

// By the request mode: 1 measure (when nonzero), end the request, main state;
// 2 the first move step with the blend state; otherwise the main state.
void enter_after_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t main, uint32_t blend,
                       uint32_t measure);

// The slot's clip distances, then a pending request: mode 1 applied at once
// (`apply` with set 1, then measure), mode 2 handed to the blend state (false:
// nothing more this frame), any other mode dropped. True: the frame goes on.
bool request_check(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t main, uint32_t blend,
                   uint32_t measure, uint32_t apply);

}  // namespace game::camera
