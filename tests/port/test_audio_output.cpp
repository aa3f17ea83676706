// The audio output: switches, staging with volume, the queue level in game
// frames, and a whole run through SDL's disk driver (no sound card needed).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "os/audio.h"
#include "os/callbacks.h"
#include "port/audio_callbacks.h"
#include "port/audio_output.h"
#include "runtime/config_path.h"
#include "runtime/rdram.h"
#include "tests/support/fresh_process.h"
#include "tests/support/rdram_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testing::HasSubstr;

TEST(AudioSettings, HeadroomAndPeriodParsing) {
    EXPECT_EQ(cv::parse_headroom_ms(nullptr), 30u);
    EXPECT_EQ(cv::parse_headroom_ms("45"), 45u);
    EXPECT_EQ(cv::parse_headroom_ms("-5"), 0u);
    EXPECT_EQ(cv::parse_headroom_ms("0"), 0u);
    EXPECT_EQ(cv::parse_headroom_ms("lots"), 0u);
    EXPECT_EQ(cv::parse_period_frames(nullptr), 512u);
    EXPECT_EQ(cv::parse_period_frames("16"), 512u);
    EXPECT_EQ(cv::parse_period_frames("32"), 32u);
    EXPECT_EQ(cv::parse_period_frames("1024"), 1024u);
    EXPECT_EQ(cv::parse_period_frames("x"), 512u);
}

TEST(AudioStaging, SwapsPairsAndScalesByVolume) {
    const int16_t in[] = {3, -3, 32767, -32768, 5};
    int16_t out[5];
    cv::stage_samples(in, 5, 50, out);
    EXPECT_EQ(std::vector<int16_t>(out, out + 5), (std::vector<int16_t>{-1, 1, -16384, 16383, 2}));
    cv::stage_samples(in, 5, 100, out);
    EXPECT_EQ(std::vector<int16_t>(out, out + 5), (std::vector<int16_t>{-3, 3, -32768, 32767, 5}));
    cv::stage_samples(in, 5, 0, out);
    EXPECT_EQ(std::vector<int16_t>(out, out + 5), (std::vector<int16_t>(5, 0)));
}

TEST(AudioQueue, DeviceFramesBecomeGameFramesLessTheHeadroom) {
    cv::AudioDeviceState& s = cv::audio_device_state();
    s.game_rate = 32000;
    s.device_rate = 48000;
    s.headroom_frames = 960;
    testing::internal::CaptureStderr();
    cv::resampler_setup(32000, 48000);
    EXPECT_EQ(cv::frames_remaining_for(48000 * 4), 32000u - 960u);
    EXPECT_EQ(cv::frames_remaining_for(1440 * 4), 0u);  // exactly the headroom
    EXPECT_EQ(cv::frames_remaining_for(100 * 4), 0u);   // below it: never negative
    cv::resampler_setup(48000, 48000);                  // no resampling: frames as they are
    s.game_rate = 48000;
    EXPECT_EQ(cv::frames_remaining_for(2000 * 4), 2000u - 960u);
    EXPECT_EQ(cv::device_to_game_frames(1234), 1234u);
    testing::internal::GetCapturedStderr();
    s = cv::AudioDeviceState{};
}

