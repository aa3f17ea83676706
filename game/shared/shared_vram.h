#pragma once
// Game addresses of the main segment's shared services written so far.
#include "game/support/listing.h"

namespace game::vram {
#define GAME_LISTING "game/shared/shared_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::vram
