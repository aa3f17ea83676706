// Scene 115's camera script through file 41's rows: the near distance on
// every run of step 0 with sound 620 and the path timer on its first, sound
// 133 at step 18, a cut's three calls in order, the sync waits on actor 7
// (below K they stay without asking the list), the clock waits, a path past
// its end moving on, and the rests.
#include <bit>
#include <tuple>
#include <vector>

#include "game/scene_115/scene_115.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_115_camera_test {

namespace sv = ::game::step_services;
namespace s115 = ::game::scene_115;

// Runs scene 115's camera script step by step and checks which step comes next and which camera,
// sound and timer services are called. Four sorts of step appear: cuts that set the view at once,
// paths that follow the path timer, waits on the scene clock, and waits on actor 7's step and the
// wait list. A path step needs the timer started first, so its test sets the clock, starts the
// timer and only then advances. Data floats are planted by the tests, while other coordinates are
// expected as fixed numbers.
class Scene115Camera : public scenetest::SupportSceneTest {
protected:
    Scene115Camera() : SupportSceneTest(s115::kFile, 2, 15) {}
};

TEST_F(Scene115Camera, StepZeroSetsTheNearDistanceEveryRunThenSound620AndTheTimer) {
    // At time 0 the step's clock check already passes, so one run shows the sound and the timer as
    // well as the near distance.
    set_clock_us(0);
    EXPECT_EQ(run_step(0x801E1BE0), 1);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_near, sv::scene_clock_passed, sv::support_sound_play,
                                               sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(calls_to(sv::camera_set_near)[0].f12, 5.0f);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{620}));
    clear_calls();
    EXPECT_EQ(run_step(0x801E222C), 19);
    // The same three calls as in step 0, but without the near distance.
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::support_sound_play, sv::camera_path_fovy_timer_start}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{133}));
}

TEST_F(Scene115Camera, TheClockWaitsStartThePathTimerOnTheirTime) {
    struct Case {
        uint32_t vram;
        int32_t at;
        uint64_t us;
    };
    // Even steps only, each handing over to the odd one after it. Step 30, the wait for 18 s, has
    // a test of its own below.
    for (const Case& c : {Case{0x801E234C, 20, 3'000'000}, Case{0x801E2464, 22, 7'000'000}, Case{0x801E258C, 24, 10'000'000},
                          Case{0x801E26B4, 26, 13'000'000}, Case{0x801E27D4, 28, 14'000'000}, Case{0x801E2A14, 32, 19'000'000}}) {
        SCOPED_TRACE(c.at);
        // One microsecond before its time the step must stay and start nothing, so the single
        // start counted after the second run belongs to that run.
        set_clock_us(c.us - 1);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.at);
        EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty());
        set_clock_us(c.us);
        EXPECT_EQ(run_step(c.vram), c.at + 1);
        EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
        EXPECT_TRUE(sounds().empty());
    }
}

TEST_F(Scene115Camera, ACutSetsFieldOfViewEyeAndLookAtInOrder) {
    // The first two floats are the eye's x and y, the other two the look-at's. Both z values, 36.9
    // and 48.2, are not planted.
    setf(0x801E86D8, 1.5f);
    setf(0x801E86DC, -2.0f);
    setf(0x801E86E0, 3.25f);
    setf(0x801E86E4, 4.0f);
    EXPECT_EQ(run_step(0x801E1D28), 4);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at}));
    EXPECT_EQ(calls_to(sv::camera_set_fovy)[0].f12, 20.0f);
    // Under the MIPS calling convention used here the first two floats travel in f12 and f14 and
    // the third as raw bits in a2, hence the bit_cast for z.
    const auto eye = calls_to(sv::camera_set_eye)[0], look = calls_to(sv::camera_set_look_at)[0];
    EXPECT_EQ(eye.f12, 1.5f);
    EXPECT_EQ(eye.f14, -2.0f);
    EXPECT_EQ(std::bit_cast<float>(eye.a[2]), 36.9f);
    EXPECT_EQ(look.f12, 3.25f);
    EXPECT_EQ(look.f14, 4.0f);
    EXPECT_EQ(std::bit_cast<float>(look.a[2]), 48.2f);
    clear_calls();
    EXPECT_EQ(run_step(0x801E2054), 13);
    EXPECT_EQ(std::bit_cast<float>(calls_to(sv::camera_set_look_at)[0].a[2]), 50.1f);
    EXPECT_EQ(calls_to(sv::camera_set_look_at)[0].f14, 16.0f);
}

