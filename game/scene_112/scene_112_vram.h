#pragma once
// Game addresses of scene 112's module (code file 38).
#include "game/support/listing.h"

namespace game::scene_112::vram {
#define GAME_LISTING "game/scene_112/scene_112_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_112::vram
