#pragma once
// Game addresses of scene 121's module (code file 47).
#include "game/support/listing.h"

namespace game::scene_121::vram {
#define GAME_LISTING "game/scene_121/scene_121_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_121::vram
