#pragma once
// Game addresses of the kind module of kind 327 (code file 91).
#include "game/support/listing.h"

namespace game::kind_modules::file91::vram {
#define GAME_LISTING "game/kind_modules/file91_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::file91::vram
