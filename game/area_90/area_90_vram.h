#pragma once
// Game addresses of code file 22's routines written so far.
#include "game/support/listing.h"

namespace game::area_90::vram {
#define GAME_LISTING "game/area_90/area_90_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_90::vram
