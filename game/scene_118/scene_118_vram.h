#pragma once
// Game addresses of scene 118's module (code file 44) written so far.
#include "game/support/listing.h"

namespace game::scene_118::vram {
#define ROUTINE GAME_VRAM_CONSTANT
#define FAMILY GAME_VRAM_CONSTANT
#define SCRIPT GAME_VRAM_CONSTANT
#include "game/scene_118/scene_118_routines.def"
#undef ROUTINE
#undef FAMILY
#undef SCRIPT
}  // namespace game::scene_118::vram
