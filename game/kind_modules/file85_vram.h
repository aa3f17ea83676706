#pragma once
// Game addresses of the kind module of kind 282 (code file 85).
#include "game/support/listing.h"

namespace game::kind_modules::file85::vram {
#define GAME_LISTING "game/kind_modules/file85_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::file85::vram
