// Scene 118's part-9 show through file 44's rows on the kit's fakes: shown at
// 4 s with sounds 603 and 136; then, frame by frame for 150 frames, its alpha
// (255 at n = 60, held at 61, 249 at 62, 2 at 149), its scale (stretched to
// (0.9866667, 0.78, 0.9866667) at n = 74, then y 0.75..3.0 every 20 frames) and
// its spin (speeding up, then 136 a frame).
#include <cmath>
#include <vector>

#include "game/scene_118/part9_and_bursts.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_part9_test {

namespace s118 = ::game::scene_118;
namespace sv = ::game::step_services;

// Runs the show script's steps against a support cast of ten parts, so part 9 is the last valid
// one. The show step is called once a frame and moves alpha, scale and spin on separately, each
// with a phase word in memory that the step before it sets to 0.
class Scene118Part9 : public scenetest::SupportSceneTest {
protected:
    Scene118Part9() : SupportSceneTest(s118::kFile, 3, 10, 12) {}
};

TEST(Scene118Part9Listing, TheShowScriptIs15StepsWithItsShowByHand) {
    script_seen::expect_forward_to_rest<&s118::part9_show_script>(14, 2);
    const auto v = script_seen::vrams<&s118::part9_show_script>();
    ASSERT_EQ(v.size(), 15u);
    EXPECT_EQ((std::vector<uint32_t>{v[0], v[1], v[2], v[3], v[13], v[14]}),
              (std::vector<uint32_t>{0x801E5C60, 0x801E5CA4, 0x801E5D2C, 0x801E6230, 0x801E62D0, 0x801E62E0}));
}

TEST_F(Scene118Part9, ThePartIsShownAtFourSecondsAndItsTracksRunFor150Frames) {
    // Nonzero phases and the two floats of the spin are planted first, so the reset can be seen
    // and the spin follows 1 + 5 n / 10.
    mem().u32(s118::kAlphaPhase, 5).u32(s118::kScalePhase, 5).u32(s118::kSpinPhase, 5);
    setf(0x801EDD40, 1.0f);
    setf(0x801EDD3C, 5.0f);
    set_clock_us(3'999'999);
    EXPECT_EQ(run_step(0x801E5CA4), 1);
    set_clock_us(4'000'000);
    EXPECT_EQ(run_step(0x801E5CA4), 2);
    // The OR is 0 only if all three phases are 0.
    EXPECT_EQ(mem().u32(s118::kAlphaPhase) | mem().u32(s118::kScalePhase) | mem().u32(s118::kSpinPhase), 0u);
    EXPECT_EQ(mem().u8(part(9) + 0x22), 1u);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{603, 136}));
    std::vector<uint32_t> alpha;
    std::vector<float> x, y;
    std::vector<uint16_t> angle;
    int32_t next = 2;
    // The frame advances after the run, so n = 0 is the frame of the show itself. The limit of 151
    // leaves room for the call that exits, whose values are recorded too.
    for (int n = 0; n < 151 && next == 2; ++n) {
        next = run_step(0x801E5D2C);
        alpha.push_back(mem().u8(record(9) + 0x4B));
        x.push_back(f(record(9) + 0x18));
        y.push_back(f(record(9) + 0x1C));
        angle.push_back(mem().u16(record(9) + 0x12));
        next_frame();
    }
    EXPECT_EQ(next, 3);
    ASSERT_EQ(alpha.size(), 151u);
    EXPECT_EQ(alpha[0], 0u);
    EXPECT_EQ(alpha[30], 127u);
    EXPECT_EQ(alpha[60], 255u);
    EXPECT_EQ(alpha[61], 255u) << "the switch writes nothing";
    // The falling values match 255 x (150 - n) / 90, truncated: 249.3 here, 141.7 at n = 100 and
    // 2.8 at n = 149.
    EXPECT_EQ(alpha[62], 249u);
    EXPECT_EQ(alpha[100], 141u);
    EXPECT_EQ(alpha[149], 2u);
    EXPECT_EQ(alpha[150], 2u) << "the leaving call writes nothing";
    EXPECT_FLOAT_EQ(x[74], 0.9866667f);
    EXPECT_FLOAT_EQ(y[74], 0.78f);
    EXPECT_EQ(y[75], y[74]) << "the scale switches without a write";
    // Y climbs by 0.25 a frame from a base of 0.75, and its first written value is already one
    // step up. Eight frames later it is at 3.0.
    EXPECT_EQ(y[76], 1.0f);
    EXPECT_EQ(y[84], 3.0f);
    EXPECT_EQ(y[85], 3.0f) << "the end value twice at the turn";
    EXPECT_EQ(y[94], 0.75f);
    EXPECT_EQ(y[95], 0.75f);
    // The bound keeps n + 20 at 149 or less, the last frame that writes.
    for (int n = 76; n < 130; ++n) EXPECT_EQ(y[n], y[n + 20]) << n;
    EXPECT_EQ(x[149], x[74]);
    // Spin: n = 0..9 add trunc((1 + 5 n / 10) x 2048 / 90), n = 10 nothing, then 136 each.
    uint16_t h = 0;
    for (int n = 0; n < 10; ++n) {
        // Each frame's step is truncated before it is added: 22 at n = 0 and 125 at n = 9. The
        // full speed of 6 x 2048 / 90 = 136.5 gives the 136 below.
        h = static_cast<uint16_t>(h + static_cast<int32_t>((1.0f + 5.0f * (static_cast<float>(n) / 10.0f)) * 2048.0f / 90.0f));
        EXPECT_EQ(angle[n], h) << n;
    }
    EXPECT_EQ(angle[10], angle[9]);
    EXPECT_EQ(static_cast<uint16_t>(angle[11] - angle[10]), 136u);
    EXPECT_EQ(static_cast<uint16_t>(angle[149] - angle[148]), 136u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
}

TEST_F(Scene118Part9, PhasesOutsideTheirRangeStayAndWriteNothing) {
    // One phase just past the range, one far past it and one that is -1 when read as signed. The
    // step keeps running, but the planted alpha and scale must survive.
    mem().u32(s118::kAlphaPhase, 2).u32(s118::kScalePhase, 7).u32(s118::kSpinPhase, 0xFFFFFFFF);
    mem().u8(record(9) + 0x4B, 9);
    setf(record(9) + 0x1C, 4.0f);
    EXPECT_EQ(run_step(0x801E5D2C), 2);
    EXPECT_EQ(mem().u8(record(9) + 0x4B), 9u);
    EXPECT_EQ(f(record(9) + 0x1C), 4.0f);
    EXPECT_EQ(mem().u16(record(9) + 0x12), 0u);
    EXPECT_EQ(mem().u32(s118::kAlphaPhase), 2u);
}

}  // namespace scene_118_part9_test
