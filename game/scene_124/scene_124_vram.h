#pragma once
// Game addresses of scene 124's module (code file 50).
#include "game/support/listing.h"

namespace game::scene_124::vram {
#define GAME_LISTING "game/scene_124/scene_124_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_124::vram
