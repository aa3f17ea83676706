#pragma once
// Game addresses of the kind module of kind 286 (code file 98).
#include "game/support/listing.h"

namespace game::kind_modules::kind286::vram {
#define GAME_LISTING "game/kind_modules/kind286_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind286::vram
