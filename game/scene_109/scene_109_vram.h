#pragma once
// Game addresses of scene 109's module (code file 35).
#include "game/support/listing.h"

namespace game::scene_109::vram {
#define GAME_LISTING "game/scene_109/scene_109_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_109::vram
