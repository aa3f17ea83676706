#pragma once
// Game addresses of the kind module of kind 85 (code file 63).
#include "game/support/listing.h"

namespace game::kind_modules::kind85::vram {
#define GAME_LISTING "game/kind_modules/kind85_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind85::vram
