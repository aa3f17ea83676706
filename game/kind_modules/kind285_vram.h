#pragma once
// Game addresses of the kind module of kind 285 (code file 97).
#include "game/support/listing.h"

namespace game::kind_modules::kind285::vram {
#define GAME_LISTING "game/kind_modules/kind285_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind285::vram
