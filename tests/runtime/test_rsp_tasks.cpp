// Non-graphics RSP tasks: DMEM set-up, the microcode choice, clamping and the DMA trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/rsp_tasks.h"
#include "tests/support/rdram_fixture.h"

using namespace vuderu;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

struct UcodeCall {
    int calls = 0;
    uint32_t ucode_addr = 0;
    uint8_t dmem[kRspDmemSize];
} g_call;
// The reason recording_ucode gives for ending. Broke is the normal end; a test sets another value
// before the run to get the failure path.
RspExitReason g_exit = RspExitReason::Broke;

RspExitReason recording_ucode(uint8_t*, uint32_t ucode_addr) {
    ++g_call.calls;
    g_call.ucode_addr = ucode_addr;
    std::memcpy(g_call.dmem, rsp_dmem, kRspDmemSize);
    return g_exit;
}

// Returns nullptr for a task of another type or with a zero ucode, which makes run_rsp_task report
// the task and return false. It reads the task without a null check.
RspUcodeFunc* audio_only(const OSTask* task) {
    return task->type == kOSTaskTypeAudio && task->ucode != 0 ? recording_ucode : nullptr;
}

// Fields not set here are zero. data_ptr and data_size are the values looked for in DMEM later,
// and ucode_data is where the microcode data is copied from.
OSTask audio_task(uint32_t ucode_data) {
    OSTask t{};
    t.type = kOSTaskTypeAudio;
    t.ucode = 0x80036530;
    t.ucode_data = ucode_data;
    t.data_ptr = 0x80123400;
    t.data_size = 0x140;
    return t;
}

class RspTasks : public testing::Test {
protected:
    cvtest::RdramFixture mem;
    // The chooser and the call record are global, and one test clears the chooser, so each test
    // sets them again. rsp_dmem is not reset: a test that depends on its old contents fills it
    // first.
    void SetUp() override {
        set_rsp_microcode_chooser(audio_only);
        g_call = {};
        g_exit = RspExitReason::Broke;
    }
};

// Runs `body` in a fresh process (so the process-wide report counters and the
// trace switch start anew) and expects it to leave exactly `expected` on stderr.
#define EXPECT_STDERR_IN_FRESH_PROCESS(body, expected)                                       \
    do {                                                                                    \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                     \
        EXPECT_EXIT(                                                                        \
            {                                                                               \
                CaptureStderr();                                                            \
                body;                                                                       \
                const std::string got = GetCapturedStderr();                                \
                if (got != (expected)) {                                                    \
                    std::fprintf(stderr, "unexpected output:\n%s", got.c_str());           \
                    std::exit(1);                                                           \
                }                                                                           \
                std::exit(0);                                                               \
            },                                                                              \
            testing::ExitedWithCode(0), "");                                                \
    } while (0)

}  // namespace

TEST(RspConstants, TablesFollowTheirFormulas) {
    init_rsp_constants();
    EXPECT_EQ(rsp_reciprocal_table[0], 0xFFFF);
    EXPECT_EQ(rsp_reciprocal_table[1], 0xFF00);
    EXPECT_EQ(rsp_reciprocal_table[2], 0xFE01);
    EXPECT_EQ(rsp_reciprocal_table[511], 0x0040);
    EXPECT_EQ(rsp_inverse_sqrt_table[0], 0x6A09);
    EXPECT_EQ(rsp_inverse_sqrt_table[1], 0xFFFF);
    EXPECT_EQ(rsp_inverse_sqrt_table[2], 0x6955);
    // Every inverse-square-root entry is the smallest b >= 2^17 meeting the bound,
    // halved; b lies in [2^17, 2^18), so the entry's dropped bit 16 is always set.
    for (uint64_t i = 0; i < 512; ++i) {
        // Odd entries halve the input: entry 1 has a = 513 >> 1 = 256, so b + 1 must reach 2^18, b
        // is 0x3FFFF, and the stored low 16 bits of its half are 0xFFFF.
        const uint64_t a = (512 + i) >> (i % 2);
        const uint64_t target = uint64_t{1} << 44;
        // Puts back bit 16 and undoes the halving. The lowest bit of b is lost in the table, so
        // both b0 and b0 + 1 are tried: entry 0 gives b0 = 0x2D412, and the match is 0x2D413.
        const uint64_t b0 = (uint64_t{rsp_inverse_sqrt_table[i]} | 0x10000) << 1;
        bool found = false;
        for (uint64_t b = b0; b <= b0 + 1; ++b) {
            // The products stay near 2^46 at most, well within 64 bits.
            const bool meets = a * (b + 1) * (b + 1) >= target;
            // At 2^17 there is no smaller candidate to rule out, as that is the lower bound of the
            // search.
            const bool smallest = b == (uint64_t{1} << 17) || a * b * b < target;
            found = found || (meets && smallest);
        }
        EXPECT_TRUE(found) << "entry " << i;
    }
}

