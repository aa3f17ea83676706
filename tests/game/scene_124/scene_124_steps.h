#pragma once
// Scene 124's steps under test: code file 50's rows on the kit's fakes, the
// set object with its 22 parts, and the scene file's floats and sprite data
// the steps read.
#include <bit>
#include <vector>

#include "game/scene_124/scene_124.h"
#include "game/scene_steps/script.h"
#include "game/vram/scene_124.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_124_test {

namespace s124 = game::scene_124;
namespace sv = game::step_services;
using V = std::vector<uint32_t>;

inline uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene124Steps : public scenetest::SupportSceneTest {
protected:
    static constexpr uint32_t kParts = 22;
    Scene124Steps() : SupportSceneTest(s124::kFile, 0, kParts) {
        answer(sv::object_gather_parts, kParts);
        for (uint32_t a = 0x801E3B20; a <= 0x801E3B50; a += 4) setf(a, 3.0f + static_cast<float>(a - 0x801E3B20) / 8.0f);
        // Five animation frames, entries 40, 41, ... 44.
        mem().u32(s124::kFrameCount, 5);
        for (uint32_t n = 0; n < 8; ++n) mem().u32(s124::kFrameEntries + 4 * n, 40 + n);
    }
    // Sprite i: its set part's record and own visible byte, its words.
    static constexpr uint32_t sprite_record(uint32_t i) { return record(s124::kFirstSpritePart + i); }
    uint8_t shown(uint32_t i) { return mem().u8(part(s124::kFirstSpritePart + i) + 0x22); }
    uint32_t active(uint32_t i) { return mem().u32(s124::kSpriteActive + 4 * i); }
    int32_t frame_of(uint32_t i) { return static_cast<int32_t>(mem().u32(s124::kSpriteFrame + 4 * i)); }
    void place(uint32_t i, uint32_t on, float x, float y, float z) {
        run_args(s124::vram::sprite_place, {i, on, bits(x), bits(y), bits(z)});
    }
    void animate(uint32_t i) { run(s124::vram::sprite_animate, i); }
};

}  // namespace scene_124_test
