#pragma once
// Game addresses of the game state services' routines.
#include <cstdint>

#include "game/records/game_state.h"
#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define GAME_LISTING "game/state/state_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::vram
