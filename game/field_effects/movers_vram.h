#pragma once
// Game addresses of code file 9's movers, camera track, free-walk actor,
// nudger and hooks: the rows of movers_routines.def and hooks_routines.def.
#include "game/support/listing.h"

namespace game::field_effects::vram {
#define GAME_LISTING "game/field_effects/movers_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/field_effects/hooks_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field_effects::vram
