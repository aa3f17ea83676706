// Display-frame counts, interpolation weights, present deadlines and refresh-rate
// rounding as plain functions of the rates.
#include <gtest/gtest.h>

#include <vector>

#include "renderer/frame/frame_pacing.h"

namespace {

using VE64::DisplayFrameCounter;

// Counts the frames of consecutive game frames, each frame used up as shown.
std::vector<uint32_t> countFrames(DisplayFrameCounter& counter, const std::vector<uint32_t>& gameRates,
                                  uint32_t targetRate) {
    std::vector<uint32_t> frames;
    for (uint32_t e : gameRates) {
        uint32_t f = 1;
        if (DisplayFrameCounter::interpolates(e, targetRate, true)) {
            f = counter.next(e, targetRate);
            for (uint32_t k = 0; k < f; ++k) counter.frameUsed(e);
        } else if (targetRate != 0) {
            counter.reset(e, targetRate);
        }
        frames.push_back(f);
    }
    return frames;
}

TEST(DisplayFrameCounter, FramesPerGameFrameFollowTheRates) {
    struct Case {
        const char* name;
        std::vector<uint32_t> gameRates;
        uint32_t targetRate;
        std::vector<uint32_t> frames;
    };
    const Case cases[] = {
        {"25 to 60", {25, 25, 25, 25, 25, 25, 25, 25}, 60, {2, 2, 3, 2, 3, 2, 2, 3}},
        {"30 to 60", {30, 30, 30}, 60, {2, 2, 2}},
        {"20 to 60", {20, 20}, 60, {3, 3}},
        {"30 to 144", {30, 30, 30, 30, 30}, 144, {4, 5, 5, 5, 5}},
        {"target equal to game", {60, 60}, 60, {1, 1}},
        {"target below game", {60, 60}, 30, {1, 1}},
        {"no target rate", {25, 25}, 0, {1, 1}},
        {"no game rate", {0, 0}, 60, {1, 1}},
        // A new game rate starts the accumulators again: 30 then 25 from zero.
        {"game rate change", {30, 25, 25, 25}, 60, {2, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        DisplayFrameCounter counter;
        EXPECT_EQ(countFrames(counter, c.gameRates, c.targetRate), c.frames) << c.name;
    }
}

TEST(DisplayFrameCounter, TargetRateChangeAndNonInterpolatedFramesReset) {
    DisplayFrameCounter counter;
    EXPECT_EQ(countFrames(counter, {25, 25}, 60), (std::vector<uint32_t>{2, 2}));
    EXPECT_NE(counter.accumulated, 0);
    // 25 -> 50 is a new pair: 2 per frame from zero, not the 60 Hz phase.
    EXPECT_EQ(countFrames(counter, {25, 25}, 50), (std::vector<uint32_t>{2, 2}));
    EXPECT_EQ(counter.lastTargetRate, 50u);
    // A frame at or below the game rate resets outright.
    countFrames(counter, {60}, 50);
    EXPECT_EQ(counter.accumulated, 0);
    EXPECT_EQ(counter.consumed, 0);
    EXPECT_EQ(counter.lastGameRate, 60u);
    EXPECT_EQ(countFrames(counter, {25, 25, 25}, 60), (std::vector<uint32_t>{2, 2, 3}));
}

TEST(DisplayFrameCounter, CatchUpGivesOneFrameUpOnce) {
    DisplayFrameCounter counter;
    counter.catchUp = true;
    // 30 -> 60 would give 2; with the catch-up flag it gives 1 and clears the flag.
    EXPECT_EQ(counter.next(30, 60), 1u);
    EXPECT_FALSE(counter.catchUp);
    EXPECT_EQ(counter.consumed, 30);
    // A single frame never catches up.
    DisplayFrameCounter single;
    single.catchUp = true;
    single.reset(50, 60);
    EXPECT_EQ(single.next(50, 60), 1u);
    EXPECT_TRUE(single.catchUp);
}

TEST(DisplayFrameCounter, WeightsOfEachDisplayFrame) {
    DisplayFrameCounter counter;
    // 30 -> 60: (0, 0.5) then (0.5, 1).
    ASSERT_EQ(counter.next(30, 60), 2u);
    float a = -1, b = -1;
    counter.weights(30, 60, &a, &b);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    counter.frameUsed(30);
    counter.weights(30, 60, &a, &b);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    // 25 -> 60: the second game frame's first frame clamps its lower weight.
    DisplayFrameCounter slow;
    ASSERT_EQ(slow.next(25, 60), 2u);
    slow.frameUsed(25);
    slow.frameUsed(25);
    ASSERT_EQ(slow.next(25, 60), 2u);
    slow.weights(25, 60, &a, &b);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST(PresentDeadline, OnlyInterpolatedPresentsWait) {
    struct Case {
        uint64_t last;
        uint32_t target, game;
        uint64_t deadline;
    };
    const Case cases[] = {
        {0, 60, 30, 0},                          // the first present never waits
        {1000, 0, 30, 0},                        // no target rate
        {1000, 30, 30, 0},                       // target not above the game rate
        {1000, 20, 30, 0},
        {1000, 60, 30, 1000 + 16666666},         // remainder dropped
        {5, 144, 0, 5 + 6944444},                // an unknown game rate is below any target
        {1000000000, 120, 60, 1000000000 + 8333333},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VE64::presentDeadline(c.last, c.target, c.game), c.deadline)
            << c.last << " " << c.target << " " << c.game;
    }
}

TEST(RefreshRate, RoundingAndCombination) {
    struct Case {
        uint32_t rate;
        bool interlaced;
        uint32_t result;
    };
    const Case cases[] = {{59, false, 60},  {119, false, 120}, {239, false, 240}, {144, false, 144},
                          {30, true, 60},   {60, false, 60},   {75, false, 75},   {29, false, 30},
                          {0, false, 0},    {165, false, 165}, {49, false, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(VE64::roundRefreshRate(c.rate, c.interlaced), c.result) << c.rate << " " << c.interlaced;
    }
    EXPECT_EQ(VE64::combinedRefreshRate(0, 60), 60u);    // the swap chain reports nothing
    EXPECT_EQ(VE64::combinedRefreshRate(144, 60), 60u);  // the lower one
    EXPECT_EQ(VE64::combinedRefreshRate(50, 60), 50u);
    EXPECT_EQ(VE64::combinedRefreshRate(0, 0), 0u);      // unknown stays unknown
}

}  // namespace
