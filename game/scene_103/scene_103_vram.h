#pragma once
// Game addresses of scene 103's module (code file 29) written so far.
#include "game/support/listing.h"

namespace game::scene_103::vram {
#define GAME_LISTING "game/scene_103/scene_103_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_103::vram
