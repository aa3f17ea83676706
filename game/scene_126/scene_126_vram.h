#pragma once
// Game addresses of scene 126's module (code file 52).
#include "game/support/listing.h"

namespace game::scene_126::vram {
#define GAME_LISTING "game/scene_126/scene_126_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_126::vram
