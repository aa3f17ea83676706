#pragma once
// Game addresses of scene 117's module (code file 43).
#include "game/support/listing.h"

namespace game::scene_117::vram {
#define GAME_LISTING "game/scene_117/scene_117_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_117::vram
