// The camera-shake stack: patterns pushed up to eight deep, the top one played
// a frame each apply and popped at its end entry, the covered one resuming at
// its frame, invalid entries stuck, the distance scale, and walks that would
// leave RDRAM.
#include <array>
#include <vector>

#include "tests/game/event_support/support_fixture.h"
#include "tests/game/event_support/support_oracle_golden.h"

namespace event_support_shake_test {

namespace es = game::event_support;
namespace v = es::vram;

constexpr uint32_t kPatternData = 0x80480000;

class SupportShake : public gametest::SupportTest {
protected:
    // Patterns of offsets {dx, dy, dz} each ended by an end entry; the table ended by 0.
    void plant_patterns(const std::vector<std::vector<std::array<float, 3>>>& patterns) {
        uint32_t at = kPatternData;
        for (uint32_t n = 0; n < patterns.size(); ++n) {
            mem().u32(es::shake::kPatterns + 4 * n, at);
            for (const auto& o : patterns[n]) mem().u32(at, 0).f32(at + 4, o[0]).f32(at + 8, o[1]).f32(at + 12, o[2]), at += 16;
            mem().words(at, {1, f32_of(99), f32_of(99), f32_of(99)}), at += 16;
        }
        mem().u32(es::shake::kPatterns + 4 * patterns.size(), 0);
    }
    int32_t depth() { return static_cast<int32_t>(mem().u32(es::shake::kDepth)); }
    uint32_t entry(uint32_t i, uint32_t field) { return mem().u32(es::shake::kStack + 16 * i + field); }
    // One apply from a still camera: the offset it added to the eye (and checks the look-at got the same).
    std::array<float, 3> apply() {
        put_pose({0, 0, 0}, {100, 0, 0});
        run(v::camera_shake_apply);
        const auto e = eye(), l = look_at();
        EXPECT_EQ(l[0] - 100.0f, e[0]);
        EXPECT_EQ(l[1], e[1]);
        return e;
    }
};

TEST_F(SupportShake, APatternPlaysItsOffsetsThenPopsOnItsEndEntry) {
    plant_patterns({{{1, 2, 3}, {4, 5, 6}}});
    run(v::camera_shake_push, 0u, 0u);
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(apply(), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(apply(), (std::array<float, 3>{4, 5, 6}));
    EXPECT_EQ(apply(), (std::array<float, 3>{0, 0, 0})) << "the end entry plays nothing";
    EXPECT_EQ(depth(), 0) << "popped on the third apply";
    EXPECT_EQ(apply(), (std::array<float, 3>{0, 0, 0}));
}

TEST_F(SupportShake, ACoveredPatternResumesAtItsFrame) {
    plant_patterns({{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, {{10, 0, 0}}});
    run(v::camera_shake_push, 0u, 0u);
    for (int i = 0; i < 3; ++i) apply();
    run(v::camera_shake_push, 1u, 0u);
    EXPECT_EQ(depth(), 2);
    EXPECT_EQ(entry(0, es::shake::saved_pattern), 0u);
    EXPECT_EQ(entry(0, es::shake::saved_frame), 3u);
    EXPECT_EQ(apply()[0], 10.0f) << "the new pattern from its frame 0";
    EXPECT_EQ(apply()[0], 0.0f) << "its end: popped";
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(apply()[0], 4.0f) << "the covered pattern at its frame 3";
}

// The copies go into the covered entry's own words +8 and +0xC (pattern 2 at
// frame 1 here, so neither copy is a zero left in place); the 16 bytes before
// the stack stay as they were.
TEST_F(SupportShake, APushCopiesTheCoveredPatternAndFrameIntoItsOwnEntry) {
    plant_patterns({{{10, 0, 0}}, {{20, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}});
    mem().words(es::shake::kStack - 16, {0xA1A1A1A1, 0xA2A2A2A2, 0xA3A3A3A3, 0xA4A4A4A4});
    run(v::camera_shake_push, 2u, 0u);
    apply();
    run(v::camera_shake_push, 1u, 0u);
    EXPECT_EQ(entry(0, es::shake::pattern), 2u);
    EXPECT_EQ(entry(0, es::shake::frame), 1u);
    EXPECT_EQ(entry(0, es::shake::saved_pattern), 2u);
    EXPECT_EQ(entry(0, es::shake::saved_frame), 1u);
    EXPECT_EQ(entry(1, es::shake::pattern), 1u);
    EXPECT_EQ(entry(1, es::shake::frame), 0u);
    EXPECT_EQ(mem().bytes(es::shake::kStack - 16, 16),
              (std::vector<uint8_t>{0xA1, 0xA1, 0xA1, 0xA1, 0xA2, 0xA2, 0xA2, 0xA2, 0xA3, 0xA3, 0xA3, 0xA3, 0xA4, 0xA4, 0xA4, 0xA4}));
}

TEST_F(SupportShake, TheNinthPushChangesOnlyTheScaleOption) {
    plant_patterns({{{1, 0, 0}}});
    for (uint32_t n = 0; n < 8; ++n) run(v::camera_shake_push, 0u, 0u);
    EXPECT_EQ(depth(), 8);
    const auto before = mem().bytes(es::shake::kStack, 128);
    run(v::camera_shake_push, 0u, 5u);
    EXPECT_EQ(depth(), 8);
    EXPECT_EQ(mem().bytes(es::shake::kStack, 128), before);
    EXPECT_EQ(mem().u32(es::shake::kScaleOption), 5u);
}

// An entry whose pattern is not in the table, or whose frame is past its end,
// plays nothing, stays and does not advance; a pattern pushed above it plays.
TEST_F(SupportShake, AnInvalidEntryIsStuckAndPatternsAboveItPlay) {
    plant_patterns({{{1, 0, 0}}});
    for (auto [p, f] : {std::pair{3u, 0u}, std::pair{0u, 2u}}) {
        mem().u32(es::shake::kDepth, 1).words(es::shake::kStack, {p, f, 0, 0});
        EXPECT_EQ(apply()[0], 0.0f);
        EXPECT_EQ(depth(), 1);
        EXPECT_EQ(entry(0, es::shake::frame), f);
        EXPECT_EQ(run(v::camera_shake_frame_valid, p, f), 0u);
    }
    EXPECT_EQ(run(v::camera_shake_frame_valid, 0u, 1u), 1u) << "the end entry's frame is valid";
    run(v::camera_shake_push, 0u, 0u);
    EXPECT_EQ(apply()[0], 1.0f);
    apply();
    EXPECT_EQ(depth(), 1) << "back to the stuck entry";
    EXPECT_EQ(apply()[0], 0.0f);
}

// The current entry is read for depths 1 to 8 only: at 0 and 9 there is none,
// at 8 it is the eighth entry's.
TEST_F(SupportShake, TheCurrentEntryAtDepths0To9) {
    plant_patterns({{{1, 0, 0}, {2, 0, 0}}});
    for (int32_t d : {0, 1, 8, 9}) {
        for (uint32_t i = 0; i < 8; ++i) mem().words(es::shake::kStack + 16 * i, {0, 1, 0, 0});
        mem().u32(es::shake::kDepth, static_cast<uint32_t>(d));
        const uint32_t expected = d >= 1 && d <= 8 ? kPatternData + 16 : 0;
        EXPECT_EQ(run(v::camera_shake_current), expected) << "depth " << d;
        EXPECT_EQ(depth(), d) << "depth " << d;
    }
}

TEST_F(SupportShake, AnEmptyStackAppliesNothingAndChecksNoPattern) {
    auto& valid = neighbour(v::camera_shake_frame_valid, 1);
    EXPECT_EQ(apply(), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(valid.count(), 0u);
}

// The scale option: k = squared eye-to-look-at distance / 400 (the oracle's
// single-precision values; 1.0 at distance 20 and 4.0 at 40).
TEST_F(SupportShake, TheScaleOptionScalesByTheSquaredDistance) {
    for (const auto& g : support_oracle::kShakes) {
        plant_patterns({{{g.dx, 0, 0}}});
        mem().u32(es::shake::kDepth, 0);
        run(v::camera_shake_push, 0u, 1u);
        put_pose({g.eye[0], g.eye[1], g.eye[2]}, {g.look[0], g.look[1], g.look[2]});
        run(v::camera_shake_apply);
        EXPECT_EQ(f32_of(slot(0x30)), g.eye_x);
        EXPECT_EQ(f32_of(slot(0x3C)), f32_of(g.look[0] + std::bit_cast<float>(g.k) * g.dx));
    }
    EXPECT_EQ(support_oracle::kShakes[0].k, f32_of(1.0f));
    EXPECT_EQ(support_oracle::kShakes[1].k, f32_of(4.0f));
}

// A pattern without an end entry up to RDRAM's end, a pattern table without a
// zero word: the walks stop at RDRAM's end with a report; nothing plays.
TEST_F(SupportShake, WalksThatWouldLeaveRdramStopAtItsEnd) {
    const uint32_t last = 0x807FFFC0;
    mem().u32(es::shake::kPatterns, last).u32(es::shake::kPatterns + 4, 0);
    mem().fill(last, 0x40, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(v::camera_shake_frame_valid, 0u, 0u), 0u);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("camera_shake_frame_valid"), std::string::npos) << log;
    mem().fill(es::shake::kPatterns, 0x80800000u - es::shake::kPatterns, 0x01);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(v::camera_shake_frame_valid, 0u, 0u), 0u);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("pattern table"), std::string::npos) << log;
}

// No camera slot (node word 0): the offsets are not written, reported once; the
// pattern goes on playing its frames.
TEST_F(SupportShake, WithoutACameraNothingIsWrittenAndThePatternPlaysOn) {
    plant_patterns({{{1, 0, 0}, {2, 0, 0}}});
    run(v::camera_shake_push, 0u, 1u);
    mem().u32(kNodeWord, 0);
    testing::internal::CaptureStderr();
    run(v::camera_shake_apply);
    run(v::camera_shake_apply);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("0x8038C600"), std::string::npos) << log;
    EXPECT_EQ(log.find("0x8038C600"), log.rfind("0x8038C600")) << "once: " << log;
    EXPECT_EQ(entry(0, es::shake::frame), 2u);
    mem().u32(kNodeWord, kCameraNode);
    EXPECT_EQ(eye(), (std::array<float, 3>{0, 0, 0}));
}

}  // namespace event_support_shake_test
