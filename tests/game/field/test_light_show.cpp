// The light-show actor (the player near in sub-mode 0 begins the talk; the red
// light climbs to 80 while the camera closes in; the camera beside the actor
// and the child; the rise above the model; the 82nd frame ends the child and
// starts the encounter), the selection-watching actor, and the light-show
// child's pulse, swell and countdown against the MIPS goldens.
#include "game/records/kernel_records.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "tests/game/field/actor_c_fixture.h"
#include "tests/game/field/field_actor_lights_golden.h"

namespace {

using gametest::ActorCTest;
using gametest::FieldPoint;
namespace fv = game::field::vram;
namespace av = game::field::actor_var;
namespace golden = field_actor_lights_oracle;

// Holds the constants and fakes that the actor's and the child's tests share. The fakes are kept
// as pointers because they exist only once SetUp has run, and tests change their answers through
// them.
class LightShow : public ActorCTest {
protected:
    static constexpr uint32_t kChildTemplate = 0x80216E68;
    void SetUp() override {
        ActorCTest::SetUp();
        mem().f32(0x80218CC8, 0.5f);
        // 3.0 and 2.0 scale the model's height into the rise per frame.
        put_double(0x80218CD0, 3.0);
        put_double(0x80218CD8, 2.0);
        put_double(0x80218CE0, 80.0);
        put_double(0x80218CE8, 0.05);
        put_double(0x80218CF0, 60.0);
        put_double(0x80218CF8, 120.0);
        put_double(0x80218D00, 0.1);
        // The fourth word is the child's first state, which a new child carries at +0x1C until it
        // has run.
        mem().words(kChildTemplate, {0x4C534843, 0x100, 0, fv::light_show_start, 0});
        submode = &fake(game::field_control::vram::field_submode_get);
        panel = &fake(fv::field_service_object_ensure);
        requests = &camera({0});
    }
    // A light-show child under a new actor, its first state not run yet.
    uint32_t child() {
        // The child gets a parent with a part of its own, because its last state clears the
        // attachments reached through that part. Each call makes a new pair of objects.
        const uint32_t o = talking_actor(fv::actor_hide_on_selection);
        return run(game::vram::object_create_child, o, kChildTemplate);
    }
    gametest::Fake *submode{}, *panel{};
    std::vector<float> ys, ly;  // eye and look-at y of each camera request
    gametest::CameraRequests* requests{};
};

TEST_F(LightShow, TheWaitBeginsTheTalkOnlyInSubModeZeroWithThePlayerWithinTheRadius) {
    const uint32_t o = talking_actor(fv::actor_light_show_wait);
    // 77 is a leftover value: the talk must clear it, since the next state counts the red light up
    // from this field.
    mem().u8(o + game::field::actor_field::radius, 35).u16(o + 0x90, 77);
    struct Case {
        uint32_t submode, near;
        bool begins;
    };
    // One actor goes through the cases in order, so the one that begins the talk has to be last;
    // after it the actor is in another state.
    for (const Case c : {Case{1, 1, false}, Case{0, 0, false}, Case{0, 1, true}}) {
        submode->returns({c.submode});
        near->returns({c.near});
        frame(o);
        EXPECT_EQ(state(o) == fv::actor_light_show_camera, c.begins) << c.submode << c.near;
    }
    EXPECT_EQ(near->calls().back().a[1], gametest::fbits(35.0f));
    EXPECT_EQ(near->count(), 2u);  // never asked outside sub-mode 0
    ASSERT_EQ(talk_begin->count(), 1u);
    EXPECT_EQ(talk_begin->calls()[0].a[0], o);
    EXPECT_EQ(mem().u16(o + 0x90), 0);
}

TEST_F(LightShow, TheRedLightClimbsToEightyWhileTheCameraClosesInThenTheChildIsMade) {
    // After the heading come coordinates in tenths: 50, 20, 300 put the actor at (5, 2, 30).
    const uint32_t o = talking_actor(fv::actor_light_show_camera, 0, 50, 20, 300);
    mem().u16(o + 0x90, 0);
    place_player(1.0f, 2.0f, 3.0f, 0);
    // Old values are left in the lights, so that the exact colours below prove the state writes
    // them.
    mem().u8(kLights, 1).u8(kLights + 2, 9);
    // Ten frames still closing in, then settled on the eleventh.
    ease_answers = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int n = 1; n <= 10; ++n) {
        frame(o);
        // The red grows by 10 a frame: 80 on frame 8, and still 80 on frames 9 and 10.
        EXPECT_EQ(directional(), (std::array<uint8_t, 3>{static_cast<uint8_t>(std::min(10 * n, 80)), 0, 0})) << n;
        EXPECT_EQ(ambient(), (std::array<uint8_t, 3>{20, 20, 50}));
    }
    EXPECT_EQ(state(o), fv::actor_light_show_camera);
    EXPECT_TRUE(requests->calls.empty());
    // The eye's target is 25 above the player at (1, 2, 3).
    EXPECT_EQ(eases[0].eye, (FieldPoint{1.0f, 27.0f, 3.0f}));
    EXPECT_EQ(eases[0].look, kPoint6);
    EXPECT_FLOAT_EQ(eases[0].tolerance, 0.3f);
    EXPECT_FLOAT_EQ(eases[0].fraction, 0.5f);
    EXPECT_FLOAT_EQ(eases[0].fov, 30.0f);
    frame(o);
    EXPECT_EQ(state(o), fv::actor_light_show_rise);
    ASSERT_EQ(requests->calls.size(), 1u);
    const auto& r = requests->calls[0];
    // Heading 0: (0, 0, 10) turned 796 units; the eye 8 up; the look-at the
    // actor's point 8 up seen from the eye, turned 91 units about it, 2 lower.
    const double t = 796 * 2 * 3.14159265358979 / 8192;
    // 796 of 8192 units is about 35 degrees, so the eye stands near (10.73, 10, 38.19), 10 away
    // from the actor on x and z.
    EXPECT_NEAR(r.eye[0], 5.0 + 10 * std::sin(t), 0.01);
    EXPECT_NEAR(r.eye[1], 10.0, 1e-5);
    EXPECT_NEAR(r.eye[2], 30.0 + 10 * std::cos(t), 0.01);
    // The added half turn points from the eye back toward the actor, and the 91 units, about 4
    // degrees, swing the look-at slightly past it.
    const double u = t + 91 * 2 * 3.14159265358979 / 8192 + 3.14159265358979;
    EXPECT_NEAR(r.look[0], r.eye[0] + 10 * std::sin(u), 0.01);
    EXPECT_NEAR(r.look[1], 8.0, 1e-5);
    EXPECT_NEAR(r.look[2], r.eye[2] + 10 * std::cos(u), 0.01);
    EXPECT_EQ(r.owner, o);
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.mode, 1);
    EXPECT_FLOAT_EQ(r.eye_speed, 3.0f);
    EXPECT_FLOAT_EQ(r.fov, 35.0f);
    const uint32_t c = mem().u32(av::light_show_child);
    // The reads that follow go through this address, so a missing child must stop the test here.
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u32(c + 0x0C), o);
    EXPECT_EQ(mem().u32(c + 0x1C), fv::light_show_start);
}

