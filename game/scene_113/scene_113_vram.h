#pragma once
// Game addresses of scene 113's module (code file 39).
#include "game/support/listing.h"

namespace game::scene_113::vram {
#define GAME_LISTING "game/scene_113/scene_113_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_113::vram
