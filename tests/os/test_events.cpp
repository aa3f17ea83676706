// The VI, SP task and Gfx threads, with a recording renderer context and a
// manual clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "os/callbacks.h"
#include "os/clock.h"
#include "os/events.h"
#include "os/timers.h"
#include "tests/os/os_session.h"
#include "tests/os/recording_renderer.h"

namespace {

using cvtest::queue_addr;
using cvtest::RecordingRenderer;
using cvtest::slots_addr;

constexpr uint32_t kDest = 0x80380000u;
constexpr uint32_t kMode = 0x80600000u;
constexpr uint32_t kTask = 0x80610000u;

int64_t retrace_ns(int64_t k) { return (k * 1'000'000'000 + 59) / 60; }

std::atomic<int> g_setup_status{0};
std::atomic<int> g_retraces{0};
std::mutex g_retrace_mutex;
std::condition_variable g_retrace_cv;
std::string g_message_box;
std::string g_audio_thread;
const n64os::OSTask* g_audio_task = nullptr;
bool g_audio_result = true;

std::atomic<int> g_setup_delay_ms{0};

// A renderer whose screen updates (and placeholder frames) wait, while
// g_hold_screens (g_hold_placeholders) is set, until the test lets them go (a Gfx
// thread behind the retraces), and which keeps the retraces each update stands for.
std::atomic<bool> g_hold_screens{false}, g_hold_placeholders{false};
std::atomic<int> g_screens_begun{0}, g_placeholders_begun{0};
std::mutex g_screen_mutex;
std::condition_variable g_screen_cv;
std::vector<uint32_t> g_screen_retraces;

void begin_held(std::unique_lock<std::mutex>& lock, std::atomic<int>& begun, const std::atomic<bool>& held) {
    ++begun;
    g_screen_cv.notify_all();
    g_screen_cv.wait_for(lock, cvtest::kHangLimit, [&] { return !held.load(); });
}

class HeldRenderer final : public RecordingRenderer {
public:
    using RecordingRenderer::RecordingRenderer;
    void update_screen() override {
        {
            std::unique_lock lock(g_screen_mutex);
            g_screen_retraces.push_back(n64os::screen_update_retraces());
            begin_held(lock, g_screens_begun, g_hold_screens);
        }
        RecordingRenderer::update_screen();
    }
    void submit_placeholder_frame(uint32_t framebuffer) override {
        {
            std::unique_lock lock(g_screen_mutex);
            begin_held(lock, g_placeholders_begun, g_hold_placeholders);
        }
        RecordingRenderer::submit_placeholder_frame(framebuffer);
    }
};

void release_screens() {
    std::lock_guard lock(g_screen_mutex);
    g_hold_screens = false;
    g_hold_placeholders = false;
    g_screen_cv.notify_all();
}

std::vector<uint32_t> screen_retraces() {
    std::lock_guard lock(g_screen_mutex);
    return g_screen_retraces;
}

// True once the Gfx thread has no screen update in hand (up to a hang).
bool in_hand_settles_to_zero() {
    const auto limit = std::chrono::steady_clock::now() + cvtest::kHangLimit;
    while (n64os::screen_updates_in_hand() != 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return n64os::screen_updates_in_hand() == 0;
}

std::unique_ptr<n64os::renderer::RendererContext> make_renderer(uint8_t*, n64os::WindowHandle, bool) {
    std::this_thread::sleep_for(std::chrono::milliseconds(g_setup_delay_ms.load()));
    return std::make_unique<HeldRenderer>(g_setup_status.load());
}
void on_retrace() {
    std::lock_guard lock(g_retrace_mutex);
    ++g_retraces;
    g_retrace_cv.notify_all();
}
bool run_audio(uint8_t*, const n64os::OSTask* task) {
    g_audio_thread = n64os::host_thread_name();
    g_audio_task = task;
    return g_audio_result;
}

class EventThreads : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingRenderer::reset();
        g_hold_screens = false;
        g_hold_placeholders = false;
        g_screens_begun = 0;
        g_placeholders_begun = 0;
        {
            std::lock_guard lock(g_screen_mutex);
            g_screen_retraces.clear();
        }
        n64os::set_clock_source(&clock_);
        n64os::set_requeue_flags(true, true, true, false, false, false, true);
        n64os::RspCallbacks rsp{nullptr, run_audio};
        n64os::RendererCallbacks renderer{make_renderer, nullptr};
        n64os::EventCallbacks events{on_retrace, nullptr};
        n64os::ErrorCallbacks errors{[](const char* m) { g_message_box = m; }};
        n64os::set_callbacks(rsp, renderer, {}, {}, {}, events, errors, {});
        n64os::create_message_queue(r(), queue_addr(1), slots_addr(1), 32);
        vuderu::GameRecord record;
        record.display_name = "OS test";
        record.game_id = "os.test";
        vuderu::register_game(record);
    }
    void TearDown() override {
        release_screens();
        stop();
        n64os::set_clock_source(nullptr);
    }
    void stop() {
        if (started_) {
            n64os::request_exit();
            n64os::renderer_stop_semaphore().signal();
            n64os::join_event_threads();
            started_ = false;
        }
    }
    uint8_t* r() { return ram_.rdram(); }
    void start() {
        n64os::init_events(r(), n64os::WindowHandle{});
        started_ = true;
    }
    // Moves the clock to retrace k and waits until the VI thread has done it.
    void vi_retrace(int64_t k, int expected_callbacks) {
        clock_.set_ns(retrace_ns(k));
        std::unique_lock lock(g_retrace_mutex);
        g_retrace_cv.wait_for(lock, cvtest::kHangLimit, [&] { return g_retraces >= expected_callbacks; });
        ASSERT_GE(g_retraces, expected_callbacks);
    }
    // The same, and waits until the Gfx thread has drawn its frame.
    void retrace(int64_t k, int expected_callbacks) {
        vi_retrace(k, expected_callbacks);
        const auto drawn = RecordingRenderer::wait_until(
            [&](const auto& r) { return r.screens.size() >= size_t(expected_callbacks); });
        ASSERT_GE(drawn.screens.size(), size_t(expected_callbacks));
    }
    // A game runs, and the Gfx thread is making (and held on) the first screen
    // update, that of retrace 0.
    void start_game_with_the_first_update_held() {
        vuderu::start_game("os.test", "");
        write_mode(0x280);
        n64os::vi_set_mode(r(), kMode);
        g_hold_screens = true;
        g_retraces = 0;
        start();
        vi_retrace(0, 1);
        std::unique_lock lock(g_screen_mutex);
        g_screen_cv.wait_for(lock, cvtest::kHangLimit, [] { return g_screens_begun.load() >= 1; });
    }
    // Messages that have reached queue 1 so far.
    std::vector<uint32_t> take_messages() {
        std::vector<uint32_t> out;
        while (n64os::receive_message(r(), queue_addr(1), kDest, 0) == 0) out.push_back(vuderu::load_u32(r(), kDest));
        return out;
    }
    void write_mode(uint32_t origin) {
        auto* m = reinterpret_cast<n64os::OSViMode*>(vuderu::rdram_at(r(), kMode));
        *m = n64os::OSViMode{};
        m->ctrl = 0x3116;
        m->width = 320;
        m->h_start = 0x006C02EC;
        m->field[0] = n64os::OSViFieldRegs{origin, 0x400, 0x002501FF, 0x000E0204, 2};
    }

    n64os::ManualClock clock_;
    cvtest::RdramFixture ram_;
    cvtest::FreshOsSystem fresh_os_;  // after the clock it follows, so it goes first
    // Before the owner goes, every thread a test started ends, however the test ended.
    cvtest::OsThreadsEnded ended_;
    bool started_ = false;
};

TEST_F(EventThreads, BeforeAGameStartsTheViThreadShowsPlaceholdersAndSendsNothing) {
    vuderu::set_game_status(vuderu::GameStatus::None);
    n64os::set_vi_event(queue_addr(1), 0x11, 1);
    g_retraces = 0;
    start();
    for (int k = 0; k < 4; ++k) retrace(k, k + 1);
    auto rec = RecordingRenderer::wait_until([](const auto& r) { return r.screens.size() >= 4; });
    EXPECT_THAT(rec.placeholders, ::testing::Each(0x00100000u));
    EXPECT_EQ(rec.screens[1][n64os::VI_WIDTH], 320u);
    EXPECT_EQ(rec.screens[1][n64os::VI_STATUS], 0x311Eu);
    // Every register of the built-in modes.
    const std::pair<int, uint32_t> registers[] = {
        {n64os::VI_V_INTR, 2},          {n64os::VI_BURST, 0x03E52239u},  {n64os::VI_V_SYNC, 0x20Du},
        {n64os::VI_H_SYNC, 0xC15u},     {n64os::VI_LEAP, 0x0C150C15u},   {n64os::VI_H_START, 0x006C02ECu},
        {n64os::VI_V_START, 0x002501FFu}, {n64os::VI_V_BURST, 0x000E0204u}, {n64os::VI_X_SCALE, 0x200u},
        {n64os::VI_Y_SCALE, 0x400u},    {n64os::VI_V_CURRENT, 0u}};
    for (int k = 1; k < 4; ++k)
        for (const auto& [index, value] : registers) EXPECT_EQ(rec.screens[k][index], value) << k << "/" << index;
    // The two built-in modes take turns, the second one first: their field
    // origins are 0x280 and 0x25A80.
    EXPECT_EQ(rec.screens[1][n64os::VI_ORIGIN], 0x00100000u + 0x280u);
    EXPECT_EQ(rec.screens[2][n64os::VI_ORIGIN], 0x00100000u + 0x25A80u);
    EXPECT_EQ(rec.screens[3][n64os::VI_ORIGIN], 0x00100000u + 0x280u);
    EXPECT_TRUE(take_messages().empty());
}

// A Gfx thread slower than the retraces (its first placeholder frame held while
// forty retraces pass) has at most two placeholders in hand: the others are not
// drawn, and a settings change queued after the forty retraces is applied after
// the frames in hand, not after forty.
TEST_F(EventThreads, ASlowRendererGetsNoBacklogOfFramesAndASettingsChangeIsNotHeldBack) {
    vuderu::set_game_status(vuderu::GameStatus::None);
    g_hold_placeholders = true;
    g_retraces = 0;
    start();
    vi_retrace(0, 1);
    {
        std::unique_lock lock(g_screen_mutex);
        g_screen_cv.wait_for(lock, cvtest::kHangLimit, [] { return g_placeholders_begun.load() >= 1; });
    }
    ASSERT_EQ(g_placeholders_begun.load(), 1);
    for (int k = 1; k < 40; ++k) {
        vi_retrace(k, k + 1);
        ASSERT_EQ(g_retraces, k + 1);
    }
    n64os::renderer::GraphicsConfig config;
    config.res_option = 2;
    n64os::renderer::set_graphics_config(config);
    release_screens();
    const auto rec = RecordingRenderer::wait_until([](const auto& r) { return !r.config_changes.empty(); });
    ASSERT_EQ(rec.config_changes.size(), 1u);
    // The frame held while the retraces came and the one more in hand, with at
    // most their screen updates; nothing for the other thirty-eight retraces.
    EXPECT_EQ(rec.placeholders.size(), 2u);
    EXPECT_LE(rec.screens.size(), 2u);
}

// Once a game runs, a Gfx thread that falls behind the retraces (its screen
// update held up while twenty retraces pass, as on a slow machine or with the
// debugger paused) has never more than two updates in hand: the one it makes
// and the next. That next one shows the latest registers (the framebuffer
// swapped last), not those in between, and stands for every retrace since the
// update before; no retrace is lost from the count or counted twice, and once
// the Gfx thread keeps up again each retrace is shown in turn.
TEST_F(EventThreads, ASlowRendererHasTwoUpdatesInHandTheLatestRegistersAndEveryRetraceCounted) {
    start_game_with_the_first_update_held();
    // The first update is being made (and held); twenty retraces come.
    int most_in_hand = 0;
    for (int k = 1; k <= 20; ++k) {
        n64os::vi_swap_buffer(0x80200000u + uint32_t(k) * 0x1000u);
        vi_retrace(k, k + 1);
        most_in_hand = std::max(most_in_hand, n64os::screen_updates_in_hand());
    }
    EXPECT_EQ(most_in_hand, 2);
    EXPECT_EQ(g_screens_begun.load(), 1) << "a second update began while the first was held";
    release_screens();
    auto rec = RecordingRenderer::wait_until([](const auto& r) { return r.screens.size() >= 2; });
    ASSERT_EQ(rec.screens.size(), 2u);
    // The update after the hold carries what retrace 20 computed: framebuffer 19.
    EXPECT_EQ(rec.screens[1][n64os::VI_ORIGIN], 0x00200000u + 19 * 0x1000u + 0x280u);
    EXPECT_EQ(screen_retraces(), (std::vector<uint32_t>{1, 20}));
    // Once that update is made, nothing is in hand (the Gfx thread lets it go
    // just after the renderer returns).
    EXPECT_TRUE(in_hand_settles_to_zero());
    // Keeping up again: each retrace its own update, with the framebuffer before it.
    for (int k = 21; k <= 24; ++k) {
        n64os::vi_swap_buffer(0x80200000u + uint32_t(k) * 0x1000u);
        vi_retrace(k, k + 1);
        RecordingRenderer::wait_until([&](const auto& r) { return r.screens.size() >= size_t(k - 18); });
    }
    rec = RecordingRenderer::wait_until([](const auto& r) { return r.screens.size() >= 6; });
    ASSERT_EQ(rec.screens.size(), 6u);
    for (uint32_t k = 21; k <= 24; ++k)
        EXPECT_EQ(rec.screens[k - 19][n64os::VI_ORIGIN], 0x00200000u + (k - 1) * 0x1000u + 0x280u) << k;
    EXPECT_EQ(screen_retraces(), (std::vector<uint32_t>{1, 20, 1, 1, 1, 1}));
    uint32_t counted = 0;
    for (uint32_t n : screen_retraces()) counted += n;
    EXPECT_EQ(counted, uint32_t(g_retraces.load()));
}

// A Gfx thread that ends with a screen update still queued (it was making the
// one before when the runtime was asked to exit) leaves nothing in hand: what
// the queue held is dropped with the threads, and so is its count.
TEST_F(EventThreads, UpdatesQueuedWhenTheThreadsEndAreNotLeftInHand) {
    start_game_with_the_first_update_held();
    vi_retrace(1, 2);  // the next update waits in the queue behind the held one
    ASSERT_EQ(n64os::screen_updates_in_hand(), 2);
    n64os::request_exit();
    release_screens();
    stop();
    EXPECT_EQ(g_screens_begun.load(), 1) << "the queued update was made after the exit";
    EXPECT_EQ(n64os::screen_updates_in_hand(), 0);
}

TEST_F(EventThreads, ViMessagesFollowTheRetraceCountAndAStallSendsOne) {
    vuderu::start_game("os.test", "");
    write_mode(0x280);
    n64os::vi_set_mode(r(), kMode);
    n64os::set_vi_event(queue_addr(1), 0x11, 2);
    g_retraces = 0;
    start();
    std::vector<size_t> per_retrace;
    retrace(0, 1);
    per_retrace.push_back(take_messages().size());
    for (int k = 1; k <= 4; ++k) {
        retrace(k, k + 1);
        per_retrace.push_back(take_messages().size());
    }
    EXPECT_THAT(per_retrace, ::testing::ElementsAre(1, 0, 1, 0, 1));

    n64os::set_vi_event(queue_addr(1), 0x11, 1);
    retrace(5, 6);
    take_messages();
    retrace(11, 7);  // a stall of five frames: one retrace, one message
    EXPECT_EQ(take_messages().size(), 1u);
    EXPECT_EQ(g_retraces.load(), 7);
}

// A clock that reads, for the VI thread, the times of a script one after another (the
// last one for ever after), and records every deadline the VI thread sleeps to; a sleep
// past the script's end waits for the runtime's exit.
class ScriptedClock final : public n64os::ClockSource {
public:
    explicit ScriptedClock(std::vector<int64_t> readings) : readings_(std::move(readings)) {}
    int64_t now_ns() override {
        std::lock_guard lock(mutex_);
        if (n64os::host_thread_name() != "VI Thread") return readings_.back();
        return next_ < readings_.size() ? readings_[next_++] : readings_.back();
    }
    void sleep_until_ns(int64_t deadline_ns) override {
        std::unique_lock lock(mutex_);
        deadlines_.push_back(deadline_ns);
        cv_.notify_all();
        cv_.wait(lock, [&] { return next_ < readings_.size() || interrupted_; });
    }
    bool wait_until_ns(moodycamel::LightweightSemaphore& sem, int64_t) override { return sem.wait(1000); }
    void interrupt_sleepers() override {
        std::lock_guard lock(mutex_);
        interrupted_ = true;
        cv_.notify_all();
    }
    // The first `n` deadlines, once the VI thread has slept to them.
    std::vector<int64_t> deadlines(size_t n) {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, cvtest::kHangLimit, [&] { return deadlines_.size() >= n; });
        return deadlines_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<int64_t> readings_;
    size_t next_ = 0;
    std::vector<int64_t> deadlines_;
    bool interrupted_ = false;
};

// The VI thread reads the clock at the top of each retrace (to find how long to sleep)
// and after its sleep (to count the retraces passed). A retrace's time that lies in the
// past, or 2 seconds or more ahead of the clock (the clock went back), is replaced by
// the clock's time: the thread never sleeps longer than that.
TEST_F(EventThreads, TheViThreadSleepsToTheNextRetraceUnlessItIsPastOrTwoSecondsAhead) {
    const int64_t s = 1'000'000'000;
    const int64_t t601 = retrace_ns(601), t602 = retrace_ns(602), t603 = retrace_ns(603), t604 = retrace_ns(604);
    ScriptedClock clock({
        0, retrace_ns(600),        // retrace 0 at once; then 600 retraces have passed: the next is 601
        t601 - s * 3 / 2, t601,    // 1.5 s ahead: sleeps to it
        t602 - 2 * s, t602,        // exactly 2 s ahead: not slept to
        t603 - 2 * s + 1, t603,    // 1 ns less: slept to
        t604 + 5,                  // past: not slept to
    });
    n64os::set_clock_source(&clock);
    vuderu::start_game("os.test", "");
    start();
    EXPECT_THAT(clock.deadlines(5), ::testing::ElementsAre(0, t601, t602 - 2 * s, t603, t604 + 5));
    stop();  // while the clock the threads follow is still there
}

// The special features edit the control word the mode brought (0x3116): here
// 0x01 sets 0x08, 0x08 clears 0x04, 0x20 clears 0x10, 0x40 clears 0x10300 and
// sets 0x10000; then 0x80 clears 0x10000 and takes 0x300 from the mode again.
TEST_F(EventThreads, SpecialFeaturesEditTheControlWord) {
    vuderu::start_game("os.test", "");
    write_mode(0x280);
    n64os::vi_set_mode(r(), kMode);
    n64os::vi_set_special_features(0x01 | 0x08 | 0x20 | 0x40);
    g_retraces = 0;
    start();
    retrace(0, 1);
    n64os::vi_set_special_features(0x80);
    retrace(1, 2);
    retrace(2, 3);
    auto rec = RecordingRenderer::wait_until([](const auto& r) { return r.screens.size() >= 3; });
    EXPECT_EQ(rec.screens[1][n64os::VI_STATUS], 0x1300Au);
    EXPECT_EQ(rec.screens[2][n64os::VI_STATUS], 0x310Au);
}

// Each special feature alone, over a mode whose control word has none of the bits it
// edits (0x0002) and over one that has them all (0x1331E): 0x01/0x02 set and clear the
// gamma bit 0x08, 0x04/0x08 the gamma dither bit 0x04, 0x10/0x20 the divot bit 0x10;
// 0x40 clears 0x10300 and sets 0x10000; 0x80 clears 0x10000 and takes 0x300 from the
// mode. What reaches the renderer is the word the inspector and the VI pass read.
TEST_F(EventThreads, EachSpecialFeatureAloneEditsOnlyItsOwnBits) {
    const struct {
        uint32_t ctrl, flags, want;
    } cases[] = {
        {0x0002, 0x01, 0x000A},   {0x0002, 0x02, 0x0002},   {0x0002, 0x04, 0x0006},   {0x0002, 0x08, 0x0002},
        {0x0002, 0x10, 0x0012},   {0x0002, 0x20, 0x0002},   {0x0002, 0x40, 0x10002},  {0x0002, 0x80, 0x0002},
        {0x1331E, 0x01, 0x1331E}, {0x1331E, 0x02, 0x13316}, {0x1331E, 0x04, 0x1331E}, {0x1331E, 0x08, 0x1331A},
        {0x1331E, 0x10, 0x1331E}, {0x1331E, 0x20, 0x1330E}, {0x1331E, 0x40, 0x1301E}, {0x1331E, 0x80, 0x0331E},
    };
    vuderu::start_game("os.test", "");
    write_mode(0x280);
    auto* mode = reinterpret_cast<n64os::OSViMode*>(vuderu::rdram_at(r(), kMode));
    g_retraces = 0;
    const int n = static_cast<int>(std::size(cases));
    for (int i = 0; i < n; ++i) {
        // Each case is set between the retrace before it and its own: the
        // first before the VI thread starts, as retrace 0 comes with its start.
        mode->ctrl = cases[i].ctrl;
        n64os::vi_set_mode(r(), kMode);
        n64os::vi_set_special_features(cases[i].flags);
        if (i == 0) start();
        retrace(i, i + 1);
    }
    retrace(n, n + 1);
    // The screen update of a retrace carries what the retrace before it computed.
    const auto rec = RecordingRenderer::wait_until([&](const auto& r) { return r.screens.size() >= size_t(n + 1); });
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(rec.screens[i + 1][n64os::VI_STATUS], cases[i].want)
            << std::hex << "control 0x" << cases[i].ctrl << ", features 0x" << cases[i].flags;
}

TEST_F(EventThreads, CurrentFramebufferChangesAtTheNextRetrace) {
    vuderu::start_game("os.test", "");
    write_mode(0x280);
    n64os::vi_set_mode(r(), kMode);
    n64os::vi_swap_buffer(0x80200000);
    g_retraces = 0;
    start();
    retrace(0, 1);
    EXPECT_EQ(n64os::vi_get_current_framebuffer(), 0x80200000u);
    n64os::vi_swap_buffer(0x80300000);
    EXPECT_EQ(n64os::vi_get_next_framebuffer(), 0x80300000u);
    EXPECT_EQ(n64os::vi_get_current_framebuffer(), 0x80200000u);
    n64os::vi_black(true);
    retrace(1, 2);
    EXPECT_EQ(n64os::vi_get_current_framebuffer(), 0x80300000u);
    retrace(2, 3);  // the screen update of retrace 2 carries what retrace 1 computed
    auto rec = RecordingRenderer::wait_until([](const auto& r) { return r.screens.size() >= 3; });
    EXPECT_EQ(rec.screens[2][n64os::VI_ORIGIN], 0x00300000u + 0x280u);
    EXPECT_EQ(rec.screens[2][n64os::VI_H_START], 0u);
}

TEST(ViRegisters, BlackAndRepeatLineTakeTheirFieldsOut) {
    n64os::OSViMode mode{};
    mode.width = 320;
    mode.h_start = 0x006C02EC;
    mode.field[0] = n64os::OSViFieldRegs{0x280, 0x400, 0x002501FF, 0x000E0204, 2};
    auto plain = n64os::compute_vi_registers({&mode, 0x80100000u, 0, 0x3116});
    EXPECT_EQ(plain[n64os::VI_ORIGIN], 0x00100280u);
    // The segment's bounds: 0x80000000 and 0xBFFFFFFF are both taken to physical.
    EXPECT_EQ(n64os::compute_vi_registers({&mode, 0x80000000u, 0, 0x3116})[n64os::VI_ORIGIN], 0x280u);
    EXPECT_EQ(n64os::compute_vi_registers({&mode, 0xA0000000u, 0, 0x3116})[n64os::VI_ORIGIN], 0x280u);
    EXPECT_EQ(n64os::compute_vi_registers({&mode, 0x00100000u, 0, 0x3116})[n64os::VI_ORIGIN], 0x00100280u);
    EXPECT_EQ(plain[n64os::VI_H_START], 0x006C02ECu);
    EXPECT_EQ(plain[n64os::VI_Y_SCALE], 0x400u);
    auto black = n64os::compute_vi_registers({&mode, 0x80100000u, 0x20, 0x3116});
    EXPECT_EQ(black[n64os::VI_H_START], 0u);
    auto repeat = n64os::compute_vi_registers({&mode, 0x80100000u, 0x40, 0x3116});
    EXPECT_EQ(repeat[n64os::VI_Y_SCALE], 0u);
    EXPECT_EQ(repeat[n64os::VI_ORIGIN], 0x00100000u);
}

TEST_F(EventThreads, GraphicsTaskReachesTheRendererAsACopyOnTheGfxThread) {
    vuderu::start_game("os.test", "");
    n64os::set_event_message(n64os::kEventSp, queue_addr(1), 1);
    n64os::set_event_message(n64os::kEventDp, queue_addr(1), 2);
    start();
    auto* task = reinterpret_cast<n64os::OSTask*>(vuderu::rdram_at(r(), kTask));
    *task = n64os::OSTask{};
    task->type = n64os::kGraphicsTask;
    task->data_ptr = 0x80123450;
    n64os::submit_rsp_task(r(), kTask);
    task->data_ptr = 0;  // the game may reuse its record at once
    auto rec = RecordingRenderer::wait_until([](const auto& r) { return !r.tasks.empty(); });
    EXPECT_EQ(rec.tasks[0].data_ptr, 0x80123450u);
    EXPECT_EQ(rec.task_threads[0], "Gfx Thread");
    std::vector<uint32_t> got;
    for (int i = 0; i < 50 && got.size() < 2; ++i) {
        n64os::wait_for_external_message_timeout(r(), 200);
        for (uint32_t m : take_messages()) got.push_back(m);
    }
    EXPECT_THAT(got, ::testing::ElementsAre(1, 2)) << "SP done when taken, DP after the display list";
}

TEST_F(EventThreads, AudioTaskRunsInPlaceOnTheSpTaskThread) {
    vuderu::start_game("os.test", "");
    n64os::set_event_message(n64os::kEventSp, queue_addr(1), 1);
    g_audio_result = true;
    start();
    auto* task = reinterpret_cast<n64os::OSTask*>(vuderu::rdram_at(r(), kTask));
    *task = n64os::OSTask{};
    task->type = n64os::kAudioTask;
    n64os::submit_rsp_task(r(), kTask);
    n64os::wait_for_external_message_timeout(r(), 20'000);
    EXPECT_THAT(take_messages(), ::testing::ElementsAre(1));
    EXPECT_EQ(g_audio_thread, "SP Task Thread");
    EXPECT_EQ(g_audio_task, task);
}

TEST_F(EventThreads, FailedAudioTaskEndsTheProcess) {
    // The child starts the event threads: a fresh process (a forked one may not
    // start threads under ThreadSanitizer).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            g_audio_result = false;
            start();
            auto* task = reinterpret_cast<n64os::OSTask*>(vuderu::rdram_at(r(), kTask));
            task->type = n64os::kAudioTask;
            n64os::submit_rsp_task(r(), kTask);
            n64os::sleep_ms(20'000);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "Failed to execute task type: 2");
}

TEST_F(EventThreads, ARefusedConfigurationLeavesTheAppliedOneInPlace) {
    start();
    n64os::renderer::GraphicsConfig config;
    RecordingRenderer::Record rec;
    for (size_t res : {1, 2, 3}) {
        config.res_option = static_cast<int>(res);
        n64os::renderer::set_graphics_config(config);
        rec = RecordingRenderer::wait_until([&](const auto& r) { return r.config_changes.size() >= res; });
    }
    EXPECT_THAT(rec.config_changes,
                ::testing::ElementsAre(std::pair(0, 1), std::pair(0, 2), std::pair(2, 3)));
}

TEST_F(EventThreads, RendererThatCannotStartIsReportedAndStartsNoViThread) {
    g_setup_status = n64os::renderer::kSetupApiInitFailed;
    g_setup_delay_ms = 200;  // a renderer slow to fail is waited for all the same
    g_retraces = 0;
    bool threw = false;
    try {
        n64os::init_events(r(), n64os::WindowHandle{});
    } catch (const std::runtime_error& e) {
        threw = true;
        EXPECT_STREQ(e.what(), "Failed to initialize the renderer");
    }
    EXPECT_TRUE(threw);
    g_setup_status = 0;
    g_setup_delay_ms = 0;
    EXPECT_EQ(g_message_box,
              "An error has been encountered on startup: Unable to initialize Vulkan.\n"
              "Please make sure your GPU drivers and your OS are up to date.");
    if (!threw) {  // the threads of a start taken as good: ended, so that the test ends
        n64os::request_exit();
        n64os::renderer_stop_semaphore().signal();
    }
    n64os::join_event_threads();  // the SP task thread; no VI thread was started
    EXPECT_EQ(g_retraces.load(), 0);
}

TEST(GraphicsApi, DefaultNamesAndTheInstalledOnes) {
    n64os::set_callbacks({}, {}, {}, {}, {}, {}, {}, {});
    const std::pair<int, const char*> names[] = {{0, "Auto"},
                                                 {1, "D3D12"},
                                                 {2, "Vulkan"},
                                                 {3, "Metal"},
                                                 {4, "[Unknown graphics API]"},
                                                 {7, "[Unknown graphics API]"},
                                                 {-1, "[Unknown graphics API]"}};
    for (const auto& [api, name] : names) EXPECT_EQ(n64os::get_graphics_api_name(api), name) << api;
    // An installed callback names every value, the known ones too.
    n64os::RendererCallbacks renderer{make_renderer, [](int api) { return "API " + std::to_string(api); }};
    n64os::set_callbacks({}, renderer, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(n64os::get_graphics_api_name(2), "API 2");
    EXPECT_EQ(n64os::get_graphics_api_name(9), "API 9");
    n64os::set_callbacks({}, {}, {}, {}, {}, {}, {}, {});
}

}  // namespace

namespace {

TEST(RenderContext, MissingMandatoryCallbackIsReportedAndEndsTheProcess) {
    EXPECT_EXIT(
        {
            n64os::set_callbacks({}, {}, {}, {}, {}, {}, {}, {});
            n64os::create_render_context(nullptr, n64os::WindowHandle{}, false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "\\[Error\\] The mandatory render callback `create_render_context` was not registered\n"
        "Exiting with exit status '1'");
}

}  // namespace

#include "runtime/rsp_tasks.h"

namespace {

std::atomic<int> g_ucode_runs{0};
MicrocodeExit audio_ucode(uint8_t*, uint32_t) {
    ++g_ucode_runs;
    return MicrocodeExit::BreakReached;
}
RspUcodeFunc* choose_audio(const OSTask* task) { return task->type == n64os::kAudioTask ? audio_ucode : nullptr; }
RspUcodeFunc* choose_none(const OSTask*) { return nullptr; }

// The runtime's task runner as the SP task thread's RSP callbacks.
class RuntimeTasks : public EventThreads {
protected:
    void SetUp() override {
        EventThreads::SetUp();
        n64os::RspCallbacks rsp{vuderu::init_rsp_constants, vuderu::run_rsp_task};
        n64os::RendererCallbacks renderer{make_renderer, nullptr};
        n64os::set_callbacks(rsp, renderer, {}, {}, {}, {}, {}, {});
    }
    void submit_audio_task() {
        auto* task = reinterpret_cast<n64os::OSTask*>(vuderu::rdram_at(r(), kTask));
        *task = n64os::OSTask{};
        task->type = n64os::kAudioTask;
        n64os::submit_rsp_task(r(), kTask);
    }
};

TEST_F(RuntimeTasks, AudioTaskRunsItsMicrocodeAndReportsDone) {
    g_ucode_runs = 0;
    vuderu::set_rsp_microcode_chooser(choose_audio);
    n64os::set_event_message(n64os::kEventSp, queue_addr(1), 1);
    start();
    submit_audio_task();
    n64os::wait_for_external_message_timeout(r(), 20'000);
    EXPECT_THAT(take_messages(), ::testing::ElementsAre(1));
    EXPECT_EQ(g_ucode_runs.load(), 1);
}

TEST_F(RuntimeTasks, TaskWithoutMicrocodeIsReportedAndEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts threads
    EXPECT_EXIT(
        {
            vuderu::set_rsp_microcode_chooser(choose_none);
            start();
            submit_audio_task();
            n64os::sleep_ms(20'000);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "No registered RSP ucode for 2 \\(returned `nullptr`\\)\nFailed to execute task type: 2\nExiting with exit status '1'");
}

}  // namespace

namespace {

std::atomic<int> g_frequency_calls{0};

TEST_F(EventThreads, PreinitThatCannotStartTheRendererStartsNothingAfterIt) {
    g_frequency_calls = 0;  // what PreinitStartsAudioAtFortyEightKilohertz set
    g_setup_status = n64os::renderer::kSetupNoDevice;
    n64os::AudioCallbacks audio{nullptr, nullptr, [](uint32_t) { ++g_frequency_calls; }};
    n64os::set_callbacks({}, {make_renderer, nullptr}, audio, {}, {}, {}, {}, {});
    bool threw = false;
    std::thread game_start([&] {
        try {
            n64os::preinit(r(), n64os::WindowHandle{});
        } catch (const std::runtime_error&) {
            threw = true;
        }
    });
    game_start.join();
    g_setup_status = 0;
    EXPECT_TRUE(threw);
    EXPECT_EQ(g_frequency_calls.load(), 0) << "audio was not initialised";
    if (!threw) {  // a start taken as good: its threads end, so that the test ends
        n64os::request_exit();
        n64os::renderer_stop_semaphore().signal();
        n64os::stop_thread_reaper();
    }
    n64os::join_event_threads();
    n64os::stop_timers();  // nothing to stop: returns at once
}

TEST_F(EventThreads, PreinitStartsAudioAtFortyEightKilohertz) {
    n64os::AudioCallbacks audio{nullptr, nullptr, [](uint32_t rate) { g_frequency_calls = static_cast<int>(rate); }};
    n64os::set_callbacks({}, {make_renderer, nullptr}, audio, {}, {}, {}, {}, {});
    std::thread game_start([&] { n64os::preinit(r(), n64os::WindowHandle{}); });
    game_start.join();
    started_ = true;
    EXPECT_EQ(g_frequency_calls.load(), 48000);
    n64os::request_exit();
    n64os::stop_thread_reaper();
    n64os::stop_timers();
}

}  // namespace
