// Crash reports of a program built with line tables (crash_subject.cpp): every
// frame named after its own function, with its source line, and a report that
// ends within its bound when names cannot be found.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <time.h>

#include <csignal>
#include <cstdio>
#include <regex>
#include <string>

#include "tests/support/subprocess.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

struct SubjectRun {
    cvtest::RunResult result;
    std::string fault_file;  // where the subject said it would fault
    int fault_line = 0;
    double seconds_to_exit = -1;  // from just before the fault until the process had ended
};

long long monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// `patient`: the symbol reader gets 30 s, not the report's own wait. It reads
// the subject's debug information from scratch in a child, which on a busy
// machine can take longer than a report waits; the tests that check the names
// give it that time (the wait's bound has tests of its own, below).
SubjectRun run_subject(const char* what, bool patient = false) {
    cvtest::RunOptions options;
    options.args = {what};
    if (patient) options.args.push_back("patient");
    options.timeout_seconds = 60;
    SubjectRun run;
    run.result = cvtest::run_program(CV_CRASH_SUBJECT, options);
    const long long ended = monotonic_ns();
    std::smatch m;
    static const std::regex fault("fault ([^:]+):([0-9]+) at ([0-9]+)\n");
    if (std::regex_search(run.result.out, m, fault)) {
        run.fault_file = m[1];
        run.fault_line = std::stoi(m[2]);
        run.seconds_to_exit = static_cast<double>(ended - std::stoll(m[3])) / 1e9;
    }
    std::printf("%s: %.3f s from the fault to the end of the process\n", what, run.seconds_to_exit);
    return run;
}

// The line number of the first "at <...file>:<n>" line after `from`, or -1.
int line_after(const std::string& report, std::size_t from, const std::string& file, const char* at_prefix) {
    const std::regex at(std::string("\n") + at_prefix + "[^\n]*/" + file + ":([0-9]+)\n");
    std::smatch m;
    const std::string rest = report.substr(from == std::string::npos ? report.size() : from);
    return std::regex_search(rest, m, at) ? std::stoi(m[1]) : -1;
}

const char kNamedHeading[] = "[cv] with names and source lines:\n";

struct NamedCrash {
    const char* what;
    const char* function;  // the function the fault lies in
    const char* file;
};

class CrashSymbols : public ::testing::TestWithParam<NamedCrash> {};

