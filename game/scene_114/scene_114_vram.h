#pragma once
// Game addresses of scene 114's module (code file 40).
#include "game/support/listing.h"

namespace game::scene_114::vram {
#define GAME_LISTING "game/scene_114/scene_114_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_114::vram
