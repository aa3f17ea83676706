#pragma once
// Game addresses of code file 57's encounter module routines.
#include "game/support/listing.h"

namespace game::encounter_module::vram {
#define GAME_LISTING "game/encounter_module/encounter_module_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::encounter_module::vram
