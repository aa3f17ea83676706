#pragma once
// The end of a demo on a real press: unless a screen transition runs, a new
// A, B, Z or Start on the first controller changes to area 115 (the demo's
// end) and plays sound 10.
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game {

void demo_end_on_press(uint8_t* rdram, vuderu_context* ctx);

}  // namespace game