TEST_P(CrashSymbols, TheReportNamesTheFunctionAndItsLineAfterTheRawPart) {
    const NamedCrash c = GetParam();
    const SubjectRun run = run_subject(c.what, /*patient=*/true);
    const std::string& err = run.result.err;
    ASSERT_FALSE(run.result.timed_out);
    EXPECT_EQ(run.result.exit_status, 3) << err;
    ASSERT_EQ(run.fault_file, c.file) << run.result.out;

    // The raw part comes first and carries module offsets but no names.
    const std::size_t heading = err.find(kNamedHeading);
    ASSERT_NE(heading, std::string::npos) << err;
    const std::string raw = err.substr(0, heading);
    EXPECT_THAT(raw, HasSubstr("[cv] ==== CRASH ====\n[cv] SIGSEGV (invalid memory access) at 0x"));
    EXPECT_THAT(raw, ::testing::ContainsRegex("\\[cv\\] stack:\n(\\[cv\\]    0x[0-9a-f]+  \\[[^\n]+\\+0x[0-9A-F]+\\]\n)+"));
    EXPECT_THAT(raw, Not(HasSubstr(c.function)));

    // The crash site: "in function" with the function's own name, then its line.
    const std::string named = err.substr(heading);
    EXPECT_THAT(named, ::testing::ContainsRegex(std::string("\n\\[cv\\] in function [^\n]*") + c.function +
                                                "[^\n]* \\+ 0x[0-9A-F]+\n\\[cv\\] at [^\n]+\n"));
    const int site_line = line_after(err, heading, c.file, "\\[cv\\] at ");
    EXPECT_NEAR(site_line, run.fault_line, 3) << named;

    // The frame of the fault, named the same and followed by its line.
    const std::regex frame(std::string("\n\\[cv\\]    [^\n]*") + c.function +
                           "[^\n]* \\+ 0x[0-9A-F]+  \\[crash_subject\\+0x[0-9A-F]+\\]\n\\[cv\\]     at [^\n]*/" +
                           c.file + ":([0-9]+)\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(named, m, frame)) << named;
    EXPECT_NEAR(std::stoi(m[1]), run.fault_line, 3);
    EXPECT_THAT(named, HasSubstr("\n[cv] ================\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashSymbols,
    ::testing::Values(NamedCrash{"internal", "internal_linkage_reader", "crash_subject.cpp"},
                      NamedCrash{"static", "second_file_static_writer", "crash_subject_second.cpp"},
                      NamedCrash{"game", "game_routine_at_80001230", "crash_subject.cpp"}),
    [](const ::testing::TestParamInfo<NamedCrash>& info) { return std::string(info.param.what); });

TEST(CrashSymbolsBound, AHangingSymbolReaderLeavesTheRawReportAndEndsInTime) {
    const SubjectRun run = run_subject("hang");
    const std::string& err = run.result.err;
    ASSERT_FALSE(run.result.timed_out);
    EXPECT_EQ(run.result.exit_status, 3);
    EXPECT_THAT(err, ::testing::ContainsRegex("\\[cv\\] stack:\n(\\[cv\\]    0x[0-9a-f]+  \\[[^\n]+\\]\n)+"));
    EXPECT_THAT(err, Not(HasSubstr("[cv] in function")));
    EXPECT_THAT(err, HasSubstr("\n[cv] no names or source lines: the symbol reader failed or took over 2 s; "
                               "the addresses above are raw\n[cv] ================\n"));
    EXPECT_GE(run.seconds_to_exit, 1.9);
    EXPECT_LT(run.seconds_to_exit, 3.5);
}

// The subject corrupts the C library's own heap. A sanitizer build has its own
// allocator in place of that heap, so there is nothing of it to corrupt.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CV_SKIP_WITHOUT_THE_C_LIBRARYS_HEAP() GTEST_SKIP() << "a sanitizer's allocator stands in for the C library's heap"
#else
#define CV_SKIP_WITHOUT_THE_C_LIBRARYS_HEAP() (void)0
#endif

TEST(CrashSymbolsBound, ACrashInsideMallocStillReportsAndEnds) {
    CV_SKIP_WITHOUT_THE_C_LIBRARYS_HEAP();
    const SubjectRun run = run_subject("malloc");
    ASSERT_FALSE(run.result.timed_out);
    EXPECT_EQ(run.result.exit_status, 3) << run.result.err;
    EXPECT_THAT(run.result.err, HasSubstr("[cv] ==== CRASH ====\n[cv] SIGSEGV (invalid memory access)"));
    EXPECT_THAT(run.result.err, ::testing::ContainsRegex("\\[cv\\] stack:\n\\[cv\\]    0x"));
    EXPECT_THAT(run.result.err, HasSubstr("\n[cv] ================\n"));
    EXPECT_LT(run.seconds_to_exit, 3.5);
}

TEST(CrashSymbolsBound, AnAbortInsideMallocWithTheHeapLockedStillReportsAndEnds) {
    CV_SKIP_WITHOUT_THE_C_LIBRARYS_HEAP();
    const SubjectRun run = run_subject("malloc-abort");
    ASSERT_FALSE(run.result.timed_out);
    EXPECT_EQ(run.result.exit_status, 3) << run.result.err;
    EXPECT_THAT(run.result.err, ::testing::ContainsRegex("\\[cv\\] ==== ABORT ====\n\\[cv\\]    0x"));
    EXPECT_THAT(run.result.err, HasSubstr("\n[cv] ===============\n"));
    EXPECT_LT(run.seconds_to_exit, 3.5);
}

}  // namespace
