// Message round trip between two game threads of equal priority: A sends to
// B's queue, blocks receiving the reply; B takes the message and replies. Each
// round trip hands the processor over twice. The first round trips are the
// warm-up, kept out of the median, p99 and max (and of the p99.99 and the
// count of round trips over 50 µs, which say how rare the max is). After them a bare clock loop
// runs as long again on the benchmark's thread: its largest gap between two
// readings is the machine's own stall, the floor under the round trip's max.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <latch>
#include <vector>

#include "os/message_queue.h"
#include "os/runtime_state.h"
#include "os/threads.h"
#include "runtime/game_registry.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "tests/os/fresh_os_system.h"

namespace {

constexpr uint32_t kThreadIdle = 0x80200000, kThreadA = 0x80200100, kThreadB = 0x80200200;
constexpr uint32_t kPing = 0x80300000, kPong = 0x80300100, kPark = 0x80300200;
constexpr uint32_t kEntryIdle = 0x80100000, kEntryA = 0x80100010, kEntryB = 0x80100020;

constexpr size_t kWarmUpRoundTrips = 100;

benchmark::State* g_state = nullptr;
std::latch* g_done = nullptr;
std::vector<double>* g_samples = nullptr;

void idle_entry(uint8_t* rdram, vuderu_context*) { n64os::pause_self(rdram); }

void b_entry(uint8_t* rdram, vuderu_context*) {
    for (;;) {
        n64os::receive_message(rdram, kPing, 0, 1);
        n64os::send_message(rdram, kPong, 1, 1);
    }
}

void a_entry(uint8_t* rdram, vuderu_context*) {
    n64os::start_thread(rdram, kThreadIdle);
    n64os::start_thread(rdram, kThreadB);
    for (auto _ : *g_state) {
        auto t0 = std::chrono::steady_clock::now();
        n64os::send_message(rdram, kPing, 1, 1);
        n64os::receive_message(rdram, kPong, 0, 1);
        auto t1 = std::chrono::steady_clock::now();
        g_samples->push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    g_done->count_down();
    n64os::receive_message(rdram, kPark, 0, 1);
}

// The largest gap between consecutive clock readings over `span`, and how many
// gaps exceeded 50 µs.
struct MachineStalls {
    double max_us = 0;
    int64_t over_50us = 0;
};
MachineStalls measure_machine_stalls(std::chrono::steady_clock::duration span) {
    using clock = std::chrono::steady_clock;
    MachineStalls s;
    const auto end = clock::now() + span;
    auto last = clock::now();
    while (last < end) {
        const auto now = clock::now();
        const double gap = std::chrono::duration<double, std::micro>(now - last).count();
        if (gap > s.max_us) s.max_us = gap;
        if (gap > 50.0) ++s.over_50us;
        last = now;
    }
    return s;
}

void BM_MessageRoundTrip(benchmark::State& state) {
    std::vector<uint8_t> ram(vuderu::kRdramSize, 0);
    uint8_t* rdram = ram.data();
    vuderu::GameRecord record;
    record.display_name = "bench";
    record.game_id = "os.bench";
    vuderu::register_game(record);
    vuderu::start_game("os.bench", "");
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kEntryIdle), idle_entry);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kEntryA), a_entry);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kEntryB), b_entry);
    for (uint32_t q : {kPing, kPong, kPark}) n64os::create_message_queue(rdram, q, q + 0x20, 1);

    std::vector<double> samples;
    samples.reserve(1 << 22);
    std::latch done{1};
    g_state = &state;
    g_done = &done;
    g_samples = &samples;

    cvtest::FreshOsSystem fresh_os;  // whatever benchmarks before left
    n64os::start_thread_reaper();
    n64os::create_game_thread(rdram, kThreadIdle, 0, kEntryIdle, 0, 0x803F0000, 0);
    n64os::create_game_thread(rdram, kThreadB, 2, kEntryB, 0, 0x803E0000, 10);
    n64os::create_game_thread(rdram, kThreadA, 1, kEntryA, 0, 0x803D0000, 10);
    const auto run_start = std::chrono::steady_clock::now();
    n64os::start_thread(rdram, kThreadA);
    done.wait();
    const auto run_span = std::chrono::steady_clock::now() - run_start;
    n64os::request_exit();
    n64os::stop_thread_reaper();

    // The first round trips fault in the threads' stacks and the queues: their
    // worst is reported on its own, the figures are those of the rest.
    const size_t warm_up = std::min<size_t>(kWarmUpRoundTrips, samples.size() / 10);
    if (warm_up > 0) state.counters["warm_up_max_us"] = *std::max_element(samples.begin(), samples.begin() + warm_up);
    samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(warm_up));
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_us"] = samples[samples.size() / 2];
        state.counters["p99_us"] = samples[samples.size() * 99 / 100];
        state.counters["max_us"] = samples.back();
        state.counters["over_50us"] = static_cast<double>(
            samples.end() - std::upper_bound(samples.begin(), samples.end(), 50.0));
        state.counters["p99_99_us"] = samples[samples.size() * 9999 / 10000];
    }
    const MachineStalls stalls = measure_machine_stalls(run_span);
    state.counters["machine_stall_max_us"] = stalls.max_us;
    state.counters["machine_stalls_over_50us"] = static_cast<double>(stalls.over_50us);
}
BENCHMARK(BM_MessageRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
