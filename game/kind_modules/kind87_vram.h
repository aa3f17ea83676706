#pragma once
// Game addresses of the kind module of kind 87 (code file 66).
#include "game/support/listing.h"

namespace game::kind_modules::kind87::vram {
#define GAME_LISTING "game/kind_modules/kind87_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::kind_modules::kind87::vram
