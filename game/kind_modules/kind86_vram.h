#pragma once
// Game addresses of the kind module of kind 86 (code file 64).
#include "game/support/listing.h"

namespace game::kind_modules::kind86::vram {
#define GAME_LISTING "game/kind_modules/kind86_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind86::vram