TEST_F(LightShow, AnEmptyPoolLeavesNoChildAndTheFinishOnlyStartsTheEncounter) {
    // The actor has to be made before the loop below uses up the pool.
    const uint32_t o = talking_actor(fv::actor_light_show_camera);
    while (run(game::vram::objects_free_count) != 0) run(game::vram::object_create_child, parents.area, kChildTemplate);
    // A leftover address, to show that a failed creation stores 0 over it; otherwise the finish
    // would act on an object that is not there.
    mem().u32(av::light_show_child, 0x12345678);
    ease_answers = {1};
    frame(o);
    EXPECT_EQ(mem().u32(av::light_show_child), 0u);
    run(game::vram::object_set_state, o, fv::actor_light_show_finish);
    // With 81 frames already counted, the next one is the 82nd.
    mem().u16(o + 0x3C, 81);
    const size_t n = installed.size();
    frame(o);
    // Exactly one more state is installed, the encounter's: no end state is given to a child that
    // does not exist.
    ASSERT_EQ(installed.size(), n + 1);
    EXPECT_EQ(installed.back(), fv::actor_encounter_start);
}

TEST_F(LightShow, TheRiseLiftsBothTargetsTogetherUntilTheEyeIsAboveTheModel) {
    const uint32_t o = talking_actor(fv::actor_light_show_rise, 0, 0, 100, 0);
    mem().f32(slot(o) + 0x50, 20.0f);  // model height: the rise is 20 x 3 / 2 = 30 a frame
    set_camera({0.0f, 15.0f, -50.0f}, {0.0f, 12.0f, 0.0f});
    // The stand-in request moves the eye as the camera would: to the target.
    fake(game::vram::camera_move_request).does([this](uint8_t* r, vuderu_context* c) {
        // The first four arguments travel in registers and the rest lie on the stack from sp +
        // 0x10. Word 3 from there is the eye's y and word 7 the look-at's y.
        const uint32_t sp = static_cast<uint32_t>(c->r29);
        const float y = gametest::bitsf(game::load_u32(r, sp + 0x10 + 4 * 3));
        ys.push_back(y);
        ly.push_back(gametest::bitsf(game::load_u32(r, sp + 0x10 + 4 * 7)));
        mem().f32(kViewState + 0x34, y);
        // r2 carries the return value; 0 reports the move as over.
        c->r2 = 0;
    });
    frame(o);  // eye 15 -> 45: not above 10 + 20 + ... (45 > 30)
    ASSERT_EQ(ys.size(), 1u);
    EXPECT_FLOAT_EQ(ys[0], 45.0f);
    EXPECT_FLOAT_EQ(ly[0], 42.0f);
    EXPECT_EQ(state(o), fv::actor_light_show_finish);
    // The finish counts its frames in this field, so the rise must hand it over at 0.
    EXPECT_EQ(mem().u16(o + 0x3C), 0);
    // An eye that ends exactly at the top stays in the rise.
    const uint32_t p = talking_actor(fv::actor_light_show_rise, 0, 0, 100, 0);
    mem().f32(slot(p) + 0x50, 20.0f);
    set_camera({0.0f, 0.0f, -50.0f}, {0.0f, 0.0f, 0.0f});
    frame(p);
    // The top is 10 + 20 = 30 and the eye ends at 0 + 30 = 30. The test is strictly above, so the
    // rise goes on for another frame.
    EXPECT_FLOAT_EQ(ys.back(), 30.0f);
    EXPECT_EQ(state(p), fv::actor_light_show_rise);
}

