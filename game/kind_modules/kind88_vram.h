#pragma once
// Game addresses of the kind module of kind 88 (code file 67).
#include "game/support/listing.h"

namespace game::kind_modules::kind88::vram {
#define GAME_LISTING "game/kind_modules/kind88_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind88::vram
