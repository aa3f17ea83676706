// Host replacements of the game's SDK routines: argument and result
// conventions, 64-bit arithmetic, and calls that reach the
// OS emulation from game threads.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "os/message_queue.h"
#include "os/threads.h"
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"
#include "tests/os/os_session.h"

using namespace vuderu;

namespace {

// High word first, the order of the argument registers, so {1, 0} is 2^32.
struct Pair {
    uint32_t hi, lo;
};

// Calls a two-operand 64-bit routine with (a0:a1) and (a2:a3); returns (v0:v1).
vuderu_context call64(vuderu_func* f, Pair x, Pair y) {
    vuderu_context ctx{};
    // The halves go in sign-extended, the form in which 64-bit MIPS registers hold words:
    // 0xFFFFFFF6 becomes 0xFFFFFFFFFFFFFFF6.
    ctx.r4 = sdk::sign_extend(x.hi);
    ctx.r5 = sdk::sign_extend(x.lo);
    ctx.r6 = sdk::sign_extend(y.hi);
    ctx.r7 = sdk::sign_extend(y.lo);
    // The memory pointer is null, so only routines that work purely on registers can be called
    // this way.
    f(nullptr, &ctx);
    return ctx;
}

// Both casts drop the sign-extension bits. Without the one on r3, a low half such as 0xFFFFFFFD
// would OR ones over the high half.
uint64_t result64(const vuderu_context& ctx) {
    return (uint64_t{static_cast<uint32_t>(ctx.r2)} << 32) | static_cast<uint32_t>(ctx.r3);
}

}  // namespace

TEST(SdkArithmetic, ResultsAndTheirRegisterForm) {
    struct Case {
        const char* what;
        vuderu_func* f;
        Pair x, y;
        uint64_t expected;
    };
    // The rows pin down the edge cases: -10 / 3 truncates to -3, a shift count of 64 acts as 0,
    // and shifting 0x80000001 left by 33 loses its top bit and leaves 0x200000000. A zero divisor
    // yields an all-ones quotient and the dividend as remainder, and min / -1, which overflows in
    // C++, must come back as min.
    const Case cases[] = {
        {"mul", __ll_mul_vuderu, {1, 0}, {0, 2}, 0x200000000ull},
        {"udiv", __ull_div_vuderu, {0xFFFFFFFF, 0xFFFFFFFF}, {0, 16}, 0x0FFFFFFFFFFFFFFFull},
        {"sdiv", __ll_div_vuderu, {0xFFFFFFFF, 0xFFFFFFF6}, {0, 3}, static_cast<uint64_t>(-3ll)},
        {"urem", __ull_rem_vuderu, {0, 100}, {0, 7}, 2},
        {"rshift by 64 is by 0", __ull_rshift_vuderu, {0x80000000, 1}, {0, 64}, 0x8000000000000001ull},
        {"rshift", __ull_rshift_vuderu, {0x80000000, 0}, {0, 4}, 0x0800000000000000ull},
        {"lshift", __ll_lshift_vuderu, {0, 0x80000001}, {0, 33}, 0x0000000200000000ull},
        {"udiv by zero", __ull_div_vuderu, {0, 5}, {0, 0}, ~0ull},
        {"sdiv by zero", __ll_div_vuderu, {0, 5}, {0, 0}, ~0ull},
        {"urem by zero", __ull_rem_vuderu, {1, 5}, {0, 0}, 0x100000005ull},
        {"min / -1", __ll_div_vuderu, {0x80000000, 0}, {0xFFFFFFFF, 0xFFFFFFFF}, 0x8000000000000000ull},
        {"min / 2", __ll_div_vuderu, {0x80000000, 0}, {0, 2}, 0xC000000000000000ull},
        {"7 / -1", __ll_div_vuderu, {0, 7}, {0xFFFFFFFF, 0xFFFFFFFF}, static_cast<uint64_t>(-7ll)},
    };
    for (const Case& c : cases) {
        const vuderu_context ctx = call64(c.f, c.x, c.y);
        // result64 ignores the upper register halves, so this check alone would accept a wrongly
        // extended result; the two after it compare whole registers.
        EXPECT_EQ(result64(ctx), c.expected) << c.what;
        // Each half sits sign-extended in its register.
        EXPECT_EQ(ctx.r2, sdk::sign_extend(static_cast<uint32_t>(c.expected >> 32))) << c.what;
        EXPECT_EQ(ctx.r3, sdk::sign_extend(static_cast<uint32_t>(c.expected))) << c.what;
    }
}

