#pragma once
// Game addresses of scene 115's module (code file 41).
#include "game/support/listing.h"

namespace game::scene_115::vram {
#define GAME_LISTING "game/scene_115/scene_115_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_115::vram
