#pragma once
// Game addresses of the kind module of kind 251 (code file 81).
#include "game/support/listing.h"

namespace game::kind_modules::kind251::vram {
#define GAME_LISTING "game/kind_modules/kind251_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind251::vram
