#pragma once
// Game addresses of the kind module of kind 46 (code file 94).
#include "game/support/listing.h"

namespace game::kind_modules::kind46::vram {
#define GAME_LISTING "game/kind_modules/kind46_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind46::vram
