#pragma once
// Game addresses of the kind module of kind 325 (code file 89).
#include "game/support/listing.h"

namespace game::kind_modules::kind325::vram {
#define GAME_LISTING "game/kind_modules/kind325_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind325::vram
