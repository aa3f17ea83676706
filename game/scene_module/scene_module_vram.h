#pragma once
// Game addresses of code file 56's routines: every listing of the folder.
#include "game/support/listing.h"

namespace game::scene_module::vram {
#define GAME_LISTING "game/scene_module/module_objects_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/scene_module/module_player_routines.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/scene_module/module_screens_routines.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_module::vram
