#pragma once
// Game addresses of code file 55's routines.
#include "game/support/listing.h"

namespace game::splash_module::vram {
#define GAME_LISTING "game/splash_module/splash_module_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::splash_module::vram
