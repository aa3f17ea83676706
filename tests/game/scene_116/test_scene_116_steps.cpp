// Scene 116's steps through file 42's rows on the kit's fakes: both walks'
// five stages with their footsteps (also in the call that advances, the
// second comparison only when the first fails, nothing at stage 5 or more),
// the four props' build (nothing past the gathered count), member 0's rise
// and its stop frame, the sweep from 16 to 108.
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "game/scene_116/cast.h"
#include "game/scene_116/scene_116.h"
#include "game/scene_116/stage.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_116_steps_test {

namespace sv = ::game::step_services;
namespace s116 = ::game::scene_116;

class Scene116Steps : public scenetest::SupportSceneTest {
protected:
    Scene116Steps() : SupportSceneTest(s116::kFile, 2, 4) {}
    // The animation requests made (slot, id, h2, f).
    struct Request {
        // h2 is taken from the fourth register argument and f from the first stack word. The third
        // argument is not kept, so these comparisons do not cover it.
        uint32_t slot, id, h2;
        float f;
        bool operator==(const Request&) const = default;
    };
    // Gives the requests in call order since the last clear_calls, so a test has to clear before
    // the call it wants to look at.
    std::vector<Request> requests() {
        std::vector<Request> out;
        for (const auto& c : calls())
            if (c.vram == sv::cast_request_anim) out.push_back({c.a[0], c.a[1], c.a[3], std::bit_cast<float>(c.stack[0])});
        return out;
    }
};

struct WalkCase {
    // done and current are the addresses of the kind's own query functions, whose answers the
    // tests set. volumes is the address of the first of three floats, one for each of the stages 1
    // to 3.
    uint32_t vram, stage_word, done, current, sound, volumes;
    // What the two walks pass differently with their last animation: 0 and 3.0 for member 0, 16
    // and 5.0 for member 1.
    uint16_t last_h2;
    float last_f;
};
// Member 0 (kind 41) and member 1 (kind 45).
const WalkCase kWalks[] = {
    {0x801E3584, s116::kWalk0Stage, sv::cast_k41.anim_done, sv::cast_k41.current_anim_is, 1655, 0x801E5070, 0, 3.0f},
    {0x801E3CFC, s116::kWalk1Stage, sv::cast_k45.anim_done, sv::cast_k45.current_anim_is, 1186, 0x801E50A0, 16, 5.0f},
};

// Follows the stage word through a whole walk. The word lives in memory between calls, so each
// run_step does one stage's work and the test changes the answers in between.
TEST_F(Scene116Steps, EachWalkPlaysThreeStepsThenItsLastAndLeavesWhenThatIsDone) {
    for (const WalkCase& w : kWalks) {
        SCOPED_TRACE(w.sound);
        // The walk is step 10 in member 0's script and step 9 in member 1's. It answers this
        // number through all its stages until the last animation is done.
        const int32_t i = w.vram == 0x801E3584 ? 10 : 9;
        const uint32_t slot = w.vram == 0x801E3584 ? 0 : 1;
        mem().u32(w.stage_word, 0);
        // With this answer at 0 neither footstep comparison holds, so the walk runs here without
        // sounds.
        answer(w.current, 0);
        // Stage 0 requests at once and stays.
        answer(w.done, 0);
        clear_calls();
        EXPECT_EQ(run_step(w.vram), i);
        EXPECT_EQ(mem().u32(w.stage_word), 1u);
        EXPECT_EQ(requests(), (std::vector<Request>{{slot, 0x01680040, 0, 1.0f}}));
        // Stages 1-3 wait for the animation's end; on it the next request.
        for (uint32_t stage = 1; stage <= 3; ++stage) {
            answer(w.done, 0);
            clear_calls();
            EXPECT_EQ(run_step(w.vram), i);
            EXPECT_TRUE(requests().empty());
            EXPECT_EQ(mem().u32(w.stage_word), stage);
            answer(w.done, 1);
            clear_calls();
            EXPECT_EQ(run_step(w.vram), i);
            EXPECT_EQ(mem().u32(w.stage_word), stage + 1);
            // The ends of stages 1 and 2 ask for the same step animation again and the end of
            // stage 3 for the closing one. With the request of stage 0 that makes three steps and
            // one ending.
            const Request want = stage < 3 ? Request{slot, 0x01680040, 0, 1.0f} : Request{slot, 0x0348004C, w.last_h2, w.last_f};
            EXPECT_EQ(requests(), (std::vector<Request>{want}));
        }
        answer(w.done, 0);
        // At stage 4 the closing animation is still playing, so the script must stay; it goes on
        // in the next call, when done answers 1.
        EXPECT_EQ(run_step(w.vram), i);
        answer(w.done, 1);
        clear_calls();
        EXPECT_EQ(run_step(w.vram), i + 1);
        EXPECT_TRUE(requests().empty());
        EXPECT_EQ(mem().u32(w.stage_word), 4u) << "the word left at its last stage";
        // 5 or more, or a negative stage: it stays and asks nothing.
        for (uint32_t stage : {5u, 6u, 0xFFFFFFFFu}) {
            // 0xFFFFFFFF is -1 as a signed number; it must be treated like the values past the
            // end, not like a stage before the first.
            mem().u32(w.stage_word, stage);
            clear_calls();
            EXPECT_EQ(run_step(w.vram), i);
            EXPECT_TRUE(calls().empty());
        }
    }
}

