// The audio task runner: the list copy and its bounds, the reports of failed
// and late tasks, and the prefix analysis.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "port/audio_callbacks.h"
#include "port/audio_task_runner.h"
#include "rsp/rsp_dmem.h"
#include "runtime/rsp_tasks.h"
#include "tests/rsp/asp_support.h"
#include "tests/support/fresh_process.h"
#include "tests/support/rdram_fixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// This and kUcodeData are offsets into RDRAM, as the put helpers take them; the tests add
// 0x80000000 where a task needs an address.
constexpr uint32_t kList = 0x100000;
constexpr uint32_t kUcodeData = 0x200000;

constexpr uint32_t spnoop() { return 0x00000000; }

// A test writes commands with put_list, describes them with task and passes that to run, which
// returns the stderr text; side effects are then read from the shared audio task record, DMEM or
// RDRAM.
class AudioRunner : public testing::Test {
protected:
    void SetUp() override {
        // The record outlives a test, so it is cleared here; otherwise totals such as tasks_run
        // and frames_dropped would carry over from earlier tests.
        cv::audio_task_record() = cv::AudioTaskRecord{};
        vuderu::init_rsp_constants();
        vuderu::set_rsp_microcode_chooser(cv::get_rsp_microcode);
        put_ucode_data(asptest::synthetic_microcode_data());
    }
    void put_ucode_data(const asptest::BeMem& m) {
        // 0xF80 is 3968 bytes, the full size load_ucode_data names in its clamping message, and
        // more than the 0x800 that task() puts in ucode_data_size.
        for (uint32_t a = 0; a < 0xF80; ++a) asptest::rd_set_u8(rdram(), kUcodeData + a, m.b[a]);
    }
    // Each command takes 8 bytes, w0 first and w1 four bytes later. The position is an RDRAM
    // offset, so a caller passes 0x7FF800, not 0x807FF800.
    void put_list(const std::vector<asptest::Cmd>& list, uint32_t at = kList) {
        for (size_t i = 0; i < list.size(); ++i) {
            asptest::rd_set_u32(rdram(), at + 8 * static_cast<uint32_t>(i), list[i].w0);
            asptest::rd_set_u32(rdram(), at + 8 * static_cast<uint32_t>(i) + 4, list[i].w1);
        }
    }
    OSTask task(uint32_t list_vram, uint32_t bytes) const {
        OSTask t{};
        t.type = kOSTaskTypeAudio;
        t.ucode = 0x80036530;
        t.ucode_data = 0x80000000 + kUcodeData;
        t.ucode_data_size = 0x800;
        t.data_ptr = list_vram;
        t.data_size = bytes;
        return t;
    }
    // Runs a task the way the SP task thread does; returns what was printed.
    std::string run(const OSTask& t, bool* ok = nullptr) {
        // GoogleTest allows one capture per stream at a time, so a test that captures stderr
        // itself must not call run meanwhile. Stdout is captured only to be discarded.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const bool result = vuderu::run_rsp_task(rdram(), &t);
        testing::internal::GetCapturedStdout();
        if (ok != nullptr) *ok = result;
        return testing::internal::GetCapturedStderr();
    }
    uint8_t* rdram() { return fixture_.rdram(); }

    cvtest::RdramFixture fixture_;
};

