// Scene 127's camera and light scripts through code file 53's rows on the
// kit's fakes: the lights, the opening shot with its option and sounds, the
// timed cuts (each on the frame its time has passed, the second 2 us short
// of 18.7 s), the cuts on actor 3's slot 0 and actor 4's slot 1 placing the
// cast, and the waits on the message script's meetings.
#include "game/scene_127/camera.h"
#include "game/scene_127/lights.h"
#include "tests/game/scene_127/scene_127_steps.h"

namespace scene_127_camera_test {

using namespace scene_127_test;
using F3 = std::vector<float>;

// Runs single steps of the light and camera scripts and checks what each returns: the next step's
// index, or its own while it waits. No script runs from start to end here, so each test sets the
// clock, slot steps or wait list that its step reads, then compares the recorded calls, the camera
// and the cast with what it expects. The fixture plants a different float at each module address
// and the same formula gives the expected values, so a step that reads a neighbouring word fails.
class Scene127Camera : public Scene127Steps {
protected:
    // One word at 0x1C, then two triples from 0x30 and 0x3C. The near distance is not among them,
    // which is why the opening shot's test reads it from the call's f12 instead.
    F3 shot() { return {camera(0x1C), camera(0x30), camera(0x34), camera(0x38), camera(0x3C), camera(0x40), camera(0x44)}; }
    F3 placed(uint32_t n) { return {member(n, 0x04), member(n, 0x08), member(n, 0x0C), static_cast<float>(heading(n))}; }
    // Neighbouring words differ by 0.125: 0x801E98A0 gives 2.0, 0x801E98A4 gives 2.125 and
    // 0x801E98B0 gives 2.5. These are exact in a float, so the shots can be compared for equality.
    static float d(uint32_t a) { return data_float(a); }
};

TEST_F(Scene127Camera, TheLightsAreMadeThenTwoGreyLightsAndADarkAmbientThenTheWalkToTheRest) {
    EXPECT_EQ(run_step(at<&s127::light_script>(0)), 1);
    EXPECT_EQ(called(), (V{sv::scene_fog_clear, sv::scene_lights_create}));
    clear_calls();
    EXPECT_EQ(run_step(at<&s127::light_script>(1)), 3) << "step 2's entry passed over";
    expect_light_calls({{sv::scene_light_count_set, {2}},
                        {sv::scene_light_colour_set, {0, 179, 179, 179}},
                        {sv::scene_light_direction_set, {0, static_cast<uint32_t>(-64), static_cast<uint32_t>(-64), 26}},
                        {sv::scene_light_colour_set, {1, 179, 179, 179}},
                        {sv::scene_light_direction_set, {1, 64, 64, static_cast<uint32_t>(-26)}},
                        {sv::scene_ambient_set, {40, 40, 40}}});
    clear_calls();
    // Step 1 returned 3, so step 2 is reached here only because it is run by its index. Steps 2 to
    // 6 each hand on at once and step 7 stays on itself, all without a call.
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(run_step(at<&s127::light_script>(i)), i + 1) << i;
    EXPECT_EQ(run_step(at<&s127::light_script>(7)), 7);
    EXPECT_TRUE(calls().empty());
}

TEST_F(Scene127Camera, TheOpeningShotTurnsTheOptionOnSetsTheNearDistanceAndPlaysTwoSounds) {
    EXPECT_EQ(run_step(at<&s127::camera_script>(0)), 1);
    EXPECT_EQ(called(), (V{sv::support_flag_set, sv::camera_set_near, sv::camera_set_fovy, sv::camera_set_eye, sv::camera_set_look_at,
                           sv::support_sound_play, sv::support_sound_play}));
    EXPECT_EQ(calls()[0].a[0], 1u);
    EXPECT_EQ(calls()[1].f12, 5.0f);
    EXPECT_EQ(shot(), (F3{d(0x801E98A0), d(0x801E98A4), d(0x801E98A8), 23.2f, d(0x801E98AC), 1.0f, 39.5f}));
    EXPECT_EQ(sounds(), (V{145, 1281}));
}

TEST_F(Scene127Camera, TheTimedCutsComeOnTheFrameTheirTimeHasPassedAndTheSecondPlacesTheKind41Actor) {
    struct Cut {
        int step;
        uint64_t at;
        F3 shot;
    };
    const Cut cuts[] = {
        {1, 12'300'000, {d(0x801E98B0), -4.0f, d(0x801E98B4), -23.5f, 0.5f, 14.5f, -39.9f}},
        {2, 18'699'998, {d(0x801E98B8), d(0x801E98BC), d(0x801E98C0), 83.6f, -0.5f, d(0x801E98C4), -41.7f}},
    };
    // Each cut is tried 1 us early and then exactly on its time, which pins the comparison as
    // inclusive: step 2 stays at 18,699,997 and cuts at 18,699,998. The early call may ask the
    // clock and do nothing else.
    for (const Cut& c : cuts) {
        clear_calls();
        set_clock_us(c.at - 1);
        EXPECT_EQ(run_step(at<&s127::camera_script>(c.step)), c.step);
        EXPECT_EQ(called(), (V{sv::scene_clock_passed})) << "nothing before its time";
        set_clock_us(c.at);
        EXPECT_EQ(run_step(at<&s127::camera_script>(c.step)), c.step + 1);
        EXPECT_EQ(shot(), c.shot) << c.step;
    }
    EXPECT_EQ(placed(0), (F3{0.0f, 0.0f, -39.5f, 4096.0f}));
}

TEST_F(Scene127Camera, TheCutsOnOtherScriptsStepsPlaceTheCastAndAskForTheKind45ActorsAnimation) {
    const uint32_t s3 = at<&s127::camera_script>(3), s4 = at<&s127::camera_script>(4);
    set_slot_step(3, 0, 3);
    EXPECT_EQ(run_step(s3), 3);
    set_slot_step(3, 0, 4);
    EXPECT_EQ(run_step(s3), 4);
    EXPECT_EQ(shot(), (F3{d(0x801E98C8), -18.0f, d(0x801E98CC), -462.4f, d(0x801E98D0), d(0x801E98D4), -481.2f}));
    EXPECT_EQ(placed(1), (F3{d(0x801E98D8), 0.0f, d(0x801E98DC), 4096.0f}));
    // Step 4 reads actor 4's slot 1, not its slot 0.
    set_slot_step(4, 0, 10);
    // Slot 0 already stands at 10 while slot 1 is one short, so a step that read the wrong slot
    // would cut here and fail the test.
    set_slot_step(4, 1, 9);
    EXPECT_EQ(run_step(s4), 4);
    EXPECT_TRUE(requests(sv::cast_request_anim).empty());
    set_slot_step(4, 1, 10);
    EXPECT_EQ(run_step(s4), 5);
    EXPECT_EQ(shot(), (F3{d(0x801E98E0), d(0x801E98E4), d(0x801E98E8), -435.4f, d(0x801E98EC), d(0x801E98F0), -464.8f}));
    EXPECT_EQ(placed(0), (F3{d(0x801E98F4), 0.0f, d(0x801E98F8), 4096.0f}));
    EXPECT_EQ(placed(1), (F3{d(0x801E98FC), 0.0f, d(0x801E9900), 7736.0f}));
    EXPECT_EQ(requests(sv::cast_request_anim), (std::vector<Request>{{1, 0x02A80045, 0, 0, 3.0f}}));
}

TEST_F(Scene127Camera, TheLaterShotsWaitForTheMessageScriptsMeetingsAndTheWaitList) {
    const std::pair<int, int32_t> waits[] = {{7, 23}, {9, 28}, {10, 39}, {12, 44}};
    // Each pair is a camera step and the step of actor 7's slot 0 it waits for. Reaching that step
    // is not enough: the triple {7, 0, s} in memory counts only once step_wait_set has installed
    // it. The clear at the end of each pass is needed so that the next pair starts from an empty
    // list again.
    for (const auto& [i, s] : waits) {
        set_slot_step(7, 0, s - 1);
        mem().words(0x801E9600, {7, 0, static_cast<uint32_t>(s)});
        EXPECT_EQ(run_step(at<&s127::camera_script>(i)), i) << "actor 7 short of " << s;
        set_slot_step(7, 0, s);
        EXPECT_EQ(run_step(at<&s127::camera_script>(i)), i) << "the list empty: step_wait_done answers 0";
        run(sv::step_wait_set, 1, 0x801E9600);
        EXPECT_EQ(run_step(at<&s127::camera_script>(i)), i + 1) << s;
        run(sv::step_wait_clear);
    }
    // Steps 8 and 11 take their shots on the first call, with no wait of their own; the waits sit
    // in the steps around them. Step 14 returns itself and ends the script.
    EXPECT_EQ(run_step(at<&s127::camera_script>(8)), 9);
    EXPECT_EQ(shot(), (F3{d(0x801E9904), d(0x801E9908), d(0x801E990C), -452.0f, d(0x801E9910), d(0x801E9914), -465.9f}));
    EXPECT_EQ(run_step(at<&s127::camera_script>(11)), 12);
    EXPECT_EQ(shot(), (F3{d(0x801E9918), d(0x801E991C), d(0x801E9920), -435.4f, d(0x801E9924), d(0x801E9928), -464.8f}));
    EXPECT_EQ(run_step(at<&s127::camera_script>(13)), 14);
    EXPECT_EQ(run_step(at<&s127::camera_script>(14)), 14);
}

}  // namespace scene_127_camera_test
