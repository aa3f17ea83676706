#pragma once
// Game addresses of the kind module of kind 49 (code file 95).
#include "game/support/listing.h"

namespace game::kind_modules::kind49::vram {
#define GAME_LISTING "game/kind_modules/kind49_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind49::vram
