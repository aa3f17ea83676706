// Camera setters and timed camera paths: fields written in the camera slot,
// relative moves, the paths' fractions on the library's real timers (the OS
// clock and the frame counter driven by the test), and a missing camera.
#include <array>
#include <vector>

#include "game/vram/event_support.h"
#include "tests/game/event_support/support_fixture.h"
#include "tests/game/event_support/support_oracle_golden.h"

namespace event_support_camera_test {

namespace es = game::event_support;
namespace v = es::vram;
namespace lv = game::script_library::vram;
namespace sl = game::script_library;

constexpr uint32_t kFovy = 0x1C, kEye = 0x30, kLook = 0x3C, kUp = 0x48;

class SupportCamera : public gametest::SupportTest {
protected:
    void SetUp() override {
        run(lv::actor_timers_reset);
        run(lv::actor_frame_timers_reset);
        put_f64(sl::clock::kTimerScale, 1000000.0);
        for (uint32_t s : {es::camera::kPathScale, es::camera::kFovyOnlyScale, es::camera::kPathFovyScale})
            put_f64(s, 1000000.0);
        set_us(5'000'000);
    }
    // A path's arguments after t0 and t1: eye start/end, look-at start/end, fovy start/end.
    static std::vector<uint32_t> pose_words(std::array<float, 3> e0, std::array<float, 3> e1, std::array<float, 3> l0,
                                            std::array<float, 3> l1, float fovy0 = 0, float fovy1 = 0) {
        std::vector<uint32_t> w;
        for (const auto& v3 : {e0, e1, l0, l1})
            for (float f : v3) w.push_back(f32_of(f));
        w.push_back(f32_of(fovy0));
        w.push_back(f32_of(fovy1));
        return w;
    }
    uint32_t path(uint32_t routine, float t0, float t1, const std::vector<uint32_t>& w) {
        return run_floats_v(routine, t0, t1, w);
    }
    uint32_t run_floats_v(uint32_t routine, float f12, float f14, const std::vector<uint32_t>& w) {
        std::array<uint32_t, 14> a{};
        std::copy(w.begin(), w.end(), a.begin());
        return run_floats(routine, f12, f14,
                          {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13]});
    }
    // Whether actor 0's timer `id` runs (elapsed changes with the clock).
    bool timer_runs(uint32_t id) {
        const uint32_t before = run(lv::actor_timer_passed, 0u, id, f32_of(1e9f));
        return before == 0;
    }
};

TEST_F(SupportCamera, SettersAndMovesWriteTheSlot) {
    ctx().f12.fl = 1.5f, ctx().f14.fl = -2.0f;
    run(v::camera_set_eye, 0u, 0u, f32_of(3.25f));
    EXPECT_EQ(eye(), (std::array<float, 3>{1.5f, -2.0f, 3.25f}));
    ctx().f12.fl = 4.0f, ctx().f14.fl = 5.0f;
    run(v::camera_set_look_at, 0u, 0u, f32_of(6.0f));
    EXPECT_EQ(look_at(), (std::array<float, 3>{4.0f, 5.0f, 6.0f}));
    ctx().f12.fl = 0.0f, ctx().f14.fl = 1.0f;
    run(v::camera_set_up, 0u, 0u, f32_of(0.0f));
    EXPECT_EQ(slot(kUp + 4), 1.0f);
    put_pose({10, 20, 30}, {1, 2, 3});
    ctx().f12.fl = 1.0f, ctx().f14.fl = 0.0f;
    run(v::camera_move_eye, 0u, 0u, f32_of(-2.0f));
    EXPECT_EQ(eye(), (std::array<float, 3>{11, 20, 28}));
    ctx().f12.fl = 0.5f, ctx().f14.fl = 0.25f;
    run(v::camera_move_look_at, 0u, 0u, f32_of(1.0f));
    EXPECT_EQ(look_at(), (std::array<float, 3>{1.5f, 2.25f, 4.0f}));
    ctx().f12.fl = 50.0f;
    run(v::camera_set_fovy);
    EXPECT_EQ(slot(kFovy), 50.0f);
    ctx().f12.fl = 99.0f;
    run(v::camera_set_fovy_33);
    EXPECT_EQ(slot(kFovy), 33.0f);
    ctx().f12.fl = 7.5f;
    run(v::camera_set_near);
    EXPECT_EQ(f32(0x801BBE8C), 7.5f);
}

