#pragma once
// Game addresses of the kind module of kind 50 (code file 96).
#include "game/support/listing.h"

namespace game::kind_modules::kind50::vram {
#define GAME_LISTING "game/kind_modules/kind50_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind50::vram
