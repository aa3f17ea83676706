#pragma once
// Game addresses of the kind module of kind 240 (code file 73).
#include "game/support/listing.h"

namespace game::kind_modules::kind240::vram {
#define GAME_LISTING "game/kind_modules/kind240_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind240::vram
