#pragma once
// Game addresses of the kind module of kind 84 (code file 62).
#include "game/support/listing.h"

namespace game::kind_modules::kind84::vram {
#define GAME_LISTING "game/kind_modules/kind84_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind84::vram
