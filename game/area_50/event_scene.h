#pragma once
// Code file 18's event scene: the forms its listing's rows share.
#include <cstdint>

#include "game/support/routine.h"

namespace game::area_50 {

// The countdown run out, then 0xFFFF and the object handed back
// (release_kind_actor).
void respawn_countdown(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game::area_50
