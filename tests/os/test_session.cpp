// A whole run of the emulation as the runtime drives it: pre-initialisation on
// a "Game Start Thread", a boot that starts the first game thread, retraces and
// a timer on a manual clock, a graphics task, then the shutdown sequence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "os/callbacks.h"
#include "os/clock.h"
#include "os/events.h"
#include "os/host_thread.h"
#include "os/timers.h"
#include "tests/os/os_session.h"
#include "tests/os/os_threads_ended.h"
#include "tests/os/recording_renderer.h"

namespace {

using cvtest::queue_addr;
using cvtest::RecordingRenderer;
using cvtest::slots_addr;
using cvtest::thread_addr;

constexpr uint32_t kViMsg = 0x100, kTimerMsg = 0x200;
constexpr uint32_t kSessionMode = 0x80600000u, kSessionTask = 0x80610000u, kTimer = 0x80620000u, kSessionDest = 0x80380000u;

std::atomic<int> g_session_retraces{0};
std::mutex g_mutex;
std::condition_variable g_cv;
std::string g_main_thread_name;

void on_session_retrace() {
    std::lock_guard lock(g_mutex);
    ++g_session_retraces;
    g_cv.notify_all();
}
std::string name_thread(const n64os::OSThread* t) { return "cv_" + std::to_string(t->id); }

// The retrace callbacks of this run so far (a repeat of the test starts again
// at none).
int retraces() {
    std::lock_guard lock(g_mutex);
    return g_session_retraces;
}
// Waits until the VI thread has made retrace callback n: as long as that takes
// a loaded machine, up to a hang.
bool wait_for_retraces(int n) {
    std::unique_lock lock(g_mutex);
    return g_cv.wait_for(lock, cvtest::kHangLimit, [&] { return g_session_retraces >= n; });
}

TEST(Session, BootRunsTheGameOnRetracesAndTimersAndShutsDownCleanly) {
    n64os::ManualClock clock;
    cvtest::FreshOsSystem fresh_os;
    n64os::set_clock_source(&clock);
    RecordingRenderer::reset();
    {
        std::lock_guard lock(g_mutex);
        g_session_retraces = 0;
        g_main_thread_name.clear();
    }
    n64os::set_requeue_flags(true, true, true, false, false, false, true);
    n64os::set_callbacks({}, {[](uint8_t*, n64os::WindowHandle, bool) {
                              return std::unique_ptr<n64os::renderer::RendererContext>(
                                  std::make_unique<RecordingRenderer>());
                          },
                          nullptr},
                         {}, {}, {}, {on_session_retrace, nullptr}, {}, {name_thread});
    vuderu::GameRecord record;
    record.display_name = "OS test";
    record.game_id = "os.test";
    vuderu::register_game(record);
    vuderu::start_game("os.test", "");
    cvtest::map_bodies(std::make_integer_sequence<int, cvtest::kMaxBodies>{});
    cvtest::RdramFixture ram;
    uint8_t* rdram = ram.rdram();
    cvtest::EventLog log;
    // From here on every thread the run starts ends with the test, however it ends.
    cvtest::OsThreadsEnded ended;

    cvtest::g_bodies[0] = [](uint8_t* r) { n64os::pause_self(r); };
    cvtest::g_bodies[1] = [&](uint8_t* r) {
        g_main_thread_name = n64os::host_thread_name();
        n64os::create_game_thread(r, thread_addr(0), 0, cvtest::body_address(0), 0, 0x803F0000, 0);
        n64os::start_thread(r, thread_addr(0));
        n64os::create_message_queue(r, queue_addr(1), slots_addr(1), 8);
        auto* mode = reinterpret_cast<n64os::OSViMode*>(vuderu::rdram_at(r, kSessionMode));
        mode->ctrl = 0x3116;
        mode->width = 320;
        n64os::vi_set_mode(r, kSessionMode);
        n64os::set_vi_event(queue_addr(1), kViMsg, 1);
        n64os::set_timer(r, kTimer, 5 * 46'875, 0, queue_addr(1), kTimerMsg);  // 5 ms
        log.add("ready");
        int vi = 0;
        bool timer = false;
        while (vi < 3 || !timer) {
            n64os::receive_message(r, queue_addr(1), kSessionDest, 1);
            uint32_t m = vuderu::load_u32(r, kSessionDest);
            vi += m == kViMsg;
            timer |= m == kTimerMsg;
        }
        auto* task = reinterpret_cast<n64os::OSTask*>(vuderu::rdram_at(r, kSessionTask));
        task->type = n64os::kGraphicsTask;
        n64os::submit_rsp_task(r, kSessionTask);
        log.add("done");
        n64os::receive_message(r, queue_addr(2), 0, 1);  // parks for good
    };

    std::thread game_start([&] {
        n64os::set_host_thread_name("Game Start Thread");
        n64os::preinit(rdram, n64os::WindowHandle{});
        n64os::create_message_queue(rdram, queue_addr(2), slots_addr(2), 1);
        // The boot code: creates and starts the first game thread, then returns.
        n64os::create_game_thread(rdram, thread_addr(1), 1, cvtest::body_address(1), 0, 0x803E0000, 10);
        n64os::start_thread(rdram, thread_addr(1));
    });
    game_start.join();

    // Time moves only once the game has armed its events and the VI thread
    // has done retrace 0 (at time 0, with its start: a VI thread that started
    // late would otherwise take retrace 1 for its first); then retrace after
    // retrace posts everything it waits for. Each retrace is waited for until
    // the VI thread says it made it; what bounds the run is the game's own
    // time: its timer and three retraces come within the first second of it.
    ASSERT_THAT(log.wait_for(1, cvtest::kHangLimit), ::testing::ElementsAre("ready"));
    ASSERT_TRUE(wait_for_retraces(1)) << "the VI thread made no retrace";
    ASSERT_EQ(retraces(), 1) << "retraces at time 0";
    for (int k = 1; k <= 60 && log.wait_for(2, std::chrono::seconds(0)).size() < 2; ++k) {
        clock.set_ns((k * 1'000'000'000LL + 59) / 60);
        ASSERT_TRUE(wait_for_retraces(k + 1)) << "retrace " << k;
    }
    EXPECT_THAT(log.wait_for(2, cvtest::kHangLimit), ::testing::ElementsAre("ready", "done"));
    auto rec = RecordingRenderer::wait_until([](const auto& r) { return !r.tasks.empty(); });
    ASSERT_EQ(rec.task_threads.size(), 1u);
    EXPECT_EQ(rec.task_threads[0], "Gfx Thread");
    EXPECT_EQ(g_main_thread_name, "cv_1");

    // Shutdown as the runtime does it.
    n64os::request_exit();
    n64os::renderer_stop_semaphore().signal();
    n64os::join_event_threads();
    n64os::stop_thread_reaper();
    n64os::stop_timers();
    EXPECT_EQ(n64os::live_thread_count(), 0u);
    EXPECT_TRUE(RecordingRenderer::wait_until([](const auto& r) { return r.stopped; }).stopped);
    n64os::set_clock_source(nullptr);
}

}  // namespace