TEST_F(Scene115Camera, TheSyncStepsStayBelowTheirStepAndThenWaitForTheList) {
    // Each row gives the step's address, K (the step actor 7 must have reached) and the step's own
    // index. The first row, for example, is step 4 waiting for actor 7 to reach step 4, the second
    // is step 5 waiting for step 7.
    for (const auto& [vram, k, at] : {std::tuple{0x801E1D90u, 4, 4}, {0x801E1DE4u, 7, 5}, {0x801E1EA0u, 12, 7}, {0x801E1EF4u, 15, 8},
                                      {0x801E1FACu, 20, 10}, {0x801E2000u, 23, 11}, {0x801E20BCu, 28, 13}, {0x801E2110u, 31, 14},
                                      {0x801E21C8u, 36, 16}}) {
        SCOPED_TRACE(at);
        set_slot_step(7, 0, k - 1);
        clear_calls();
        EXPECT_EQ(run_step(vram), at);
        EXPECT_TRUE(calls_to(sv::step_wait_done).empty()) << "below K the list is not asked";
        set_slot_step(7, 0, k);
        // Reaching K is not enough: the step then asks the list, and it stays while that answers
        // no.
        EXPECT_EQ(run_step(vram), at) << "an empty list keeps it waiting";
        // Exactly one question, because the run below K asked none.
        EXPECT_EQ(calls_to(sv::step_wait_done).size(), 1u);
    }
}

TEST_F(Scene115Camera, APathPastItsEndMovesOnAndTheRestsHold) {
    set_clock_us(0);
    // Starts the path timer at clock 0, so the advances below are the path's own elapsed time.
    run(sv::camera_path_fovy_timer_start);
    advance_us(1'000'000);
    EXPECT_EQ(run_step(0x801E1C3C), 1);
    EXPECT_EQ(calls_to(sv::camera_path_fovy_step).size(), 1u);
    // 5 s in all. The path still ran at 1 s and has ended by now; the test does not fix the exact
    // moment.
    advance_us(4'000'000);
    EXPECT_EQ(run_step(0x801E1C3C), 2);
    // Steps 34 to 40 return their own index and call no service at all, so the script stays there.
    for (const auto& [vram, i] : {std::pair{0x801E2B34u, 34}, {0x801E2B44u, 35}, {0x801E2B54u, 36}, {0x801E2B64u, 37}, {0x801E2B74u, 38},
                                  {0x801E2B84u, 39}, {0x801E2B94u, 40}}) {
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        EXPECT_TRUE(calls().empty());
    }
    // Moves on rather than rests: 18 is the step that plays sound 133.
    EXPECT_EQ(run_step(0x801E221C), 18);
    EXPECT_EQ(run_step(0x801E1D18), 3);
}

// Steps 9 and 15: the two cuts, each field of view, eye and look-at once, then on.
TEST_F(Scene115Camera, TheCutsOfStepsNineAndFifteenTakeTheirDataInOrder) {
    // Four consecutive words, 1.0 to 4.0, for step 9: the eye's x and y, then the look-at's x and
    // y.
    for (uint32_t k = 0; k < 4; ++k) setf(0x801E86F8 + 4 * k, 1.0f + static_cast<float>(k));
    // Step 15 takes only the two x values from data; its y values are 25.5 and 13.5 whatever is
    // planted.
    setf(0x801E8718, -5.0f);
    setf(0x801E871C, -6.0f);
    struct Case {
        uint32_t vram;
        int32_t next;
        float fovy, eye[3], look[3];
    };
    for (const Case& c : {Case{0x801E1F48, 10, 50.5f, {1.0f, 2.0f, 48.1f}, {3.0f, 4.0f, 49.0f}},
                          Case{0x801E2164, 16, 50.5f, {-5.0f, 25.5f, 54.0f}, {-6.0f, 13.5f, 52.4f}}}) {
        SCOPED_TRACE(c.next);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.next);
        // Both cuts keep the order field of view, eye, look-at.
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at}));
        EXPECT_EQ(calls_to(sv::camera_set_fovy)[0].f12, c.fovy);
        const auto eye = calls_to(sv::camera_set_eye)[0], look = calls_to(sv::camera_set_look_at)[0];
        EXPECT_EQ((std::vector<float>{eye.f12, eye.f14, std::bit_cast<float>(eye.a[2])}), (std::vector<float>{c.eye[0], c.eye[1], c.eye[2]}));
        EXPECT_EQ((std::vector<float>{look.f12, look.f14, std::bit_cast<float>(look.a[2])}),
                  (std::vector<float>{c.look[0], c.look[1], c.look[2]}));
    }
}

