// Scene 102's one routine written by hand: the module's first, which returns
// at once and leaves every register as it found it (v0 included).
#include "game/scene_102/scene_102.h"

namespace game::scene_102 {

void func_801E1BE0_1217350(uint8_t*, vuderu_context*) {}

}  // namespace game::scene_102
