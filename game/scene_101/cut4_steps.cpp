// Scene 101's one module routine that other routines call: the turning of
// cut 4's light pair (the kit's orbiting pair with its colour from doubles).
#include "game/scene_101/cut4_lights.h"

namespace game::scene_101 {

void scene_lights_rotate_step(uint8_t* rdram, vuderu_context* ctx) { ::game::steps::act(rdram, ctx, kCut4LightTurn); }

}  // namespace game::scene_101
