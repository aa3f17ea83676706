#pragma once
// Scene 126's steps under test: code file 52's rows on the kit's fakes, the
// kind-41, kind-285 and kind-286 controllers chained under the cast manager,
// the set object with its ten parts, and the scene file's floats the steps read.
#include <bit>
#include <vector>

#include "game/scene_126/scene_126.h"
#include "game/vram/scene_126.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_126_test {

namespace s126 = game::scene_126;
namespace sv = game::step_services;
using V = std::vector<uint32_t>;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene126Steps : public scenetest::SupportSceneTest {
protected:
    static constexpr uint32_t kParts = 10;
    Scene126Steps() : SupportSceneTest(s126::kFile, 3, kParts) {
        answer(sv::object_gather_parts, kParts);
        // The module's floats: camera values, part 9's z, the effects' x, the cast's z and the scale factor.
        for (uint32_t a = 0x801E5930; a <= 0x801E5A74; a += 4) setf(a, 3.0f + static_cast<float>(a - 0x801E5930) / 16.0f);
    }
};

}  // namespace scene_126_test
