#pragma once
// Scene 127's steps under test: code file 53's rows on the kit's fakes, the
// three cast members chained under the cast manager, the set object with its
// ten parts, and the module's floats the steps read (each its own value).
#include <bit>
#include <vector>

#include "game/scene_127/scene_127.h"
#include "game/vram/scene_127.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_127_test {

namespace s127 = game::scene_127;
namespace sv = game::step_services;
using V = std::vector<uint32_t>;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }
// The module's float at a: 2.0 + (a - 0x801E98A0) / 32.
inline float data_float(uint32_t a) { return 2.0f + static_cast<float>(a - 0x801E98A0) / 32.0f; }

class Scene127Steps : public scenetest::SupportSceneTest {
protected:
    static constexpr uint32_t kParts = 10;
    Scene127Steps() : SupportSceneTest(s127::kFile, 3, kParts) {
        answer(sv::object_gather_parts, kParts);
        for (uint32_t a = 0x801E98A0; a <= 0x801E9988; a += 4) setf(a, data_float(a));
    }
    // The routine at a script's step i (a pass run's k-th step 16 bytes on).
    template <const auto* S>
    static uint32_t at(int i) {
        for (const auto& r : S->info())
            if (i >= r.index && i < r.index + static_cast<int32_t>(r.count)) return r.vram + 16u * static_cast<uint32_t>(i - r.index);
        ADD_FAILURE() << "no step " << i;
        return 0;
    }
    // A script's step i run once a frame until it returns something else (at most `limit` frames).
    template <const auto* S>
    int frames_at(int i, int limit) {
        for (int n = 1; n <= limit; ++n) {
            next_frame();
            if (run_step(at<S>(i)) != i) return n;
        }
        return -1;
    }
};

}  // namespace scene_127_test