// Steps 19 and 21: a path over 3.0 s and one over 4.0 s, each counted from its
// restart; step 30 restarts the timer at 18 s, also when reached late.
TEST_F(Scene115Camera, TheLaterPathsRunToTheirEndAndStepThirtyRestartsTheTimerAt18s) {
    setf(0x801E8724, 0.5f);  // step 19's eye z at 1
    setf(0x801E8738, 7.5f);  // step 21's eye z at 0 and at 1
    setf(0x801E873C, 33.0f);  // step 21's field of view
    for (const auto& [vram, i, seconds] : {std::tuple{0x801E227Cu, 19, 3.0f}, {0x801E2398u, 21, 4.0f}}) {
        SCOPED_TRACE(i);
        set_clock_us(0);
        run(sv::camera_path_fovy_timer_start);
        // Stops 100,000 us before the end, at 2.9 s or 3.9 s; the later advance lands 100,000 us
        // past it, so float rounding at the end itself cannot decide the result.
        advance_us(static_cast<uint64_t>(seconds * 1e6f) - 100'000);
        clear_calls();
        EXPECT_EQ(run_step(vram), i);
        const auto steps = calls_to(sv::camera_path_fovy_step);
        ASSERT_EQ(steps.size(), 1u);
        // The service is given the path's start and end in seconds, 0.0 and 3.0 or 4.0, and not
        // the time elapsed.
        EXPECT_EQ(steps[0].f12, 0.0f);
        EXPECT_EQ(steps[0].f14, seconds);
        // Eye z at 0 and 1 (stack words 0 and 3), the field of view at 0 and 1 (10 and 11).
        const auto& w = steps[0].stack;
        // Step 19 moves the eye's z from 54.0 to the planted 0.5 and holds the field of view. Step
        // 21 holds both, reading each from a single word for its two ends.
        if (i == 19)
            EXPECT_EQ((std::vector<float>{std::bit_cast<float>(w[0]), std::bit_cast<float>(w[3]), std::bit_cast<float>(w[10]),
                                          std::bit_cast<float>(w[11])}),
                      (std::vector<float>{54.0f, 0.5f, 50.5f, 50.5f}));
        else
            EXPECT_EQ((std::vector<float>{std::bit_cast<float>(w[0]), std::bit_cast<float>(w[3]), std::bit_cast<float>(w[10]),
                                          std::bit_cast<float>(w[11])}),
                      (std::vector<float>{7.5f, 7.5f, 33.0f, 33.0f}));
        advance_us(200'000);
        EXPECT_EQ(run_step(vram), i + 1);
    }
    set_clock_us(17'999'999);
    clear_calls();
    EXPECT_EQ(run_step(0x801E28F4), 30);
    EXPECT_TRUE(calls_to(sv::camera_path_fovy_timer_start).empty());
    // The second pass, at 25 s, stands for a script that reaches the step late: the bound is a
    // minimum, so it moves on at once and still starts the timer.
    for (const uint64_t us : {18'000'000ull, 25'000'000ull}) {
        set_clock_us(us);
        clear_calls();
        EXPECT_EQ(run_step(0x801E28F4), 31);
        EXPECT_EQ(calls_to(sv::camera_path_fovy_timer_start).size(), 1u);
    }
}

// Steps 19 and 21: all fourteen values of each path as the service is asked
// them, each data float planted with a value of its own.
TEST_F(Scene115Camera, TheLaterPathsAskTheServiceTheirOwnPoints) {
    // Gives each word its own exact value: 0x801E8720 gets 308.0, the next word 309.0, up to 322.0
    // at 0x801E8758. The fixed coordinates stay far below 300, so a value read from the wrong word
    // cannot match.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801E8700) * 0.25f + 300.0f; };
    for (uint32_t a = 0x801E8720; a <= 0x801E8758; a += 4) setf(a, d(a));
    // In each list the eye's z at 0 and at 1 are the third and sixth values and the field of view
    // is the last two; stack word n of the test above is value n + 2, counted from 0. Step 19
    // reads the words up to 0x801E8734, step 21 those from 0x801E8738 on, two of them twice.
    const std::tuple<uint32_t, int32_t, float, std::vector<float>> rows[] = {
        {0x801E227C, 19, 3.0f,
         {-47.1f, 25.5f, 54.0f, 60.0f, d(0x801E8720), d(0x801E8724), d(0x801E8728), 13.5f, d(0x801E872C), d(0x801E8730),
          d(0x801E8734), -2.5f, 50.5f, 50.5f}},
        {0x801E2398, 21, 4.0f,
         {-35.6f, -5.3f, d(0x801E8738), -32.0f, d(0x801E8740), d(0x801E8738), d(0x801E8744), d(0x801E8748), d(0x801E874C),
          d(0x801E8750), d(0x801E8754), d(0x801E8758), d(0x801E873C), d(0x801E873C)}},
    };
    for (const auto& [vram, i, seconds, want] : rows) {
        SCOPED_TRACE(i);
        expect_fovy_path(vram, i, seconds, want);
    }
}

}  // namespace scene_115_camera_test
