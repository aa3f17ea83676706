#pragma once
// Game addresses of code file 12's routines written so far.
#include "game/support/listing.h"

namespace game::encounter_extras::vram {
#define GAME_LISTING "game/encounter_extras/encounter_extras_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::encounter_extras::vram
