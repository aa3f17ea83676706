#pragma once
// Game addresses of the kind module of kind 282 (code file 85).
#include "game/support/listing.h"

namespace game::kind_modules::kind282::vram {
#define GAME_LISTING "game/kind_modules/kind282_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind282::vram
