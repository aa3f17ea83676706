#pragma once
// Game addresses of the kind module of kind 327 (code file 91).
#include "game/support/listing.h"

namespace game::kind_modules::kind327::vram {
#define GAME_LISTING "game/kind_modules/kind327_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind327::vram