TEST_F(Scene116Steps, TheFootstepsSoundAtTheMembersPositionAlsoInTheCallThatAdvances) {
    for (const WalkCase& w : kWalks) {
        SCOPED_TRACE(w.sound);
        const uint32_t n = w.vram == 0x801E3584 ? 0 : 1;
        // Three different coordinates, so that a sound placed from the wrong field would not carry
        // the z of 205.0 checked below.
        set_member(n, 0x04, 12.5f);
        set_member(n, 0x08, -3.0f);
        set_member(n, 0x0C, 205.0f);
        // Stages 1, 2 and 3 get 0.25, 0.5 and 0.75, which shows that the walk reads the float at
        // index stage - 1.
        for (uint32_t stage = 1; stage <= 3; ++stage) setf(w.volumes + 4 * (stage - 1), 0.25f * static_cast<float>(stage));
        for (uint32_t stage = 1; stage <= 3; ++stage) {
            // With done at 1 the call also moves the stage on, and the footstep must still sound
            // with the old stage's float. That is why the stage word is planted afresh before each
            // call.
            for (uint32_t done : {0u, 1u}) {
                SCOPED_TRACE(stage * 10 + done);
                // The first comparison holds: one sound, the second not asked.
                mem().u32(w.stage_word, stage);
                answer(w.done, done);
                answer(w.current, 1);
                clear_calls();
                run_step(w.vram);
                EXPECT_EQ(sounds(), (std::vector<uint32_t>{w.sound}));
                const auto asked = calls_to(w.current);
                ASSERT_EQ(asked.size(), 1u);
                EXPECT_EQ(asked[0].a[0], 0x01680040u);
                // The first comparison asks about 9 and the second, further down, about 18. Once
                // the first holds the second is not asked, so one call cannot sound twice.
                EXPECT_EQ(asked[0].a[1], 9u);
                const auto at = calls_to(sv::scene_sound_at_point);
                ASSERT_EQ(at.size(), 1u);
                EXPECT_EQ(at[0].a[2], std::bit_cast<uint32_t>(205.0f));
                EXPECT_EQ(std::bit_cast<float>(at[0].stack[0]), 0.25f * static_cast<float>(stage)) << "the stage's float";
                EXPECT_EQ(std::bit_cast<float>(at[0].stack[1]), 1.0f);
                // Neither comparison holds: both asked, the second with 18, no sound.
                mem().u32(w.stage_word, stage);
                answer(w.current, 0);
                clear_calls();
                run_step(w.vram);
                EXPECT_TRUE(sounds().empty());
                const auto both = calls_to(w.current);
                ASSERT_EQ(both.size(), 2u);
                EXPECT_EQ(both[1].a[0], 0x01680040u);
                EXPECT_EQ(both[1].a[1], 18u);
            }
        }
        // Stages 0 and 4: no footstep test.
        for (uint32_t stage : {0u, 4u}) {
            mem().u32(w.stage_word, stage);
            // Answering 1 would make a footstep sound if these stages asked at all, so an empty
            // list shows that the question itself is left out.
            answer(w.current, 1);
            clear_calls();
            run_step(w.vram);
            EXPECT_TRUE(calls_to(w.current).empty()) << stage;
        }
    }
}

