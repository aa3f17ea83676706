#pragma once
// Game addresses of scene 118's module (code file 44) written so far.
#include "game/support/listing.h"

namespace game::scene_118::vram {
#define GAME_LISTING "game/scene_118/scene_118_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_118::vram
