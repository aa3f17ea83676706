#pragma once
// Scene 121's steps under test: code file 47's rows on the kit's fakes, the
// kind-41 controller under the cast manager, the set object with its five
// parts, and the module's floats the steps read (part 4's growth base 1.0
// and span 0.5).
#include <array>
#include <bit>
#include <vector>

#include "game/scene_121/scene_121.h"
#include "game/vram/scene_121.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_121_test {

namespace s121 = game::scene_121;
namespace v = game::scene_121::vram;
namespace sv = game::step_services;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene121Steps : public scenetest::SupportSceneTest {
protected:
    explicit Scene121Steps(uint32_t parts = 5) : SupportSceneTest(s121::kFile, 1, parts) {
        for (uint32_t a = 0x801E3E00; a <= 0x801E3E1C; a += 4) setf(a, 2.0f + static_cast<float>(a - 0x801E3E00) / 8.0f);
        setf(s121::kGrowthBase, 1.0f);
        setf(s121::kGrowthSpan, 0.5f);
    }
    // The ambient the last scene_ambient_set call gave.
    std::array<uint32_t, 3> last_ambient() {
        const auto c = calls_to(sv::scene_ambient_set);
        if (c.empty()) return {0xFFFF, 0xFFFF, 0xFFFF};
        return {c.back().a[0], c.back().a[1], c.back().a[2]};
    }
};

}  // namespace scene_121_test
