#pragma once
// Game addresses of code file 9's effect, light, sound, animation and actor
// routines written so far: both listings' rows.
#include "game/support/listing.h"

namespace game::field_effects::vram {
#define GAME_LISTING "game/field_effects/field_effects_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_effects/field_effects_b_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_effects/effect_classes_a_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_effects/effect_classes_b_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field_effects::vram
