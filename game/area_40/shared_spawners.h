#pragma once
// The door and switch spawners of areas 40-49: one form, a row each (the
// template at the start of the module's data and how many of the parameters
// the new object takes).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game::area_40 {

// f12 x, f14 y, a2 z (the float bits), a3 and the stack words from +0x10 the
// parameters: an object of class 2 from the template at `tmpl`, its position
// at +0x90..+0x98 and the low halves of the first `params` parameters at +0x9C
// on; v0 the object, or 0 with nothing stored.
void spawn_device(uint8_t* rdram, vuderu_context* ctx, uint32_t tmpl, uint32_t params);

}  // namespace game::area_40