TEST_F(RspTasks, TaskRecordAndMicrocodeDataReachDmem) {
    // Each word carries its own offset, so a copy from the wrong place or of the wrong length is
    // seen in the values.
    for (uint32_t i = 0; i < 0x1000; i += 4) store_u32(mem.rdram(), 0x80010000 + i, 0xA0000000 | i);
    std::memset(rsp_dmem + 0xF80, 0x5A, 0x40);  // between the data and the task: kept
    OSTask task = audio_task(0x80010003);        // low bits dropped: data from 0x10000

    EXPECT_TRUE(run_rsp_task(mem.rdram(), &task));
    ASSERT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.ucode_addr, 0x80036530u);
    uint32_t word;
    // The task record starts at DMEM 0xFC0, with data_ptr at 0x30 and data_size at 0x34 within it.
    std::memcpy(&word, g_call.dmem + 0xFC0 + 0x30, 4);
    EXPECT_EQ(word, 0x80123400u);  // the task's data pointer at DMEM 0xFF0
    std::memcpy(&word, g_call.dmem + 0xFC0 + 0x34, 4);
    EXPECT_EQ(word, 0x140u);
    // This is the last word of the 0xF80 bytes of microcode data; the bytes after it must keep the
    // 0x5A fill.
    std::memcpy(&word, g_call.dmem + 0xF7C, 4);
    EXPECT_EQ(word, 0xA0000F7Cu);
    EXPECT_EQ(g_call.dmem[0 ^ 3], 0xA0);  // bytes in N64 order: the first word's top byte
    // Words are in host order, so XOR with 3 turns an N64 byte offset into a host index. Byte 7 is
    // the low byte of the second word, 0xA0000004.
    EXPECT_EQ(g_call.dmem[7 ^ 3], 0x04);
    EXPECT_EQ(g_call.dmem[0xF80], 0x5A);
    EXPECT_EQ(g_call.dmem[0xFBF], 0x5A);
}

TEST_F(RspTasks, TasksNoMicrocodeRunsAreReported) {
    OSTask graphics = audio_task(0);
    graphics.type = kOSTaskTypeGraphics;
    OSTask null_ucode = audio_task(0);
    null_ucode.ucode = 0;
    CaptureStderr();
    EXPECT_FALSE(run_rsp_task(mem.rdram(), &graphics));
    EXPECT_FALSE(run_rsp_task(mem.rdram(), &null_ucode));
    // A null task has to be turned away before the chooser is asked, since audio_only would read
    // through it.
    EXPECT_FALSE(run_rsp_task(mem.rdram(), nullptr));
    // Having no chooser gives the same report as a chooser that returns nullptr.
    set_rsp_microcode_chooser(nullptr);
    EXPECT_FALSE(run_rsp_task(mem.rdram(), &null_ucode));
    EXPECT_EQ(GetCapturedStderr(),
              "No registered RSP ucode for 1 (returned `nullptr`)\n"
              "No registered RSP ucode for 2 (returned `nullptr`)\n"
              "[rsp] ERROR: RSP task without a task record; not run\n"
              "No registered RSP ucode for 2 (returned `nullptr`)\n");
    EXPECT_EQ(g_call.calls, 0);
}

TEST_F(RspTasks, AbnormalMicrocodeEndIsReported) {
    g_exit = RspExitReason::UnhandledJumpTarget;
    OSTask task = audio_task(0x1000);
    CaptureStderr();
    // The microcode did run, as the call count below shows; false here means that it ended with a
    // reason other than Broke.
    EXPECT_FALSE(run_rsp_task(mem.rdram(), &task));
    EXPECT_EQ(GetCapturedStderr(), "RSP ucode 2 exited unexpectedly. exit_reason: 3\n");
    EXPECT_EQ(g_call.calls, 1);
}

