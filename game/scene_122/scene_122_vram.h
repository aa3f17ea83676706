#pragma once
// Game addresses of scene 122's module (code file 48).
#include "game/support/listing.h"

namespace game::scene_122::vram {
#define GAME_LISTING "game/scene_122/scene_122_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_122::vram
