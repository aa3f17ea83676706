// Scene 112's steps through file 38's rows on the kit's fakes: the sixteen
// props' build (props 2 and 3 hidden, nothing past the gathered count), the
// drops as MIPS computes them and their stop frame, the column laid out as a
// running sum and scrolled with its wrap, member 0's counting wait and its
// five-stage step 25, member 2's staged steps leaving one call after their
// request or in it, member 1's jump from 13 to 17, the camera's step 25, the
// closing fade waiting for a running one.
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "game/scene_112/cast.h"
#include "game/scene_112/closing.h"
#include "game/scene_112/scene_112.h"
#include "game/scene_112/stage.h"
#include "tests/game/scene_112/scene_112_golden.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_112_steps_test {

namespace sv = ::game::step_services;
namespace s112 = ::game::scene_112;

// Steps are reached by address through the file's rows, and run_step returns the step to run next:
// a step's own number means it stays, another number means it leaves. Clocks, service answers and
// memory words are set by the tests, and the calls a step makes are recorded for them to compare.
class Scene112Steps : public scenetest::SupportSceneTest {
protected:
    Scene112Steps() : SupportSceneTest(s112::kFile, 3, 16, 20) {}
};

TEST_F(Scene112Steps, TheSixteenPropsAreBuiltWithPropsTwoAndThreeHidden) {
    answer(sv::object_gather_parts, 16);
    // The visible byte starts at 1 everywhere, so the zeros found later on parts 2 and 3 must have
    // been written by the step, while part 1 keeping its 1 shows that the hiding stops there.
    for (uint32_t n = 0; n < 16; ++n) mem().u8(part(n) + 0x22, 1);
    // Props 4 to 15 are expected at zero, which untouched memory could show as well. Filling
    // position and heading with other values first proves that the step writes the zeros.
    for (uint32_t n = 4; n < 16; ++n) {
        for (uint32_t field : {0x04u, 0x08u, 0x0Cu}) setf(record(n) + field, 7.0f);
        mem().u16(record(n) + 0x12, 77);
    }
    EXPECT_EQ(run_step(0x801E31C0), 2);
    EXPECT_EQ(calls_to(sv::part_create).size(), 16u);
    for (const auto& c : calls_to(sv::part_create)) EXPECT_EQ(c.a[1], s112::kCompactPart);
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 16u);
    const uint32_t kinds[4] = {611, 615, 611, 615};
    // Props 0 to 3 alternate kinds 611 and 615, and the twelve column props from 4 on share 1093.
    // The index n also checks that animations are set in prop order.
    for (uint32_t n = 0; n < 16; ++n) EXPECT_EQ(anims[n].a[2], n < 4 ? kinds[n] : 1093u) << n;
    EXPECT_EQ(mem().u8(part(2) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(3) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(1) + 0x22), 1u);
    EXPECT_EQ(f(record(2) + 0x08), 97.0f);
    EXPECT_EQ(mem().u16(record(3) + 0x12), 2048u);
    EXPECT_EQ(mem().u32(record(3) + 0x30), 0xC01D9040u);
    EXPECT_EQ(mem().u8(record(1) + 0x4B), 255u);
    EXPECT_EQ(f(record(0) + 0x1C), 1.0f);
    for (uint32_t n = 4; n < 16; ++n) {
        EXPECT_EQ((std::vector<float>{f(record(n) + 0x04), f(record(n) + 0x08), f(record(n) + 0x0C)}), (std::vector<float>{0.0f, 0.0f, 0.0f})) << n;
        EXPECT_EQ(mem().u16(record(n) + 0x12), 0u) << "props 4-15 at the origin, heading 0: " << n;
    }
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{573}));
}

TEST_F(Scene112Steps, TheBuildWritesNoPropPastTheGatheredCount) {
    // With ten parts gathered, props 0 to 9 are built and the eleventh is refused with a report
    // naming the routine. The 7.0 planted below tells the two apart: record 9 is reset to 0.0 and
    // record 10 keeps it.
    answer(sv::object_gather_parts, 10);
    for (uint32_t n = 0; n < 16; ++n) setf(record(n) + 0x04, 7.0f);
    testing::internal::CaptureStderr();
    run_step(0x801E31C0);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("(0x801E31C0): a part past the gathered count"), std::string::npos) << "reported: " << reported;
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 10u);
    EXPECT_EQ(f(record(9) + 0x04), 0.0f);
    EXPECT_EQ(f(record(10) + 0x04), 7.0f) << "props 10-15 untouched";
}

