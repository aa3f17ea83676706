#pragma once
// Game addresses of code file 9's field interface routines written so far.
#include "game/support/listing.h"

namespace game::field_control::vram {
#define GAME_LISTING "game/field_control/field_control_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::field_control::vram
