#pragma once
// Game addresses of the kind module of kind 249 (code file 79).
#include "game/support/listing.h"

namespace game::kind_modules::kind249::vram {
#define GAME_LISTING "game/kind_modules/kind249_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind249::vram
