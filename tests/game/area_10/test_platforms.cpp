// Code file 14's platforms and lifts in area 12: the gate platform by its
// placement word (the travel on flag 79, the camera on flag 80), the flag-71
// lift and the sinking lift, each from its template through the object pass.
#include "tests/game/area_10/area_10_fixture.h"

namespace platforms_test {

using namespace gametest::area_modules;  // NOLINT

// Fixture for the gate platform. Each test places one with its own placement word, runs a frame
// for the set-up, then raises an event flag and checks which state the platform leaves its wait
// for.
class Platforms : public Area10Test {
protected:
    // Three floats, x, y and z, holding the velocity the platform hands on: 0.0 while it waits, a
    // copy of its own +0x40 to +0x48 while it travels, and 0.0 again once it has arrived.
    static constexpr uint32_t kCarried = 0x801BBF80;
    Platforms() { image_f32(0x8024A27C, -330.0f); }
    void SetUp() override {
        Area10Test::SetUp();
        // Four different bytes, so that a swapped order would show: 11, 22, 33 and 44 must come
        // out as 0x0B16212C in the part's colour word.
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
    }
    // Positions are in tenths, so -3900 is x -390.0. The word is written before any frame runs,
    // because the platform's first pass already acts on it.
    uint32_t place_platform(uint32_t word, int16_t x, int16_t y, int16_t z) {
        const uint32_t o = place(kGatePlatform, 0, x, y, z, kPlatformKind);
        mem().u32(mem().u32(o + 0x38) + 0x10, word);
        return o;
    }
    std::array<float, 3> carried() { return {f32(kCarried), f32(kCarried + 4), f32(kCarried + 8)}; }
};

TEST_F(Platforms, TheTravelPlatformWaitsForFlag79AndEndsExactlyOnItsPointThenDropsOutOfSight) {
    // The word is at least 0x01000000, which selects the travel, and its second byte, 07, is the
    // animation number expected below.
    const uint32_t o = place_platform(0x01070200, -3900, -1350, -2810);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80240A68_111C658);
    ASSERT_EQ(own_kind->count(), 1u);
    EXPECT_EQ(own_kind->calls()[0].a[1], 0u);
    EXPECT_EQ(own_kind->calls()[0].a[2], 7u) << "the placement word's animation byte";
    ASSERT_EQ(resolves->count(), 1u);
    EXPECT_EQ(resolves->calls()[0].a[0], 301u);
    EXPECT_EQ(resolves->calls()[0].a[1], 0x12000300u) << "entry 2 of the kind's array";
    EXPECT_EQ(mem().u32(o + 0x74), kShape);
    EXPECT_EQ(mem().u32(o + 0x2C), 0xC00u);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x24) & 0xFF, 19u);
    EXPECT_EQ(mem().u32(c + 0x4C), 0x0B16212Cu) << "the area's colour bytes";
    EXPECT_EQ(f32(c + 0x1C), 1.0f);
    EXPECT_EQ(f32(c + 4), -390.0f);
    // The wait keeps the carried velocity at 0.0; flag 80 is not its flag.
    mem().f32(kCarried, 3.0f).f32(kCarried + 8, -1.0f);
    run(vram::event_flag_set, 80);
    run(vram::main_frame);
    EXPECT_EQ(carried(), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(state(o), a10::func_80240A68_111C658);
    run(vram::event_flag_set, 79);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80240B24_111C714);
    EXPECT_EQ(mem().u32(o + 0x2C), 0xC20u);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{324}));
    // The travel: its velocity carried, bit for bit the oracle's on frame 10; it
    // arrives on the 30th frame, exactly on the point, then goes down to -4000.0.
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    // Raw bits are compared, so even a last-place rounding difference fails. The x step is about
    // -0.3394, which takes -390.0 to about -393.394 in ten frames. At that rate thirty steps would
    // pass the target, near -400.18, so the exact -400.0 checked below depends on the arrival
    // setting the point itself.
    EXPECT_EQ(mem().u32(o + 0x40), 0xBEADC900u);
    EXPECT_EQ(mem().u32(o + 0x44), 0xBE5089F1u);
    EXPECT_EQ(mem().u32(o + 0x48), 0xBE9C67C0u);
    EXPECT_EQ(mem().u32(kCarried), 0xBEADC900u);
    EXPECT_EQ(mem().u32(kCarried + 8), 0xBE9C67C0u);
    EXPECT_EQ(mem().u32(c + 4), 0xC3C4B274u);
    EXPECT_EQ(mem().u32(c + 8), 0xC309095Cu);
    EXPECT_EQ(mem().u32(c + 12), 0xC38E0704u);
    EXPECT_EQ(frames_in(o, a10::func_80240B24_111C714), 20u);
    EXPECT_EQ(state(o), a10::func_80240BD8_111C7C8);
    EXPECT_EQ(f32(c + 4), -400.0f);
    EXPECT_EQ(f32(c + 12), -290.0f);
    // Only the height changes in the drop. The carried velocity is 0.0 by then, so the fall to
    // -4000.0 does not appear in it.
    EXPECT_EQ(f32(c + 8), -4000.0f);
    EXPECT_EQ(carried(), (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{324, 1711}));
}

