// Area 80 with code file 21 in the slot: the lift, made by the object pass
// from its template, waits twice its start byte, goes down 1.0 a frame to the
// module's low height, waits 128 + 1 frames, goes up to -470.0, waits, and
// again; each departure plays the next of sounds 793-797 (one sequence for all
// lifts) when the camera eye is near enough; its look follows flag 417 every
// frame; a variant lift stays. The raised floor on flag 421: sound 417, the
// rise past the module height, the dip to -426.0, 23 frames, the settle and
// the rest at -382.0 with its collision record.
#include <cmath>

#include "tests/game/area_80/area_80_fixture.h"

namespace file21_lift_test {

using namespace gametest::area_modules;  // NOLINT

class File21Lift : public File21Test {
protected:
    static constexpr uint32_t kLiftSetup = 0x80242A24;  // the files' wait before the set-up
    void SetUp() override {
        File21Test::SetUp();
        eye(0.0f, -470.0f, 0.0f);
    }
    void eye(float x, float y, float z) {
        const uint32_t view = mem().u32(gs::at(gs::camera_view_part));
        const uint32_t s = mem().u32(view + 0x2C);
        mem().f32(s + 0x30, x).f32(s + 0x34, y).f32(s + 0x38, z);
    }
    // A lift at (0, -470.0, 0) with start byte `b`, animation byte 4.
    uint32_t lift(uint32_t n, uint8_t b, uint32_t variant = 0) {
        return make(n, kLiftSetup, n, 0, -4700, 0, 1300, (variant << 24) | (uint32_t{b} << 16) | (4u << 8));
    }
    uint32_t step() { return mem().u32(game::area_80::kLiftSoundStep); }
    std::vector<uint32_t> sound_ids() {
        std::vector<uint32_t> out;
        for (const auto& c : sounds_at->calls()) out.push_back(c.a[3]);
        return out;
    }
};

TEST_F(File21Lift, TheLiftWaitsGoesDownWaitsGoesUpAndAgainPlayingTheNextSoundOnEachDeparture) {
    mem().u32(game::area_80::kLiftSoundStep, 3);
    const uint32_t o = lift(0, 2);
    frame();  // the files' wait
    ASSERT_EQ(state(o), a80::file21_lift_setup);
    frame();
    ASSERT_EQ(state(o), a80::file21_lift_start_wait);
    EXPECT_EQ(step(), 0u) << "every set-up starts the sequence again";
    EXPECT_EQ(animations->calls().back().a[2], 1300u) << "its own kind";
    EXPECT_EQ(animations->calls().back().a[3], 4u) << "the animation byte +0x12";
    EXPECT_EQ(mem().u32(compact(o, 0) + 0x24), 0x400u);
    EXPECT_EQ(mem().u16(o + 0x90), 4u) << "twice the start byte";
    EXPECT_EQ(frames_in(o, a80::file21_lift_start_wait), 5u) << "2 b + 1 frames";
    EXPECT_EQ(sound_ids(), std::vector<uint32_t>{793});
    EXPECT_EQ(std::bit_cast<float>(sounds_at->calls()[0].a[2]), 0.0f) << "at the lift's z";
    EXPECT_EQ(sounds_at->calls()[0].f14, -470.0f);
    EXPECT_EQ(y(o), -470.0f) << "the first step the frame after";
    const uint32_t down = frames_in(o, a80::file21_lift_lower);
    EXPECT_EQ(down, 10u);
    EXPECT_EQ(y(o), kLow);
    EXPECT_EQ(frames_in(o, a80::file21_lift_bottom_wait), 129u);
    EXPECT_EQ(frames_in(o, a80::file21_lift_raise), 10u);
    EXPECT_EQ(y(o), -470.0f);
    EXPECT_EQ(frames_in(o, a80::file21_lift_top_wait), 129u);
    EXPECT_EQ(state(o), a80::file21_lift_lower);
    EXPECT_EQ(sound_ids(), (std::vector<uint32_t>{793, 794, 795}));
    // The volume of each is the module's level of its sound.
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(std::bit_cast<float>(sounds_at->calls()[k].stack[0]), 0.5f + 0.125f * static_cast<float>(k));
        EXPECT_EQ(std::bit_cast<float>(sounds_at->calls()[k].stack[1]), 1.0f);
    }
}

TEST_F(File21Lift, FiveSoundsInTurnSharedByTwoLiftsAndNoneWhileTheCameraIsFar) {
    const uint32_t a = lift(0, 0), b = lift(1, 0);
    frame();
    frame();  // both set up (each resets the index), then both start waits end at once
    frame();
    EXPECT_EQ(sound_ids(), (std::vector<uint32_t>{793, 794}));
    EXPECT_EQ(step(), 2u);
    // At the bottom: the camera far away; neither departure plays or advances.
    while (state(a) != a80::file21_lift_bottom_wait) frame();
    eye(0.0f, -470.0f, 200.0f);
    while (state(a) != a80::file21_lift_raise || state(b) != a80::file21_lift_raise) frame();
    EXPECT_EQ(sounds_at->count(), 2u);
    EXPECT_EQ(step(), 2u);
    eye(0.0f, -470.0f, 0.0f);
    for (uint32_t k = 0; k < 3; ++k) {
        while (state(a) != a80::file21_lift_raise && state(a) != a80::file21_lift_lower) frame();
        const uint32_t leaving = state(a);
        while (state(a) == leaving) frame();
        while (state(a) != a80::file21_lift_raise && state(a) != a80::file21_lift_lower) frame();
    }
    EXPECT_EQ(sound_ids(), (std::vector<uint32_t>{793, 794, 795, 796, 797, 793, 794, 795}));
    EXPECT_TRUE(alive(b));
}

