#pragma once
// Game addresses of code file 17's routines written so far.
#include "game/support/listing.h"

namespace game::area_40::vram {
#define GAME_LISTING "game/area_40/area_40_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_40::vram
