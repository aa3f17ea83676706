#pragma once
// Scene 122's steps under test: code file 48's rows on the kit's fakes, the
// kind-41 and kind-47 controllers chained under the cast manager, the set
// object with its 23 parts, and the scene file's floats the steps read.
#include <bit>
#include <vector>

#include "game/scene_122/scene_122.h"
#include "game/vram/scene_122.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_122_test {

namespace s122 = game::scene_122;
namespace sv = game::step_services;
using V = std::vector<uint32_t>;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene122Steps : public scenetest::SupportSceneTest {
protected:
    static constexpr uint32_t kParts = 23;
    Scene122Steps() : SupportSceneTest(s122::kFile, 2, kParts) {
        answer(sv::object_gather_parts, kParts);
        for (uint32_t a = 0x801EA460; a <= 0x801EA564; a += 4) setf(a, 2.0f + static_cast<float>(a - 0x801EA460) / 32.0f);
    }
};

}  // namespace scene_122_test
