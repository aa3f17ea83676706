// File 15's approach event in area 22: the trigger circle of 40.0 around
// (-380.0, -540.0), flag 118, the walk, code 4, the 23 counted frames, the
// hand-over with flag 115 under view C1 and its return, the camera back behind
// the player and the release. The kind-48 actor's part is played by the test:
// it takes the cue (clears flag 115) and sets it again at its scene's end.
#include "tests/game/area_20/area_20_fixture.h"

namespace approach_event_test {

using namespace gametest::area_modules;  // NOLINT
namespace fcv = game::field_control::vram;

// Plants distinct floats in the module image and scripts the camera and the event's helpers, so
// several numbers the tests expect can be traced back to the address they were read from.
class ApproachEvent : public Area20Test {
protected:
    static constexpr uint32_t kEvent = 0x802583F0, kChildTemplate = 0x80253474;
    ApproachEvent() : Area20Test(22) {
        image_template(kEvent, 0x41505052, a20::func_8024A3C0_1130200);
        image_template(kChildTemplate, 0x4348494C, a20::func_8024A984_11307C4);
        // Each word holds its index from 0x802592D0: 0x802592E0 gives 0x10 / 4 = 4.0 and
        // 0x802592F4 gives 9.0. The walk order later shows the 4.0, and view C1 shows 5.0 to 9.0.
        for (uint32_t a = 0x802592E0; a <= 0x802592F4; a += 4) image_f32(a, static_cast<float>((a - 0x802592D0) / 4));
        image_f32(0x802592F8, 0.25f);
    }
    void SetUp() override {
        Area20Test::SetUp();
        // The first call answers 1, still moving, and the second 0, arrived, so the camera's
        // return takes two frames.
        approach = &fake(fcv::camera_approach_step).returns({1, 0});
        grouped = &fake(vram::sound_play_grouped);
    }
    // One frame takes a newly placed event from its set-up state to the wait for the player. Flag
    // 118 must be clear, otherwise the event goes idle instead.
    uint32_t armed() {
        const uint32_t o = place(kEvent, 5, 0, 0, 0, 0x30);
        run(vram::main_frame);
        EXPECT_EQ(state(o), a20::func_8024A434_1130274);
        return o;
    }
    Fake *approach{}, *grouped{};
};

TEST_F(ApproachEvent, WithFlag118TheEventIdlesAndTheTriggerIsACircleOf40) {
    run(vram::event_flag_set, 118);
    const uint32_t done = place(kEvent, 5, 0, 0, 0, 0x30);
    run(vram::main_frame);
    EXPECT_EQ(state(done), a20::func_8024A984_11307C4);
    run(vram::object_destroy, done);
    // Flag 118 has to be cleared before the next event is placed, or that one would idle as well.
    run(vram::event_flag_clear, 118);
    hold_player();
    const uint32_t o = armed();
    place_player(-380.0f + 40.1f, 0.0f, -540.0f, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024A434_1130274) << "40.1 away";
    // The first probe was off along x and this one is off along z, so both axes count: z is
    // -500.1, 39.9 from the centre.
    place_player(-380.0f, 0.0f, -540.0f + 39.9f, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024A4EC_113032C);
    EXPECT_TRUE(flag(118));
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{7}));
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 1u);
    EXPECT_TRUE(under(o, mem().u32(0x8025A2C0)));
}

