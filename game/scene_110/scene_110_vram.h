#pragma once
// Game addresses of scene 110's module (code file 36).
#include "game/support/listing.h"

namespace game::scene_110::vram {
#define GAME_LISTING "game/scene_110/scene_110_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_110::vram
