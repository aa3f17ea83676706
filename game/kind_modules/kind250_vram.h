#pragma once
// Game addresses of the kind module of kind 250 (code file 80).
#include "game/support/listing.h"

namespace game::kind_modules::kind250::vram {
#define GAME_LISTING "game/kind_modules/kind250_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind250::vram