// One drop step and what it reads. The step's own number is next - 1, which is what it returns
// while the prop is still falling.
struct Drop {
    uint32_t vram;
    // Serves both as the prop's record and as the slot of actor 3 whose timer drives the fall.
    uint32_t part;
    int32_t next;
    // Both are addresses in the file's data, not values: the test plants 1e6 at the first and
    // f_bits at the second, unless that one is 0.
    uint32_t divisor, over;  // the double D, the float F (0: the immediate 2.5)
    // Also picks the golden rows, by comparison with their first column.
    uint32_t f_bits;         // F as the test plants it (apart from the timer's duration)
    bool short_drop;
};

TEST_F(Scene112Steps, TheDropsFallAsMipsComputesThemAndTheStopFrameWritesNothing) {
    const Drop drops[] = {{0x801E3BC8, 2, 11, 0x801E7250, 0x801E7258, 0x3EA8F5C3, true}, {0x801E4130, 3, 11, 0x801E7278, 0x801E7280, 0x3EA8F5C3, true},
                          {0x801E3D60, 2, 14, 0x801E7260, 0x801E7268, 0x3F4CCCCD, false}, {0x801E42C8, 3, 14, 0x801E7288, 0x801E7290, 0x3F4CCCCD, false},
                          {0x801E3A34, 2, 8, 0x801E7248, 0, 0x40200000, false}, {0x801E3F9C, 3, 8, 0x801E7270, 0, 0x40200000, false}};
    int checked = 0;
    for (const Drop& d : drops) {
        setd(d.divisor, 1e6);
        if (d.over != 0) mem().u32(d.over, d.f_bits);
        // Take the short drop at 100000 us: q = 0.1, and 0.1 / 0.33 x -105 - 69 is about -100.818,
        // stored as 0xC2C9A2E8. The comparison is on the bits, so doing the sum in double
        // precision or in another order can fail it by a single unit in the last place.
        for (const auto& g : scene_112_golden::kDrops) {
            // The limit is exclusive: for a short drop the 333333 us row is already the stop
            // frame, where no height is written. That leaves three rows per short drop and four
            // for each of the others.
            if (g[0] != d.f_bits || g[3] >= (d.short_drop ? 333333u : 766666u)) continue;  // below the timer's duration
            // Clock and timer are started afresh for each row, so the time elapsed is exactly g[3]
            // and not a sum over earlier rows.
            set_clock_us(10'000'000);
            run(sv::actor_timer_start, 3, d.part);
            advance_us(g[3]);
            EXPECT_EQ(run_step(d.vram), static_cast<int32_t>(d.next - 1));
            EXPECT_EQ(mem().u32(record(d.part) + 0x08), static_cast<uint32_t>(g[4])) << std::hex << d.vram << " " << std::dec << g[3];
            ++checked;
        }
        // The frame the timer passes its duration: stopped, on, nothing written.
        mem().u32(record(d.part) + 0x08, 0x12345678);
        // Three seconds more carries the timer past its end whichever row ran last. The calls are
        // cleared so that the single stop counted below belongs to this frame.
        advance_us(3'000'000);
        clear_calls();
        EXPECT_EQ(run_step(d.vram), d.next);
        EXPECT_EQ(mem().u32(record(d.part) + 0x08), 0x12345678u);
        EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    }
    // The expected total is 2 x 3 + 4 x 4 = 22 rows. The bound guards against a filter that
    // matches nothing and lets the test pass without comparing a height.
    EXPECT_GE(checked, 20);
}

