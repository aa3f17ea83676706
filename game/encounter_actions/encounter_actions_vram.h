#pragma once
// Game addresses of code file 57's action routines.
#include "game/support/listing.h"

namespace game::encounter_actions::vram {
#define GAME_LISTING "game/encounter_actions/encounter_actions_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::encounter_actions::vram
