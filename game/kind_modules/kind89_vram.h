#pragma once
// Game addresses of the kind module of kind 89 (code file 68).
#include "game/support/listing.h"

namespace game::kind_modules::kind89::vram {
#define GAME_LISTING "game/kind_modules/kind89_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind89::vram
