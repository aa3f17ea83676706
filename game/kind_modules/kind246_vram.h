#pragma once
// Game addresses of the kind module of kind 246 (code file 65).
#include "game/support/listing.h"

namespace game::kind_modules::kind246::vram {
#define GAME_LISTING "game/kind_modules/kind246_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind246::vram
