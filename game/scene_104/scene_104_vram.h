#pragma once
// Game addresses of scene 104's module (code file 30).
#include "game/support/listing.h"

namespace game::scene_104::vram {
#define GAME_LISTING "game/scene_104/scene_104_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_104::vram