TEST_F(Scene112Steps, TheColumnIsLaidOutOnceAndScrolledWithItsWrap) {
    setf(0x801E7294, -1169.7f);
    EXPECT_EQ(run_step(0x801E43CC), 2);
    EXPECT_EQ(f(record(4) + 0x08), -1169.7f);
    // Each prop sits 195.0 above the one before it, added in single precision, so the expected
    // value is formed by the same addition.
    EXPECT_EQ(f(record(5) + 0x08), -1169.7f + 195.0f);
    EXPECT_EQ(f(record(15) + 0x04), 0.0f);
    setf(0x801E7298, 1170.0f);
    // The wrap test looks at the height cut to a whole number. -1169.9 gives -1169 and is merely
    // lowered, to -1170.9; -1170.0 reaches the limit, is set to 1170.0 and then lowered to 1169.0.
    setf(record(4) + 0x08, -1169.9f);
    setf(record(5) + 0x08, -1170.0f);
    EXPECT_EQ(run_step(0x801E4628), 3);
    EXPECT_EQ(f(record(4) + 0x08), -1169.9f - 1.0f) << "-1169.9 truncates to -1169: kept";
    EXPECT_EQ(f(record(5) + 0x08), 1169.0f) << "wrapped and lowered in the same call";
    EXPECT_EQ(run_step(0x801E46A0), 5) << "the last step scrolls every frame";
    EXPECT_EQ(f(record(5) + 0x08), 1168.0f);
}

TEST_F(Scene112Steps, TheCountingWaitDoesNothingWhileTheStageIsSetAndSoundsOnItsNineteenthFrame) {
    // The stage word gates this step: while it is nonzero the step neither asks about the
    // animation nor counts.
    mem().u32(s112::kKind41Stage, 1).u32(s112::kKind41Count, 0);
    EXPECT_EQ(run_step(0x801E4A6C), 7);
    EXPECT_TRUE(calls_to(sv::cast_k41.anim_done).empty()) << "nothing while the stage word is nonzero";
    mem().u32(s112::kKind41Stage, 0);
    // The count is compared before it is raised, so it reads 18 on the nineteenth call. Running on
    // to 25 calls shows that the sound does not repeat.
    for (int k = 0; k < 25; ++k) EXPECT_EQ(run_step(0x801E4A6C), 7);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1655})) << "once, on the count 18";
    EXPECT_EQ(mem().u32(s112::kKind41Count), 25u);
    answer(sv::cast_k41.anim_done, 1);
    EXPECT_EQ(run_step(0x801E4A6C), 8);
    EXPECT_EQ(mem().u16(member_state(0) + 0x12), 0x0C12u);
    EXPECT_EQ(mem().u32(s112::kKind41Count), 25u) << "the leaving frame does not count";
}

TEST_F(Scene112Steps, StepTwentyFiveRunsFiveStagesAndStaysOnUnknownOnes) {
    // With no transition pending and the animation done, no stage has anything left to wait for,
    // so each call advances the word by one and the stages can be read off call by call.
    answer(sv::cast_k41.transition_pending, 0);
    answer(sv::cast_k41.anim_done, 1);
    mem().u32(s112::kKind41Stage, 0);
    std::vector<uint32_t> stages;
    int32_t next = 25;
    for (int k = 0; k < 5 && next == 25; ++k) {
        next = run_step(0x801E4EEC);
        stages.push_back(mem().u32(s112::kKind41Stage));
    }
    // Four calls raise the word from 0 to 4. The fifth leaves for step 26 without touching it,
    // hence the repeated 4, so a later user of the word must not expect to find 0.
    EXPECT_EQ(stages, (std::vector<uint32_t>{1, 2, 3, 4, 4}));
    EXPECT_EQ(next, 26) << "on from stage 4, the word left at 4";
    // One value just past the last stage and two that are negative when read as signed: a range
    // test made from one side only would let some of them through.
    for (uint32_t w : {5u, 0xFFFFFFFFu, 0x80000000u}) {
        mem().u32(s112::kKind41Stage, w);
        clear_calls();
        EXPECT_EQ(run_step(0x801E4EEC), 25) << w;
        EXPECT_TRUE(calls().empty()) << w;
    }
}

