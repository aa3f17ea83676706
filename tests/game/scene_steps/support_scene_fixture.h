#pragma once
// A scene's steps under test with a cast and a support object: a code file's
// rows on the kit's fakes, the cast chain of `members` under a cast manager,
// the support object with `parts` parts in its list (0x100 apart, each its
// compact record 0x80 on) and `entries` entries of its gathered table (the
// ones past the list's parts planted too, for tests that show nothing is
// written there), and the helpers the step tests share.
#include <bit>
#include <string>

#include "game/code_files.h"
#include "game/scene_steps/scene_shapes.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scenetest {

class SupportSceneTest : public SceneTest {
public:
    static constexpr uint32_t kManager = 0x80500000;
    static constexpr uint32_t kSupport = 0x80520000, kSupportTable = 0x80521000, kSupportParts = 0x80522000;

protected:
    SupportSceneTest(uint32_t file, uint32_t members, uint32_t parts) : SupportSceneTest(file, members, parts, parts) {}
    SupportSceneTest(uint32_t file, uint32_t members, uint32_t parts, uint32_t entries) {
        for (const auto part : game::code_file_rows(file)) map(part);
        scene_101_test::plant_cast_chain(mem(), kManager, members);
        plant_parts(parts, entries);
    }
    void plant_parts(uint32_t parts, uint32_t entries) {
        const uint32_t pair = ::game::steps::shapes::kActor3Pair;
        mem().u32(pair, kSupport).u32(pair + 4, kSupportTable).u32(kSupport + 0x24, part(0));
        for (uint32_t n = 0; n < entries; ++n) {
            if (n < parts) mem().u32(part(n) + 0x10, n + 1 < parts ? part(n + 1) : 0);
            mem().u32(part(n) + 0x30, record(n)).u32(kSupportTable + 4 * n, part(n));
        }
    }
    static constexpr uint32_t part(uint32_t n) { return kSupportParts + 0x100 * n; }
    static constexpr uint32_t record(uint32_t n) { return part(n) + 0x80; }
    static constexpr uint32_t member_state(uint32_t n) { return scene_101_test::member_record(kManager, n); }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
    void setd(uint32_t a, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
    }
    float member(uint32_t n, uint32_t field) { return f(member_state(n) + field); }
    void set_member(uint32_t n, uint32_t field, float v) { setf(member_state(n) + field, v); }
    uint16_t heading(uint32_t n) { return mem().u16(member_state(n) + 0x12); }
    // Runs a step with stderr captured: what it said.
    std::string said_by(uint32_t vram, int32_t& next) {
        testing::internal::CaptureStderr();
        next = run_step(vram);
        return testing::internal::GetCapturedStderr();
    }
    std::string said_by(uint32_t vram) {
        int32_t next = 0;
        return said_by(vram, next);
    }
};

}  // namespace scenetest