TEST_F(AudioRunner, ListsUpTo64KiBRunFromTheReservedCopy) {
    struct Case {
        uint32_t bytes;
        bool copied;
    };
    // 0x10000 bytes are 8192 commands, the largest list that is copied; one command more runs from
    // where the game put it. Even the longest list, from 0x100000 to 0x110008, stays clear of the
    // microcode data at 0x200000.
    for (const Case c : {Case{0x10000, true}, Case{0x10008, false}, Case{8, true}}) {
        SCOPED_TRACE(c.bytes);
        std::vector<asptest::Cmd> list(c.bytes / 8, asptest::Cmd{spnoop(), 0x11223344});
        put_list(list);
        // Every case uses the same command, so without this fill the 8-byte case could match bytes
        // left by the 64 KiB one.
        std::fill(rdram() + cv::kAudioListCopyOffset, rdram() + vuderu::kRdramSize, 0xEE);
        bool ok = false;
        run(task(0x80000000 + kList, c.bytes), &ok);
        EXPECT_TRUE(ok);
        const cv::AudioTaskRecord& r = cv::audio_task_record();
        EXPECT_EQ(r.list_address, 0x80000000 + kList);
        const uint32_t expected = c.copied ? 0x807F0000 : 0x80000000 + kList;
        EXPECT_EQ(r.list_address_in_use, expected);
        EXPECT_EQ(r.saved_task.data_ptr, expected);
        // The SP task header lies at DMEM 0xFC0 with data_ptr 0x30 into it, so this word shows
        // which list address the microcode itself was given.
        EXPECT_EQ(rsp::dmem_u32(0xFF0), expected);
        if (c.copied) {
            EXPECT_EQ(0, std::memcmp(rdram() + cv::kAudioListCopyOffset, rdram() + kList, c.bytes));
        }
        // The snapshot covers the whole list whether or not it was copied.
        EXPECT_EQ(r.list_snapshot.size(), c.bytes);
    }
    EXPECT_EQ(cv::audio_task_record().tasks_run, 3u);
    EXPECT_EQ(cv::audio_task_record().frames_dropped, 0u);
}

