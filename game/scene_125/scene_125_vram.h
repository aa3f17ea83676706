#pragma once
// Game addresses of scene 125's module (code file 51).
#include "game/support/listing.h"

namespace game::scene_125::vram {
#define GAME_LISTING "game/scene_125/scene_125_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_125::vram
