#pragma once
// Game addresses of scene 106's module (code file 32) written so far.
#include "game/support/listing.h"

namespace game::scene_106::vram {
#define GAME_LISTING "game/scene_106/scene_106_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_106::vram
