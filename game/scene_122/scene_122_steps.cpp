// Scene 122's routine written by hand: set part 9's bobbing.
#include <bit>

#include "game/scene_122/scene_122.h"
#include "game/support/routine.h"

namespace game::scene_122 {

namespace {
constexpr uint32_t kRise = 0x801EA540, kFallRate = 0x801EA544, kFallBase = 0x801EA548;
}

// n = the bob frame, d = the direction, read once. At n >= 20 (signed) d flips
// (1 becomes 0, anything else 1) and n restarts at 0, both stored. Rising, y =
// [K540] (n / 20) + 13.0; falling, y = [K548] + [K544] (n / 20); any other d
// writes nothing. Then the bob frame = n + 1.
void part9_bob(uint8_t* rdram, vuderu_context*) {
    int32_t n = load_s32(rdram, kBobFrame);
    int32_t d = load_s32(rdram, kBobDirection);
    if (n >= 20) {
        d = d == 1 ? 0 : 1;
        n = 0;
        store_u32(rdram, kBobDirection, static_cast<uint32_t>(d));
        store_u32(rdram, kBobFrame, 0);
    }
    const float u = static_cast<float>(n) / 20.0f;
    uint32_t y = 0;
    if ((d == 1 || d == 0) && steps::reach(rdram, support_part_field(9, 0x08), y)) {
        if (d == 1) store_f32(rdram, y, load_f32(rdram, kRise) * u + 13.0f);
        else store_f32(rdram, y, load_f32(rdram, kFallBase) + load_f32(rdram, kFallRate) * u);
    }
    store_u32(rdram, kBobFrame, static_cast<uint32_t>(n) + 1u);
}

}  // namespace game::scene_122
