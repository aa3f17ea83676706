#pragma once
// Game addresses of the kind module of kind 244 (code file 77).
#include "game/support/listing.h"

namespace game::kind_modules::kind244::vram {
#define GAME_LISTING "game/kind_modules/kind244_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind244::vram
