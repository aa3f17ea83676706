#pragma once
// Game addresses of code file 56's routines: every listing of the folder.
#include "game/support/listing.h"

namespace game::scene_module::vram {
#define GAME_LISTING "game/scene_module/module_objects.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/scene_module/module_player.def"
#include "game/support/listing_vram.inc"
#define GAME_LISTING "game/scene_module/module_screens.def"
#include "game/support/listing_vram.inc"
}  // namespace game::scene_module::vram
