// Cut 3's one action written by hand: the kind-50 member's float turn.
#include "game/scene_101/cut3_member2.h"

#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::scene_101 {

void act(uint8_t* rdram, vuderu_context*, const FloatTurn& a) {
    uint32_t at = 0;
    if (!reach(rdram, a.heading, at)) return;
    const float n = static_cast<float>(mips::trunc_uw(a.seconds * 30.0f));
    const float heading = static_cast<float>(static_cast<int16_t>(load_u16(rdram, at)));
    store_u16(rdram, at, static_cast<uint16_t>(mips::trunc_w(a.by / n + heading)));
}

}  // namespace game::scene_101
