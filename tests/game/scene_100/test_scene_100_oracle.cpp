// Scene 100's arithmetic against the MIPS oracle (scene_100_golden.h): the
// sweep's legs through camera_sweep_step, the drift's sums through the opening
// camera's step 1, the gauge's tick count and its rectangles' corners.
#include "game/scene_100/cast4_camera.h"
#include "game/scene_100/gauge.h"
#include "game/scene_100/opening.h"
#include "tests/game/scene_100/scene_100_golden.h"
#include "tests/game/scene_100/scene_100_steps.h"

namespace scene_100_oracle_test {

using namespace scene_100_test;
using namespace game::scene_100;  // NOLINT
namespace golden = scene_100_oracle;

class Scene100Oracle : public Scene100Steps {
protected:
    void dbl(uint32_t a, double d) { vuderu::store_u64(rdram(), a, std::bit_cast<uint64_t>(d)); }
};

// Each row through the leg its time falls in (D, B, L and eye x's A and R of
// the module's data; leg 1's L is the immediate 7.5) gives the oracle's eye x.
TEST_F(Scene100Oracle, TheSweepsLegsMatchTheOracle) {
    plant_cast(1);
    const auto t = table<&cast4_camera_script>();
    struct LegAt {
        uint64_t from;
        uint32_t d, b, l, a, r;  // l 0: the immediate 7.5
    };
    const LegAt legs[] = {{141'120'000, 0x801FBE28, 0x801FBE30, 0x801FBE38, 0x801FBE48, 0x801FBE40},
                          {127'770'000, 0x801FBE98, 0x801FBEA0, 0x801FBEA8, 0x801FBEB8, 0x801FBEB0},
                          {120'270'000, 0x801FBEF8, 0x801FBF00, 0, 0x801FBF10, 0x801FBF08}};
    for (const golden::Leg& row : golden::kLegs) {
        const LegAt* leg = nullptr;
        for (const LegAt& l : legs)
            if (!leg && row.us >= l.from) leg = &l;
        ASSERT_NE(leg, nullptr);
        dbl(leg->d, row.d);
        dbl(leg->b, row.b);
        if (leg->l != 0) dbl(leg->l, row.l);
        ASSERT_TRUE(leg->l != 0 || row.l == 7.5);
        dbl(leg->a, row.a);
        dbl(leg->r, row.r);
        set_clock_us(row.us);
        EXPECT_EQ(run_step(t[11]), 11);
        EXPECT_EQ(mem().u32(scenetest::kCameraRecord + 0x30), row.value) << row.us;
    }
}

// The opening's drift: n single additions of the delta.
TEST_F(Scene100Oracle, TheDriftsSumsMatchTheOracle) {
    const auto t = table<&opening_camera_script>();
    for (const golden::Drift& d : golden::kDrifts) {
        mem().f32(scenetest::kCameraRecord + 0x30, d.start).f32(0x801FBCBC, d.delta);
        set_clock_us(0);
        for (int n = 0; n < d.n; ++n) ASSERT_EQ(run_step(t[1]), 1);
        EXPECT_EQ(mem().u32(scenetest::kCameraRecord + 0x30), d.value) << d.start << " + " << d.n << " x " << d.delta;
    }
}

// The gauge: as many ticks as the oracle counts (at most 14, the buffer's room),
// the label's and ticks 0 and 13's corners in both resolutions.
TEST_F(Scene100Oracle, TheGaugesTickCountAndCornersMatchTheOracle) {
    plant_driver(kActor5Pair, 5, 2);
    mem().u32(0x80171CEC + 4 * 165, 0x80676000).u32(0x80676000, 0x80676010).u32(0x80676004, 0x80676020);
    const auto t = table<&gauge_script>();
    const auto rects = [this] {
        std::vector<std::vector<int32_t>> out;
        for (uint32_t a = gauge::kBuffers[0]; mem().u32(a) != 0xDF000000; a += 8)
            if (mem().u32(a) >> 24 == 0xE4) {
                const uint32_t w0 = mem().u32(a), w1 = mem().u32(a + 4);
                out.push_back({static_cast<int32_t>((w1 >> 12) & 0xFFF) / 4, static_cast<int32_t>(w1 & 0xFFF) / 4,
                               static_cast<int32_t>((w0 >> 12) & 0xFFF) / 4, static_cast<int32_t>(w0 & 0xFFF) / 4});
            }
        return out;
    };
    testing::internal::CaptureStderr();
    for (const golden::Ticks& k : golden::kTicks) {
        dbl(gauge::kTickPeriod, k.d);
        set_clock_us(k.us);
        EXPECT_EQ(run_step(t[2]), 2);
        EXPECT_EQ(rects().size(), 1u + static_cast<size_t>(std::min(k.n, 14))) << k.us << " / " << k.d;
    }
    testing::internal::GetCapturedStderr();
    dbl(gauge::kTickPeriod, 350'000.0);
    set_clock_us(3'399'999);
    for (uint32_t high : {0u, 1u}) {
        answer(sv::is_high_resolution, high);
        EXPECT_EQ(run_step(t[2]), 2);
        const auto r = rects();
        ASSERT_EQ(r.size(), 15u);
        for (const golden::Corner& c : golden::kCorners) {
            if (c.high != high) continue;
            EXPECT_EQ(r.at(static_cast<size_t>(c.tick + 1)), (std::vector<int32_t>{c.x0, c.y0, c.x1, c.y1}))
                << high << " tick " << c.tick;
        }
    }
}

}  // namespace scene_100_oracle_test
