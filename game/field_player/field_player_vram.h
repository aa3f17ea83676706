#pragma once
// Game addresses of the player routines of code file 10 written so far: every
// listing of the folder.
#include "game/support/listing.h"

namespace game::field_player::vram {
#define GAME_LISTING "game/field_player/player_main.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_player/player_handlers_b.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_player/player_handlers_c.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_player/player_stance_lift.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field_player::vram
