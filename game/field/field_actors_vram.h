#pragma once
// Game addresses of code file 10's field actor routines (their listings).
#include "game/support/listing.h"

namespace game::field::vram {
#define GAME_LISTING "game/field/field_actors_a_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field/field_actors_b_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field/field_actors_c_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field::vram
