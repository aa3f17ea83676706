#pragma once
// Game addresses of the kind module of kind 242 (code file 75).
#include "game/support/listing.h"

namespace game::kind_modules::file75::vram {
#define GAME_LISTING "game/kind_modules/file75_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::file75::vram
