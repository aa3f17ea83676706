// osSetTimer and osStopTimer as the game calls them: the timer in a0, the
// countdown in (a2:a3), the interval, queue and message on the caller's stack,
// driven by a manual clock.
#include <gtest/gtest.h>

#include <vector>

#include "os/clock.h"
#include "os/message_queue.h"
#include "os/runtime_state.h"
#include "os/timers.h"
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"
#include "tests/os/os_session.h"

using namespace vuderu;

namespace {

constexpr uint64_t kTicksPerMs = 46'875;
constexpr int64_t kMs = 1'000'000;
constexpr uint32_t kTimer = 0x80500000u;
constexpr uint32_t kMarkerTimer = 0x80500100u;
constexpr uint32_t kSp = 0x80380000u;
constexpr uint32_t kDest = 0x80390000u;
constexpr uint32_t kMessage = 0x800CD6E8u;
constexpr uint32_t kMarker = 0xFFFF0001u;

class SdkTimers : public ::testing::Test {
protected:
    void SetUp() override {
        n64os::set_clock_source(&clock_);
        n64os::set_requeue_flags(true, true, true, false, false, false, true);
        n64os::create_message_queue(r(), cvtest::queue_addr(1), cvtest::slots_addr(1), 16);
        n64os::init_timers(r());
    }
    void TearDown() override {
        n64os::stop_timers();
        n64os::set_clock_source(nullptr);
    }
    uint8_t* r() { return ram_.rdram(); }

    // osSetTimer(timer, countdown, interval, queue 1, message) as the game's
    // caller lays it out: a1 is the padding before the 64-bit countdown; the
    // words the callee may use below sp + 0x10 hold other values.
    int64_t set_timer(uint32_t timer, uint64_t countdown, uint64_t interval, uint32_t message) {
        for (uint32_t a = kSp; a < kSp + 0x10; a += 4) store_u32(r(), a, 0xA5A5A5A5u);
        store_u32(r(), kSp + 0x10, static_cast<uint32_t>(interval >> 32));
        store_u32(r(), kSp + 0x14, static_cast<uint32_t>(interval));
        store_u32(r(), kSp + 0x18, cvtest::queue_addr(1));
        store_u32(r(), kSp + 0x1C, message);
        store_u32(r(), kSp + 0x20, 0x5A5A5A5Au);
        vuderu_context ctx{};
        ctx.r29 = sdk::sign_extend(kSp);
        ctx.r4 = sdk::sign_extend(timer);
        ctx.r5 = 0x77;
        ctx.r6 = sdk::sign_extend(static_cast<uint32_t>(countdown >> 32));
        ctx.r7 = sdk::sign_extend(static_cast<uint32_t>(countdown));
        osSetTimer_vuderu(r(), &ctx);
        return ctx.r2;
    }
    int64_t stop_timer(uint32_t timer) {
        vuderu_context ctx{};
        ctx.r4 = sdk::sign_extend(timer);
        osStopTimer_vuderu(r(), &ctx);
        return ctx.r2;
    }

    // The messages that arrived up to now: a marker timer due at once is armed
    // last, so every timer due by now has sent its message before the marker's.
    std::vector<uint32_t> arrived() {
        n64os::set_timer(r(), kMarkerTimer, 0, 0, cvtest::queue_addr(1), kMarker);
        std::vector<uint32_t> out;
        for (int tries = 0; tries < 100;) {
            if (n64os::receive_message(r(), cvtest::queue_addr(1), kDest, 0) != 0) {
                n64os::wait_for_external_message_timeout(r(), 200);
                ++tries;
                continue;
            }
            const uint32_t m = load_u32(r(), kDest);
            if (m == kMarker) return out;
            out.push_back(m);
        }
        ADD_FAILURE() << "the marker never arrived";
        return out;
    }
    void at_ms(int64_t ms) {
        EXPECT_EQ(arrived(), std::vector<uint32_t>{}) << "before " << ms << " ms";
        clock_.set_ns(ms * kMs);
    }

    n64os::ManualClock clock_;
    cvtest::RdramFixture ram_;
    cvtest::FreshOsSystem fresh_os_;
};

// The first message after the countdown, then one per interval from each firing,
// each the message given; a stopped timer sends nothing more.
TEST_F(SdkTimers, CountdownThenIntervalSendTheMessageUntilStopped) {
    EXPECT_EQ(set_timer(kTimer, 10 * kTicksPerMs, 25 * kTicksPerMs, kMessage), 0);
    const struct {
        int64_t ms;
        std::vector<uint32_t> messages;
    } steps[] = {{9, {}}, {10, {kMessage}}, {34, {}}, {35, {kMessage}}, {59, {}}, {60, {kMessage}}};
    for (const auto& s : steps) {
        at_ms(s.ms);
        EXPECT_EQ(arrived(), s.messages) << "at " << s.ms << " ms";
    }
    EXPECT_EQ(stop_timer(kTimer), 0);
    clock_.set_ns(200 * kMs);
    EXPECT_EQ(arrived(), std::vector<uint32_t>{}) << "after the stop";
}

// The countdown's high word counts: 2^32 ticks are about 91.6 seconds. No
// interval: one message only.
TEST_F(SdkTimers, SixtyFourBitCountdownAndNoRepeat) {
    const uint64_t countdown = (uint64_t{1} << 32) + 10 * kTicksPerMs;
    const int64_t due_ms = static_cast<int64_t>(countdown * 1'000 / (kTicksPerMs * 1'000));  // 91,635 ms
    EXPECT_EQ(set_timer(kTimer, countdown, 0, 0x42), 0);
    at_ms(10);
    at_ms(due_ms - 1);
    EXPECT_EQ(arrived(), std::vector<uint32_t>{});
    clock_.set_ns(due_ms * kMs + kMs);
    EXPECT_EQ(arrived(), std::vector<uint32_t>{0x42});
    clock_.set_ns(due_ms * kMs + 10'000 * kMs);
    EXPECT_EQ(arrived(), std::vector<uint32_t>{});
}

}  // namespace
