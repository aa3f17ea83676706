#pragma once
// Game addresses of scene 116's module (code file 42).
#include "game/support/listing.h"

namespace game::scene_116::vram {
#define GAME_LISTING "game/scene_116/scene_116_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_116::vram
