#pragma once
// Game addresses of the kind module of kind 241 (code file 74).
#include "game/support/listing.h"

namespace game::kind_modules::kind241::vram {
#define GAME_LISTING "game/kind_modules/kind241_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind241::vram
