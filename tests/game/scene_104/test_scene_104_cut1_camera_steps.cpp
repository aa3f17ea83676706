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

// Each data float of the camera planted with a value of its own.
constexpr float D(uint32_t a) { return static_cast<float>(a - 0x801EC400) * 0.25f + 700.0f; }

// Each path step's time and twelve points as the path service is asked them.
TEST_F(Scene104Camera, EachPathAsksTheServiceItsOwnPoints) {
    for (uint32_t a = 0x801EC470; a <= 0x801EC678; a += 4) setf(a, D(a));
    struct Path {
        uint32_t vram;
        int32_t index;
        float t1;
        float w[12];
    };
    const Path paths[] = {
        {0x801E1C30, 1, 1.5f, {4.5f, 2.4f, D(0x801EC470), D(0x801EC474), 0.0f, D(0x801EC478), 1.0f, D(0x801EC47C), 87.5f, D(0x801EC480), D(0x801EC484), 84.0f}},
        {0x801E1CF8, 2, 4.0f, {-2.3f, 53.8f, D(0x801EC488), D(0x801EC48C), 16.5f, D(0x801EC490), D(0x801EC494), D(0x801EC498), D(0x801EC49C), -2.5f, D(0x801EC4A0), D(0x801EC4A4)}},
        {0x801E1DCC, 3, 4.0f, {-9.3f, -4.2f, D(0x801EC4AC), D(0x801EC4B0), D(0x801EC4B4), D(0x801EC4B8), 0.0f, 34.0f, D(0x801EC4A8), 0.0f, 34.0f, D(0x801EC4A8)}},
        {0x801E2138, 13, 3.0f, {-28.3f, 3.5f, 10.5f, D(0x801EC4E4), D(0x801EC4E8), D(0x801EC4EC), 0.0f, D(0x801EC4F0), D(0x801EC4F4), D(0x801EC4F8), 35.5f, D(0x801EC4FC)}},
        {0x801E243C, 23, D(0x801EC51C), {67.1f, 19.4f, -8.5f, D(0x801EC520), D(0x801EC518), D(0x801EC524), -2.5f, D(0x801EC528), D(0x801EC518), D(0x801EC52C), D(0x801EC530), D(0x801EC534)}},
        {0x801E2878, 30, 2.5f, {48.0f, 0.9f, D(0x801EC5C8), D(0x801EC5CC), D(0x801EC5D0), 25.5f, D(0x801EC5D4), D(0x801EC5D8), D(0x801EC5DC), 31.0f, D(0x801EC5E0), -2.0f}},
        {0x801E2948, 31, 4.0f, {13.6f, D(0x801EC5E4), D(0x801EC5EC), D(0x801EC5F0), D(0x801EC5E4), D(0x801EC5F4), 0.0f, 30.0f, D(0x801EC5E8), 0.0f, 30.0f, D(0x801EC5E8)}},
        {0x801E29F8, 32, 3.0f, {-59.9f, 77.7f, D(0x801EC600), D(0x801EC604), D(0x801EC608), 2.5f, D(0x801EC5F8), 28.0f, D(0x801EC5FC), D(0x801EC5F8), 28.0f, D(0x801EC5FC)}},
        {0x801E2AE0, 33, 7.0f, {-8.9f, 30.2f, 5.0f, D(0x801EC618), D(0x801EC61C), D(0x801EC620), 0.0f, 30.0f, D(0x801EC614), 0.0f, 30.0f, D(0x801EC614)}},
        {0x801E2B94, 34, 4.0f, {-13.7f, 10.7f, D(0x801EC624), D(0x801EC628), 17.5f, D(0x801EC62C), 0.0f, 30.0f, D(0x801EC630), 1.0f, 37.0f, D(0x801EC634)}},
        {0x801E2D14, 39, 2.0f, {-13.7f, 10.7f, D(0x801EC640), D(0x801EC644), 17.5f, D(0x801EC648), 0.0f, 30.0f, D(0x801EC64C), 1.0f, 37.0f, D(0x801EC650)}},
        {0x801E2DE0, 40, 5.0f, {39.0f, 37.2f, D(0x801EC654), D(0x801EC658), D(0x801EC65C), D(0x801EC660), D(0x801EC664), D(0x801EC668), D(0x801EC66C), D(0x801EC670), D(0x801EC674), D(0x801EC678)}},
    };
    for (const Path& p : paths) {
        SCOPED_TRACE(p.index);
        expect_camera_path(p.vram, p.index, p.t1, p.w);
    }
}

// Each camera cut's eye and look-at, set in one call.
TEST_F(Scene104Camera, EachCutSetsItsEyeAndLookAt) {
    for (uint32_t a = 0x801EC470; a <= 0x801EC678; a += 4) setf(a, D(a));
    struct Cut {
        uint32_t vram;
        int32_t index, next;
        float w[6];
    };
    const Cut cuts[] = {
        {0x801E1F60, 7, 8, {D(0x801EC4C8), D(0x801EC4CC), 57.4f, D(0x801EC4D0), D(0x801EC4D4), 26.0f}},
        {0x801E2060, 10, 11, {D(0x801EC4D8), D(0x801EC4DC), 21.6f, D(0x801EC4E0), 14.5f, -8.9f}},
        {0x801E2254, 16, 17, {D(0x801EC500), 0.5f, 25.2f, D(0x801EC504), D(0x801EC508), -10.3f}},
        {0x801E2358, 19, 20, {D(0x801EC50C), D(0x801EC510), -8.5f, -2.5f, D(0x801EC514), 3.6f}},
        {0x801E27E4, 27, 28, {48.0f, D(0x801EC5BC), 21.1f, D(0x801EC5C0), D(0x801EC5C4), -5.8f}},
        {0x801E2C60, 36, 37, {D(0x801EC638), 2.0f, 22.3f, D(0x801EC63C), 14.0f, -7.9f}},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.index);
        clear_calls();
        EXPECT_EQ(run_step(c.vram), c.next);
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_eye, sv::camera_set_look_at}));
        ASSERT_NO_FATAL_FAILURE(expect_one_view(c.w));
    }
}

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
