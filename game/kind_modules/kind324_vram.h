#pragma once
// Game addresses of the kind module of kind 324 (code file 88).
#include "game/support/listing.h"

namespace game::kind_modules::kind324::vram {
#define GAME_LISTING "game/kind_modules/kind324_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind324::vram
