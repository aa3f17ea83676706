#pragma once
// Forms of code file 13's listing written in its own files.
#include "game/support/routine.h"

namespace game::area_00 {

// a0 an animation reference of the module data: its direction bit set or cleared in place.
void reference_direction(uint8_t* rdram, vuderu_context* ctx, bool set);

}  // namespace game::area_00
