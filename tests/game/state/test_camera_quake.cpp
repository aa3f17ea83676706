// The camera quake: the request's record, the bobs on the move request's
// one-frame offset with their decay and stop, and the rumble pulses every 7th
// frame, with a fake for the rumble start.
#include <bit>
#include <vector>

#include "game/records/game_state.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/camera_fixture.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;
using gametest::fbits;

constexpr uint32_t kStopBelow = 0x8018D670;

class CameraQuake : public gametest::MainTest {
protected:
    void SetUp() override {
        gametest::put_f64(mem(), kStopBelow, 0.1);
        rumble = &fake(vram::rumble_start).returns({1});
        mem().u16(gs(gs::frame_counter), 1);
    }
    void request(float amplitude, int32_t frames, float factor, float threshold) {
        ctx().f12.fl = amplitude;
        run_args(vram::camera_quake_request, {0x12345678, 0, static_cast<uint32_t>(frames), fbits(factor),
                                              fbits(threshold)});
    }
    // One step on a frame that is no multiple of 7; the offset it leaves, then cleared as the camera does.
    float step() {
        run(vram::camera_quake_step);
        const float offset = gametest::bitsf(mem().u32(gs(gs::req_offset_y)));
        mem().f32(gs(gs::req_offset_y), 0.0f);
        return offset;
    }
    bool active() { return mem().u32(gs(gs::quake_active)) != 0; }
    float amplitude() { return gametest::bitsf(mem().u32(gs(gs::quake_amplitude))); }
    gametest::Fake* rumble = nullptr;
};

TEST_F(CameraQuake, RequestFillsTheRecordAndReplacesARunningQuake) {
    mem().f32(gs(gs::quake_cleared), 9.0f);
    request(3.0f, 12, 0.7f, 5.0f);
    request(2.0f, 30, 0.5f, 4.0f);
    EXPECT_EQ(mem().u32(gs(gs::quake_active)), 1u);
    EXPECT_EQ(amplitude(), 2.0f);
    EXPECT_EQ(mem().u32(gs(gs::quake_frames)), 30u);
    EXPECT_EQ(mem().u32(gs(gs::quake_factor)), fbits(0.5f));
    EXPECT_EQ(mem().u32(gs(gs::quake_threshold)), fbits(4.0f));
    EXPECT_EQ(mem().u32(gs(gs::quake_cleared)), fbits(0.0f));
}

TEST_F(CameraQuake, WithoutATimeLimitItBobsEveryFrameDecayingOnThePositiveSwingsUntilTheStop) {
    request(2.0f, 0, 0.5f, 5.0f);
    // +a, then -(a f), +(a f), -(a f f) ... until |a| < 0.1 stops it with the offset cleared.
    const std::vector<float> want = {2.0f, -1.0f, 1.0f, -0.5f, 0.5f, -0.25f, 0.25f, -0.125f, 0.0f};
    for (std::size_t i = 0; i < want.size(); ++i) {
        ASSERT_TRUE(active()) << i;
        EXPECT_EQ(step(), want[i]) << "frame " << i;
    }
    EXPECT_FALSE(active());
    EXPECT_EQ(step(), 0.0f);  // a stopped quake writes nothing
    EXPECT_EQ(rumble->count(), 0u);
}

TEST_F(CameraQuake, ThirtyFramesBobOnEvenCountsAndTheLastStepStopsWithoutABob) {
    request(2.0f, 30, 0.5f, 0.0f);  // a threshold of 0 never decays
    std::vector<float> offsets;
    for (int i = 0; i < 30; ++i) offsets.push_back(step());
    for (int i = 0; i < 29; ++i) {
        const int32_t left = 29 - i;
        const float want = (left & 1) ? 0.0f : (((28 - left) / 2) % 2 == 0 ? 2.0f : -2.0f);
        EXPECT_EQ(offsets[i], want) << "count " << left;
    }
    EXPECT_EQ(offsets[29], 0.0f);
    EXPECT_FALSE(active());
    EXPECT_EQ(mem().u32(gs(gs::quake_frames)), 0u);
}

TEST_F(CameraQuake, TheLastBobOfATimedQuakeStaysForTheCamera) {
    request(2.0f, 3, 1.0f, 0.0f);
    run(vram::camera_quake_step);  // 2 left: bob +2
    run(vram::camera_quake_step);  // 1 left: odd, no bob
    mem().f32(gs(gs::quake_cleared), 7.0f);
    run(vram::camera_quake_step);  // 0 left: stop
    EXPECT_FALSE(active());
    EXPECT_EQ(mem().u32(gs(gs::req_offset_y)), fbits(2.0f));
    EXPECT_EQ(mem().u32(gs(gs::quake_cleared)), fbits(0.0f));
}

TEST_F(CameraQuake, AnAmplitudeOfZeroBobsZeroAndStops) {
    mem().f32(gs(gs::req_offset_y), 5.0f);
    request(0.0f, 0, 0.5f, 5.0f);
    run(vram::camera_quake_step);
    EXPECT_FALSE(active());
    EXPECT_EQ(mem().u32(gs(gs::req_offset_y)), fbits(0.0f));
}

TEST_F(CameraQuake, RumblePulsesEverySeventhFrameWithTheAmplitudesStrength) {
    struct Case {
        float amplitude;
        uint16_t frame;
        bool pulse;
        uint32_t strength;
    };
    const Case cases[] = {
        {2.0f, 14, true, 1},     // trunc(10/7)
        {-2.0f, 0, true, 0xFF},  // trunc(-1.43) = -1, its low byte
        {7.0f, 7, true, 5},
        {11.2f, 21, true, 7},    // 8 becomes 7
        {70.0f, 28, true, 7},
        {2.0f, 15, false, 0},
    };
    for (const Case& c : cases) {
        const std::size_t before = rumble->count();
        request(c.amplitude, 0, 1.0f, 0.0f);
        mem().u16(gs(gs::frame_counter), c.frame);
        run(vram::camera_quake_step);
        ASSERT_EQ(rumble->count(), before + (c.pulse ? 1 : 0)) << c.amplitude;
        if (!c.pulse) continue;
        const auto& call = rumble->calls().back();
        EXPECT_EQ(call.a[0], 0u);
        EXPECT_EQ(call.a[1], c.strength) << c.amplitude;
        EXPECT_EQ(call.a[2], 8u);
    }
}

}  // namespace