TEST_F(Scene112Steps, Kind283sStepFourLeavesOneCallAfterItsRequestAndSeventeenInIt) {
    answer(sv::cast_k283.anim_done, 1);
    answer(sv::cast_k283.transition_pending, 0);
    // The word counts the step's calls: the first starts the transition and plays sound 574, by
    // the second the animation is requested, and the third only moves on.
    mem().u32(s112::kKind283Stage, 0);
    EXPECT_EQ(run_step(0x801E5854), 4);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{574}));
    EXPECT_EQ(run_step(0x801E5854), 4) << "the request made, the step stays";
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
    EXPECT_EQ(run_step(0x801E5854), 5) << "stage 2 only moves on";
    // Both steps keep their stage in the same word, so step 17 has to start from 0 and not from
    // what step 4 left behind.
    mem().u32(s112::kKind283Stage, 0);
    EXPECT_EQ(run_step(0x801E5D28), 17);
    EXPECT_EQ(run_step(0x801E5D28), 17);
    // Clearing before the third call shows that the request and the exit happen together here,
    // unlike in step 4.
    clear_calls();
    EXPECT_EQ(run_step(0x801E5D28), 18) << "on in the call of its last request";
    EXPECT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
    EXPECT_EQ(mem().u32(s112::kKind283Stage), 2u);
}

TEST_F(Scene112Steps, Kind45GoesFromStep13StraightTo17) { EXPECT_EQ(run_step(0x801E5448), 17); }

TEST_F(Scene112Steps, CameraStep25PlacesMembersZeroAndTwoThenCutsAndRestarts) {
    // The planted floats are members 0 and 2's coordinates and the camera's field at 0x40. Member
    // 2's x of -38.5 is not planted, so it must come from the step itself.
    setf(0x801E7150, -40.0f);
    setf(0x801E7154, 50.0f);
    setf(0x801E7158, 51.0f);
    setf(0x801E715C, 6.5f);
    // The boundary is inclusive: at 5499999 us the step stays, at 5500000 us it leaves.
    set_clock_us(5'499'999);
    EXPECT_EQ(run_step(0x801E2888), 25);
    set_clock_us(5'500'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2888), 26);
    EXPECT_EQ(member(0, 0x04), -40.0f);
    EXPECT_EQ(member(0, 0x0C), 50.0f);
    EXPECT_EQ(mem().u16(member_state(0) + 0x12), 2252u);
    EXPECT_EQ(member(2, 0x04), -38.5f);
    EXPECT_EQ(member(2, 0x0C), 51.0f);
    EXPECT_EQ(mem().u16(member_state(2) + 0x12), 6235u);
    // The same -43.5 opens the next step's path, so the path begins where this cut has put the
    // camera.
    EXPECT_EQ(camera(0x30), -43.5f);
    EXPECT_EQ(camera(0x40), 6.5f);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_set_eye, sv::camera_set_look_at,
                                               sv::camera_path_fovy_timer_start}));
}

TEST_F(Scene112Steps, TheClosingFadeWaitsForARunningFadeBeforeTheClock) {
    mem().u8(sv::kFadeRunningByte, 1);
    // The clock is already late enough to start the fade, so the running-fade byte is the one
    // thing that can hold the step at 6.
    set_clock_us(9'500'000);
    clear_calls();
    EXPECT_EQ(run_step(0x801E62D0), 6);
    EXPECT_TRUE(calls().empty()) << "no clock test while a fade runs";
    mem().u8(sv::kFadeRunningByte, 0);
    // A nonzero value is planted so that the zero found afterwards shows that starting the fade
    // clears the halfword.
    mem().u16(sv::kSkipHalfword, 3);
    EXPECT_EQ(run_step(0x801E62D0), 7);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    const auto fades = calls_to(sv::support_fade_begin);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{8}));
}