TEST(SdkArithmetic, FloatConversions) {
    // These routines take one operand; the zero pair only fills a2 and a3. 2^64 - 1 has no exact
    // float and rounds to 2^64.
    vuderu_context ctx = call64(__ull_to_f_vuderu, {0xFFFFFFFF, 0xFFFFFFFF}, {0, 0});
    EXPECT_FLOAT_EQ(ctx.f0.fl, 1.8446744e19f);
    ctx = call64(__ull_to_d_vuderu, {0x80000000, 0}, {0, 0});
    EXPECT_EQ(ctx.f0.d, 9223372036854775808.0);
    ctx = call64(__ll_to_f_vuderu, {0xFFFFFFFF, 0xFFFFFFFE}, {0, 0});
    EXPECT_EQ(ctx.f0.fl, -2.0f);

    const struct {
        float in;
        int64_t out;
    } truncations[] = {{-3.7f, -3}, {1e10f, 10000000000ll}, {NAN, std::numeric_limits<int64_t>::min()},
                       {1e30f, std::numeric_limits<int64_t>::min()}, {-1e30f, std::numeric_limits<int64_t>::min()}};
    // Conversion truncates toward zero, so -3.7 gives -3. NaN and values beyond either end of the
    // range give the minimum, so 1e30 does not saturate to the maximum.
    for (const auto& t : truncations) {
        vuderu_context c{};
        c.f12.fl = t.in;
        __f_to_ll_vuderu(nullptr, &c);
        EXPECT_EQ(static_cast<int64_t>(result64(c)), t.out) << t.in;
    }
}

// Addresses from 0x80000000 to 0xBFFFFFFF lose their top three bits; the others pass unchanged.
// 0x7FFFFFFF and 0xC0000000 probe both sides of that window, and the latter is the one row whose
// result would differ if it were sign-extended.
TEST(SdkReplacements, VirtualToPhysical) {
    const struct {
        uint32_t in, out;
    } cases[] = {{0x80001234u, 0x00001234u}, {0xA4000000u, 0x04000000u}, {0xBFFFFFFFu, 0x1FFFFFFFu},
                 {0x7FFFFFFFu, 0x7FFFFFFFu}, {0xC0000000u, 0xC0000000u}, {0x00400000u, 0x00400000u}};
    for (const auto& c : cases) {
        vuderu_context ctx{};
        ctx.r4 = sdk::sign_extend(c.in);
        osVirtualToPhysical_vuderu(nullptr, &ctx);
        EXPECT_EQ(ctx.r2, gpr{c.out}) << std::hex << c.in;  // unsigned: zero-extended
    }
}

TEST(SdkReplacements, CountRegisterMovesForward) {
    vuderu_context ctx{};
    osGetCount_vuderu(nullptr, &ctx);
    const uint32_t first = static_cast<uint32_t>(ctx.r2);
    EXPECT_EQ(ctx.r2 >> 32, 0u);
    osGetCount_vuderu(nullptr, &ctx);
    const uint32_t second = static_cast<uint32_t>(ctx.r2);
    // If the counter goes from 0xFFFFFFF0 to 0x10, the unsigned difference is 0x20, so a wrap
    // still passes, as do two equal readings.
    EXPECT_LT(static_cast<uint32_t>(second - first), 0x80000000u);  // forward, modulo the 32-bit wrap
}

