#pragma once
// Game addresses of scene 100's module (code file 26) written so far.
#include "game/support/listing.h"

namespace game::scene_100::vram {
#define GAME_LISTING "game/scene_100/scene_100_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/scene_100/cast3_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_100::vram
