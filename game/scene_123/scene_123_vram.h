#pragma once
// Game addresses of scene 123's module (code file 49).
#include "game/support/listing.h"

namespace game::scene_123::vram {
#define GAME_LISTING "game/scene_123/scene_123_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_123::vram
