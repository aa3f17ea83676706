#pragma once
// Game addresses of the kind module of kind 245 (code file 78).
#include "game/support/listing.h"

namespace game::kind_modules::kind245::vram {
#define GAME_LISTING "game/kind_modules/kind245_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind245::vram
