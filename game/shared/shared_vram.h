#pragma once
// Game addresses of the main segment's shared services written so far.
#include "game/support/listing.h"

namespace game::vram {
#define ROUTINE GAME_VRAM_CONSTANT
#define FAMILY GAME_VRAM_CONSTANT
#include "game/shared/shared_routines.def"
#undef ROUTINE
#undef FAMILY
}  // namespace game::vram
