#pragma once
// Game addresses of the kind module of kind 92 (code file 71).
#include "game/support/listing.h"

namespace game::kind_modules::kind92::vram {
#define GAME_LISTING "game/kind_modules/kind92_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind92::vram
