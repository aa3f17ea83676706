#pragma once
// Game addresses of scene 108's module (code file 34).
#include "game/support/listing.h"

namespace game::scene_108::vram {
#define GAME_LISTING "game/scene_108/scene_108_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_108::vram
