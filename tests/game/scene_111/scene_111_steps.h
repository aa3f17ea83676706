#pragma once
// Scene 111's rows under test: file 37's rows on the kit's fakes, the cast
// chain of two under a cast manager, the support object with `parts` parts in
// its list and its gathered table (compact records 0x80 into each part), and
// the helpers the tests share.
#include <bit>
#include <string>

#include "game/code_files.h"
#include "game/scene_111/scene_111.h"
#include "game/scene_111/scene_111_words.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_111_test {

namespace sv = ::game::step_services;
namespace s111 = ::game::scene_111;
using scene_101_test::member_record;

constexpr uint32_t kManager = 0x80500000;
constexpr uint32_t kSupport = 0x80520000, kSupportTable = 0x80521000, kSupportParts = 0x80522000;

class Scene111Test : public scenetest::SceneTest {
protected:
    explicit Scene111Test(uint32_t parts = 16) {
        for (const auto part : game::code_file_rows(s111::kFile)) map(part);
        scene_101_test::plant_cast_chain(mem(), kManager, 2);
        mem().u32(s111::kActor3Pair, kSupport).u32(s111::kActor3Pair + 4, kSupportTable).u32(kSupport + 0x24, part(0));
        for (uint32_t n = 0; n < parts; ++n)
            mem().u32(part(n) + 0x10, n + 1 < parts ? part(n + 1) : 0).u32(part(n) + 0x30, record(n)).u32(kSupportTable + 4 * n, part(n));
        for (uint32_t n = parts; n < 20; ++n) mem().u32(kSupportTable + 4 * n, part(n)).u32(part(n) + 0x30, record(n));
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
    void set_member(uint32_t n, uint32_t field, float v) { setf(member_record(kManager, n) + field, v); }
    // Runs a row with stderr captured: what it said.
    std::string said_by(uint32_t vram) {
        testing::internal::CaptureStderr();
        run_step(vram);
        return testing::internal::GetCapturedStderr();
    }
};

}  // namespace scene_111_test