TEST_F(Platforms, TheCameraPlatformWaitsForFlag80AndAsksC1UntilItHasArrived) {
    const uint32_t o = place_platform(0x00FFFFFF, 0, 0, 0);
    run(vram::main_frame);
    run(vram::event_flag_set, 79);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_80240A68_111C658) << "flag 79 is the other behaviour's";
    // Answers are matched to requests by their index, so the list is first padded for the requests
    // already made. The next two requests then get 1, which keeps the platform asking, and the
    // third gets 0, arrived.
    requests->answers.assign(requests->calls.size() + 2, 1);
    requests->answers.push_back(0);
    const size_t before = requests->calls.size();
    run(vram::event_flag_set, 80);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80240BE4_111C7D4);
    EXPECT_EQ(mem().u32(o + 0x2C), 0xC60u);
    EXPECT_EQ(mem().u8(o + 0x3E), 0u);
    // One request goes out per frame and the state ends in the frame that gets the 0, so three
    // answers make three frames.
    EXPECT_EQ(frames_in(o, a10::func_80240BE4_111C7D4), 3u);
    ASSERT_EQ(requests->calls.size() - before, 3u);
    const gametest::CameraRequest& r = requests->calls.back();
    EXPECT_EQ(r.owner, o);
    EXPECT_EQ(r.mode, 2u);
    EXPECT_EQ(r.eye_speed, 4.0f);
    EXPECT_EQ(r.eye[0], -330.0f);
    EXPECT_EQ(r.eye[1], -54.0f);
    EXPECT_EQ(r.look[0], -380.0f);
    EXPECT_EQ(r.fov, 35.0f);
    EXPECT_EQ(mem().u8(o + 0x3E), 10u);
    EXPECT_EQ(mem().u16(am::script::kGo), 2u);
    EXPECT_EQ(state(o), a10::func_80240CD4_111C8C4);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{325}));
}

TEST_F(Platforms, ThePlacementWordAtTheEdgeSelectsTheBehaviour) {
    struct Case {
        uint32_t word, flag, next;
    };
    // The two words are neighbours, so a limit shifted by one either way would send one of them to
    // the wrong behaviour.
    const Case cases[] = {{0x01000000, 79, a10::func_80240B24_111C714}, {0x00FFFFFF, 80, a10::func_80240BE4_111C7D4}};
    for (const Case& c : cases) {
        const uint32_t o = place_platform(c.word, 0, 0, 0);
        run(vram::main_frame);
        run(vram::event_flag_set, c.flag);
        run(vram::main_frame);
        EXPECT_EQ(state(o), c.next) << std::hex << c.word;
        // Event flags outlive the object, so each case clears its own before the next platform is
        // placed.
        run(vram::event_flag_clear, c.flag);
        run(vram::object_destroy, o);
    }
}

class Lifts : public Area10Test {
protected:
    // 81.0 and 12.0 are the flag-71 lift's x and starting height, 0.3 its rise per frame, kept as
    // a double, and 10.75 is added to the player's height in its record. 7.5 is the sinking lift's
    // starting height and -520.0 the height its camera looks at.
    Lifts() {
        image_f32(0x8024A324, 81.0f);
        image_f32(0x8024A328, 12.0f);
        image_f32(0x8024A32C, -548.0f);
        image_f64(0x8024A330, 0.3);
        image_f32(0x8024A338, 10.75f);
        image_f32(0x8024A33C, 7.5f);
        image_f32(0x8024A340, 0.0f);
        image_f32(0x8024A344, -520.0f);
    }
};

