#pragma once
// Game addresses of code file 20's routines written so far.
#include "game/support/listing.h"

namespace game::area_70::vram {
#define GAME_LISTING "game/area_70/area_70_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_70::vram