TEST_F(RspTasks, MicrocodeDataIsClampedToRdram) {
    uint8_t* rdram = mem.rdram();
    // The first task starts 0xF00 bytes before the 8 MiB end, so 3840 of 3968 bytes arrive and the
    // word at 0x807FFFFC lands at DMEM 0xEFC. The eight tasks that start at the end copy nothing
    // but still run, which makes nine calls.
    EXPECT_STDERR_IN_FRESH_PROCESS(
        {
            store_u32(rdram, 0x807FFFFC, 0x13572468);
            std::memset(rsp_dmem, 0xEE, kRspDmemSize);
            OSTask near_end = audio_task(0x7FF100);
            if (!run_rsp_task(rdram, &near_end) || g_call.calls != 1) std::exit(2);
            uint32_t w;
            std::memcpy(&w, g_call.dmem + 0xEFC, 4);
            if (w != 0x13572468 || g_call.dmem[0xF00] != 0xEE) std::exit(3);  // 0xF00 bytes copied
            OSTask past = audio_task(0x800000);
            std::memset(rsp_dmem, 0xEE, 0xF80);
            for (int i = 0; i < 8; ++i) run_rsp_task(rdram, &past);  // the 9th report is silent
            if (g_call.calls != 9 || g_call.dmem[0] != 0xEE) std::exit(4);  // ran, nothing copied
        },
        std::string("[rsp] ERROR: microcode DMA from RDRAM 0x007FF100..0x00800080 runs past the 8 MB of "
                    "RDRAM an N64 has; keeping 3840 of 3968 bytes and discarding the rest\n") +
            [] {
                std::string lines;
                // The near-end task used the first report, so the eight later runs print only
                // reports 2 to 8. The eighth carries the closing note and the ninth run prints
                // nothing.
                for (int i = 2; i <= 8; ++i)
                    lines += std::string("[rsp] ERROR: microcode DMA from RDRAM 0x00800000..0x00800F80 runs "
                                         "past the 8 MB of RDRAM an N64 has; keeping 0 of 3968 bytes and "
                                         "discarding the rest") +
                             (i == 8 ? " (further occurrences not reported)" : "") + "\n";
                return lines;
            }());
}

TEST_F(RspTasks, DmaTraceListsEachPageOnce) {
    uint8_t* rdram = mem.rdram();
    // The first task reads 0x10800 to 0x1177F and so lists two pages; its repeat adds none. The
    // loop then offers 63 new pages, of which 62 fill the list to 64. The last one brings the
    // closing message, and the task at 0x70000 is silent.
    EXPECT_STDERR_IN_FRESH_PROCESS(
        {
            setenv("RSPDMATRACE", "", 1);
            OSTask spanning = audio_task(0x10800);  // pages 0x10 and 0x11
            run_rsp_task(rdram, &spanning);
            run_rsp_task(rdram, &spanning);
            for (uint32_t page = 0x20; page < 0x20 + 63; ++page) {
                // The start is page-aligned and the 0xF80 bytes read are less than a page, so no
                // second page is touched.
                OSTask t = audio_task(page * 4096);  // one page each
                run_rsp_task(rdram, &t);
            }
            OSTask later = audio_task(0x70000);
            run_rsp_task(rdram, &later);
        },
        [] {
            // Pages are 4 KiB: page 0x10 prints as 0x00010000..0x00010FFF.
            auto line = [](uint32_t page) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "[rsp] dma trace: reads RDRAM page 0x%08X..0x%08X\n", page * 4096,
                              page * 4096 + 4095);
                return std::string(buf);
            };
            std::string out = line(0x10) + line(0x11);
            // Stops one page short of the loop above, as page 0x5E gets the closing message
            // instead of a line.
            for (uint32_t page = 0x20; page < 0x20 + 62; ++page) out += line(page);
            out += "[rsp] dma trace: more than 64 distinct pages; no longer listing\n";
            return out;
        }());
}
