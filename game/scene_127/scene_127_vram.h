#pragma once
// Game addresses of scene 127's module (code file 53).
#include "game/support/listing.h"

namespace game::scene_127::vram {
#define GAME_LISTING "game/scene_127/scene_127_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_127::vram
