#pragma once
// Game addresses of the kind module of kind 90 (code file 69).
#include "game/support/listing.h"

namespace game::kind_modules::kind90::vram {
#define GAME_LISTING "game/kind_modules/kind90_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind90::vram
