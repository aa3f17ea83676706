// The output device as the main thread keeps it: a removed device (SDL's
// event, through the input event path) is closed and the default device opened
// again at once, then at most once a second, one line each way; meanwhile the
// game's audio thread neither waits nor queues. The SDL calls are a fake here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "input/event_handler.h"
#include "input/event_hooks.h"
#include "port/audio_callbacks.h"
#include "port/audio_device_watch.h"
#include "port/audio_output.h"
#include "port/audio_sink.h"
#include "port/audio_stats.h"
#include "port/frontend_setup.h"
#include "port/port_callbacks.h"
#include "runtime/config.h"
#include "runtime/config_path.h"
#include "tests/port/fresh_port_system.h"
#include "tests/support/fresh_process.h"
#include "tests/support/temp_dir.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr uint64_t kSecond = 1000000000ull;

// What the fake device was asked and what it answers.
struct Fake {
    bool can_open = true;
    bool stopped = false;
    int queue_result = 0;
    uint32_t queued_bytes = 0;
    uint32_t next_id = 5;
    int opens = 0;
    std::vector<uint32_t> closed;
    std::vector<std::pair<uint32_t, std::vector<int16_t>>> queued;  // device, samples
};
Fake g_fake;

uint32_t fake_open(const SDL_AudioSpec& desired, SDL_AudioSpec& obtained, int) {
    ++g_fake.opens;
    if (!g_fake.can_open) return 0;
    obtained = desired;
    return g_fake.next_id++;
}
void fake_close(uint32_t id) { g_fake.closed.push_back(id); }
int fake_queue(uint32_t id, const void* data, uint32_t bytes) {
    const auto* s = static_cast<const int16_t*>(data);
    g_fake.queued.emplace_back(id, std::vector<int16_t>(s, s + bytes / 2));
    return g_fake.queue_result;
}
uint32_t fake_queued_bytes(uint32_t) { return g_fake.queued_bytes; }
bool fake_stopped(uint32_t) { return g_fake.stopped; }
uint32_t fake_default_rate() { return 48000; }
const char* fake_error() { return "the fake says no"; }
const cv::AudioSink kFakeSink{fake_open,    fake_close,        fake_queue, fake_queued_bytes,
                              fake_stopped, fake_default_rate, fake_error};

class AudioDeviceWatch : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"CV_AUDIO_DUMP", "CV_AUDIO_STATS"}) unsetenv(name);  // read on first use
        g_fake = Fake{};
        cv::set_audio_sink(&kFakeSink);
        cv::connect_host_event_hooks();
        cv::set_window_focused(true);
        cv::set_mute_when_unfocused(true);
        testing::internal::CaptureStderr();
        cv::set_frequency(48000);  // the game's rate is the device's: samples pass unchanged
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(cv::audio_device_state().device_id, 5u);
    }
    void TearDown() override {
        cv::close_audio_device();
        vuderuinput::set_host_event_hooks({});
        cv::set_window_focused(true);
        cv::set_mute_when_unfocused(true);
    }
    static void send(SDL_Event e) { vuderuinput::handle_sdl_event(e); }
    cvtest::FreshPortSystem port_;
    static void removed(uint32_t id, bool capture = false) {
        SDL_Event e{};
        e.type = SDL_AUDIODEVICEREMOVED;
        e.adevice.which = id;
        e.adevice.iscapture = capture ? 1 : 0;
        send(e);
    }
    static void focus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        send(e);
    }
    // One buffer of the game's (`value` on both sides) through the audio callback.
    static void queue(int16_t value) {
        std::vector<int16_t> samples(64, value);
        cv::queue_samples(samples.data(), samples.size());
    }
};

TEST_F(AudioDeviceWatch, RemovedDeviceIsClosedAndTheDefaultReopenedAtMostOnceASecond) {
    queue(100);
    ASSERT_EQ(g_fake.queued.size(), 1u);

    testing::internal::CaptureStderr();
    g_fake.can_open = false;
    removed(99);        // not the device in use
    removed(5, true);   // a capture device
    cv::maintain_audio_device(10 * kSecond);
    EXPECT_TRUE(g_fake.closed.empty());
    EXPECT_FALSE(cv::audio_device_lost());

    removed(5);
    cv::maintain_audio_device(10 * kSecond);
    EXPECT_EQ(g_fake.closed, std::vector<uint32_t>{5});
    EXPECT_TRUE(cv::audio_device_lost());
    EXPECT_EQ(g_fake.opens, 2);  // the first attempt at once
    // Meanwhile the audio thread queues nothing and has nothing in hand.
    queue(100);
    EXPECT_EQ(g_fake.queued.size(), 1u);
    EXPECT_EQ(cv::get_frames_remaining(), 0u);
    // Then once a second.
    const struct {
        double seconds;
        int opens;
    } steps[] = {{10.5, 2}, {10.999, 2}, {11.0, 3}, {11.7, 3}, {12.0, 4}};
    for (const auto& step : steps) {
        cv::maintain_audio_device(static_cast<uint64_t>(step.seconds * kSecond));
        EXPECT_EQ(g_fake.opens, step.opens) << step.seconds << " s";
    }
    g_fake.can_open = true;
    cv::maintain_audio_device(static_cast<uint64_t>(12.5 * kSecond));
    EXPECT_TRUE(cv::audio_device_lost());
    cv::maintain_audio_device(13 * kSecond);
    EXPECT_FALSE(cv::audio_device_lost());
    EXPECT_EQ(g_fake.opens, 5);
    EXPECT_EQ(cv::audio_device_state().device_id, 6u);
    cv::maintain_audio_device(20 * kSecond);
    EXPECT_EQ(g_fake.opens, 5);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log,
              "[cv] audio device removed: closed it; opening the default device again once a second until one is "
              "there\n"
              "[cv] audio device back: the default device is open at 48000 Hz, 2 channels, 512-frame period\n");

    // The stream goes on to the new device.
    queue(100);
    ASSERT_EQ(g_fake.queued.size(), 2u);
    EXPECT_EQ(g_fake.queued[1].first, 6u);
}

