#pragma once
// Game addresses of code file 16's routines written so far.
#include "game/support/listing.h"

namespace game::area_30::vram {
#define GAME_LISTING "game/area_30/area_30_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_30::vram
