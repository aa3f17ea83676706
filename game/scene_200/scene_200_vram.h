#pragma once
// Game addresses of scene 200's module (code file 54).
#include "game/support/listing.h"

namespace game::scene_200::vram {
#define GAME_LISTING "game/scene_200/scene_200_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_200::vram
