#pragma once
// Game addresses of the display-list builder's matrix routines that game code calls.
#include <cstdint>

#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define GAME_LISTING "game/dlist/dlist_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::vram
