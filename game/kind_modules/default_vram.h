#pragma once
// Game addresses of the default kind module (code file 58).
#include "game/support/listing.h"

namespace game::kind_modules::default_module::vram {
#define GAME_LISTING "game/kind_modules/default_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::default_module::vram
