#pragma once
// Game addresses of scene 102's module (code file 28) written so far.
#include "game/support/listing.h"

namespace game::scene_102::vram {
#define GAME_LISTING "game/scene_102/scene_102_routines.def"
#include "game/support/listing_vram.inc"
// The step of cut 2's cast script the module's own names give: member 0's
// drop, landing and first walk (its step 4).
inline constexpr uint32_t func_801EBE14_1221584 = 0x801EBE14;
}  // namespace game::scene_102::vram
