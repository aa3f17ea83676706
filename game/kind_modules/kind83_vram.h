#pragma once
// Game addresses of the kind module of kind 83 (code file 61).
#include "game/support/listing.h"

namespace game::kind_modules::kind83::vram {
#define GAME_LISTING "game/kind_modules/kind83_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind83::vram
