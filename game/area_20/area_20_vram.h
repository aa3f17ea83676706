#pragma once
// Game addresses of code file 15's routines written so far.
#include "game/support/listing.h"

namespace game::area_20::vram {
#define GAME_LISTING "game/area_20/area_20_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_20::vram
