#pragma once
// Game addresses of the kind module of kind 91 (code file 70).
#include "game/support/listing.h"

namespace game::kind_modules::kind91::vram {
#define GAME_LISTING "game/kind_modules/kind91_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind91::vram