TEST_F(AudioDeviceWatch, TheAudioThreadNeverWaitsWhileTheMainThreadHoldsTheDevice) {
    std::promise<void> held, release;
    std::thread main_thread([&] {
        std::lock_guard lock(cv::audio_device_mutex());
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    auto audio = std::async(std::launch::async, [] {
        queue(100);
        return cv::get_frames_remaining();
    });
    const bool returned = audio.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    release.set_value();
    main_thread.join();
    ASSERT_TRUE(returned) << "the audio callbacks waited for the device mutex";
    EXPECT_EQ(audio.get(), 0u);
    EXPECT_TRUE(g_fake.queued.empty());
}

// A device SDL has stopped keeps what was queued to it: nothing more is queued
// and the remaining frames never pass one second of the game's.
TEST_F(AudioDeviceWatch, AStoppedDeviceGetsNothingAndTheRemainingFramesAreBounded) {
    g_fake.stopped = true;
    queue(100);
    EXPECT_TRUE(g_fake.queued.empty());
    EXPECT_EQ(cv::get_frames_remaining(), 0u);
    g_fake.stopped = false;
    const uint32_t headroom = cv::audio_device_state().headroom_frames;
    EXPECT_EQ(headroom, 1440u);
    g_fake.queued_bytes = 0xFFFFFFF0u;
    EXPECT_EQ(cv::get_frames_remaining(), 48000u - headroom);
    g_fake.queued_bytes = 4 * 2000;
    EXPECT_EQ(cv::get_frames_remaining(), 2000u - headroom);
}

TEST_F(AudioDeviceWatch, LosingFocusSilencesTheOutputWhenMutingIsOn) {
    const struct {
        bool mute;
        bool focused;
        int16_t out;
    } cases[] = {{true, true, 100}, {true, false, 0}, {false, false, 100}, {false, true, 100}};
    for (const auto& c : cases) {
        cv::set_mute_when_unfocused(c.mute);
        focus(c.focused);
        EXPECT_EQ(cv::window_focused(), c.focused);
        g_fake.queued.clear();
        queue(100);
        ASSERT_EQ(g_fake.queued.size(), 1u);
        EXPECT_THAT(g_fake.queued[0].second, testing::Each(c.out)) << "mute " << c.mute << ", focused " << c.focused;
    }
}

// The sound store's two options with the port's change callbacks: what the
// file holds applies when the store loads, and an applied change at once; the
// output follows both.
TEST_F(AudioDeviceWatch, SoundOptionsApplyWhenTheStoreLoadsAndWhenChanged) {
    cvtest::TempDir dir;
    vuderu::register_config_path(dir.path());
    std::ofstream(dir / "sound.json") << R"({"main_volume": 30, "mute_unfocused": false})";
    vuderu::config::Config sound("Sound", "sound", true);
    sound.add_percent_option("main_volume", "Main Volume", "", 100);
    sound.add_bool_option("mute_unfocused", "Mute When Not In Focus", "", true, false);
    sound.add_option_change_callback("main_volume", &cv::frontend::main_volume_changed);
    sound.add_option_change_callback("mute_unfocused", &cv::frontend::mute_unfocused_changed);
    const auto output = [] {
        g_fake.queued.clear();
        queue(100);
        return g_fake.queued.at(0).second.at(0);
    };
    testing::internal::CaptureStderr();
    cv::set_main_volume(100);
    ASSERT_TRUE(sound.load());
    EXPECT_EQ(cv::main_volume(), 30);
    EXPECT_FALSE(cv::mute_when_unfocused());
    focus(false);
    EXPECT_EQ(output(), 30);

    sound.set_option_value("mute_unfocused", true);
    sound.set_option_value("main_volume", 80.0);
    ASSERT_TRUE(sound.apply_and_save());
    EXPECT_EQ(cv::main_volume(), 80);
    EXPECT_EQ(output(), 0) << "muted while unfocused";
    focus(true);
    EXPECT_EQ(output(), 80);
    testing::internal::GetCapturedStderr();
    cv::set_main_volume(100);
}

TEST_F(AudioDeviceWatch, FailedQueueCallsAreCountedAndTheFirstReported) {
    cvtest::run_in_fresh_process([] {
        g_fake.queue_result = -1;
        testing::internal::CaptureStderr();
        for (int i = 0; i < 3; ++i) queue(100);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_THAT(log, HasSubstr("[cv] SDL_QueueAudio failed: the fake says no (later failures are only counted)\n"));
        EXPECT_EQ(log.find("SDL_QueueAudio failed"), log.rfind("SDL_QueueAudio failed"));
        EXPECT_EQ(cv::audio_stats().failed_queues(), 3u);
        EXPECT_EQ(cv::audio_stats().buffers(), 3u);
    });
}

// At shutdown the device is closed and the stream's summary said.
TEST_F(AudioDeviceWatch, ShutdownClosesTheDeviceAndSaysHowTheStreamWent) {
    cvtest::run_in_fresh_process([] {
        queue(100);
        queue(100);
        testing::internal::CaptureStderr();
        cv::shutdown_audio_output();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "[cv-audio] 2 buffers queued, 1 underruns (0 after the first second), 0 failed queue calls\n");
        EXPECT_EQ(g_fake.closed, std::vector<uint32_t>{5});
        EXPECT_EQ(cv::audio_device_state().device_id, 0u);
    });
}

}  // namespace
