#pragma once
// Scene 108's steps under test: file 34's rows on the kit's fakes, the cast
// chain of three under a cast manager, the support object with ten parts in
// its list and its gathered table (compact records), and the helpers the
// step tests share.
#include <bit>
#include <string>

#include "game/code_files.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "game/scene_108/scene_108.h"
#include "game/scene_108/scene_108_words.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_108_steps_test {

namespace sv = ::game::step_services;
namespace s108 = ::game::scene_108;
using scene_101_test::member_record;

constexpr uint32_t kManager = 0x80500000;
constexpr uint32_t kSupport = 0x80520000, kSupportTable = 0x80521000, kSupportParts = 0x80522000;

class Scene108Steps : public scenetest::SceneTest {
protected:
    Scene108Steps() {
        for (const auto part : game::code_file_rows(s108::kFile)) map(part);
        scene_101_test::plant_cast_chain(mem(), kManager, 3);
        // The support object: ten parts 0x100 apart, each its compact record 0x80 on.
        mem().u32(s108::kActor3Pair, kSupport).u32(s108::kActor3Pair + 4, kSupportTable).u32(kSupport + 0x24, part(0));
        for (uint32_t n = 0; n < 10; ++n)
            mem().u32(part(n) + 0x10, n < 9 ? part(n + 1) : 0).u32(part(n) + 0x30, record(n)).u32(kSupportTable + 4 * n, part(n));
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
    uint16_t heading(uint32_t n) { return mem().u16(member_record(kManager, n) + 0x12); }
    // Runs a step with stderr captured: what it said.
    std::string said_by(uint32_t vram, int32_t& next) {
        testing::internal::CaptureStderr();
        next = run_step(vram);
        return testing::internal::GetCapturedStderr();
    }
};

}  // namespace scene_108_steps_test
