#pragma once
// Game addresses of the kind module of kind 281 (code file 84).
#include "game/support/listing.h"

namespace game::kind_modules::kind281::vram {
#define GAME_LISTING "game/kind_modules/kind281_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind281::vram
