#pragma once
// Game addresses of scene 119's module (code file 45).
#include "game/support/listing.h"

namespace game::scene_119::vram {
#define GAME_LISTING "game/scene_119/scene_119_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_119::vram
