#pragma once
// Game addresses of code file 10's field routines written so far.
#include "game/support/listing.h"

namespace game::field::vram {
#define GAME_LISTING "game/field/field_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field/field_services_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field/field_services_b_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field::vram
