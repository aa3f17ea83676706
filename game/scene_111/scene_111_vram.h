#pragma once
// Game addresses of scene 111's module (code file 37).
#include "game/support/listing.h"

namespace game::scene_111::vram {
#define GAME_LISTING "game/scene_111/scene_111_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_111::vram
