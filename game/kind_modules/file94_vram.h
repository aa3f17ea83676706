#pragma once
// Game addresses of the kind module of kind 46 (code file 94).
#include "game/support/listing.h"

namespace game::kind_modules::file94::vram {
#define GAME_LISTING "game/kind_modules/file94_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::file94::vram
