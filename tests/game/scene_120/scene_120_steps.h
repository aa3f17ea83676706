#pragma once
// Scene 120's steps under test: code file 46's rows on the kit's fakes, the
// six controllers chained under the cast manager, the support object with its
// nine parts, the gathered-part table's entry 8 at support part 8, and the
// scene file's floats the steps read.
#include <bit>
#include <vector>

#include "game/scene_120/scene_120.h"
#include "game/vram/scene_120.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_120_test {

namespace s120 = game::scene_120;
namespace v = game::scene_120::vram;
namespace sv = game::step_services;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene120Steps : public scenetest::SupportSceneTest {
protected:
    Scene120Steps() : SupportSceneTest(s120::kFile, 6, 9) {
        answer(sv::object_gather_parts, 9);
        mem().u32(sv::kGatheredParts + 4 * 8, part(8));
        for (uint32_t a = 0x801EB2A0; a <= 0x801EB3CC; a += 4) setf(a, 1.0f + static_cast<float>(a - 0x801EB2A0) / 64.0f);
    }
    std::vector<uint32_t> services() {
        std::vector<uint32_t> out;
        for (const auto& c : calls()) out.push_back(c.vram);
        return out;
    }
    // Each call's first four words.
};

}  // namespace scene_120_test
