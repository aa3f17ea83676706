#pragma once
// Game addresses of the kind module of kind 328 (code file 92).
#include "game/support/listing.h"

namespace game::kind_modules::kind328::vram {
#define GAME_LISTING "game/kind_modules/kind328_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind328::vram
