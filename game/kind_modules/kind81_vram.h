#pragma once
// Game addresses of the kind module of kind 81 (code file 59).
#include "game/support/listing.h"

namespace game::kind_modules::kind81::vram {
#define GAME_LISTING "game/kind_modules/kind81_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind81::vram
