#pragma once
// Game addresses of the kind module of kind 324 (code file 88).
#include "game/support/listing.h"

namespace game::kind_modules::file88::vram {
#define GAME_LISTING "game/kind_modules/file88_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::file88::vram