TEST_F(File21Lift, AStrayIndexPlaysNothingAndStartsAgainAndTheLookFollowsFlag417) {
    const uint32_t o = lift(0, 9);
    frame();
    frame();
    mem().u32(game::area_80::kLiftSoundStep, 7);
    const size_t before = entries->count();
    frame();
    ASSERT_EQ(entries->count(), before + 1) << "the look every frame";
    EXPECT_EQ(entries->calls().back().a[1], 1280u);
    EXPECT_EQ(entries->calls().back().a[2], 0u);
    set_flag(417);
    frame();
    EXPECT_EQ(entries->calls().back().a[2], 1u);
    set_flag(417, false);
    frame();
    EXPECT_EQ(entries->calls().back().a[2], 0u) << "back to entry 0";
    while (state(o) == a80::file21_lift_start_wait) frame();
    EXPECT_EQ(sounds_at->count(), 0u);
    EXPECT_EQ(step(), 0u);
}

TEST_F(File21Lift, AVariantLiftIsBuiltAndStaysWithItsLook) {
    const uint32_t o = lift(0, 2, 1);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(state(o), a80::file21_lift_still);
    EXPECT_EQ(y(o), -470.0f);
    set_flag(417);
    frame();
    EXPECT_EQ(entries->calls().back().a[2], 1u);
}

TEST_F(File21Lift, ALiftAtTheLowHeightStillGoesDownOnceBeforeItIsClampedBack) {
    const uint32_t o = make(0, kLiftSetup, 0, 0, -4800, 0, 1300, 0);
    frame();
    frame();
    frame();  // the start wait of 0
    ASSERT_EQ(state(o), a80::file21_lift_lower);
    frame();
    EXPECT_EQ(state(o), a80::file21_lift_bottom_wait);
    EXPECT_EQ(y(o), kLow);
}

class File21RaisedFloor : public File21Test {
protected:
    static constexpr uint32_t kSetup = 0x802436C8;
};

// The heights as the game's float and double steps give them.
TEST_F(File21RaisedFloor, OnFlag421ItRisesDipsPausesAndSettlesAtMinus382) {
    const uint32_t o = make(0, kSetup, 0, 0, -4300, 0, 1282);
    mem().f32(o + 0x7C, -430.0f);
    frame();
    ASSERT_EQ(state(o), 0x80243824u) << "the common flag-and-sound wait";
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(twins->count(), 0u);
    set_flag(421);
    frame();
    EXPECT_EQ(ids(twins), std::vector<uint32_t>{417});
    ASSERT_EQ(state(o), a80::file21_raise_floor_rise);
    float f = -430.0f;
    uint32_t rises = 0;
    do {
        f = static_cast<float>(static_cast<double>(f) + 1.7);
        ++rises;
    } while (!(static_cast<double>(f) >= -400.0));
    EXPECT_EQ(frames_in(o, a80::file21_raise_floor_rise), rises);
    EXPECT_EQ(y(o), f) << "not clamped";
    uint32_t dips = 0;
    do {
        f = static_cast<float>(static_cast<double>(f) - 0.45);
        ++dips;
    } while (!(static_cast<double>(f) <= -426.0));
    EXPECT_EQ(frames_in(o, a80::file21_raise_floor_dip), dips);
    EXPECT_EQ(y(o), f);
    EXPECT_EQ(frames_in(o, a80::file21_raise_floor_pause), 23u);
    EXPECT_EQ(fx(o + 0x7C), -430.0f) << "the collision record waits for the rest";
    uint32_t settles = 0;
    do {
        f = static_cast<float>(static_cast<double>(f) + 0.9);
        ++settles;
    } while (!(static_cast<double>(f) >= -382.0));
    EXPECT_EQ(frames_in(o, a80::file21_raise_floor_settle), settles);
    EXPECT_EQ(y(o), f) << "the overshoot stands for a frame";
    frame();
    EXPECT_EQ(state(o), a80::file21_raise_floor_rest);
    EXPECT_EQ(y(o), -382.0f);
    EXPECT_EQ(fx(o + 0x7C), -382.0f);
}

TEST_F(File21RaisedFloor, WithFlag421SetAtItsSetUpItRestsAtOnceWithoutItsSound) {
    set_flag(421);
    const uint32_t o = make(0, kSetup, 0, 0, -4300, 0, 1282);
    frame();
    EXPECT_EQ(state(o), a80::file21_raise_floor_rest);
    EXPECT_EQ(y(o), -430.0f);
    frame();
    EXPECT_EQ(y(o), -382.0f);
    EXPECT_EQ(fx(o + 0x7C), -382.0f);
    EXPECT_EQ(twins->count(), 0u);
}

TEST_F(File21RaisedFloor, ItIsFreezableBeforeItsFilesAreResidentAndBuildsOnlyThen) {
    resources->returns({0, 0, 1});
    const uint32_t o = make(0, kSetup, 0, 0, -4300, 0, 1282);
    frame();
    EXPECT_NE(mem().u16(o + 0x28) & 1, 0u);
    EXPECT_EQ(mem().u32(o + 0x24), 0u);
    frame();
    EXPECT_EQ(state(o), kSetup);
    frame();
    EXPECT_EQ(state(o), 0x80243824u);
}

}  // namespace file21_lift_test
