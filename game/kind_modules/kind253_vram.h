#pragma once
// Game addresses of the kind module of kind 253 (code file 83).
#include "game/support/listing.h"

namespace game::kind_modules::kind253::vram {
#define GAME_LISTING "game/kind_modules/kind253_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind253::vram
