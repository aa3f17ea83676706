#pragma once
// Game addresses of the kind module of kind 326 (code file 90).
#include "game/support/listing.h"

namespace game::kind_modules::kind326::vram {
#define GAME_LISTING "game/kind_modules/kind326_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind326::vram
