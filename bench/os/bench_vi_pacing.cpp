// VI retrace pacing on the wall clock: the VI thread runs for a while (10 s by
// default; the environment variable VI_PACING_SECONDS sets another duration)
// and each retrace's time is taken in the VI callback.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "os/callbacks.h"
#include "os/clock.h"
#include "os/events.h"
#include "os/message_queue.h"
#include "os/runtime_state.h"
#include "runtime/game_registry.h"
#include "runtime/rdram.h"
#include "tests/os/fresh_os_system.h"

namespace {

// Takes the Gfx thread's calls and does nothing with them.
class NullRenderer : public n64os::renderer::RendererContext {
public:
    bool is_ready() const override { return true; }
    bool apply_graphics_config(const n64os::renderer::GraphicsConfig&,
                               const n64os::renderer::GraphicsConfig&) override {
        return true;
    }
    void request_immediate_present() override {}
    void send_dl(const n64os::OSTask*) override {}
    void submit_placeholder_frame(uint32_t) override {}
    void update_screen() override {}
    void stop() override {}
    int display_refresh_rate() const override { return 60; }
    float render_scale() const override { return 1.0f; }
};

// The retrace callback takes no argument, so it reaches the current round's vector through this
// pointer. The vector is local to the round and must outlive the event threads.
std::vector<int64_t>* g_times = nullptr;

void record_retrace() {
    // Records only within the reserved capacity, so the callback never reallocates while timing;
    // retraces beyond it are dropped.
    if (g_times->size() < g_times->capacity()) g_times->push_back(n64os::clock_ns());
}

double pacing_seconds() {
    const char* v = std::getenv("VI_PACING_SECONDS");
    double s = v != nullptr ? std::atof(v) : 10.0;
    // atof gives 0 for text that is not a number, so such a value falls back to 10 seconds, as do
    // zero and negative ones.
    return s > 0 ? s : 10.0;
}

void BM_ViPacing(benchmark::State& state) {
    const double seconds = pacing_seconds();
    std::vector<uint8_t> ram(vuderu::kRdramSize, 0);
    uint8_t* rdram = ram.data();
    vuderu::GameRecord record;
    record.display_name = "bench";
    record.game_id = "os.bench.vi";
    vuderu::register_game(record);
    vuderu::start_game("os.bench.vi", "");

    // Addresses in the emulated memory: the mode structure is filled in place through rdram_at,
    // and the queue's 8 message slots start 0x20 past the queue itself.
    constexpr uint32_t kMode = 0x80100000, kQueue = 0x80100100;
    auto* mode = reinterpret_cast<n64os::OSViMode*>(vuderu::rdram_at(rdram, kMode));
    mode->ctrl = 0x3116;
    mode->width = 320;
    mode->field[0].origin = 0x280;
    n64os::create_message_queue(rdram, kQueue, kQueue + 0x20, 8);

    n64os::RendererCallbacks renderer{[](uint8_t*, n64os::WindowHandle, bool) {
                                          return std::unique_ptr<n64os::renderer::RendererContext>(
                                              std::make_unique<NullRenderer>());
                                      },
                                      nullptr};
    n64os::EventCallbacks events{record_retrace, nullptr};
    cvtest::FreshOsSystem fresh_os;

    for (auto _ : state) {
        std::vector<int64_t> times;
        // 60 retraces a second plus 120 spare: the default 10 seconds reserves room for 720 where
        // about 600 are expected.
        times.reserve(static_cast<size_t>(seconds * 60) + 120);
        g_times = &times;
        fresh_os.renew();  // each round starts as a fresh run
        // The callbacks, the mode and the retrace event are all set before init_events, and
        // g_times already points at this round's vector, so the first retrace can be recorded.
        n64os::set_callbacks({}, renderer, {}, {}, {}, events, {}, {});
        n64os::vi_set_mode(rdram, kMode);
        n64os::set_vi_event(kQueue, 1, 1);
        n64os::init_events(rdram, n64os::WindowHandle{});
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        // The exit request and the semaphore signal come before the join. The join must come
        // before times is read or destroyed, because record_retrace appends to it without a lock.
        n64os::request_exit();
        n64os::renderer_stop_semaphore().signal();
        n64os::join_event_threads();

        // Skip the first retrace (taken at start-up, whenever that was).
        int64_t worst = 0;
        double late_sum = 0;
        size_t n = 0;
        for (size_t i = 1; i < times.size(); ++i) {
            int64_t t = times[i];
            // Multiplying by 3 / 50,000,000 is 60 / 1,000,000,000 in lowest terms, and the
            // division rounds down to the last retrace due by t. At t = 33,400,000 ns, k is
            // 100,200,000 / 50,000,000 = 2.
            int64_t k = t * 3 / 50'000'000;  // retraces passed
            // Rounds up to a whole nanosecond, so t - due is never negative. For k = 2 it gives
            // 33,333,334, which makes the retrace above 66,666 ns late. Lateness is measured
            // against the nearest earlier due time, so it stays below one period: a retrace late
            // by more than that counts against a later one.
            int64_t due = (k * 1'000'000'000 + 59) / 60;
            worst = std::max(worst, t - due);
            late_sum += static_cast<double>(t - due);
            ++n;
        }
        // From times[1] to the last entry there are size - 2 periods, so fewer than three entries
        // would leave nothing to divide by.
        if (times.size() >= 3) {
            double mean_period = static_cast<double>(times.back() - times[1]) / static_cast<double>(times.size() - 2);
            state.counters["retraces"] = static_cast<double>(times.size());
            state.counters["mean_period_us"] = mean_period / 1000.0;
            // The deviation from the ideal period of 1e9 / 60 ns, positive when retraces come too
            // slowly: a mean of 16,683,333 ns gives about 0.1.
            state.counters["period_error_pct"] = (mean_period / (1e9 / 60.0) - 1.0) * 100.0;
            state.counters["worst_late_ms"] = static_cast<double>(worst) / 1e6;
            state.counters["mean_late_ms"] = late_sum / static_cast<double>(n) / 1e6;
        }
    }
}
// One iteration, since each lasts the whole pacing time. Real time is used because the benchmark's
// thread mostly sleeps and its CPU time would say little.
BENCHMARK(BM_ViPacing)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
