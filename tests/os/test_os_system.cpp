// The OS emulation's owner: a fresh one holds every part at the start, and an
// installed one serves until it goes.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "os/audio.h"
#include "os/callbacks.h"
#include "os/clock.h"
#include "os/controllers.h"
#include "os/events.h"
#include "os/message_queue.h"
#include "os/os_system.h"
#include "os/runtime_state.h"
#include "os/thread_queue.h"
#include "os/threads.h"
#include "runtime/rdram.h"
#include "tests/os/fresh_os_system.h"
#include "tests/support/memory_bound.h"
#include "tests/support/rdram_fixture.h"

namespace {

constexpr uint32_t kOwnerQueue = 0x80300000u, kOwnerSlots = 0x80300020u, kOwnerThread = 0x80200000u, kOwnerMode = 0x80310000u;

void ignore_message(const char*) {}

// Every part of the emulation a run leaves behind, set away from its start
// (no thread is started: the parts are the records the threads would use).
void leave_everything_set(uint8_t* rdram, n64os::ClockSource& clock) {
    n64os::request_exit();
    n64os::ErrorCallbacks errors{ignore_message};
    n64os::set_callbacks({}, {}, {}, {}, {}, {}, errors, {});
    n64os::renderer::GraphicsConfig config;
    config.rr_option = 2;
    config.rr_manual_value = 30;
    n64os::renderer::set_graphics_config(config);
    n64os::set_requeue_flags(true, true, true, true, true, true, true);
    n64os::controller_set_channels(3);
    n64os::set_audio_frequency(32000);
    n64os::set_clock_source(&clock);
    n64os::set_time(1234);
    n64os::set_event_message(n64os::kEventSi, kOwnerQueue, 0x55);
    n64os::vi_set_mode(rdram, kOwnerMode);
    n64os::vi_swap_buffer(0x80100000u);
    n64os::post_external_message(kOwnerQueue, 7, false, false);
    n64os::make_runnable(rdram, kOwnerThread);
}

TEST(OsSystem, AFreshOwnerHoldsEveryPartAtTheStart) {
    cvtest::RdramFixture ram;
    uint8_t* rdram = ram.rdram();
    n64os::create_message_queue(rdram, kOwnerQueue, kOwnerSlots, 4);
    n64os::ManualClock clock;
    clock.set_ns(5'000'000'000);
    cvtest::FreshOsSystem fresh;
    leave_everything_set(rdram, clock);
    ASSERT_TRUE(n64os::exit_requested());
    ASSERT_EQ(n64os::controller_count(), 3u);
    ASSERT_FALSE(n64os::thread_queue_empty(rdram, n64os::kRunningQueue));

    fresh.renew();
    EXPECT_FALSE(n64os::exit_requested());
    EXPECT_EQ(n64os::error_callbacks().message_box, nullptr);
    EXPECT_EQ(n64os::renderer::get_graphics_config().rr_option, 0);
    EXPECT_EQ(n64os::get_target_framerate(20), 20);
    EXPECT_EQ(fresh.system().external.requeue_mask.load(), 0u);
    EXPECT_EQ(n64os::controller_count(), 0u);
    EXPECT_EQ(n64os::audio_frequency(), 48000u);
    EXPECT_NE(&n64os::clock_source(), &clock);
    EXPECT_EQ(fresh.system().time_offset.load(), 0);
    EXPECT_EQ(n64os::vi_get_next_framebuffer(), 0u);
    EXPECT_EQ(n64os::vi_get_current_framebuffer(), 0u);
    EXPECT_TRUE(n64os::thread_queue_empty(rdram, n64os::kRunningQueue));
    EXPECT_EQ(n64os::live_thread_count(), 0u);
    // Neither the posted message nor the SI registration is there any more.
    n64os::send_si_message();
    n64os::deliver_external_messages(rdram);
    EXPECT_EQ(vuderu::load_s32(rdram, kOwnerQueue + 8), 0);  // the ring's count
}

TEST(OsSystem, AnInstalledOwnerServesUntilItGoes) {
    cvtest::FreshOsSystem outer;
    n64os::controller_set_channels(2);
    n64os::request_exit();
    {
        n64os::OsSystem inner;
        const n64os::InstalledOsSystem installed(inner);
        EXPECT_EQ(&n64os::os_system(), &inner);
        EXPECT_FALSE(n64os::exit_requested());
        EXPECT_EQ(n64os::controller_count(), 0u);
        n64os::controller_set_channels(4);
        n64os::set_audio_frequency(22050);
    }
    EXPECT_EQ(&n64os::os_system(), &outer.system());
    EXPECT_TRUE(n64os::exit_requested());
    EXPECT_EQ(n64os::controller_count(), 2u);
    EXPECT_EQ(n64os::audio_frequency(), 48000u);
}

}  // namespace

namespace {

// The program's data is bounded: an allocation far past what any of its tests
// needs (as a fault that makes it grow without end would ask for) fails here,
// in the program, instead of taking the machine's memory.
TEST(MemoryBound, AnAllocationPastTheBoundFailsInTheProgram) {
    if (!cvtest::data_bounded()) GTEST_SKIP() << "a sanitizer build: its data is not bounded";
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_DATA, &limit), 0);
    EXPECT_LE(limit.rlim_cur, cvtest::data_bound_bytes());
    const size_t past = static_cast<size_t>(cvtest::data_bound_bytes()) + (size_t{64} << 20);
    // Untouched memory: the bound counts what is asked for, so nothing here
    // takes the machine's memory on the way.
    const auto ask = [](size_t bytes) {
        std::unique_ptr<char[]> piece(new char[bytes]);
        asm volatile("" : : "r"(piece.get()) : "memory");  // kept: the allocation is not left out
        return piece;
    };
    EXPECT_THROW(ask(past), std::bad_alloc);
    // Growing a piece at a time gets there too, on another thread as well.
    std::thread grower([&] {
        std::vector<std::unique_ptr<char[]>> pieces;
        const auto grow = [&] {
            for (size_t total = 0; total < 2 * past; total += size_t{16} << 20) pieces.push_back(ask(size_t{16} << 20));
        };
        EXPECT_THROW(grow(), std::bad_alloc);
    });
    grower.join();
}

}  // namespace
