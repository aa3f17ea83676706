#pragma once
// Game addresses of scene 101's module (code file 27) written so far.
#include "game/support/listing.h"

namespace game::scene_101::vram {
#define GAME_LISTING "game/scene_101/scene_101_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_101::vram