// Game threads created, fed and stopped through the replacements.
TEST(SdkReplacements, ThreadsAndQueuesThroughTheOsEmulation) {
    cvtest::OsSession os;
    uint8_t* rdram = os.rdram();
    constexpr uint32_t kSp = 0x80380000u;
    constexpr uint32_t kDest = 0x80390000u;
    os.make_queue(2, 1);  // where the threads park at the end
    os.make_queue(3, 1);
    os.create(4, 0, [](uint8_t* r) { n64os::pause_self(r); });  // the idle thread
    // Thread 1's body is in place before thread 0 starts it: thread 0 runs at
    // once, and may create and start thread 1 before this thread goes on.
    cvtest::g_bodies[1] = [&](uint8_t* r) {
        vuderu_context ctx{};
        ctx.r4 = 0;  // the calling thread
        osGetThreadId_vuderu(r, &ctx);
        os.log.add("id " + std::to_string(static_cast<int64_t>(ctx.r2)));
        ctx.r4 = sdk::sign_extend(cvtest::queue_addr(0));
        ctx.r5 = sdk::sign_extend(kDest);
        ctx.r6 = 1;  // block
        // Queue 0 is still empty at this point, so the call blocks and thread 0, at priority 10,
        // gets to run on.
        osRecvMesg_vuderu(r, &ctx);
        os.log.add("received " + std::to_string(load_u32(r, kDest)) + " " + std::to_string(ctx.r2));
        cvtest::park(r, 3);
    };
    os.create_and_start(0, 10, [&](uint8_t* r) {
        n64os::start_thread(r, cvtest::thread_addr(4));
        vuderu_context ctx{};
        ctx.r29 = sdk::sign_extend(kSp);
        ctx.r4 = sdk::sign_extend(cvtest::queue_addr(0));
        ctx.r5 = sdk::sign_extend(cvtest::slots_addr(0));
        ctx.r6 = 4;
        osCreateMesgQueue_vuderu(r, &ctx);

        // osCreateThread(thread 1, id 7, entry, arg, sp, priority 20), then start it:
        // it outranks this thread and runs at once.
        ctx.r4 = sdk::sign_extend(cvtest::thread_addr(1));
        ctx.r5 = 7;
        ctx.r6 = sdk::sign_extend(cvtest::body_address(1));
        ctx.r7 = 0;
        // The fifth and sixth arguments sit above the 16 bytes that the calling convention
        // reserves for a0 to a3.
        store_u32(r, kSp + 0x10, cvtest::kStackTop - 0x1000u);
        store_u32(r, kSp + 0x14, 20);
        osCreateThread_vuderu(r, &ctx);
        ctx.r4 = sdk::sign_extend(cvtest::thread_addr(1));
        osGetThreadPri_vuderu(r, &ctx);
        os.log.add("pri " + std::to_string(static_cast<int64_t>(ctx.r2)));
        ctx.r4 = sdk::sign_extend(cvtest::thread_addr(1));
        osStartThread_vuderu(r, &ctx);

        // Stopping another thread is not done: the call returns at once.
        ctx.r4 = sdk::sign_extend(cvtest::thread_addr(1));
        // If this ended thread 1, the later "received" entry would never be logged.
        osStopThread_vuderu(r, &ctx);
        os.log.add("stop returned");

        ctx.r4 = sdk::sign_extend(cvtest::queue_addr(0));
        ctx.r5 = 0x1234;
        ctx.r6 = 0;
        // The message wakes thread 1, which outranks the sender, so "received 4660 0" (0x1234 in
        // decimal) is logged before "sent 0".
        osSendMesg_vuderu(r, &ctx);
        os.log.add("sent " + std::to_string(static_cast<int64_t>(ctx.r2)));
        cvtest::park(r, 2);
    });
    const auto log = os.log.wait_for(5);
    const std::vector<std::string> expected = {"pri 20", "id 7", "stop returned", "received 4660 0", "sent 0"};
    // Must be fatal: begin() + 5 below would be out of range for a shorter log.
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5), expected);
    (void)rdram;
}
