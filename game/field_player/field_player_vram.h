#pragma once
// Game addresses of the player routines of code file 10 written so far: every
// listing of the folder.
#include "game/support/listing.h"

namespace game::field_player::vram {
#define GAME_LISTING "game/field_player/player_main_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_player/player_handlers_b_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_player/player_handlers_c_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_player/player_stance_lift_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field_player::vram
