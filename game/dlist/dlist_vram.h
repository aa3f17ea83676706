#pragma once
// Game addresses of the display-list builder's matrix routines that game code calls.
#include <cstdint>

#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define ROUTINE GAME_VRAM_CONSTANT
#define FAMILY GAME_VRAM_CONSTANT
#include "game/dlist/dlist_routines.def"
#undef ROUTINE
#undef FAMILY
}  // namespace game::vram
