#pragma once
// The forms of code file 18's own rows (event_scene.cpp, triggers.cpp).
#include <cstdint>

#include "game/support/routine.h"

namespace game::area_50 {

// The countdown run out, then 0xFFFF and the object handed back
// (release_kind_actor).
void respawn_countdown(uint8_t* rdram, vuderu_context* ctx);
// field_script_cast_ready once, its answer unused, then `next`.
void cast_prime(uint8_t* rdram, vuderu_context* ctx, uint32_t next);

}  // namespace game::area_50
