#pragma once
// Game addresses of code file 21's routines written so far.
#include "game/support/listing.h"

namespace game::area_80::vram {
#define GAME_LISTING "game/area_80/area_80_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_80::vram
