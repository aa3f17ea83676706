#pragma once
// Game addresses of the kind module of kind 82 (code file 60).
#include "game/support/listing.h"

namespace game::kind_modules::kind82::vram {
#define GAME_LISTING "game/kind_modules/kind82_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind82::vram