TEST_F(LightShow, TheFinishWaitsEightyOneFramesThenEndsTheChildAndStartsTheEncounter) {
    const uint32_t o = talking_actor(fv::actor_light_show_finish);
    // This child hangs under a different actor, so the finish must find it through the variable
    // and not among its own children.
    const uint32_t c = child();
    mem().u32(av::light_show_child, c).u16(o + 0x3C, 0);
    for (int n = 1; n <= 81; ++n) frame(o);
    EXPECT_EQ(state(o), fv::actor_light_show_finish);
    frame(o);
    EXPECT_EQ(state(o), fv::actor_encounter_start);
    EXPECT_EQ(mem().u32(c + 0x1C), fv::light_show_end);
}

TEST_F(LightShow, TheSelectionHidesTheActorWhenItsMaskHasBitTwo) {
    // What the selection holds, and whether the actor should be hidden: side picks the mask at
    // +0xA0 or +0xA2, and index must be below count for the listed entry to be read.
    struct Case {
        bool active;
        uint8_t side;
        uint16_t index, count, mask_a0, mask_a2;
        bool hidden;
    };
    const Case cases[] = {
        {false, 1, 0, 1, 4, 4, false},   // no selection: the list is not read
        {true, 1, 0, 1, 4, 0, true},     // side 1 reads +0xA0
        {true, 2, 0, 1, 4, 0, false},    // side 2 reads +0xA2
        {true, 2, 0, 1, 0, 0xFFFC, true},
        {true, 1, 3, 1, 4, 4, false},    // index past the list: 0xFFFF0000, bit 2 clear
        {true, 1, 0, 1, 0xFFFB, 0, false},
    };
    const uint32_t listed = 0x80630000;
    for (const Case& c : cases) {
        // A new actor for each row, since one hidden by an earlier row would spoil the next.
        const uint32_t o = talking_actor(fv::actor_hide_on_selection);
        mem().u8(0x801BC025, c.active ? 1 : 0).u16(0x801BBDA0, c.index).u16(0x801BBFA8, c.count);
        mem().u32(0x801BBFAC, listed).u8(listed + 0x92, c.side).u16(listed + 0xA0, c.mask_a0).u16(listed + 0xA2, c.mask_a2);
        const uint32_t part = mem().u32(o + 0x24);
        frame(o);
        // The second frame shows that the result holds and that the state keeps watching.
        frame(o);
        EXPECT_EQ(mem().u8(part + 0x22) == 0, c.hidden) << c.active << int(c.side) << c.index << c.mask_a0 << c.mask_a2;
        EXPECT_EQ(state(o), fv::actor_hide_on_selection);
    }
}

