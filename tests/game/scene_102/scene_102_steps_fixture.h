#pragma once
// Scene 102's steps on the scene fakes: the cast chain of seven members under
// the cast manager, each with a root part and its record, actor 3's holder
// with seven listed parts and their compact records, and the module's timer
// divisors at 1,000,000 microseconds a second.
#include <bit>

#include "game/scene_102/scene_102_words.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_102_steps {

namespace sv = ::game::step_services;

constexpr uint32_t kManager = 0x80600000, kTable = 0x80608000;

class Scene102Steps : public scenetest::SceneTest {
protected:
    explicit Scene102Steps(std::initializer_list<uint32_t> divisors) {
        mem().u32(sv::kCastManagerObjectWord, kManager);
        for (uint32_t n = 0; n < 8; ++n) {
            const uint32_t o = kManager + 0x1000 * n;
            mem().u32(o + 0x08, n < 7 ? o + 0x1000 : 0).u32(o + 0x24, n > 0 ? o + 0x100 : 0).u32(o + 0x100 + 0x2C, o + 0x200);
        }
        mem().u32(game::scene_102::kActor3Pair, 0x80610000).u32(game::scene_102::kActor3Pair + 4, kTable);
        uint32_t prev = 0x80610000 + 0x24;
        for (uint32_t k = 0; k < 7; ++k) {
            const uint32_t p = 0x80611000 + 0x100 * k;
            mem().u32(prev, p).u32(p + 0x10, 0).u32(p + 0x30, p + 0x40).u32(kTable + 4 * k, p);
            prev = p + 0x10;
        }
        for (uint32_t d : divisors) vuderu::store_u64(rdram(), d, std::bit_cast<uint64_t>(1e6));
    }
    // Member n's root record; set piece k's compact record.
    uint32_t member(uint32_t n) { return kManager + 0x1000 * (n + 1) + 0x200; }
    uint32_t piece(uint32_t k) { return 0x80611000 + 0x100 * k + 0x40; }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

}  // namespace scene_102_steps
