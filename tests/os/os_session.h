#pragma once
// A small game for the OS tests: game-thread bodies registered at N64
// addresses (reached through the runtime's lookup, as generated code is), an
// RDRAM image, the thread reaper, and an ordered log the threads write to.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <latch>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "os/message_queue.h"
#include "os/runtime_state.h"
#include "os/threads.h"
#include "runtime/game_registry.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "tests/os/fresh_os_system.h"
#include "tests/os/os_threads_ended.h"
#include "tests/support/rdram_fixture.h"

namespace cvtest {

inline constexpr int kMaxBodies = 16;
using Body = std::function<void(uint8_t* rdram)>;
inline Body g_bodies[kMaxBodies];

// A body is given before anything can start its thread: a thread that finds
// none is a test's fault, told as a failure (not an abort of the whole program).
template <int N>
void body_routine(uint8_t* rdram, vuderu_context*) {
    if (!g_bodies[N]) {
        ADD_FAILURE() << "game thread body " << N << " ran before the test gave it";
        return;
    }
    g_bodies[N](rdram);
}
inline constexpr uint32_t body_address(int n) { return 0x80100000u + static_cast<uint32_t>(n) * 0x10u; }

template <int... N>
void map_bodies(std::integer_sequence<int, N...>) {
    (vuderu::overlays::add_runtime_function(static_cast<int32_t>(body_address(N)), body_routine<N>), ...);
}

// Thread records, queues and message arrays at fixed addresses.
inline constexpr uint32_t thread_addr(int i) { return 0x80200000u + static_cast<uint32_t>(i) * 0x100u; }
inline constexpr uint32_t queue_addr(int i) { return 0x80300000u + static_cast<uint32_t>(i) * 0x100u; }
inline constexpr uint32_t slots_addr(int i) { return queue_addr(i) + 0x20u; }
inline constexpr uint32_t kStackTop = 0x80400000u;

// Appended to by game threads (one at a time) and read by the test.
class EventLog {
public:
    void add(std::string entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
        cv_.notify_all();
    }
    // Waits until n entries exist (up to a hang); returns a copy of the log.
    std::vector<std::string> wait_for(size_t n, std::chrono::seconds timeout = kHangLimit) {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, timeout, [&] { return entries_.size() >= n; });
        return entries_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::string> entries_;
};

// Runs on a fresh owner of the OS emulation's state, gone with the session.
class OsSession {
public:
    OsSession() {
        vuderu::GameRecord record;
        record.display_name = "OS test";
        record.game_id = "os.test";
        vuderu::register_game(record);
        vuderu::start_game("os.test", "");
        map_bodies(std::make_integer_sequence<int, kMaxBodies>{});
        n64os::start_thread_reaper();
    }
    ~OsSession() { shutdown(); }

    void shutdown() {
        if (down_) return;
        down_ = true;
        n64os::request_exit();
        n64os::stop_thread_reaper();
    }

    uint8_t* rdram() { return ram_.rdram(); }

    // Creates game thread i (id i) running `body`; it starts stopped.
    void create(int i, int32_t priority, Body body) {
        g_bodies[i] = std::move(body);
        n64os::create_game_thread(rdram(), thread_addr(i), i, body_address(i), 0,
                                  kStackTop - static_cast<uint32_t>(i) * 0x1000u, priority);
    }
    // The first game thread, started from this (non-game) thread.
    void create_and_start(int i, int32_t priority, Body body) {
        create(i, priority, std::move(body));
        n64os::start_thread(rdram(), thread_addr(i));
    }
    void make_queue(int i, int32_t capacity) {
        n64os::create_message_queue(rdram(), queue_addr(i), slots_addr(i), capacity);
    }
    const n64os::OSMesgQueue* queue(int i) {
        return reinterpret_cast<const n64os::OSMesgQueue*>(vuderu::rdram_at(rdram(), queue_addr(i)));
    }

    EventLog log;

private:
    FreshOsSystem fresh_os_;
    RdramFixture ram_;
    bool down_ = false;
};

// In a game thread: block forever on queue q (which nobody sends to).
inline void park(uint8_t* rdram, int q) { n64os::receive_message(rdram, queue_addr(q), 0, 1); }

// The seven requeue flags in event-kind order (timer, SP task done, SI, AI,
// VI, PI, DP), as `n64os::set_requeue_flags` takes them.
using RequeueFlags = std::array<bool, 7>;

// Event messages posted from outside to a full queue of one, under the given
// requeue flags, then what a game thread reads from it once it reads on, each
// message followed by a space: the message that filled it (1), then those of
// `posted` that waited for room; the others were dropped.
inline std::string receive_after_full_queue(const RequeueFlags& flags,
                                            const std::vector<std::pair<n64os::EventKind, uint32_t>>& posted) {
    constexpr uint32_t kDestination = 0x80380000u;
    OsSession s;
    n64os::set_requeue_flags(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6]);
    s.make_queue(1, 1);
    s.make_queue(9, 1);
    std::latch sent{1};
    std::latch full{1};
    s.create(0, 0, [](uint8_t* r) { n64os::pause_self(r); });
    s.create_and_start(1, 10, [&](uint8_t* r) {
        n64os::start_thread(r, thread_addr(0));
        n64os::send_message(r, queue_addr(1), 1, 0);  // the ring of one is full now
        full.count_down();
        sent.wait();
        std::string got;
        while (n64os::receive_message(r, queue_addr(1), kDestination, 0) == 0)
            got += std::to_string(vuderu::load_u32(r, kDestination)) + " ";
        s.log.add(got);
        park(r, 9);
    });
    full.wait();
    for (const auto& [kind, message] : posted) n64os::post_event_message(queue_addr(1), message, false, kind);
    sent.count_down();
    const std::vector<std::string> log = s.log.wait_for(1);
    return log.empty() ? "(nothing read)" : log[0];
}

}  // namespace cvtest
