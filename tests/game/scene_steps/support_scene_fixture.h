#pragma once
// A scene's steps under test with a cast and a support object: a code file's
// rows on the kit's fakes, the cast chain of `members` under a cast manager,
// the support object with `parts` parts in its list (0x100 apart, each its
// compact record 0x80 on) and `entries` entries of its gathered table (the
// ones past the list's parts planted too, for tests that show nothing is
// written there), and the helpers the step tests share.
#include <array>
#include <bit>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/code_files.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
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
    // The routine at a script's step i.
    template <const auto* S>
    static uint32_t at(int i) {
        return game::steps::script_vrams<S>[static_cast<std::size_t>(i)];
    }
    // The services called, in order.
    std::vector<uint32_t> services() {
        std::vector<uint32_t> out;
        for (const auto& c : calls()) out.push_back(c.vram);
        return out;
    }
    // Each call's first n words.
    std::vector<std::vector<uint32_t>> args_of(uint32_t vram, unsigned n = 4) {
        std::vector<std::vector<uint32_t>> out;
        for (const auto& c : calls_to(vram)) out.push_back(std::vector<uint32_t>(c.a, c.a + n));
        return out;
    }
    // A set part's visible byte.
    uint8_t visible(uint32_t k) { return mem().u8(part(k) + 0x22); }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
    void setd(uint32_t a, double d) {
        const uint64_t b = std::bit_cast<uint64_t>(d);
        mem().u32(a, static_cast<uint32_t>(b >> 32)).u32(a + 4, static_cast<uint32_t>(b));
    }
    float member(uint32_t n, uint32_t field) { return f(member_state(n) + field); }
    void set_member(uint32_t n, uint32_t field, float v) { setf(member_state(n) + field, v); }
    uint16_t heading(uint32_t n) { return mem().u16(member_state(n) + 0x12); }
    // The animation or transition requests a cast service received: slot, animation, h1, h2, the float.
    struct Request {
        uint32_t slot, id, h1, h2;
        float f;
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> requests(uint32_t service) {
        std::vector<Request> out;
        for (const auto& c : calls_to(service)) out.push_back({c.a[0], c.a[1], c.a[2], c.a[3], std::bit_cast<float>(c.stack[0])});
        return out;
    }
    // A set-up step that loads `kinds` into the support records 0.. (each
    // counted), then the first files of kinds 1084 (0x3000 bytes) and 733
    // (0xE000) into the two file records, each counted only when it loaded:
    // run with neither loaded, then with both.
    void expect_kinds_and_file_records(uint32_t vram, int32_t next, std::initializer_list<uint32_t> kinds) {
        namespace sv = ::game::step_services;
        answer(sv::load_kind_file_first, 0);
        EXPECT_EQ(run_step(vram), next);
        const auto loads = calls_to(sv::load_kind_files);
        ASSERT_EQ(loads.size(), kinds.size());
        uint32_t k = 0;
        for (uint32_t kind : kinds) {
            EXPECT_EQ(loads[k].a[0], kind) << k;
            EXPECT_EQ(loads[k].a[1], 0x8038DD90 + 24 * k) << k;
            ++k;
        }
        EXPECT_EQ(calls_to(sv::support_cast_resource_add).size(), kinds.size());
        const auto firsts = calls_to(sv::load_kind_file_first);
        ASSERT_EQ(firsts.size(), 2u);
        EXPECT_EQ(firsts[0].a[0], 1084u);
        EXPECT_EQ(firsts[0].a[1], 0x8038DF70u);
        EXPECT_EQ(firsts[1].a[0], 733u);
        EXPECT_EQ(firsts[1].a[1], 0x8038DF7Cu);
        EXPECT_EQ(mem().u32(0x8038DF74), 0x3000u);
        EXPECT_EQ(mem().u32(0x8038DF80), 0xE000u);
        EXPECT_TRUE(calls_to(sv::support_file_record_add).empty()) << "nothing loaded: nothing counted";
        clear_calls();
        answer(sv::load_kind_file_first, 1);
        EXPECT_EQ(run_step(vram), next);
        EXPECT_EQ(calls_to(sv::support_file_record_add).size(), 2u);
    }
    // The light set-up calls made, in order: each service with its arguments
    // (one for the light count, three for the ambient, four for a light's colour
    // or direction).
    using LightCall = std::pair<uint32_t, std::array<uint32_t, 4>>;
    void expect_light_calls(const std::vector<LightCall>& want) {
        namespace sv = ::game::step_services;
        const auto got = calls();
        ASSERT_EQ(got.size(), want.size());
        for (size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(got[k].vram, want[k].first) << k;
            const unsigned args = want[k].first == sv::scene_light_count_set ? 1 : want[k].first == sv::scene_ambient_set ? 3 : 4;
            for (unsigned i = 0; i < args; ++i) EXPECT_EQ(got[k].a[i], want[k].second[i]) << k << ' ' << i;
        }
    }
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
