#pragma once
// Game addresses of the kind module of kind 92 (code file 71).
#include "game/support/listing.h"

namespace game::kind_modules::file71::vram {
#define GAME_LISTING "game/kind_modules/file71_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::file71::vram
