#pragma once
// Scene 109's steps under test: file 35's rows on the kit's fakes, the cast
// chain of five under a cast manager, the support object with seven parts in
// its list and its gathered table (compact records), and what the step tests
// share.
#include <bit>
#include <string>

#include "game/code_files.h"
#include "game/scene_109/scene_109.h"
#include "game/scene_109/scene_109_words.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_109_steps_test {

namespace sv = ::game::step_services;
namespace s109 = ::game::scene_109;
using scene_101_test::member_record;

constexpr uint32_t kManager = 0x80500000;
constexpr uint32_t kSupport = 0x80520000, kSupportTable = 0x80521000, kSupportParts = 0x80522000;
constexpr uint32_t kLibraryUnit = 0x801DCED8;  // the library's microseconds per second (double)

class Scene109Steps : public scenetest::SceneTest {
protected:
    Scene109Steps() {
        for (const auto part : game::code_file_rows(s109::kFile)) map(part);
        scene_101_test::plant_cast_chain(mem(), kManager, 5);
        mem().u32(s109::kActor3Pair, kSupport).u32(s109::kActor3Pair + 4, kSupportTable).u32(kSupport + 0x24, part(0));
        for (uint32_t n = 0; n < 7; ++n)
            mem().u32(part(n) + 0x10, n < 6 ? part(n + 1) : 0).u32(part(n) + 0x30, record(n)).u32(kSupportTable + 4 * n, part(n));
        answer(sv::object_gather_parts, 7);
    }
    static constexpr uint32_t part(uint32_t n) { return kSupportParts + 0x100 * n; }
    static constexpr uint32_t record(uint32_t n) { return part(n) + 0x80; }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
    void setd(uint32_t a, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
    }
    float member(uint32_t n, uint32_t field) { return f(member_record(kManager, n) + field); }
    uint16_t heading(uint32_t n) { return mem().u16(member_record(kManager, n) + 0x12); }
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