// The camera paths: all fourteen values each asks the path service, each data
// float planted with a value of its own.
TEST_F(Scene112Steps, EachCameraPathAsksTheServiceItsOwnPoints) {
    // Neighbouring floats differ by exactly 1.0, so a value read from the wrong address cannot
    // pass for the right one: 0x801E6FF4 holds 0xF4 x 0.25 + 600 = 661.0.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801E6F00) * 0.25f + 600.0f; };
    for (uint32_t a = 0x801E6FF0; a <= 0x801E7250; a += 4) setf(a, d(a));
    // A row holds the routine, its step number, the path's time and the fourteen values. Plain
    // numbers are constants of the step, d(...) marks those it loads from data; an address used
    // twice, as 0x801E7038 in step 5, means the same float is passed in both places.
    const std::tuple<uint32_t, int32_t, float, std::vector<float>> rows[] = {
        {0x801E1D18, 2, d(0x801E6FF4), {-16.0f, -16.8f, d(0x801E6FF8), d(0x801E6FFC), d(0x801E7000), 4.0f, d(0x801E7004), d(0x801E7008), 47.0f, d(0x801E700C), d(0x801E7010), d(0x801E7014), 7.5f, d(0x801E7018)}},
        {0x801E1E3C, 4, 1.0f, {-34.3f, 3.1f, 50.0f, -48.5f, d(0x801E701C), d(0x801E7020), d(0x801E7024), 15.0f, d(0x801E7028), d(0x801E702C), 15.5f, d(0x801E7030), d(0x801E7034), 45.0f}},
        {0x801E1F28, 5, d(0x801E7044), {-71.0f, 25.2f, d(0x801E7048), -62.0f, d(0x801E704C), 57.5f, d(0x801E7038), d(0x801E703C), d(0x801E7040), d(0x801E7038), d(0x801E703C), d(0x801E7040), 58.5f, 41.5f}},
        {0x801E20E4, 7, d(0x801E7084), {-33.2f, 8.3f, d(0x801E7088), -30.0f, d(0x801E708C), d(0x801E7090), d(0x801E7094), d(0x801E7098), d(0x801E709C), d(0x801E70A0), d(0x801E70A4), d(0x801E70A8), d(0x801E7080), d(0x801E7080)}},
        {0x801E24A0, 18, 4.0f, {-51.6f, 29.5f, d(0x801E70D8), d(0x801E70DC), d(0x801E70E0), 60.0f, d(0x801E70E4), d(0x801E70E8), d(0x801E70EC), d(0x801E70F0), d(0x801E70F4), d(0x801E70F8), d(0x801E70FC), d(0x801E7100)}},
        {0x801E29FC, 26, d(0x801E7164), {-43.5f, 5.5f, d(0x801E7168), d(0x801E716C), d(0x801E7170), d(0x801E7174), -47.0f, d(0x801E7178), d(0x801E717C), d(0x801E7180), d(0x801E7184), d(0x801E7188), d(0x801E7160), d(0x801E7160)}},
        {0x801E2AD8, 27, d(0x801E718C), {-23.3f, -4.3f, d(0x801E7190), -14.0f, d(0x801E7194), d(0x801E7198), d(0x801E719C), d(0x801E71A0), 44.5f, -34.5f, d(0x801E71A4), d(0x801E71A8), 41.5f, 41.5f}},
        {0x801E2BBC, 28, d(0x801E71B8), {-38.6f, 43.2f, d(0x801E71BC), d(0x801E71C0), d(0x801E71C4), d(0x801E71C8), d(0x801E71AC), d(0x801E71B0), d(0x801E71B4), d(0x801E71AC), d(0x801E71B0), d(0x801E71B4), 50.5f, 50.5f}},
        {0x801E2C88, 29, d(0x801E71D4), {-30.7f, 0.0f, d(0x801E71D8), d(0x801E71DC), d(0x801E71E0), d(0x801E71E4), d(0x801E71CC), 11.0f, d(0x801E71D0), d(0x801E71CC), 11.0f, d(0x801E71D0), 41.5f, d(0x801E71E8)}},
        {0x801E2D94, 31, d(0x801E71EC), {-45.5f, -51.5f, 32.5f, d(0x801E71F0), d(0x801E71F4), d(0x801E71F8), d(0x801E71FC), d(0x801E7200), d(0x801E7204), d(0x801E7208), d(0x801E720C), d(0x801E7210), d(0x801E7214), 29.5f}},
        {0x801E2E78, 32, d(0x801E7218), {15.7f, -22.7f, d(0x801E721C), d(0x801E7220), d(0x801E7224), d(0x801E7228), d(0x801E722C), d(0x801E7230), d(0x801E7234), d(0x801E7238), d(0x801E723C), d(0x801E7240), 25.5f, d(0x801E7244)}},
    };
    for (const auto& [vram, i, t1, want] : rows) {
        SCOPED_TRACE(i);
        expect_fovy_path(vram, i, t1, want);
    }
}

