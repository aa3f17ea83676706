#pragma once
// Game addresses of code file 99's routine.
#include "game/support/listing.h"

namespace game::area_select_screen::vram {
#define GAME_LISTING "game/area_select_screen/area_select_screen_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::area_select_screen::vram
