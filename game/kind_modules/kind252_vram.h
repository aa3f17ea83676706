#pragma once
// Game addresses of the kind module of kind 252 (code file 82).
#include "game/support/listing.h"

namespace game::kind_modules::kind252::vram {
#define GAME_LISTING "game/kind_modules/kind252_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind252::vram