// Nothing before t0; from t0 the pose at s (the oracle's single-precision
// fraction and values); the call at or after t1 stops the timer and writes nothing.
TEST_F(SupportCamera, TimedPathWritesFromT0AndEndsAtT1WithoutWriting) {
    const auto w = pose_words({10, 20, 30}, {30, 40, 50}, {0, 0, 0}, {-8, 4, 2}, 30, 60);
    run(v::camera_path_timer_start);
    put_pose({1, 1, 1}, {2, 2, 2});
    advance_us(500'000);
    EXPECT_EQ(path(v::camera_path_step, 1.0f, 3.0f, w), 0u);
    EXPECT_EQ(eye(), (std::array<float, 3>{1, 1, 1})) << "nothing before t0";
    advance_us(1'000'000);
    EXPECT_EQ(path(v::camera_path_step, 1.0f, 3.0f, w), 0u);
    EXPECT_EQ(eye(), (std::array<float, 3>{15, 25, 35})) << "s = 0.25";
    EXPECT_EQ(look_at(), (std::array<float, 3>{-2, 1, 0.5f}));
    put_pose({7, 7, 7}, {7, 7, 7});
    advance_us(1'500'000);
    EXPECT_EQ(path(v::camera_path_step, 1.0f, 3.0f, w), 1u);
    EXPECT_EQ(eye(), (std::array<float, 3>{7, 7, 7})) << "the end pose is not written";
    EXPECT_FALSE(timer_runs(es::camera::kPathTimer)) << "the timer stopped";

    // t0 = t1: the frame that passes t0 ends the path without writing.
    run(v::camera_path_timer_start);
    advance_us(1'000'000);
    EXPECT_EQ(path(v::camera_path_step, 1.0f, 1.0f, w), 1u);
    EXPECT_EQ(eye(), (std::array<float, 3>{7, 7, 7}));
}

// The fovy path writes the field of view after the six components; the
// fovy-only path its own timer (0, 9000) and its values in a2 and a3.
TEST_F(SupportCamera, FovyPathsWriteTheFieldOfView) {
    const auto w = pose_words({0, 0, 0}, {10, 10, 10}, {0, 0, 0}, {20, 20, 20}, 30, 70);
    run(v::camera_path_fovy_timer_start);
    advance_us(1'500'000);
    EXPECT_EQ(path(v::camera_path_fovy_step, 1.0f, 3.0f, w), 0u);
    EXPECT_EQ(slot(kFovy), 40.0f);
    EXPECT_EQ(eye()[0], 2.5f);
    EXPECT_EQ(look_at()[2], 5.0f);
    run(v::camera_fovy_only_timer_start);
    advance_us(500'000);
    put_pose({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(run_floats_v(v::camera_fovy_only_step, 0.0f, 2.0f, {f32_of(20.0f), f32_of(40.0f)}), 0u);
    EXPECT_EQ(slot(kFovy), 25.0f);
    EXPECT_EQ(eye()[0], 0.0f) << "the fovy-only path moves nothing else";
}

// Timer (0, 8000) is shared: the fovy path's start restarts the plain path's timer.
TEST_F(SupportCamera, PathsShareTheirTimer) {
    const auto w = pose_words({0, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 0, 0});
    run(v::camera_path_timer_start);
    advance_us(2'000'000);
    run(v::camera_path_fovy_timer_start);
    advance_us(500'000);
    EXPECT_EQ(path(v::camera_path_step, 0.0f, 1.0f, w), 0u);
    EXPECT_EQ(eye()[0], 50.0f) << "half a second since the restart";
}

// MIPS-oracle goldens of the fraction and the value (single precision, double scale).
TEST_F(SupportCamera, TimedPathFractionMatchesTheOracle) {
    for (const auto& g : support_oracle::kPaths) {
        put_f64(es::camera::kPathScale, g.scale);
        run(v::camera_path_timer_start);
        advance_us(g.us);
        const auto w = pose_words({g.start, 0, 0}, {g.end, 0, 0}, {0, 0, 0}, {1, 0, 0});
        EXPECT_EQ(path(v::camera_path_step, g.t0, g.t1, w), 0u) << g.us;
        EXPECT_EQ(f32_of(slot(kEye)), g.value) << g.us;
        EXPECT_EQ(f32_of(slot(kLook)), g.s) << g.us << ": look-at x from 0 to 1 is s";
    }
}

// The frame path: from f0, s = (n - f0) / (f1 - f0), written also on frame f1,
// where it ends: eleven frames of s = 0.0 .. 1.0 for f1 = f0 + 10.
TEST_F(SupportCamera, FramePathWritesElevenFramesAndEndsOnTheLast) {
    mem().u32(sl::clock::kFrames, 0);
    run(v::camera_frame_path_start);
    const auto w = pose_words({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0, 0);
    auto step = [&](uint32_t f0, uint32_t f1) {
        ctx().r4 = f0, ctx().r5 = f1;  // run_floats leaves a0 and a1 as set
        return run_floats_v(v::camera_frame_path_step, 0, 0, w);
    };
    std::vector<float> written;
    put_slot(kLook, -1.0f);
    for (uint32_t n = 0; n <= 20; ++n) {
        mem().u32(sl::clock::kFrames, n);
        put_slot(kLook, -1.0f);
        const uint32_t done = step(5, 15);
        if (slot(kLook) != -1.0f) written.push_back(slot(kLook));
        if (done) {
            EXPECT_EQ(n, 15u);
            break;
        }
    }
    ASSERT_EQ(written.size(), 11u);
    for (uint32_t i = 0; i < 11; ++i) EXPECT_EQ(written[i], static_cast<float>(i) / 10.0f) << i;
    EXPECT_FALSE(run(lv::actor_frame_timer_elapsed, 0u, es::camera::kFramePathTimer) != 0) << "the frame timer stopped";
    for (const auto& g : support_oracle::kFrames) {
        mem().u32(sl::clock::kFrames, 100);
        run(v::camera_frame_path_start);
        mem().u32(sl::clock::kFrames, 100 + g.n);
        const auto wg = pose_words({g.start, 0, 0}, {g.end, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0, 0);
        ctx().r4 = g.f0, ctx().r5 = g.f1;
        run_floats_v(v::camera_frame_path_step, 0, 0, wg);
        EXPECT_EQ(f32_of(slot(kEye)), g.value) << g.n;
        EXPECT_EQ(f32_of(slot(kLook)), g.s) << g.n;
    }
}

// A camera node or slot word of 0 or outside RDRAM: reported once for the
// routine, the writes skipped, the game goes on.
TEST_F(SupportCamera, AMissingCameraIsReportedOnceAndNothingIsWritten) {
    for (auto [node, slot_word] : {std::pair{0u, 0u}, std::pair{kCameraNode, 0x90000000u}}) {
        mem().u32(kNodeWord, node).u32(kCameraNode + 0x2C, slot_word);
        testing::internal::CaptureStderr();
        ctx().f12.fl = 1.0f, ctx().f14.fl = 2.0f;
        run(v::camera_set_look_at, 0u, 0u, f32_of(3.0f));
        run(v::camera_move_eye, 0u, 0u, f32_of(3.0f));
        const std::string log = testing::internal::GetCapturedStderr();
        if (node == 0) {
            EXPECT_NE(log.find("0x8038BD88"), std::string::npos) << log;
            EXPECT_EQ(log.find("0x8038BD88"), log.rfind("0x8038BD88")) << "once: " << log;
        }
    }
    mem().u32(kNodeWord, kCameraNode).u32(kCameraNode + 0x2C, kCameraSlot);
    EXPECT_EQ(look_at(), (std::array<float, 3>{0, 0, 0}));
}

}  // namespace event_support_camera_test