// A list address past the 8 MiB of RDRAM, or a list running over its end, is
// read only where RDRAM exists; the rest of the copy is zeros.
TEST_F(AudioRunner, ListCopyIsBoundedByRdram) {
    // A non-zero fill first, so that the zeros checked below must have been written by the copy.
    std::fill(rdram() + cv::kAudioListCopyOffset, rdram() + vuderu::kRdramSize, 0xEE);
    bool ok = false;
    // Offset 0xFF0000 is wholly past the 0x800000 bytes of RDRAM, so nothing can be read: the copy
    // is all zeros, which run as SPNOOPs, and the snapshot stays empty.
    run(task(0x80FF0000, 0x8000), &ok);
    EXPECT_TRUE(ok);
    for (uint32_t i = 0; i < 0x8000; ++i) ASSERT_EQ(rdram()[cv::kAudioListCopyOffset + i], 0) << i;
    EXPECT_TRUE(cv::audio_task_record().list_snapshot.empty());

    // The last 0x800 bytes of RDRAM hold 256 commands; the list claims 0x1000 bytes.
    std::vector<asptest::Cmd> list(0x100, asptest::Cmd{spnoop(), 0xCAFEF00D});
    // 256 commands from 0x7FF800 end exactly at 0x800000. This source lies inside the reserved
    // area too, but the 0x1000 bytes copied to its start do not reach it.
    put_list(list, 0x7FF800);
    run(task(0x807FF800, 0x1000), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(asptest::rd_u32(rdram(), cv::kAudioListCopyOffset + 4), 0xCAFEF00Du);
    // 0x7FC is 8 * 255 + 4, the second word of the last command that exists.
    EXPECT_EQ(asptest::rd_u32(rdram(), cv::kAudioListCopyOffset + 0x7FC), 0xCAFEF00Du);
    for (uint32_t i = 0x800; i < 0x1000; ++i) ASSERT_EQ(rdram()[cv::kAudioListCopyOffset + i], 0) << i;
    EXPECT_EQ(cv::audio_task_record().list_snapshot.size(), 0x800u);
}

// A list whose SAVEBUFF writes over the game's own list looks, to the runner,
// like the game rewriting it during the task: reported three times at most.
TEST_F(AudioRunner, RewrittenListsAreReportedThreeTimes) {
    // The first command sets a count of 0x10 and the second saves that many bytes to kList, which
    // covers exactly these two commands. The task runs from the reserved copy, so overwriting the
    // original does not change the commands being executed.
    put_list({{0x08000000 | 0x400, (0x400u << 16) | 0x10}, {0x06000000, kList}});
    std::string out;
    for (int i = 0; i < 5; ++i) {
        // The list writes DMEM 0x400 (a non-command pattern) over itself; restore it.
        for (uint32_t a = 0x400; a < 0x410; a += 4) rsp::dmem_set_u32(a, 0x0F0F0F0F);
        // The previous pass overwrote the list, so it has to be written again or the next task
        // would run the pattern instead of these commands.
        put_list({{0x08000000 | 0x400, (0x400u << 16) | 0x10}, {0x06000000, kList}});
        out += run(task(0x80000000 + kList, 16));
    }
    // The counter goes on after the printing stops: five rewrites are counted, three are reported.
    EXPECT_EQ(cv::audio_task_record().lists_rewritten, 5u);
    EXPECT_THAT(out, HasSubstr("(1 of 1 tasks so far)"));
    EXPECT_THAT(out, HasSubstr("(3 of 3 tasks so far)"));
    EXPECT_THAT(out, Not(HasSubstr("(4 of 4 tasks so far)")));
}

// Operand 0xA50 plus 0x5C0 is 0x1010, which wraps to DMEM 0x010, so clearing 0x20 bytes wipes
// 0x010 to 0x02F: the sixteen 2-byte jump entries. The CLEARBUFF itself still runs; it is the
// SPNOOP after it that finds no valid target.
TEST_F(AudioRunner, DamagedJumpTableIsFoundByThePrefixAnalysis) {
    // CLEARBUFF over the jump table (buffer operands count from DMEM 0x5C0 and
    // wrap), then any command jumps nowhere.
    put_list({{spnoop(), 0}, {0x02000000 | 0xA50, 0x20}, {spnoop(), 0}, {spnoop(), 0}, {spnoop(), 0}});
    bool ok = false;
    const std::string out = run(task(0x80000000 + kList, 40), &ok);
    EXPECT_TRUE(ok);  // the runtime always hears of a normal end
    EXPECT_THAT(out, HasSubstr("[cv] audio frame dropped: the microcode did not reach its break (1 so far). See "
                               "src/callbacks.\n"));
    EXPECT_THAT(out, HasSubstr("[cv-audio] task failed with UnhandledJumpTarget: 5 commands at 0x807F0000\n"));
    // The table is big-endian, so bytes 11 and 18 are the first entry, 0x1118, before it was
    // cleared.
    EXPECT_THAT(out, HasSubstr("[cv-audio] bytes changed in 0x000-0x040: [0x10] 11->00 [0x11] 18->00"));
    EXPECT_THAT(out, HasSubstr("[cv-audio] first prefix to damage the constant pool / jump table at DMEM 0x000-0x040 "
                               "is 2 commands: command 1 did it. Context:\n"));
    EXPECT_THAT(out, HasSubstr("[cv-audio]     0 SPNOOP     f=00 a=0000  b=0000 c=0000   (00000000 00000000)\n"));
    // Commands are numbered from 0, so the last command of a 2-command prefix is command 1.
    EXPECT_THAT(out, HasSubstr("[cv-audio]  >  1 CLEARBUFF  f=00 a=0A50  b=0000 c=0020   (02000A50 00000020)\n"));
    EXPECT_THAT(out, HasSubstr("[cv-audio]     3 SPNOOP"));  // two commands past the culprit
    EXPECT_THAT(out, Not(HasSubstr("[cv-audio]     4 SPNOOP")));
}

// The bad entry is in the data before the task starts, so no command changes the pool or the
// table. The analysis must then go by which prefix fails: one or two SPNOOPs finish, and the third
// command, SETLOOP, does not.
TEST_F(AudioRunner, FailedRunWithoutVisibleDamage) {
    asptest::BeMem m = asptest::synthetic_microcode_data();
    m.set_u16(0x010 + 2 * 15, 0x0000);  // SETLOOP's entry points nowhere
    // This replaces the intact data SetUp wrote and must come before run, since the task takes its
    // microcode data from RDRAM.
    put_ucode_data(m);
    put_list({{spnoop(), 0}, {spnoop(), 0}, {0x0F000000, 0}, {spnoop(), 0}});
    const std::string out = run(task(0x80000000 + kList, 32));
    EXPECT_THAT(out, HasSubstr("[cv-audio] first prefix to damage nothing visible, yet the run failed is 3 "
                               "commands: command 2 did it. Context:\n"));
    EXPECT_THAT(out, HasSubstr("[cv-audio]  >  2 SETLOOP"));
    EXPECT_THAT(out, HasSubstr("[cv-audio]     3 SPNOOP"));
}

TEST_F(AudioRunner, DropReportsAndAnalysesAreBounded) {
    asptest::BeMem m = asptest::synthetic_microcode_data();
    // Command 0x0F has its entry at 0x010 + 2 * 15 = 0x02E; with it zeroed, the one-command list
    // below fails on every run.
    m.set_u16(0x010 + 2 * 15, 0x0000);
    put_ucode_data(m);
    put_list({{0x0F000000, 0}});
    int drops = 0, analyses = 0;
    std::vector<int> reported;
    for (int i = 1; i <= 200; ++i) {
        const std::string out = run(task(0x80000000 + kList, 8));
        if (out.find("audio frame dropped") != std::string::npos) {
            ++drops;
            reported.push_back(i);
        }
        // Both kinds of finding, visible damage and none, begin with these words, so either counts
        // as an analysis.
        if (out.find("first prefix to damage") != std::string::npos) ++analyses;
    }
    // Frame 100 is the 41st report and frame 200 the 42nd, so 40 reports fall before frame 100 and
    // none between 100 and 200.
    EXPECT_EQ(drops, 42);
    EXPECT_EQ(reported.back(), 200);
    EXPECT_EQ(reported[40], 100);
    EXPECT_EQ(analyses, 6);
    // Drops that print nothing are still counted.
    EXPECT_EQ(cv::audio_task_record().frames_dropped, 200u);
}

TEST_F(AudioRunner, ListOfNoCommandsIsReportedAsCleanReruns) {
    // No task runs here. The reference writes straight into the shared record, which
    // diagnose_audio_task reads; a length of 0 leaves it no prefix to re-run.
    cv::AudioTaskRecord& r = cv::audio_task_record();
    r.saved_task = task(0x80000000 + kList, 0);
    r.list_length = 0;
    testing::internal::CaptureStderr();
    cv::diagnose_audio_task(rdram(), 0x80036530);
    const std::string out = testing::internal::GetCapturedStderr();
    // The whole output is compared, so an extra line would fail the test as well.
    EXPECT_EQ(out,
              "[cv-audio] every prefix ran clean on re-run: the failure depends on state the first run changed, not "
              "on the command list alone\n");
}

TEST_F(AudioRunner, UnknownMicrocodeIsSkippedAndReportedOnce) {
    // The reports count from the process's start.
    cvtest::run_in_fresh_process([&] {
        OSTask t = task(0x80000000 + kList, 8);
        t.ucode = 0x80123450;
        t.type = 1;
        std::string out;
        // Seven rounds go past both limits, one report for the unknown microcode and five for the
        // non-audio task.
        for (int i = 0; i < 7; ++i) {
            bool ok = false;
            out += run(t, &ok);
            EXPECT_TRUE(ok);
        }
        size_t skipped = 0, noted = 0;
        // Stepping p one past each match makes find move on to the next one; the loop ends at
        // npos.
        for (size_t p = 0; (p = out.find("[cv] unrecognised RSP microcode at 0x80123450", p)) != std::string::npos; ++p)
            ++skipped;
        for (size_t p = 0; (p = out.find("[cv] non-audio RSP task: type 1 ucode 0x80123450", p)) != std::string::npos; ++p)
            ++noted;
        EXPECT_EQ(skipped, 1u);
        EXPECT_EQ(noted, 5u);
        // A skipped task still ends normally for the caller but is not counted as an audio task
        // run.
        EXPECT_EQ(cv::audio_task_record().tasks_run, 0u);
    });
}

TEST_F(AudioRunner, MicrocodeDataPastRdramIsClampedAndReported) {
    testing::internal::CaptureStderr();
    // 0xB00 bytes, or 2816, remain before the end of RDRAM here, and none at 0x800000 in the next
    // call.
    cv::load_ucode_data(rdram(), 0x800000 - 0xB00);
    cv::load_ucode_data(rdram(), 0x800000);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_THAT(out, HasSubstr("keeping 2816 of 3968 bytes"));
    EXPECT_THAT(out, HasSubstr("keeping 0 of 3968 bytes"));
}

TEST(AudioRunnerNames, ExitReasons) {
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "Invalid"}, {1, "?"}, {2, "ImemOverrun"}, {3, "UnhandledJumpTarget"}, {4, "Unsupported"},
        {5, "SwapOverlay"}, {6, "UnhandledResumeTarget"}, {7, "?"}};
    // Values 1 and 7 have no name and give "?", so a gap and a value past the last name are both
    // covered. EXPECT_STREQ compares the text, not the pointers.
    for (const auto& [reason, name] : cases) EXPECT_STREQ(cv::microcode_exit_name(reason), name) << reason;
}

}  // namespace
