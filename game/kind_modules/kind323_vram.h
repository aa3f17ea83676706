#pragma once
// Game addresses of the kind module of kind 323 (code file 87).
#include "game/support/listing.h"

namespace game::kind_modules::kind323::vram {
#define GAME_LISTING "game/kind_modules/kind323_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind323::vram