TEST_F(Scene116Steps, TheFourPropsAreBuiltFromTwoTemplatesWithSound1416) {
    // The build takes its number of parts from this answer; four lets all the props through.
    answer(sv::object_gather_parts, 4);
    // Set before the build, so that a step which hid one of the parts would leave a different byte
    // to be found below.
    for (uint32_t n = 0; n < 4; ++n) mem().u8(part(n) + 0x22, 1);
    EXPECT_EQ(run_step(0x801E22A4), 2);
    const auto made = calls_to(sv::part_create);
    ASSERT_EQ(made.size(), 4u);
    // Props 0 and 1 share one template and props 2 and 3 the other, while each prop gets an
    // animation kind of its own.
    const uint32_t templates[4] = {0x8038D89C, 0x8038D89C, 0x801E4E2C, 0x801E4E2C};
    for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(made[n].a[1], templates[n]) << n;
    const auto anims = calls_to(sv::set_part_animation);
    ASSERT_EQ(anims.size(), 4u);
    const uint32_t kinds[4] = {611, 615, 612, 1097};
    for (uint32_t n = 0; n < 4; ++n) EXPECT_EQ(anims[n].a[2], kinds[n]) << n;
    const float ys[4] = {-32.0f, -32.0f, 0.0f, 0.0f}, zs[4] = {-200.0f, -200.0f, -200.0f, 0.0f};
    for (uint32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(f(record(n) + 0x04), 0.0f);
        EXPECT_EQ(f(record(n) + 0x08), ys[n]) << n;
        EXPECT_EQ(f(record(n) + 0x0C), zs[n]) << n;
        EXPECT_EQ(f(record(n) + 0x20), 1.0f) << n;
        EXPECT_EQ(mem().u8(part(n) + 0x22), 1u) << "all stay visible";
    }
    EXPECT_EQ(mem().u32(record(1) + 0x30), 0xC01D9040u);
    EXPECT_EQ(mem().u32(record(1) + 0x24), 256u);
    EXPECT_EQ(mem().u8(record(1) + 0x4B), 255u);
    EXPECT_EQ(mem().u32(record(0) + 0x30), 0u) << "prop 1's extra words only";
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1416}));
}

TEST_F(Scene116Steps, TheBuildWritesNoPropPastTheGatheredCount) {
    answer(sv::object_gather_parts, 2);
    // The marker goes into all four records: the first two must be overwritten and the last two
    // must keep it.
    for (uint32_t n = 0; n < 4; ++n) setf(record(n) + 0x0C, 7.0f);
    testing::internal::CaptureStderr();
    run_step(0x801E22A4);
    const std::string reported = testing::internal::GetCapturedStderr();
    // The report has to name the step's address, by which a maintainer can tell which step reached
    // past the count.
    EXPECT_NE(reported.find("(0x801E22A4): a part past the gathered count"), std::string::npos) << "reported: " << reported;
    // Prop 1 is the last one inside the count of 2. Its z shows that the build still did the parts
    // it had and did not give up as a whole.
    EXPECT_EQ(f(record(1) + 0x0C), -200.0f);
    EXPECT_EQ(f(record(2) + 0x0C), 7.0f);
    EXPECT_EQ(f(record(3) + 0x0C), 7.0f);
}

TEST_F(Scene116Steps, MemberZeroRisesOnItsTimerAndTheStopFrameWritesNothing) {
    // The ramp divides by this double to get seconds, so it has to be in place before the first
    // ramp call.
    setd(0x801E5050, 1'000'000.0);
    set_clock_us(0);
    mem().u32(0x801E5058, std::bit_cast<uint32_t>(-9.0f));
    set_clock_us(500'000);
    EXPECT_EQ(run_step(0x801E323C), 4);
    set_clock_us(1'750'000);  // 1.25 s on the timer: -32 + 13 x 0.5
    EXPECT_EQ(run_step(0x801E3288), 4);
    // Exact equality is fair here, because 0.5, 6.5 and -25.5 can all be held in a float without
    // rounding.
    EXPECT_EQ(member(0, 0x08), -25.5f);
    set_clock_us(3'000'000);
    // A height the rise cannot produce, planted so that a final write of about -19.0 in the
    // passing frame would be noticed.
    set_member(0, 0x08, 1.0f);
    EXPECT_EQ(run_step(0x801E3288), 5);
    EXPECT_EQ(member(0, 0x08), 1.0f) << "the frame the timer passes writes nothing";
}

TEST_F(Scene116Steps, TheSweepRunsFrom16To108AndStartsOver) {
    mem().u32(s116::kSweep.word, 16);
    std::vector<int32_t> xs;
    // From 16 to 108 in steps of 4 there are 92 / 4 + 1 = 24 values, so the 25th call is the first
    // that can show the start over.
    for (int k = 0; k < 25; ++k) {
        clear_calls();
        run(game::scene_116::vram::func_801E20CC_12A034C);
        const auto d = calls_to(sv::scene_light_direction_set);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].a[2], 0u);
        xs.push_back(static_cast<int32_t>(d[0].a[1]));
    }
    EXPECT_EQ(xs[0], 16);
    EXPECT_EQ(xs[23], 108);
    // After 108 the word would stand at 112. The limit is applied before the light is set, so the
    // light goes straight from 108 back to 16.
    EXPECT_EQ(xs[24], 16) << "112 is replaced before use";
}

