#pragma once
// Game addresses of the kind module of kind 93 (code file 72).
#include "game/support/listing.h"

namespace game::kind_modules::kind93::vram {
#define GAME_LISTING "game/kind_modules/kind93_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind93::vram