TEST(AudioDevice, WithoutADeviceNothingIsQueued) {
    cv::audio_device_state() = cv::AudioDeviceState{};
    int16_t buf[4] = {1, 2, 3, 4};
    testing::internal::CaptureStderr();
    cv::queue_samples(buf, 4);
    EXPECT_EQ(cv::get_frames_remaining(), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The game's stream from RDRAM through the OS emulation's AI calls and the
// port's callbacks to the disk driver's "device" at 48 kHz: a constant input
// comes out constant, in left-right order, once the resampler's history is primed;
// the WAV dump holds exactly what the device was handed.
TEST(AudioDevice, StreamReachesTheDeviceResampled) {
    cvtest::TempDir dir;
    // Its first-use lines (the first buffer, the first audible one) need a fresh process.
    cvtest::run_in_fresh_process([&] {
        const std::string file = (dir / "device.raw").string();
        vuderu::register_config_path(dir.path());
        setenv("CV_AUDIO_DUMP", "1", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        cvtest::RdramFixture fixture;
        uint8_t* rdram = fixture.rdram();
        n64os::set_callbacks({}, {}, cv::port_audio_callbacks(), {}, {}, {}, {}, {});

        testing::internal::CaptureStderr();
        n64os::init_audio();                 // opens the device with the game at 48 kHz
        n64os::set_audio_frequency(32000);   // the game's rate: the port resamples
        const cv::AudioDeviceState s = cv::audio_device_state();
        ASSERT_NE(s.device_id, 0u) << testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.device_rate, 48000u);
        EXPECT_EQ(s.game_rate, 32000u);
        EXPECT_EQ(s.headroom_frames, 960u);  // 30 ms of 32 kHz

        // The disk driver plays faster than real time: hold the device while the
        // buffers are queued, or a slow queue (a loaded machine) leaves silent gaps.
        SDL_PauseAudioDevice(s.device_id, 1);

        // One 534-frame buffer: each frame one big-endian word, left sample first.
        constexpr uint32_t kBuffer = 0x80300000;
        for (uint32_t i = 0; i < 534; ++i) vuderu::store_u32(rdram, kBuffer + 4 * i, (2000u << 16) | 0xFC18u);
        for (int i = 0; i < 6; ++i) n64os::queue_audio_buffer(rdram, kBuffer, 534 * 4);
        (void)n64os::get_remaining_audio_bytes();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_THAT(log, HasSubstr("[cv] audio device open at 48000 Hz, 2 channels, 512-frame period, holding 1440 of the "
                                   "game's frames (30 ms) in hand\n"));
        EXPECT_THAT(log, HasSubstr("[cv] no resampling needed (48000 Hz both sides)\n"));
        EXPECT_THAT(log, HasSubstr("[cv] resampling 32000 -> 48000 Hz in the port (64 taps, 64.0 source samples of kernel)\n"));
        EXPECT_THAT(log, HasSubstr("[cv] first audio buffer queued: 534 frames at 32000 Hz\n"));
        EXPECT_THAT(log, HasSubstr("[cv-audio] dumping what is handed to SDL to " + (dir / "cv-audio-1-48000Hz.wav").string()));
        EXPECT_THAT(log, HasSubstr("[cv] audio is audible (first non-silent buffer after 534 frames)\n"));

        // Wait for the device to play it out (generous time-out), then read what it got.
        SDL_PauseAudioDevice(s.device_id, 0);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (SDL_GetQueuedAudioSize(s.device_id) != 0 && std::chrono::steady_clock::now() < give_up) SDL_Delay(5);
        ASSERT_EQ(SDL_GetQueuedAudioSize(s.device_id), 0u);
        cv::close_audio_device();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        n64os::set_callbacks({}, {}, {}, {}, {}, {}, {}, {});

        const std::string raw = cvtest::read_file(file);
        ASSERT_GE(raw.size(), 4000u * 4);
        std::vector<int16_t> out(raw.size() / 2);
        std::memcpy(out.data(), raw.data(), out.size() * 2);
        const std::string dump = cvtest::read_file(dir / "cv-audio-1-48000Hz.wav");
        ASSERT_GT(dump.size(), 44u + 4000u * 4);
        EXPECT_NE(raw.find(dump.substr(44)), std::string::npos);
        size_t k = 0;
        while (k + 1 < out.size() && out[k] != 2000) k += 2;
        ASSERT_LT(k + 2 * 3000, out.size());
        for (size_t i = k; i < k + 2 * 3000; i += 2) {
            ASSERT_NEAR(out[i], 2000, 1) << i;
            ASSERT_NEAR(out[i + 1], -1000, 1) << i;
        }
    });
}

TEST(AudioVolume, SetterRoundsClampsAndReports) {
    testing::internal::CaptureStderr();
    cv::set_main_volume(49.6);
    cv::set_main_volume(50.2);
    cv::set_main_volume(-3);
    cv::set_main_volume(250);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
              "[cv] main volume: 50%\n"
              "[cv] main volume: 0% -- the game will be silent until the Sound tab's Main Volume is raised\n"
              "[cv] main volume: 100%\n");
    EXPECT_EQ(cv::main_volume(), 100);
}

}  // namespace
