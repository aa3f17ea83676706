#pragma once
// Game addresses of code file 24's routines: every listing of the folder.
#include "game/support/listing.h"

namespace game::screen_module::vram {
#define GAME_LISTING "game/screen_module/screen_module_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/screen_module/twin_select_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/screen_module/screens_b_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::screen_module::vram
