#pragma once
// Game addresses of code file 14's routines written so far.
#include "game/support/listing.h"

namespace game::area_10::vram {
#define GAME_LISTING "game/area_10/area_10_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_10::vram