TEST_F(LightShow, TheChildsPulseAndSwellMatchTheMipsCurves) {
    const uint32_t c = child();
    run(fv::light_show_start, c, kPartTable);
    EXPECT_EQ(ambient(), (std::array<uint8_t, 3>{20, 20, 50}));
    EXPECT_EQ(directional(), (std::array<uint8_t, 3>{80, 0, 0}));
    EXPECT_EQ(mem().u32(c + 0x1C), fv::light_show_pulse);
    // Each golden row gives the angle before the step and the colours after it, so the angle is
    // checked ahead of the call.
    for (size_t n = 0; n < std::size(golden::kPulse); ++n) {
        EXPECT_EQ(static_cast<int16_t>(mem().u16(c + 0x94)), golden::kPulse[n].angle) << n;
        EXPECT_EQ(mem().u32(c + 0x1C), fv::light_show_pulse) << n;
        // Runs whatever state the child holds, so the last row's change to the swell comes from
        // the child itself.
        run(mem().u32(c + 0x1C), c, kPartTable);
        EXPECT_EQ(ambient(), (std::array<uint8_t, 3>{20, 20, golden::kPulse[n].blue})) << n;
        EXPECT_EQ(directional(), (std::array<uint8_t, 3>{golden::kPulse[n].red, 0, 0})) << n;
    }
    EXPECT_EQ(mem().u32(c + 0x1C), fv::light_show_swell);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(c + 0x94)), golden::kPulseAngleAfter);
    for (size_t n = 0; n < std::size(golden::kSwell); ++n) {
        const auto& g = golden::kSwell[n];
        run(fv::light_show_swell, c, kPartTable);
        EXPECT_EQ(ambient(), (std::array<uint8_t, 3>{g.r, g.g, g.b})) << n;
        EXPECT_EQ(directional(), (std::array<uint8_t, 3>{g.dr, g.dg, 0})) << n;
        EXPECT_EQ(direction(), (std::array<int8_t, 3>{g.x, -100, -67})) << n;
        // The count is never reset, so from the first request on this side stays true, and the
        // golden flag has to stay set as well.
        EXPECT_EQ(panel->count() > 0, g.panel) << n;
    }
    // The same field is counted down by light_show_end: ended at this point, the child would take
    // 3 more calls to go.
    EXPECT_EQ(mem().u16(c + 0x3C), 2);
    EXPECT_EQ(mem().u32(c + 0x1C), fv::light_show_swell);  // until the actor ends it
}