// The cast's animation steps with every wait met (the clock late, no transition
// pending, every animation done, actor 0 past its steps): each called until it
// leaves, its requests in order, its loop switches, its sounds.
TEST_F(Scene112Steps, EachCastStepMakesItsRequests) {
    set_clock_us(20'000'000);
    set_slot_step(0, 0, 30);
    for (const auto& k : {sv::cast_k41, sv::cast_k45, sv::cast_k283}) {
        answer(k.anim_done, 1);
        answer(k.transition_pending, 0);
    }
    // What one step is expected to ask for until it leaves. The lists are compared in call order,
    // so step 17 of member 2 must request 0x03480067 before 0x03480079.
    struct Row {
        uint32_t vram;
        int32_t next;
        std::vector<Request> transitions, anims;
        std::vector<uint32_t> loops, sounds;
    };
    const Row rows[] = {
        // member 0
        {0x801E48F0, 4, {{0, 0x0348005E, 0, 0, 20.0f}}, {}, {}, {}},
        {0x801E4948, 5, {}, {{0, 0x0348005E, 0, 0, 6.0f}}, {}, {}},
        {0x801E4B20, 9, {{0, 0x03480060, 0, 0, 3.0f}}, {}, {}, {}},
        {0x801E4B84, 10, {}, {{0, 0x03480060, 0, 0, 3.0f}}, {}, {}},
        {0x801E4BEC, 12, {{0, 0x03480064, 0, 0, 3.0f}}, {}, {}, {}},
        {0x801E4CA8, 14, {{0, 0x0348005E, 0, 0, 3.0f}}, {}, {}, {}},
        {0x801E4D00, 15, {}, {{0, 0x0348005E, 0, 256, 6.0f}}, {}, {}},
        {0x801E4DB8, 22, {{0, 0x04100026, 0, 0, 15.0f}}, {}, {}, {}},
        {0x801E4E18, 23, {}, {{0, 0x04100026, 0, 0, 3.0f}}, {}, {}},
        {0x801E4E80, 25, {{0, 0x03480061, 0, 0, 3.0f}}, {}, {}, {}},
        {0x801E5080, 28, {{0, 0x03480074, 0, 0, 3.0f}}, {}, {}, {}},
        // member 1
        {0x801E52F0, 5, {}, {{1, 0x04100026, 0, 0, 6.0f}}, {}, {}},
        {0x801E5390, 7, {}, {{1, 0x02A80059, 0, 256, 6.0f}}, {}, {}},
        {0x801E5488, 18, {{1, 0x0348008B, 0, 0, 5.0f}}, {}, {}, {}},
        {0x801E54EC, 19, {}, {{1, 0x0348008B, 0, 0, 1.0f}}, {}, {}},
        // member 2
        {0x801E57E8, 4, {}, {{2, 0x03480063, 0, 0, 2.0f}}, {}, {}},
        {0x801E5854, 5, {{2, 0x02A80034, 0, 0, 3.0f}}, {{2, 0x02A80034, 0, 256, 10.0f}}, {}, {574}},
        {0x801E5B34, 12, {}, {{2, 0x03480066, 0, 0, 4.0f}}, {}, {}},
        {0x801E5B7C, 13, {{2, 0x0348007C, 0, 0, 15.0f}}, {}, {}, {}},
        {0x801E5BD4, 14, {}, {{2, 0x0348007C, 0, 256, 10.0f}}, {}, {}},
        {0x801E5CD4, 17, {{2, 0x03480067, 0, 0, 3.0f}}, {}, {1}, {}},
        {0x801E5D28, 18, {{2, 0x03480079, 0, 0, 2.0f}}, {{2, 0x03480067, 0, 0, 4.0f}, {2, 0x03480079, 0, 256, 10.0f}}, {0}, {}},
        {0x801E5F40, 23, {}, {{2, 0x03480068, 0, 0, 4.0f}}, {}, {}},
        {0x801E5FA0, 24, {{2, 0x0348007C, 0, 0, 3.0f}}, {{2, 0x0348007C, 0, 256, 10.0f}}, {0}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << r.vram);
        // A staged step leaves the word nonzero, which would make the next staged row begin
        // partway through.
        mem().u32(s112::kKind283Stage, 0);
        clear_calls();
        int32_t next = 0;
        // The first call is unconditional; after it the loop goes on while the step returns its
        // own number, r.next - 1. Six calls are enough for the three that a staged step such as
        // 0x801E5854 takes, and they keep a step that never leaves from hanging the test.
        for (int k = 0; k < 6 && (k == 0 || next == r.next - 1); ++k) next = run_step(r.vram);  // a staged step stays on its own index
        EXPECT_EQ(next, r.next);
        EXPECT_EQ(requests(sv::cast_request_anim_transition), r.transitions);
        EXPECT_EQ(requests(sv::cast_request_anim), r.anims);
        std::vector<uint32_t> loops;
        for (const auto& c : calls_to(sv::cast_k283.set_anim_loop)) loops.push_back(c.a[0]);
        EXPECT_EQ(loops, r.loops);
        EXPECT_EQ(sounds(), r.sounds);
    }
}

