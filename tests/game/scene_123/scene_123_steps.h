#pragma once
// Scene 123's steps under test: code file 49's rows on the kit's fakes, the
// five cast controllers chained under the cast manager, the set object with
// its 16 parts, and the scene file's floats the steps read.
#include <bit>
#include <vector>

#include "game/scene_123/scene_123.h"
#include "game/vram/scene_123.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_123_test {

namespace s123 = game::scene_123;
namespace sv = game::step_services;
using V = std::vector<uint32_t>;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene123Steps : public scenetest::SupportSceneTest {
protected:
    static constexpr uint32_t kParts = 16;
    // The module's floats: 2.0 + (a - 0x801E7630) / 32.
    static constexpr float data(uint32_t a) { return 2.0f + static_cast<float>(a - 0x801E7630) / 32.0f; }
    Scene123Steps() : SupportSceneTest(s123::kFile, 5, kParts) {
        answer(sv::object_gather_parts, kParts);
        for (uint32_t a = 0x801E7630; a <= 0x801E7758; a += 4) setf(a, data(a));
    }
    // The camera setter calls (f12, f14, a2) in order.
    struct Point {
        float x, y, z;
        bool operator==(const Point&) const = default;
    };
    std::vector<Point> points(uint32_t vram) {
        std::vector<Point> out;
        for (const auto& c : calls_to(vram)) out.push_back({c.f12, c.f14, std::bit_cast<float>(c.a[2])});
        return out;
    }
    // Member n's place: x, y, z and heading.
    void expect_place(uint32_t n, float x, float y, float z, uint16_t h) {
        EXPECT_EQ(member(n, 0x04), x) << n;
        EXPECT_EQ(member(n, 0x08), y) << n;
        EXPECT_EQ(member(n, 0x0C), z) << n;
        EXPECT_EQ(heading(n), h) << n;
    }
};

}  // namespace scene_123_test
