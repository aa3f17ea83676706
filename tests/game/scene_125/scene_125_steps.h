#pragma once
// Scene 125's steps under test: code file 51's rows on the kit's fakes, the
// four controllers chained under the cast manager, the set object with its
// nine parts, and the scene file's floats the steps read.
#include <bit>
#include <vector>

#include "game/scene_125/scene_125.h"
#include "game/vram/scene_125.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_125_test {

namespace s125 = game::scene_125;
namespace sv = game::step_services;
using V = std::vector<uint32_t>;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene125Steps : public scenetest::SupportSceneTest {
protected:
    static constexpr uint32_t kParts = 9;
    Scene125Steps() : SupportSceneTest(s125::kFile, 4, kParts) {
        answer(sv::object_gather_parts, kParts);
        for (uint32_t a = 0x801E77F0; a <= 0x801E794C; a += 4) setf(a, data(a));
    }
    // The scene file's floats as planted: a few units each, all different.
    static float data(uint32_t a) { return 2.0f + static_cast<float>(a - 0x801E77F0) / 32.0f; }
};

}  // namespace scene_125_test