// Step 1 sets the three lights and the ambient in that order and the sweep
// value to 16; the sweep then turns light 0 along x by 4 a frame from 16 to
// 108 and starts again.
TEST_F(Scene112Steps, TheLightsAreSetInOrderAndLightZeroSweepsFrom16To108) {
    EXPECT_EQ(run_step(0x801E2FF8), 2);
    // Arguments are recorded as unsigned words, so a negative component is compared in that form:
    // -33 becomes 0xFFFFFFDF.
    const auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
    expect_light_calls({{sv::scene_light_count_set, {3}},
                        {sv::scene_light_colour_set, {0, 255, 0, 0}},
                        {sv::scene_light_direction_set, {0, 0, 0, 0}},
                        {sv::scene_light_colour_set, {1, 248, 29, 8}},
                        {sv::scene_light_direction_set, {1, 57, u(-33), 72}},
                        {sv::scene_light_colour_set, {2, 132, 24, 118}},
                        {sv::scene_light_direction_set, {2, u(-128), 28, u(-95)}},
                        {sv::scene_ambient_set, {48, 9, 4}}});
    EXPECT_EQ(mem().u32(0x801E6A50), 16u);
    // Drops the direction that the setup gave light 0, leaving only the sweep's own calls to be
    // counted.
    clear_calls();
    // The three routines lie 0x28 apart, so the formula gives 3, 4 and 5 as their next steps. Each
    // of them sweeps once before moving on.
    for (uint32_t vram : {0x801E30B4u, 0x801E30DCu, 0x801E3104u}) EXPECT_EQ(run_step(vram), static_cast<int32_t>((vram - 0x801E30B4u) / 0x28 + 3));
    for (int k = 0; k < 22; ++k) EXPECT_EQ(run_step(0x801E3104), 5);
    const std::vector<uint32_t> sent = light_directions_sent_along_one_axis();
    ASSERT_EQ(sent.size(), 25u);
    // 3 + 22 calls give 25 values. The cycle has 24: k = 23 sends 16 + 92 = 108, and k = 24 is
    // back at 16.
    for (uint32_t k = 0; k < 25; ++k) EXPECT_EQ(sent[k], 16 + 4 * (k % 24)) << k;
}

// Member 1 is placed once its object has its first part.
TEST_F(Scene112Steps, MemberOneIsPlacedAndAnimatedOnceItHasItsFirstPart) {
    // The placement and the first animation request fall in the same call, which already moves on
    // to step 2.
    EXPECT_EQ(run_step(0x801E51CC), 2);
    EXPECT_EQ((std::vector<float>{member(1, 0x04), member(1, 0x08), member(1, 0x0C)}), (std::vector<float>{-62.0f, 0.0f, 61.0f}));
    EXPECT_EQ(heading(1), 2830u);
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x02A80059, 0, 256, 6.0f}}));
}

}  // namespace scene_112_steps_test
