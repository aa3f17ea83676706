#pragma once
// Game addresses of scene 102's module (code file 28) written so far.
#include "game/support/listing.h"

namespace game::scene_102::vram {
#define GAME_LISTING "game/scene_102/scene_102_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_102::vram
