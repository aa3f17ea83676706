#pragma once
// Game addresses of the field routines of code file 10 written so far.
#include "game/support/listing.h"

namespace game::field_objects::vram {
#define GAME_LISTING "game/field_objects/field_objects_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_objects/field_scripts_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_objects/moving_object_inits_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_objects/moving_object_updates_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field_objects::vram
