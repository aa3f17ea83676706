#pragma once
// Game addresses of code file 10's field props and small placed objects (their
// two listings).
#include "game/support/listing.h"

namespace game::field::vram {
#define GAME_LISTING "game/field/field_props_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field/placed_objects_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field::vram