TEST_F(ApproachEvent, TheEventWalksTalksHandsOverAndGetsTheCueBackBeforeTheRelease) {
    hold_player();
    const uint32_t o = armed();
    // Set beforehand so that the clearing at the trigger can be seen.
    run(vram::event_flag_set, 115);
    place_player(-380.0f, 0.0f, -540.0f, 0);
    run(vram::main_frame);
    EXPECT_FALSE(flag(115)) << "cleared at the trigger";
    run(vram::main_frame);
    EXPECT_TRUE(action_log.empty()) << "the player cannot take it yet";
    field_held();
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024A588_11303C8);
    ASSERT_EQ(action_log.size(), 1u);
    EXPECT_EQ(action_log[0].code, 2u);
    // The walk's target is 10.0 beyond the circle's centre in x, with z unchanged.
    EXPECT_EQ(action_log[0].f32(0), -370.0f);
    EXPECT_EQ(action_log[0].f32(4), -540.0f);
    EXPECT_EQ(action_log[0].f32(8), 4.0f) << "the module's float";
    EXPECT_EQ(action_log[0].u16(0x1A), 90u);
    EXPECT_EQ(ids(grouped), (std::vector<uint32_t>{124}));
    mem().u16(gs::at(gs::field_event_code), 3);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024A588_11303C8) << "code 3 lost";
    EXPECT_EQ(mem().u16(gs::at(gs::field_event_code)), 0u);
    // The state zeroes a code it does not want, so 4 has to be written afresh; it is what ends the
    // walk.
    mem().u16(gs::at(gs::field_event_code), 4);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024A604_1130444);
    ASSERT_EQ(action_log.size(), 2u);
    EXPECT_EQ(action_log[1].code, 3u);
    EXPECT_EQ(action_log[1].u16(0x0C), 20u);
    ASSERT_EQ(messages->count(), 1u);
    EXPECT_EQ(messages->calls()[0].a[0], 0x802534DCu);
    // The count starts at 0, so the frame reading 22 is the 23rd.
    EXPECT_EQ(frames_in(o, a20::func_8024A604_1130444), 23u) << "the frame reading 22";
    // The message is busy for one frame and then idle; flag 115 must stay clear until it is over.
    idle->returns({0, 1});
    // Dropping the earlier requests makes the count of C1 below cover the hand-over alone.
    requests->calls.clear();
    run(vram::main_frame);
    EXPECT_FALSE(flag(115));
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024A780_11305C0);
    EXPECT_TRUE(flag(115));
    EXPECT_EQ(action_log.back().code, 4u);
    ASSERT_EQ(count(0x802591F0), 1u);
    expect_row(last(0x802591F0), CameraRow{0x802591F0, 323, 0, 1, 0.0f, {5.0f, 6.0f, 7.0f}, 0.0f, {-75.0f, 8.0f, 9.0f}}, o,
               "C1");
    // The actor takes the cue before the event looks: the event waits for its end.
    run(vram::event_flag_clear, 115);
    // With flag 115 clear the event holds its state however many frames pass, and the second sound
    // 7 does not come before the flag is back.
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024A780_11305C0);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{7}));
    run(vram::event_flag_set, 115);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024A7C8_1130608);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{7, 7}));
    // The camera back: once moving, then there.
    run(vram::main_frame);
    // While the approach still answers 1, the closing camera request is not made.
    EXPECT_EQ(count(0x8025922C), 0u);
    run(vram::main_frame);
    ASSERT_EQ(approach->count(), 2u);
    // The test never moves the player along the walk, so z is still -540.0 and the camera's goal
    // is -570.0.
    EXPECT_EQ(std::bit_cast<float>(approach->calls()[0].a[3]), -540.0f - 30.0f) << "30.0 behind at heading 0";
    // This is the 0.25 planted at 0x802592F8.
    EXPECT_EQ(std::bit_cast<float>(approach->calls()[0].stack[3]), 0.25f);
    ASSERT_EQ(count(0x8025922C), 1u);
    EXPECT_EQ(last(0x8025922C).kind, 2u);
    EXPECT_EQ(last(0x8025922C).number, 350u);
    EXPECT_EQ(action_log.back().code, 1u);
    EXPECT_EQ(ids(grouped), (std::vector<uint32_t>{124, 38, 39, 40, 41}));
    EXPECT_EQ(state(o), a20::func_8024A984_11307C4);
}

// No actor waiting: flag 115 stands and the event goes on in the next frame.
TEST_F(ApproachEvent, WithoutAnActorTheCueStandsAndTheEventGoesOnAtOnce) {
    const uint32_t o = armed();
    // Writing the state word at 0x1C skips the trigger, the walk and the counted frames, and
    // starts at the wait for the message's end.
    mem().u32(o + 0x1C, a20::func_8024A644_1130484);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a20::func_8024A780_11305C0);
    // Flag 115 was set by the previous frame and nobody cleared it, so the event reads its own cue
    // as the actor's answer and does not hang.
    run(vram::main_frame);
    EXPECT_EQ(state(o), a20::func_8024A7C8_1130608);
}

}  // namespace approach_event_test
