#pragma once
// Scene 109's steps under test: file 35's rows on the kit's fakes, the cast
// chain of five under a cast manager, the support object with seven parts in
// its list and its gathered table (compact records), and the cast requests a
// step made.
#include <bit>
#include <vector>

#include "game/scene_109/scene_109.h"
#include "game/scene_109/scene_109_words.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_109_steps_test {

namespace sv = ::game::step_services;
namespace s109 = ::game::scene_109;
using scene_101_test::member_record;

constexpr uint32_t kLibraryUnit = 0x801DCED8;  // the library's microseconds per second (double)

class Scene109Steps : public scenetest::SupportSceneTest {
protected:
    Scene109Steps() : SupportSceneTest(s109::kFile, 5, 7) { answer(sv::object_gather_parts, 7); }
    // The requests of one run: (slot, animation, h1, h2, f, transition?).
    struct Request {
        uint32_t slot, anim, h1, h2;
        float f;
        bool transition;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> requests() const {
        std::vector<Request> out;
        for (const auto& c : calls())
            if (c.vram == sv::cast_request_anim || c.vram == sv::cast_request_anim_transition)
                out.push_back({c.a[0], c.a[1], c.a[2], c.a[3], std::bit_cast<float>(c.stack[0]), c.vram == sv::cast_request_anim_transition});
        return out;
    }
};

}  // namespace scene_109_steps_test
