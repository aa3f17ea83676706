#pragma once
// The three-member cast's cut under the step kit's fakes: actor 3's driver
// pair with up to twenty parts and their compact records.
#include "tests/game/scene_100/scene_100_steps.h"

namespace scene_100_cast3_test {

using namespace scene_100_test;

class Cast3Steps : public Scene100Steps {
protected:
    static constexpr uint32_t kObject = 0x80690000, kTable = 0x80690100, kParts = 0x80691000, kRecords = 0x80692000;
    static constexpr uint32_t part(uint32_t k) { return kParts + 0x40 * k; }
    static constexpr uint32_t rec(uint32_t k) { return kRecords + 0x100 * k; }
    // Actor 3's driver pair with `n` parts (the set-up's twenty at most).
    void plant_actor3(uint32_t n) {
        mem().u32(game::scene_100::kActor3Pair, kObject).u32(game::scene_100::kActor3Pair + 4, kTable);
        mem().u32(kObject + 0x24, n ? part(0) : 0);
        for (uint32_t k = 0; k < n; ++k)
            mem().u32(kTable + 4 * k, part(k)).u32(part(k) + 0x10, k + 1 < n ? part(k + 1) : 0).u32(part(k) + 0x30, rec(k));
    }
    float x(uint32_t k) { return f32(rec(k) + 4); }
    float y(uint32_t k) { return f32(rec(k) + 8); }
    float z(uint32_t k) { return f32(rec(k) + 12); }
    uint32_t colour(uint32_t k) {
        return (uint32_t{mem().u8(rec(k) + 0x48)} << 24) | (uint32_t{mem().u8(rec(k) + 0x49)} << 16) |
               (uint32_t{mem().u8(rec(k) + 0x4A)} << 8) | mem().u8(rec(k) + 0x4B);
    }
    void dbl(uint32_t a, double d) { vuderu::store_u64(rdram(), a, std::bit_cast<uint64_t>(d)); }
};

}  // namespace scene_100_cast3_test
