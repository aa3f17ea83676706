#pragma once
// Game addresses of the plug-in host's routines (code file 11) written so far.
#include "game/support/listing.h"

namespace game::encounter::vram {
#define GAME_LISTING "game/encounter/encounter_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::encounter::vram
