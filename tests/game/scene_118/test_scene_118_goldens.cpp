// Scene 118's float arithmetic against the MIPS results (scene_118_golden.h),
// through file 44's rows on the kit's fakes: both pulses over a period, the
// part-9 show's three tracks, part 8's growing fade, the kind-41 glide in double
// precision and its fall.
#include <bit>
#include <vector>

#include "game/scene_118/kind41.h"
#include "game/scene_118/part9_and_bursts.h"
#include "game/vram/scene_118.h"
#include "tests/game/scene_118/scene_118_golden.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_goldens_test {

namespace s118 = ::game::scene_118;
namespace sv = ::game::step_services;
namespace g = ::scene_118_golden;

// Drives scene routines on fake memory and compares what they store with tables of expected
// results. Floats are compared as bit patterns, so a rounding difference in the last bit fails
// where a tolerance would hide it. The tests plant the state a routine reads and then repeat the
// call, moving the frame or the clock where the result depends on it. State carries over from call
// to call, so a table row fits only the call with its number.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

class Scene118Goldens : public scenetest::SupportSceneTest {
protected:
    Scene118Goldens() : SupportSceneTest(s118::kFile, 3, 10, 12) {}
};

TEST_F(Scene118Goldens, BothPulsesGiveTheMipsValuesOverAPeriod) {
    // Both pulses start from counter 0 so that call k meets row k. Nothing resets them inside the
    // loop.
    mem().u32(s118::kAmbientPulse.direction, 1).u32(s118::kAmbientPulse.counter, 0);
    mem().u32(s118::kAlphaPulse.direction, 1).u32(s118::kAlphaPulse.counter, 0);
    for (int k = 0; k < 60; ++k) {
        clear_calls();
        run(s118::vram::func_801E2E34_12ACBB4);
        const auto c = calls_to(sv::scene_ambient_set);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ((std::vector<uint32_t>{c[0].a[0], c[0].a[1], c[0].a[2]}),
                  (std::vector<uint32_t>{g::kAmbient[k][0], g::kAmbient[k][1], g::kAmbient[k][1]}))
            << k;
        run(s118::vram::func_801E45B8_12AE338);
        EXPECT_EQ(mem().u8(record(2) + 0x4B), g::kAlpha[k]) << k;
    }
}

TEST_F(Scene118Goldens, ThePartNineShowsTracksGiveTheMipsValues) {
    setf(0x801EDD40, 1.0f);
    setf(0x801EDD3C, 5.0f);
    run(sv::actor_frame_timer_start, 3, 9);
    std::vector<uint32_t> alpha, x, y;
    std::vector<uint16_t> angle;
    // Samples are taken before the frame advances, so index n in the vectors means n frames after
    // the timer start.
    for (int n = 0; n < 150; ++n) {
        EXPECT_EQ(run_step(0x801E5D2C), 2);
        alpha.push_back(mem().u8(record(9) + 0x4B));
        x.push_back(mem().u32(record(9) + 0x18));
        y.push_back(mem().u32(record(9) + 0x1C));
        angle.push_back(mem().u16(record(9) + 0x12));
        next_frame();
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(alpha[g::kPart9AlphaAt[i]], g::kPart9Alpha[i]) << g::kPart9AlphaAt[i];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(x[g::kPart9ScaleAt[i]], g::kPart9Scale[i][0]) << g::kPart9ScaleAt[i];
        EXPECT_EQ(y[g::kPart9ScaleAt[i]], g::kPart9Scale[i][1]) << g::kPart9ScaleAt[i];
    }
    // From n = 76 the pulse: d = (n - 75) mod 10 rising, then 9 - d falling, every 20 frames.
    for (int n = 76; n < 150; ++n) {
        // n = 84 gives l = 9 and d = 9; n = 85 gives l = 0 in a falling block, so d is 9 again.
        // Likewise n = 94 and n = 95 both give 0: each turning value lasts two frames.
        const int l = (n - 75) % 10, d = ((n - 75) / 10) % 2 == 0 ? l : 9 - l;
        EXPECT_EQ(y[n], g::kPart9PulseY[d]) << n;
    }
    uint16_t h = 0;
    for (int n = 0; n < 10; ++n) {
        // The table holds increments per frame, so the expected angle is their running sum, cut to
        // 16 bits like the stored halfword.
        h = static_cast<uint16_t>(h + g::kPart9Spin[n]);
        EXPECT_EQ(angle[n], h) << n;
    }
}

TEST_F(Scene118Goldens, PartEightsGrowingFadeGivesTheMipsValues) {
    set_slot_step(0, 0, 17);
    EXPECT_EQ(run_step(0x801E5450), 6);
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(run_step(0x801E5550), 6) << n;
        EXPECT_EQ(mem().u32(record(8) + 0x18), g::kPart8Scale[n]) << n;
        EXPECT_EQ(mem().u32(record(8) + 0x1C), g::kPart8Scale[n]) << n;
        EXPECT_EQ(mem().u8(record(8) + 0x4B), g::kPart8Alpha[n]) << n;
        next_frame();
    }
}

TEST_F(Scene118Goldens, TheGlideAndTheFallGiveTheMipsValues) {
    setd(0x801EDD68, 1000000.0);
    setf(0x801EDD70, 0.17f);
    setd(0x801EDD78, 123.456789);
    setd(0x801EDD80, 0.3);
    setd(0x801EDD88, -7.77);
    setd(0x801EDD90, -30.3);
    setd(0x801EDD98, -32.1);
    set_clock_us(4'460'000);
    EXPECT_EQ(run_step(0x801E7360), 29);
    for (uint32_t k = 0; k < 16; ++k) {
        // The last sample is at 10,333 + 150,000 = 160,333 us, short of the planted 0.17 s, so the
        // step still answers 29.
        set_clock_us(4'460'000 + 10'333 + 10'000 * k);
        EXPECT_EQ(run_step(0x801E7420), 29);
        EXPECT_EQ((std::vector<uint32_t>{bits(member(0, 0x04)), bits(member(0, 0x08)), bits(member(0, 0x0C))}),
                  (std::vector<uint32_t>(g::kGlide[k], g::kGlide[k] + 3)))
            << k;
    }
    setf(s118::kFallSpeed, 0.25f);
    setf(s118::kFallSpeedStep, 0.125f);
    set_member(0, 0x08, 13.5f);
    run(sv::actor_frame_timer_start, 4, 0);
    // Frames count from 0, so frame 30 is the 31st call. It returns 40 but still moves the actor,
    // hence a golden value for it too.
    for (int k = 0; k < 31; ++k) {
        EXPECT_EQ(run_step(0x801E7BC8), k < 30 ? 39 : 40) << k;
        EXPECT_EQ(bits(member(0, 0x08)), g::kFall[k]) << k;
        next_frame();
    }
}

}  // namespace scene_118_goldens_test
