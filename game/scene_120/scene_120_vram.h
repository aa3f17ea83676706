#pragma once
// Game addresses of scene 120's module (code file 46).
#include "game/support/listing.h"

namespace game::scene_120::vram {
#define GAME_LISTING "game/scene_120/scene_120_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_120::vram
