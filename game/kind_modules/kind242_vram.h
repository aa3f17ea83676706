#pragma once
// Game addresses of the kind module of kind 242 (code file 75).
#include "game/support/listing.h"

namespace game::kind_modules::kind242::vram {
#define GAME_LISTING "game/kind_modules/kind242_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind242::vram
