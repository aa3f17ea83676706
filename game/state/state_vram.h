#pragma once
// Game addresses of the game state services' routines.
#include <cstdint>

#include "game/state/game_state.h"
#include "game/support/listing.h"

namespace game::vram {
// The routines of the folder's listing.
#define ROUTINE GAME_VRAM_CONSTANT
#define FAMILY GAME_VRAM_CONSTANT
#include "game/state/state_routines.def"
#undef ROUTINE
#undef FAMILY
}  // namespace game::vram
