#pragma once
// Game addresses of the kind module of kind 283 (code file 86).
#include "game/support/listing.h"

namespace game::kind_modules::kind283::vram {
#define GAME_LISTING "game/kind_modules/kind283_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind283::vram
