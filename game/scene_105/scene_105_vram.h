#pragma once
// Game addresses of scene 105's module (code file 31).
#include "game/support/listing.h"

namespace game::scene_105::vram {
#define GAME_LISTING "game/scene_105/scene_105_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_105::vram
