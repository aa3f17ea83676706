#pragma once
// Game addresses of code file 13's routines written so far.
#include "game/support/listing.h"

namespace game::area_00::vram {
#define GAME_LISTING "game/area_00/area_00_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_00::vram
