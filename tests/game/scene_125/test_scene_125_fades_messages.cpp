// Scene 125's fade and message scripts through code file 51's rows on the
// kit's fakes: the two black fades (the second at 50,299,999 us exactly, with
// sound 10), each begun only once no fade runs; the message script's three
// messages and four meetings; and the placements and the bob with a missing
// cast member or camera part, reported once and skipped.
#include "game/scene_125/camera.h"
#include "game/scene_125/fades.h"
#include "game/scene_125/messages.h"
#include "tests/game/scene_125/scene_125_steps.h"

namespace scene_125_fades_messages_test {

using namespace scene_125_test;

class Scene125Closing : public Scene125Steps {
protected:
    static constexpr uint32_t kDirectorWord = 0x801D8D60, kDirector = 0x80123450;
    Scene125Closing() { mem().u32(kDirectorWord, kDirector); }
    void fading(bool on) { mem().u8(sv::kFadeRunningByte, on ? 1 : 0); }
    static uint32_t fade_step(int i) { return at<&s125::fade_script>(i); }
    static uint32_t message_step(int i) { return at<&s125::message_script>(i); }
};

TEST_F(Scene125Closing, TheTwoFadesBeginAtTheirTimesOnceNoFadeRuns) {
    struct Case {
        int step;
        uint64_t us;
        V fade, sounds;
    };
    for (const Case& c : std::vector<Case>{{0, 100'000, {kDirector, 0, 0, 0, 9, 0, 2}, {}},
                                           {6, 50'299'999, {kDirector, 0, 0, 0, 15, 0, 1}, {10}}}) {
        mem().u16(sv::kSkipHalfword, 2);
        fading(true);
        set_clock_us(c.us + 5'000'000);
        clear_calls();
        EXPECT_EQ(run_step(fade_step(c.step)), c.step);
        EXPECT_TRUE(calls().empty()) << "the clock is not asked while a fade runs";
        fading(false);
        set_clock_us(c.us - 1);
        EXPECT_EQ(run_step(fade_step(c.step)), c.step);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 2u);
        set_clock_us(c.us);
        clear_calls();
        EXPECT_EQ(run_step(fade_step(c.step)), c.step + 1);
        const auto f = calls_to(sv::support_fade_begin).at(0);
        EXPECT_EQ((V{f.a[0], f.a[1], f.a[2], f.a[3], f.stack[0], f.stack[1], f.stack[2]}), c.fade) << c.step;
        EXPECT_EQ(sounds(), c.sounds) << c.step;
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u) << c.step;
    }
    // The waits: 1 clears the skip halfword again, 7 does not; the rest at 8.
    for (const auto& [step, clears] : {std::pair<int, bool>{1, true}, {7, false}}) {
        mem().u16(sv::kSkipHalfword, 2);
        fading(true);
        EXPECT_EQ(run_step(fade_step(step)), step);
        fading(false);
        EXPECT_EQ(run_step(fade_step(step)), step + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), clears ? 0u : 2u) << step;
    }
    EXPECT_EQ(run_step(fade_step(8)), 8);
}

// The messages open at once, given the step's own a0; each waits until its
// window is closed; the meetings hold until their listed scripts stand at
// their steps (or one past).
TEST_F(Scene125Closing, TheMessagesAndMeetingsFollowEachOther) {
    mem().words(0x801E753C, {0, 0, 10, 4, 0, 9, 4, 1, 9});
    EXPECT_EQ(run_step(message_step(0)), 1);
    EXPECT_EQ(run_step(message_step(1)), 2);
    const auto start = calls_to(sv::message_sequence_start).at(0);
    EXPECT_EQ(start.a[0], 0x1234u) << "the step's own a0";
    EXPECT_EQ(start.a[1], 0x801E6D70u);
    EXPECT_EQ(start.f12, 0.0f);
    EXPECT_EQ(run_step(message_step(2)), 2) << "opened";
    EXPECT_EQ(run_step(message_step(2)), 2) << "shown";
    close_message();
    EXPECT_EQ(run_step(message_step(2)), 2);
    EXPECT_EQ(run_step(message_step(2)), 3);
    EXPECT_EQ(run_step(message_step(3)), 4);
    EXPECT_EQ(wait_count(), 3u);
    set_slot_step(0, 0, 10), set_slot_step(4, 0, 10), set_slot_step(4, 1, 8);
    EXPECT_EQ(run_step(message_step(4)), 4) << "the kind-45 script not yet at 9";
    set_slot_step(4, 1, 9);
    EXPECT_EQ(run_step(message_step(4)), 5);
    EXPECT_EQ(run_step(message_step(5)), 6);
    EXPECT_EQ(calls_to(sv::message_sequence_start).at(1).a[1], 0x801E6DC8u);
    EXPECT_EQ(wait_count(), 3u) << "the list kept through the second message";
    EXPECT_EQ(run_step(message_step(7)), 8);
    EXPECT_EQ(wait_count(), 0u);
    for (const auto& [set, n, list] : {std::tuple{11, 1u, 0x801E7584u}, std::tuple{16, 1u, 0x801E7590u}, std::tuple{8, 3u, 0x801E7560u}}) {
        mem().words(list, {7, 0, 0, 7, 0, 0, 7, 0, 0});
        clear_calls();
        EXPECT_EQ(run_step(message_step(set)), set + 1);
        EXPECT_EQ(wait_count(), n) << set;
        EXPECT_EQ(calls_to(sv::step_wait_set).at(0).a[0], n) << set;
    }
    EXPECT_EQ(run_step(message_step(13)), 14);
    EXPECT_EQ(calls_to(sv::message_sequence_start).back().a[1], 0x801E6E8Cu);
    EXPECT_EQ(run_step(message_step(19)), 20);
    EXPECT_EQ(run_step(message_step(20)), 20);
}

// The camera's placements need no part list test; a cast member missing on
// the chain is reported once for the step and its writes skipped, and the
// step goes on. The bob without the camera's part keeps its words moving.
TEST_F(Scene125Closing, AMissingMemberOrCameraPartIsReportedAndSkipped) {
    mem().u32(kManager + 0x1000 * 2 + 0x08, 0);  // the kind-45 controller has no first child: no kind 328 or 285
    set_member(0, 0x04, 3.5f);
    set_clock_us(8'399'999);
    int32_t next = -1;
    EXPECT_NE(said_by(at<&s125::camera_script>(7), next).find("801E21A8"), std::string::npos);
    EXPECT_EQ(next, 8);
    set_clock_us(44'000'000);
    EXPECT_FALSE(said_by(at<&s125::camera_script>(22), next).empty());
    EXPECT_EQ(next, 23);
    EXPECT_EQ(member(1, 0x0C), data(0x801E78E0)) << "the kind-45 actor still placed";
    mem().u32(scenetest::kCameraPart + 0x2C, 0);
    setf(s125::kBobOffset, 1.0f), setf(s125::kBobVelocity, 0.5f);
    testing::internal::CaptureStderr();
    run(s125::vram::bob_step);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("801E1C28"), std::string::npos) << "named by the bob step";
    EXPECT_EQ(f(s125::kBobOffset), 1.5f);
}

}  // namespace scene_125_fades_messages_test
