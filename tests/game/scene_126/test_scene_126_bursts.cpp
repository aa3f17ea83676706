// Scene 126's effect-burst script through code file 52's rows on the kit's
// fakes: the wait for the set, the start at 11.3 s, one burst frame per
// counter (the case table of 19 objects over 34 frames), a damaged negative
// counter ending the process as a jump table out of range does, and the
// restart while the kind-285 script stands at step 5 or below.
#include <bit>
#include <map>

#include "game/scene_126/bursts.h"
#include "tests/game/scene_126/scene_126_steps.h"

namespace scene_126_test {

struct Spawned {
    float x, y;
    uint32_t z, rest[5];
    bool operator==(const Spawned&) const = default;
};

class Scene126Bursts : public Scene126Steps {
protected:
    std::vector<Spawned> spawned() {
        std::vector<Spawned> out;
        for (const auto& c : calls_to(sv::effect_object_spawn))
            out.push_back({c.f12, c.f14, c.a[2], {c.a[3], c.stack[0], c.stack[1], c.stack[2], c.stack[3]}});
        return out;
    }
    static Spawned object(float x, float z) { return {x, 0.0f, bits(z), {bits(1.0f), bits(1.0f), bits(1.0f), bits(0.5f), 40}}; }
};

TEST_F(Scene126Bursts, TheBurstsWaitForTheSetAndStartAtElevenPointThree) {
    EXPECT_EQ(run_step(at<&s126::burst_script>(0)), 0);
    set_slot_step(3, 0, 2);
    EXPECT_EQ(run_step(at<&s126::burst_script>(0)), 1);
    mem().u32(s126::kBurstCounter, 17);
    set_clock_us(11'299'999);
    EXPECT_EQ(run_step(at<&s126::burst_script>(1)), 1);
    EXPECT_EQ(mem().u32(s126::kBurstCounter), 17u);
    set_clock_us(11'300'000);
    EXPECT_EQ(run_step(at<&s126::burst_script>(1)), 2);
    EXPECT_EQ(mem().u32(s126::kBurstCounter), 0u);
}

// Frame by frame from counter 0: the objects of each case in order, 19 in
// all, then 3 on the frame the counter reaches 34.
TEST_F(Scene126Bursts, OneBurstMakesNineteenObjectsOverThirtyFourFrames) {
    const auto x = [&](uint32_t a) { return f(a); };
    const std::map<uint32_t, std::vector<Spawned>> cases = {
        {0, {object(x(0x801E5A20), 37.8f), object(-2.5f, 31.3f)}},
        {3, {object(x(0x801E5A24), 35.4f), object(x(0x801E5A28), 41.6f)}},
        {5, {object(x(0x801E5A2C), 35.5f)}},
        {8, {object(x(0x801E5A30), 31.7f)}},
        {10, {object(x(0x801E5A34), 33.1f), object(x(0x801E5A38), 34.2f)}},
        {12, {object(x(0x801E5A3C), 34.0f)}},
        {20, {object(x(0x801E5A40), 37.8f), object(-2.5f, 31.3f)}},
        {23, {object(x(0x801E5A44), 35.4f), object(x(0x801E5A48), 41.6f)}},
        {25, {object(x(0x801E5A4C), 35.5f)}},
        {28, {object(x(0x801E5A50), 31.7f), object(x(0x801E5A54), 32.8f)}},
        {30, {object(x(0x801E5A58), 33.1f), object(x(0x801E5A5C), 34.2f)}},
        {32, {object(x(0x801E5A60), 34.0f)}},
    };
    const uint32_t s2 = at<&s126::burst_script>(2);
    mem().u32(s126::kBurstCounter, 0);
    size_t made = 0;
    for (uint32_t c = 0; c < 34; ++c) {
        clear_calls();
        EXPECT_EQ(run_step(s2), c < 33 ? 2 : 3) << c;
        const auto it = cases.find(c);
        EXPECT_EQ(spawned(), it == cases.end() ? std::vector<Spawned>{} : it->second) << c;
        made += spawned().size();
        EXPECT_EQ(mem().u32(s126::kBurstCounter), c + 1);
    }
    EXPECT_EQ(made, 19u);
    EXPECT_EQ(bits(37.8f), 0x42173333u);
    EXPECT_EQ(bits(-2.5f), 0xC0200000u);
}

// Entered at 33, 34 or far past: nothing made, the counter still counted, 3.
TEST_F(Scene126Bursts, ABurstFrameAtThirtyThreeOrPastMakesNothingAndStillCounts) {
    for (const uint32_t c : {33u, 34u, 40u, 0x7FFFFFF0u}) {
        mem().u32(s126::kBurstCounter, c);
        clear_calls();
        EXPECT_EQ(run_step(at<&s126::burst_script>(2)), 3) << c;
        EXPECT_TRUE(spawned().empty()) << c;
        EXPECT_EQ(mem().u32(s126::kBurstCounter), c + 1) << c;
    }
}

// (switch_error prints its line, naming the routine, on standard output.)
using Scene126BurstsDeathTest = Scene126Bursts;
TEST_F(Scene126BurstsDeathTest, ANegativeCounterTakesTheSwitchErrorExit) {
    mem().u32(s126::kBurstCounter, 0xFFFFFFFF);
    EXPECT_EXIT(run_step(at<&s126::burst_script>(2)), testing::ExitedWithCode(1), "");
}

// Step 3: at step 5 or below on actor 4's slot 1, counter 0 and back to 2;
// past 5 it holds and leaves the counter.
TEST_F(Scene126Bursts, AnotherBurstStartsWhileTheKind285ScriptIsAtStepFiveOrBelow) {
    const uint32_t s3 = at<&s126::burst_script>(3);
    for (const int32_t step : {0, 4, 5, 6, 9}) {
        set_slot_step(4, 1, step);
        set_slot_step(4, 0, 12);
        mem().u32(s126::kBurstCounter, 34);
        EXPECT_EQ(run_step(s3), step <= 5 ? 2 : 3) << step;
        EXPECT_EQ(mem().u32(s126::kBurstCounter), step <= 5 ? 0u : 34u) << step;
    }
}

}  // namespace scene_126_test
