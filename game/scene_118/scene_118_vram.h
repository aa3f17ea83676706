#pragma once
// Game addresses of scene 118's module (code file 44) written so far.
#include "game/support/listing.h"

namespace game::scene_118::vram {
#define GAME_LISTING "game/scene_118/scene_118_routines.def"
#include "game/support/listing_vram.inc"
// The step of the kind-328 script the module's own names give: its five-phase
// sequence (step 13).
inline constexpr uint32_t func_801E9CE8_12B3A68 = 0x801E9CE8;
}  // namespace game::scene_118::vram
