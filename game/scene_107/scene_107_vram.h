#pragma once
// Game addresses of scene 107's module (code file 33) written so far.
#include "game/support/listing.h"

namespace game::scene_107::vram {
#define GAME_LISTING "game/scene_107/scene_107_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_107::vram