TEST_F(Lifts, TheFlag71LiftMoves301FramesAndRecordsThePointsInThousandthsButTheHeightUnscaled) {
    const uint32_t o = place(kLift71, 1, 0, 0, 0, kPlatformKind);
    for (int i = 0; i < 2; ++i) run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80240D74_111C964);
    run(vram::event_flag_set, 71);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80240E38_111CA28);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(f32(c + 4), 81.0f);
    EXPECT_EQ(f32(c + 8), 12.0f);
    EXPECT_EQ(mem().u16(c + 0x10), 1u);
    EXPECT_EQ(mem().u16(c + 0x12), 0xFFFFu);
    ASSERT_EQ(animations->count(), 1u);
    EXPECT_EQ(animations->calls()[0].a[2], 571u);
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(0x801BBF44), 1u) << "moving";
    // Fractions that show how the record is made: 1.2345 times 1000 is cut to 1234, and -3.75
    // gives -3750 with its sign kept.
    place_player(1.2345f, 0.0f, -3.75f, 0);
    EXPECT_EQ(frames_in(o, a10::func_80240E38_111CA28), 300u) << "301 frames with the one above";
    EXPECT_EQ(state(o), a10::func_80240F48_111CB38);
    // 12.0 plus 301 times 0.3 is 102.3, but these bits are about 102.3003. The height goes back
    // into a float after each step and the rounding adds up, so a single multiplication would not
    // match.
    EXPECT_EQ(mem().u32(c + 8), 0x42CC99BDu) << "the oracle's height after 301 steps in double";
    EXPECT_EQ(mem().u16(0x801BBF44), 0u);
    // The record's words are read as signed, since z is negative.
    const auto at = [&](uint32_t off) { return static_cast<int32_t>(mem().u32(0x801BBBF0 + off)); };
    EXPECT_EQ(at(0x1058), 81000);
    EXPECT_EQ(at(0x105C), 41000);
    EXPECT_EQ(at(0x1060), -548000);
    // The expected values come from where the player really is, as it may have moved during the
    // 300 frames. The literal values are checked only if it has not.
    const gametest::FieldPoint p = player_at();
    EXPECT_EQ(at(0x1064), static_cast<int32_t>(p[0] * 1000.0f));
    // The height is cut to a whole number without the factor of 1000, so 10.75 + 0.0 is recorded
    // as 10.
    EXPECT_EQ(at(0x1068), static_cast<int32_t>(10.75f + p[1]));
    EXPECT_EQ(at(0x106C), static_cast<int32_t>(p[2] * 1000.0f));
    if (p[0] == 1.2345f && p[1] == 0.0f && p[2] == -3.75f) {  // the oracle's record when the player stood still
        EXPECT_EQ(at(0x1064), 1234);
        EXPECT_EQ(at(0x1068), 10);
        EXPECT_EQ(at(0x106C), -3750);
    }
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{321, 322}));
}

TEST_F(Lifts, TheFlag71LiftIsGoneOnItsFirstFrameWhenFlag71IsSet) {
    run(vram::main_frame);  // the player made ready
    run(vram::event_flag_set, 71);
    // Placed after the flag is set, so its very first pass sees it. A lift already waiting starts
    // to move on the same flag instead.
    const uint32_t o = place(kLift71, 1, 0, 0, 0, kPlatformKind);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, o));
    EXPECT_EQ(mem().u32(o + 0x24), 0u) << "no part made";
}

TEST_F(Lifts, TheSinkingLiftTakesTheFieldWhenThePlayerComesNearThenSinks161Frames) {
    const uint32_t o = place(kSinkingLift, 2, 0, 0, 0, kPlatformKind);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_8024101C_111CC0C);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(f32(c + 4), -151.0f);
    EXPECT_EQ(f32(c + 8), 7.5f);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_8024101C_111CC0C) << "151.0 away";
    // Neither the 2 nor any wait for the other owner ends the state; the same request is made
    // again on the next frame and the 0 ends it.
    requests->answers.assign(requests->calls.size() + 1, 2);  // another owner once, then arrived
    requests->answers.push_back(0);
    const size_t before = requests->calls.size();
    // This brings the player from 151.0 to 131.0 away along x, which is near enough to start the
    // lift.
    place_player(-20.0f, 0.0f, 0.0f, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80241064_111CC54);
    EXPECT_EQ(frames_in(o, a10::func_80241064_111CC54), 2u);
    ASSERT_EQ(requests->calls.size() - before, 2u);
    const gametest::CameraRequest& r = requests->calls.back();
    // This is 2 to the power 32, in effect no limit on the eye's movement, while the look point
    // moves at 4.0.
    EXPECT_EQ(r.eye_speed, 4294967296.0f);
    EXPECT_EQ(r.eye[1], -544.0f);
    EXPECT_EQ(r.eye[0], player_at()[0]);
    EXPECT_EQ(r.look_speed, 4.0f);
    EXPECT_EQ(r.look[0], -151.0f);
    EXPECT_EQ(r.look[1], -520.0f);
    // This frame sets flag 78 and is run apart, so that the count below covers the sinking alone.
    run(vram::main_frame);
    EXPECT_TRUE(flag(78));
    EXPECT_EQ(frames_in(o, a10::func_8024118C_111CD7C), 161u);
    // 161 frames at 0.5 each make 80.5, leaving the lift at -73.0.
    EXPECT_EQ(f32(c + 8), 7.5f - 80.5f);
    EXPECT_EQ(state(o), a10::func_80241200_111CDF0);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{323, 322}));
}

}  // namespace platforms_test
