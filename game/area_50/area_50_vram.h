#pragma once
// Game addresses of code file 18's routines written so far.
#include "game/support/listing.h"

namespace game::area_50::vram {
#define GAME_LISTING "game/area_50/area_50_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_50::vram
