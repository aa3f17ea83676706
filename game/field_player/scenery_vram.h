#pragma once
// Game addresses of code file 10's scenery object.
#include "game/support/listing.h"

namespace game::field_player::vram {
#define GAME_LISTING "game/field_player/scenery_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field_player::vram
