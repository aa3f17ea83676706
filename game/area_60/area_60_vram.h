#pragma once
// Game addresses of code file 19's routines written so far.
#include "game/support/listing.h"

namespace game::area_60::vram {
#define GAME_LISTING "game/area_60/area_60_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_60::vram
