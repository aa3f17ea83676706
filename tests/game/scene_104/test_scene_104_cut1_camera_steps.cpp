// Scene 104's first camera through file 30's rows on the kit's fakes: step 5
// setting its view on every call while it waits on the dialogue; step 24's
// 1.9 s wait, its view, the segment word cleared and sound 594; the three
// segments of step 25 on the segment word (each end moving the word on and
// restarting the path timer on that frame, the third only letting the script
// on, a stray value doing nothing).
#include <bit>
#include <vector>

#include "game/code_files.h"
#include "game/scene_104/cut1_camera.h"
#include "game/scene_104/scene_104.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_104_cut1_camera_test {

namespace sv = ::game::step_services;
namespace s104 = ::game::scene_104;

class Scene104Camera : public scenetest::SceneTest {
protected:
    Scene104Camera() {
        for (const auto part : game::code_file_rows(s104::kFile)) map(part);
    }
    int32_t camera_step(int32_t i) { return run_step(game::steps::script_vrams<&s104::cut1_camera_script>[i]); }
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
};

TEST_F(Scene104Camera, Step5SetsItsViewOnEveryCallWhileItWaits) {
    setf(0x801EC4BC, 7.5f);
    setf(0x801EC4C4, 33.0f);
    set_slot_step(7, 0, 3);
    for (int frame = 0; frame < 2; ++frame) {
        setf(scenetest::kCameraRecord + 0x30, -1.0f);  // another writer
        EXPECT_EQ(camera_step(5), 5);
        EXPECT_EQ(camera(0x30), 7.5f);
        EXPECT_EQ(camera(0x38), -3.2f);
        EXPECT_EQ(camera(0x40), 33.0f);
        EXPECT_EQ(camera(0x44), -2.4f);
    }
    set_slot_step(7, 0, 4);
    EXPECT_EQ(camera_step(5), 5) << "no wait list: it holds";
    mem().words(scenetest::kWaitList, {0, 0, 5}).u32(scenetest::kWaitCount, 1);
    set_slot_step(0, 0, 5);
    EXPECT_EQ(camera_step(5), 6);
    // Step 6 leaves the camera alone.
    setf(scenetest::kCameraRecord + 0x30, -1.0f);
    set_slot_step(7, 0, 6);
    EXPECT_EQ(camera_step(6), 6);
    EXPECT_EQ(camera(0x30), -1.0f);
}

TEST_F(Scene104Camera, TheThreeSegmentShotRunsOnItsSegmentWord) {
    setf(0x801EC538, 12.0f);
    setf(0x801EC56C, 0.5f);  // the second segment's end time
    mem().u32(s104::kShotSegment, 5);
    set_clock_us(1'899'999);
    EXPECT_EQ(camera_step(24), 24);
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(mem().u32(s104::kShotSegment), 5u);
    set_clock_us(1'900'000);
    clear_calls();
    EXPECT_EQ(camera_step(24), 25);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::camera_set_eye, sv::camera_set_look_at,
                                               sv::camera_path_timer_start, sv::support_sound_play}));
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{594}));
    EXPECT_EQ(camera(0x30), 12.0f);
    EXPECT_EQ(camera(0x38), 80.6f);
    EXPECT_EQ(mem().u32(s104::kShotSegment), 0u);
    struct Row {
        uint64_t us;  // the clock, the path timer started at 1.9 s
        uint32_t word_after;
        int32_t returns;
        size_t restarts;
    };
    const Row rows[] = {
        {2'900'000, 0, 25, 0},  // segment 0 halfway
        {3'900'000, 1, 25, 1},  // its end: the word moves on, the timer restarts
        {4'399'999, 1, 25, 0},  // segment 1 (0.5) not yet over
        {4'400'000, 2, 25, 1},
        {5'899'999, 2, 25, 0},  // segment 2 (1.5)
        {5'900'000, 2, 26, 0},  // its end lets the script on
    };
    for (const Row& r : rows) {
        set_clock_us(r.us);
        clear_calls();
        EXPECT_EQ(camera_step(25), r.returns) << r.us;
        EXPECT_EQ(mem().u32(s104::kShotSegment), r.word_after) << r.us;
        EXPECT_EQ(calls_to(sv::camera_path_timer_start).size(), r.restarts) << r.us;
    }
    mem().u32(s104::kShotSegment, 3);
    clear_calls();
    EXPECT_EQ(camera_step(25), 25);
    EXPECT_TRUE(called().empty()) << "a stray value does nothing";
}

}  // namespace scene_104_cut1_camera_test
