#pragma once
// Game addresses of the kind module of kind 329 (code file 93).
#include "game/support/listing.h"

namespace game::kind_modules::kind329::vram {
#define GAME_LISTING "game/kind_modules/kind329_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind329::vram