// The four camera paths: all fourteen values each asks the path service, each
// data float planted with a value of its own.
TEST_F(Scene116Steps, EachCameraPathAsksTheServiceItsOwnPoints) {
    // Neighbouring floats differ by exactly 1.0, as 4 x 0.25, so a path that reads the wrong
    // address gives a wrong number. For 0x801E4F70 the offset is 112, giving 28.0 + 400.0 = 428.0.
    const auto d = [](uint32_t a) { return static_cast<float>(a - 0x801E4F00) * 0.25f + 400.0f; };
    for (uint32_t a = 0x801E4F70; a <= 0x801E500C; a += 4) setf(a, d(a));
    // Step address, step number, the path's length and the fourteen values in the order the
    // service takes them. Plain numbers are constants in the code, d(...) values come from memory;
    // the last row's length does too.
    const std::tuple<uint32_t, int32_t, float, std::vector<float>> rows[] = {
        {0x801E1C34, 1, 2.0f, {15.3f, -34.8f, d(0x801E4F7C), 18.0f, d(0x801E4F80), d(0x801E4F84), d(0x801E4F70), d(0x801E4F88), d(0x801E4F74), d(0x801E4F70), d(0x801E4F8C), d(0x801E4F74), d(0x801E4F78), d(0x801E4F78)}},
        {0x801E1D44, 3, 1.0f, {9.8f, 42.7f, d(0x801E4F90), 3.0f, d(0x801E4F94), d(0x801E4F98), d(0x801E4F9C), d(0x801E4FA0), d(0x801E4FA4), d(0x801E4FA8), d(0x801E4FAC), d(0x801E4FB0), 53.0f, 53.0f}},
        {0x801E1E64, 5, 2.0f, {93.7f, 5.3f, d(0x801E4FB4), d(0x801E4FB8), d(0x801E4FBC), d(0x801E4FC0), d(0x801E4FC4), d(0x801E4FC8), d(0x801E4FCC), d(0x801E4FD0), d(0x801E4FD4), d(0x801E4FD8), 50.5f, d(0x801E4FDC)}},
        {0x801E1F8C, 7, d(0x801E4FE4), {-235.4f, 15.7f, d(0x801E4FE8), d(0x801E4FEC), d(0x801E4FF0), d(0x801E4FF4), d(0x801E4FF8), d(0x801E4FFC), d(0x801E5000), d(0x801E5004), d(0x801E5008), d(0x801E500C), d(0x801E4FE0), d(0x801E4FE0)}},
    };
    for (const auto& [vram, i, t1, want] : rows) {
        SCOPED_TRACE(i);
        expect_fovy_path(vram, i, t1, want);
    }
}

// Step 9 of the cast set-up: once no transition is pending, member 0's walk
// stage (0x801E4E9C) back to 0.
TEST_F(Scene116Steps, CastStepNineWaitsForTheTransitionThenClearsTheWalkStage) {
    constexpr uint32_t kWalkStage = 0x801E4E9C;
    // Any value other than 0 would do: it must survive the call made while the transition is
    // pending and be gone after the next, so that step 10 starts its walk from stage 0.
    mem().u32(kWalkStage, 3);
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(run_step(0x801E3548), 9);
    EXPECT_EQ(mem().u32(kWalkStage), 3u);
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E3548), 10);
    EXPECT_EQ(mem().u32(kWalkStage), 0u);
}

}  // namespace scene_116_steps_test