// The swell moves the directional green (+0x98) on only while the ambient red,
// as just stored, is above L2 = 70.0 / K5 = 700: 604 + 96 lands on it, 605 + 96 passes.
TEST_F(LightShow, TheSwellsDirectionalGreenMovesOnlyOnceTheRedIsAboveItsLimit) {
    const uint32_t c = child();
    // 604 + 96 = 700 is not above the limit, so the green stays at -4096; 605 + 96 = 701 is, and
    // the green moves by 96 to -4000. The red moves in both cases.
    for (const auto& [red, green_after] : {std::pair<int16_t, int16_t>{604, -4096}, {605, -4000}}) {
        SCOPED_TRACE(red);
        mem().u16(c + 0x90, static_cast<uint16_t>(red)).u16(c + 0x98, static_cast<uint16_t>(-4096));
        run(fv::light_show_swell, c, kPartTable);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(c + 0x90)), red + 96);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(c + 0x98)), green_after);
    }
}

TEST_F(LightShow, TheChildsPulseAngleStepsAndFoldsIntoThirteenBits) {
    const uint32_t c = child();
    run(fv::light_show_start, c, kPartTable);
    std::vector<int16_t> angles;
    // The pulse is called directly, so it keeps stepping for all 60 calls whichever state the
    // child holds.
    for (int n = 0; n < 60; ++n) {
        run(fv::light_show_pulse, c, kPartTable);
        angles.push_back(static_cast<int16_t>(mem().u16(c + 0x94)));
    }
    // Below 0 the angle moves by 512: seven steps from -3584 reach 0. From 0 up it moves by 96,
    // which the next value shows.
    EXPECT_EQ(angles[0], -3584);
    EXPECT_EQ(angles[7], 0);
    EXPECT_EQ(angles[8], 96);
    const auto fold = std::find(angles.begin(), angles.end(), -4064);
    ASSERT_NE(fold, angles.end());  // 4032 + 96 = 4128 folds by 8192
    EXPECT_EQ(*(fold - 1), 4032);
    // After the fold the angle is negative again, so the step is back to 512: -4064 + 512 = -3552.
    EXPECT_EQ(*(fold + 1), -3552);
}

TEST_F(LightShow, TheChildEndsAfterItsCountdownAndClearsTheCurrentActorsAttachments) {
    struct Case {
        uint16_t count;
        int frames;
    };
    // The count is tested before it is lowered, so a child lasts one call more than its count: 2
    // goes to 1, to 0 and then to 0xFFFF, where it ends. A count of 0 ends on the first call.
    for (const Case k : {Case{2, 3}, Case{104, 105}, Case{0, 1}}) {
        const uint32_t c = child();
        const uint32_t actor = mem().u32(c + 0x0C);
        // The attachments hang off the actor's first part: actor +0x24 to the part, +0x2C to its
        // record, +0x34 to the word that must be cleared.
        const uint32_t rec = mem().u32(mem().u32(actor + 0x24) + 0x2C);
        mem().u32(rec + 0x34, 0xABCD).u32(av::field_current_actor, actor).u32(av::light_show_child, c);
        mem().u16(c + 0x3C, k.count);
        run(game::vram::object_set_state, c, fv::light_show_end);
        // Runs one call fewer than the child lasts, so that it can be seen alive with the variable
        // still pointing at it just before the last call.
        for (int n = 1; n < k.frames; ++n) run(fv::light_show_end, c, kPartTable);
        EXPECT_TRUE(alive(c)) << k.count;
        EXPECT_EQ(mem().u32(av::light_show_child), c);
        run(fv::light_show_end, c, kPartTable);
        EXPECT_FALSE(alive(c)) << k.count;
        // Read after the child has been released: its memory still holds the last count.
        EXPECT_EQ(mem().u16(c + 0x3C), 0xFFFFu) << "its count left at 0xFFFF";
        EXPECT_EQ(mem().u32(av::light_show_child), 0u);
        EXPECT_EQ(mem().u32(rec + 0x34), 0u);
    }
    // No current actor: the clearing service takes 0.
    const uint32_t c = child();
    // With the count at 0 the single call below is also the last one, so the clearing is reached
    // without a current actor.
    mem().u32(av::field_current_actor, 0).u16(c + 0x3C, 0);
    run(fv::light_show_end, c, kPartTable);
    EXPECT_FALSE(alive(c));
}

}  // namespace
