#pragma once
// Game addresses of the kind module of kind 243 (code file 76).
#include "game/support/listing.h"

namespace game::kind_modules::kind243::vram {
#define GAME_LISTING "game/kind_modules/kind243_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind243::vram
