#pragma once
// Game addresses of code file 10's field routines written so far.
#include "game/support/listing.h"

namespace game::field::vram {
#define ROUTINE GAME_VRAM_CONSTANT
#define FAMILY GAME_VRAM_CONSTANT
#include "game/field/field_routines.def"
#undef ROUTINE
#undef FAMILY
}  // namespace game::field::vram
