// The reports printed when the process is about to die: texts, order, status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "os/callbacks.h"
#include "port/address_report.h"
#include "port/crash_report.h"
#include "port/file_loader_hooks.h"
#include "runtime/fatal_exits.h"
#include "runtime/game_registry.h"
#include "runtime/overlays.h"
#include "tests/support/fake_zenity.h"
#include "tests/support/fresh_process.h"
#include "tests/support/rdram_fixture.h"
#include "tests/support/temp_dir.h"

using ::testing::HasSubstr;
using ::testing::Not;

// The pointer itself is volatile, so the compiler cannot see that it is null.
int* volatile g_null = nullptr;

namespace {

[[gnu::noinline]] void read_null() { std::printf("%d", *g_null); }

// Crashes `depth` calls deep, each call's return address on the stack.
[[gnu::noinline]] int read_null_below(int depth) {
    if (depth == 0) {
        read_null();
        return 0;
    }
    const int below = read_null_below(depth - 1);
    asm volatile("" ::: "memory");  // a call of its own each time, never a loop
    return below + 1;
}

}  // namespace

// A game routine that crashes the host (a bad host pointer, as a wrong port
// would make). Not in an unnamed namespace: the report finds it by its symbol.
[[gnu::noinline]] void crashing_game_routine(uint8_t*, vuderu_context* ctx) {
    *g_null = static_cast<int>(ctx->r4);
    ctx->r2 = 0;
}

namespace {

// The names' wait of the death tests that check names. Their symbol reader
// starts from scratch in a child and reads the C library's debug file (some
// hundred milliseconds of work alone): on a busy machine that can take longer
// than a report waits. Those tests check the names, not the wait (the wait's
// bound has tests of its own), so they give the reader more time.
constexpr int kPatientReaderMs = 30000;

void install_crash_handlers_with_a_patient_reader() {
    cv::set_symbolize_timeout_for_tests(kPatientReaderMs);
    cv::install_crash_handlers();
}

// The source line a named frame carries when the build has line tables (a
// player's build has them, the test command's not): present or not, it names
// the frame's own file. The lines themselves are test_crash_symbols.cpp's.
#define CV_SOURCE_LINE_OF(file) "(\\[cv\\]     at [^\n]*/" file ":[0-9]+\n)?"

// Leaves by throwing, with the address its call returns to: the call is the last
// instruction of its caller, so that address lies just past the caller's end.
struct LeftFrom {
    const void* return_address;
};
[[noreturn, gnu::noinline]] void leave_with_return_address() { throw LeftFrom{__builtin_return_address(0)}; }
[[gnu::noinline]] void ends_in_a_call_that_does_not_return() { leave_with_return_address(); }

[[gnu::noinline]] void throw_dump_error() { throw std::runtime_error("the stored dump vanished"); }
void throw_through_noexcept() noexcept { throw_dump_error(); }

}  // namespace

using CrashReportDeathTest = ::testing::Test;

// Every crash report ends with exit status 3, the status the README gives a
// crash; the signal is named as Linux names it.
TEST_F(CrashReportDeathTest, NullReadReportsTheSignalAndTheReadThenExitsWithStatus3) {
    EXPECT_EXIT(
        {
            install_crash_handlers_with_a_patient_reader();
            read_null();
        },
        ::testing::ExitedWithCode(3),
        "\n\\[cv\\] ==== CRASH ====\n"
        "\\[cv\\] SIGSEGV \\(invalid memory access\\) at 0x[0-9a-f]+\n"
        "\\[cv\\] while reading address 0x0\n"
        "\\[cv\\] in module [^\n]+ \\(base 0x[0-9a-f]+, offset 0x[0-9A-F]+\\)\n"
        "\\[cv\\] on thread [0-9]+ \\([^\n]+\\)\n"
        "\\[cv\\] stack:\n"
        "(\\[cv\\]    0x[0-9a-f]+  \\[[^\n]+\\+0x[0-9A-F]+\\]\n)+"
        "\\[cv\\] rip 0x[0-9a-f]+, rsp 0x[0-9a-f]+\n"
        "\\[cv\\] return addresses still on the stack:\n"
        "(\\[cv\\]    0x[0-9a-f]+  \\[[^\n]+\\]\n)*"
        // The same addresses with names: the function of internal linkage by its own name.
        "\\[cv\\] with names and source lines:\n"
        "\\[cv\\] in function [^\n]*read_null\\(\\) \\+ 0x[0-9A-F]+\n"
        "(\\[cv\\] at [^\n]+\n)?"
        "\\[cv\\] stack:\n"
        "(\\[cv\\]    [^\n]+\n)+"
        "\\[cv\\] return addresses still on the stack:\n"
        "(\\[cv\\]    [^\n]+\n)*"
        "\\[cv\\] ================\n");
}

TEST_F(CrashReportDeathTest, ACrashInsideAGameRoutineNamesItAndTheWrite) {
    EXPECT_EXIT(
        {
            install_crash_handlers_with_a_patient_reader();
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80001230u), crashing_game_routine);
            vuderu_context ctx{};
            get_function(static_cast<int32_t>(0x80001230u))(nullptr, &ctx);
        },
        ::testing::ExitedWithCode(3),
        "SIGSEGV \\(invalid memory access\\).*while writing address 0x0\n.*"
        "\\[cv\\] in function [^\n]*crashing_game_routine[^\n]* \\+ 0x[0-9A-F]+\n.*stack:\n.*"
        "crashing_game_routine.*================\n");
}

// A SIGSEGV another process sends (kill -SEGV) is no fault of this program:
// the report names the sender, and reads no address out of the sender's id.
TEST_F(CrashReportDeathTest, ASignalSentByAnotherProcessNamesTheSenderAndNoAddress) {
    EXPECT_EXIT(
        {
            cv::install_crash_handlers();
            const pid_t self = ::getpid();
            // The signal comes once this process is out of its fork (a
            // sanitizer holds its own locks through a fork, and the report's
            // child would inherit them held).
            int go[2];
            if (::pipe(go) != 0) ::_exit(1);
            const pid_t sender = ::fork();
            if (sender == 0) {
                char byte = 0;
                while (::read(go[0], &byte, 1) < 0 && errno == EINTR) {
                }
                ::kill(self, SIGSEGV);
                ::_exit(0);
            }
            if (::write(go[1], "g", 1) != 1) ::_exit(1);
            for (;;) ::pause();
        },
        ::testing::ExitedWithCode(3),
        ::testing::AllOf(::testing::ContainsRegex("==== CRASH ====\n\\[cv\\] SIGSEGV sent by process [0-9]+ "
                                                  "\\(user [0-9]+\\); no instruction of this program faulted; it "
                                                  "was at 0x[0-9a-f]+\n(\\[cv\\] in module [^\n]+\n)?"
                                                  "\\[cv\\] on thread "),
                         Not(HasSubstr("while reading")), Not(HasSubstr("stack overflow"))));
}

TEST_F(CrashReportDeathTest, IntegerDivisionByZeroIsNamed) {
    EXPECT_EXIT(
        {
            cv::install_crash_handlers();
            volatile int zero = 0;
            std::printf("%d", 7 / zero);
        },
        ::testing::ExitedWithCode(3), "==== CRASH ====\n\\[cv\\] SIGFPE \\(integer division by zero\\) at ");
}

// An instruction the processor does not know (ud2): named as Linux names it,
// which is what the crash's box tells the player.
TEST_F(CrashReportDeathTest, AnIllegalInstructionIsNamed) {
    EXPECT_EXIT(
        {
            cv::install_crash_handlers();
            asm volatile("ud2");
        },
        ::testing::ExitedWithCode(3), "==== CRASH ====\n\\[cv\\] SIGILL \\(illegal instruction\\) at ");
}

TEST_F(CrashReportDeathTest, ABreakpointPassesWithoutAReport) {
    EXPECT_EXIT(
        {
            cv::install_crash_handlers();
            std::raise(SIGTRAP);
        },
        ::testing::KilledBySignal(SIGTRAP), Not(HasSubstr("CRASH")));
}

// A stack holding more return addresses than the report describes: the first
// twelve words from the stack pointer up that lie in a module are shown.
TEST_F(CrashReportDeathTest, AtMostTwelveReturnAddressesOfTheStackAreShown) {
    EXPECT_EXIT(
        {
            install_crash_handlers_with_a_patient_reader();
            read_null_below(40);
        },
        ::testing::ExitedWithCode(3),
        "\\[cv\\] return addresses still on the stack:\n"
        "(\\[cv\\]    0x[0-9a-f]+  \\[[^\n]+\\]\n){12}"
        "\\[cv\\] with names and source lines:\n");
}

TEST_F(CrashReportDeathTest, AbortReportsItsStackAndExitsWithStatus3) {
    EXPECT_EXIT(
        {
            install_crash_handlers_with_a_patient_reader();
            std::abort();
        },
        ::testing::ExitedWithCode(3),
        "\n\\[cv\\] ==== ABORT ====\n(\\[cv\\]    0x[^\n]+\n)+"
        "\\[cv\\] with names and source lines:\n(\\[cv\\]    [^\n]+\n)+\\[cv\\] ===============\n$");
}

TEST_F(CrashReportDeathTest, AnUnhandledExceptionPrintsItsTextThenTheAbortReport) {
    EXPECT_EXIT(
        {
            cv::install_crash_handlers();
            throw_through_noexcept();
        },
        ::testing::ExitedWithCode(3),
        "\n\\[cv\\] ==== UNHANDLED EXCEPTION ====\n"
        "\\[cv\\] the stored dump vanished\n"
        "\\[cv\\] =============================\n"
        "\n\\[cv\\] ==== ABORT ====\n");
}

TEST_F(CrashReportDeathTest, TerminateWithoutAnExceptionSaysSo) {
    EXPECT_EXIT(
        {
            cv::install_crash_handlers();
            std::terminate();
        },
        ::testing::ExitedWithCode(3), "\\[cv\\] terminate called with no active exception\n");
}

// The crash's own box (no zenity on PATH) that the system will not start, as
// with an environment larger than a program may start with: the report gives
// the system's reason, and no zenity to install, which could not start either.
TEST_F(CrashReportDeathTest, AnOwnBoxTheSystemWillNotStartIsToldWithItsReason) {
    cvtest::TempDir no_programs;
    EXPECT_EXIT(
        {
            setenv("PATH", no_programs.path().c_str(), 1);
            setenv("DISPLAY", ":5", 1);
            install_crash_handlers_with_a_patient_reader();
            cv::enable_crash_message_box();
            // Strings past what one program may start with, each under the limit of one.
            const std::string block(100 * 1024, 'e');
            const long most = ::sysconf(_SC_ARG_MAX);
            for (long i = 0; i * static_cast<long>(block.size()) <= most; ++i)
                setenv(("CV_TEST_CROWD_" + std::to_string(i)).c_str(), block.c_str(), 1);
            read_null();
        },
        ::testing::ExitedWithCode(3),
        "\\[cv\\] ================\n"
        "\\[cv\\] no message box could be shown: this program's own box could not be started \\(Argument list too "
        "long\\)\n$");
}

// Zenity that fails with more on its standard error than the report keeps of
// it (511 bytes, its line end not come yet): the report names the status and
// as much of what it said as there is room for, and nothing past the room.
TEST_F(CrashReportDeathTest, ALongComplaintOfAFailedZenityIsCutToTheReportsRoom) {
    cvtest::FakeZenity zenity;
    zenity.answer("", 2);
    zenity.complain(std::string(600, 'x'));
    EXPECT_EXIT(
        {
            setenv("DISPLAY", ":5", 1);
            install_crash_handlers_with_a_patient_reader();
            cv::enable_crash_message_box();
            read_null();
        },
        ::testing::ExitedWithCode(3),
        "\\[cv\\] ================\n"
        "\\[cv\\] no message box could be shown: zenity ended with status 2 \\(x{1,511}\\)\n$");
}

// An abort whose reason fits the room kept for it is named whole in the box,
// with the parenthesis that closes it.
TEST_F(CrashReportDeathTest, TheBoxOfAnAbortNamesItsWholeReason) {
    cvtest::FakeZenity zenity;  // answers as a box the player closed
    const std::string what(280, 'w');
    EXPECT_EXIT(
        {
            setenv("DISPLAY", ":5", 1);
            install_crash_handlers_with_a_patient_reader();
            cv::enable_crash_message_box();
            try {
                throw std::runtime_error(what);
            } catch (...) {
                std::terminate();
            }
        },
        ::testing::ExitedWithCode(3), "\\[cv\\] ===============\n$");
    EXPECT_THAT(zenity.last_arguments(),
                ::testing::Contains(HasSubstr("(SIGABRT (an unhandled exception: " + what + "))")));
}

TEST(DescribeAddress, NamesTheFunctionTheAddressLiesInOrNone) {
    // A string literal: constant data with no symbol of its own.
    const char* const unnamed = "text in no symbol of its own";
    ::testing::internal::CaptureStderr();
    cv::describe_address("in", reinterpret_cast<const void*>(&crashing_game_routine));
    // Inside a function of internal linkage, which the dynamic symbol table lacks.
    cv::describe_address("in", reinterpret_cast<const char*>(&read_null) + 1);
    cv::describe_address("in", reinterpret_cast<const void*>(uintptr_t{0x10}));
    cv::describe_address("in", unnamed + 4);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::MatchesRegex(
                         "\\[cv\\] in crashing_game_routine\\([^\n]*\\) \\+ 0x0  \\[cv_tests_port\\+0x[0-9A-F]+\\]\n"
                         CV_SOURCE_LINE_OF("test_crash_report\\.cpp")
                         "\\[cv\\] in \\(anonymous namespace\\)::read_null\\(\\) \\+ 0x1  \\[cv_tests_port\\+0x[0-9A-F]+\\]\n"
                         CV_SOURCE_LINE_OF("test_crash_report\\.cpp")
                         "\\[cv\\] in 0x10  \\[no module -- freed or generated code\\]\n"
                         "\\[cv\\] in 0x[0-9a-f]+  \\[cv_tests_port\\+0x[0-9A-F]+\\]\n"));
}

// A fault's report is a call that does not return, often a routine's last
// instruction: the frame's return address then lies past the routine's end, and
// still names it (by the call), with the offset of the return address.
TEST(DescribeAddress, AReturnAddressPastItsFunctionsEndNamesTheCaller) {
    const void* returned_to = nullptr;
    try {
        ends_in_a_call_that_does_not_return();
    } catch (const LeftFrom& left) {
        returned_to = left.return_address;
    }
    ASSERT_NE(returned_to, nullptr);
    const auto start = reinterpret_cast<uintptr_t>(&ends_in_a_call_that_does_not_return);
    char offset[32];
    std::snprintf(offset, sizeof offset, "0x%llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(returned_to) - start));
    ::testing::internal::CaptureStderr();
    cv::describe_address("called from", returned_to, true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, ::testing::MatchesRegex(
                         "\\[cv\\] called from \\(anonymous namespace\\)::ends_in_a_call_that_does_not_return\\(\\) "
                         "\\+ " + std::string(offset) + "  \\[cv_tests_port\\+0x[0-9A-F]+\\]\n"
                         CV_SOURCE_LINE_OF("test_crash_report\\.cpp")));
}

TEST(DescribeAddress, WithoutTheSymbolReaderTheLineIsRawAndSaysWhy) {
    cv::set_symbolizer_prelude_for_tests([] { ::_exit(1); });
    ::testing::internal::CaptureStderr();
    cv::describe_address("called from", reinterpret_cast<const void*>(&crashing_game_routine), true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    cv::set_symbolizer_prelude_for_tests(nullptr);
    EXPECT_THAT(err, ::testing::MatchesRegex(
                         "\\[cv\\] called from 0x[0-9a-f]+  \\[cv_tests_port\\+0x[0-9A-F]+\\]\n"
                         "\\[cv\\] no names or source lines: the symbol reader failed or took over 2 s\n"));
}

TEST(DescribeAddress, ASlowSymbolReaderIsWaitedForAsLongAsTheTestSays) {
    // Slower than a report waits by default; named when the wait is widened.
    cv::set_symbolizer_prelude_for_tests([] { ::usleep((cv::kSymbolizeTimeoutMs + 300) * 1000); });
    cv::set_symbolize_timeout_for_tests(kPatientReaderMs);
    ::testing::internal::CaptureStderr();
    cv::describe_address("in", reinterpret_cast<const void*>(&crashing_game_routine));
    const std::string err = ::testing::internal::GetCapturedStderr();
    cv::set_symbolizer_prelude_for_tests(nullptr);
    cv::set_symbolize_timeout_for_tests(0);
    EXPECT_EQ(cv::symbolize_timeout_ms(), cv::kSymbolizeTimeoutMs);
    EXPECT_THAT(err, ::testing::MatchesRegex(
                         "\\[cv\\] in crashing_game_routine\\([^\n]*\\) \\+ 0x0  \\[cv_tests_port\\+0x[0-9A-F]+\\]\n"
                         CV_SOURCE_LINE_OF("test_crash_report\\.cpp")));
}

TEST(DescribeAddress, TheNoteGivesTheWaitInSeconds) {
    cv::set_symbolizer_prelude_for_tests([] { ::_exit(1); });
    cv::set_symbolize_timeout_for_tests(7000);
    ::testing::internal::CaptureStderr();
    cv::describe_address("in", reinterpret_cast<const void*>(&crashing_game_routine));
    const std::string err = ::testing::internal::GetCapturedStderr();
    cv::set_symbolizer_prelude_for_tests(nullptr);
    cv::set_symbolize_timeout_for_tests(0);
    EXPECT_THAT(err, HasSubstr("\n[cv] no names or source lines: the symbol reader failed or took over 7 s\n"));
}

// ---- Fatal errors -------------------------------------------------------------

namespace {
void message_box_to_stderr(const char* message) { std::fprintf(stderr, "message box: %s\n", message); }
}  // namespace

TEST_F(CrashReportDeathTest, TheRuntimesFatalErrorsReachTheMessageBox) {
    EXPECT_EXIT(
        {
            n64os::ErrorCallbacks errors;
            errors.message_box = message_box_to_stderr;
            n64os::set_callbacks({}, {}, {}, {}, {}, {}, errors, {});
            cv::install_fatal_error_report();
            vuderu::GameRecord record;
            record.game_id = "cv.test";
            vuderu::register_game(record);
        },
        ::testing::ExitedWithCode(1),
        "^Game display name was not set.\n"
        "message box: Game display name was not set.\n"
        "Exiting with exit status '1'. Function register_game, at file [^\n]+:[0-9]+\n$");
}

// ---- Lookup misses ------------------------------------------------------------

namespace {
void resolved_routine(uint8_t*, vuderu_context*) {}

// This thread resolves 0x80001000, then 0x80001010 twice.
void resolve_two_and_the_second_again() {
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80001000u), resolved_routine);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80001010u), resolved_routine);
    get_function(static_cast<int32_t>(0x80001000u));
    get_function(static_cast<int32_t>(0x80001010u));
    get_function(static_cast<int32_t>(0x80001010u));
}
}  // namespace

using LookupMissDeathTest = ::testing::Test;

TEST_F(LookupMissDeathTest, BeforeAnyFileLoadTheReportHasNoRdramLines) {
    if (cvtest::ran_in_fresh_copy()) return;  // the report lists what this thread resolved before
    EXPECT_EXIT(
        {
            cv::install_lookup_miss_report();
            resolve_two_and_the_second_again();
            get_function(static_cast<int32_t>(0x80400000u));
        },
        ::testing::ExitedWithCode(3),
        "^\n\\[cv\\] ==== LOOKUP MISS #1 ====\n"
        "\\[cv\\] no function registered at 0x80400000\n"
        "\\[cv\\] thread [0-9]+\n"
        "\\[cv\\] called from [^\n]*lookup_miss[^\n]* \\+ 0x[0-9A-F]+  \\[cv_tests_port\\+0x[0-9A-F]+\\]\n"
        CV_SOURCE_LINE_OF("function_lookup\\.cpp")
        "\\[cv\\] ==========================\n"
        "\\[cv\\] last 2 addresses this thread resolved, oldest first:\n"
        "\\[cv\\]   0x80001000\n"
        "\\[cv\\]   0x80001010 \\(repeated\\)\n"
        "\\[cv\\] code files loaded:\n$");
}

// A fault of game code lists the game addresses the thread called as the
// lookup-miss report lists them: every one, oldest first, a repeat marked.
TEST_F(LookupMissDeathTest, AGameCodeFaultListsTheAddressesTheThreadCalledFromTheOldest) {
    if (cvtest::ran_in_fresh_copy()) return;  // the report lists what this thread resolved before
    EXPECT_EXIT(
        {
            cv::install_fatal_error_report();
            resolve_two_and_the_second_again();
            vuderu::game_code_fault("game code: a test fault");
        },
        ::testing::ExitedWithCode(3),
        "\\[cv\\] last 2 game addresses this thread called, oldest first:\n"
        "\\[cv\\]   0x80001000\n"
        "\\[cv\\]   0x80001010 \\(repeated\\)\n"
        "\\[cv\\] stack:\n");
}

TEST_F(LookupMissDeathTest, AfterAFileLoadItShowsGameMemoryAndWritesTheDump) {
    if (cvtest::ran_in_fresh_copy()) return;  // the report lists what this thread resolved before
    cvtest::TempDir dir;
    const std::string dump = (dir.path() / "miss.bin").string();
    EXPECT_EXIT(
        {
            setenv("CV_MISS_DUMP", dump.c_str(), 1);
            static cvtest::RdramFixture ram;
            vuderu::store_u32(ram.rdram(), 0x80123454u, 0xDEADBEEFu);
            vuderu::store_u8(ram.rdram(), 0x8017DD92u, 7);
            vuderu::store_u16(ram.rdram(), 0x801BBC1Cu, 0x0065);
            cv::install_lookup_miss_report();
            vuderu_context ctx{};
            ctx.r4 = 0;  // file 0: no such file, but the load records where RDRAM is
            cv::file_load_hook(ram.rdram(), &ctx);
            get_function(static_cast<int32_t>(0x80123456u));
        },
        ::testing::ExitedWithCode(3),
        "\\[cv\\] code files loaded:\n"
        "\\[cv\\] RDRAM at 0x80123454: DEADBEEF 00000000 00000000 00000000\n"
        "\\[cv\\] D_8017DD92 = 7, scene D_801BBC1C = 0x0065\n"
        "\\[cv\\] RDRAM written to [^\n]*miss.bin\n$");
    EXPECT_EQ(std::filesystem::file_size(dump), 0x800000u);
}

TEST_F(LookupMissDeathTest, AnAddressOutsideRdramPrintsNoMemoryAndWritesNoDump) {
    cvtest::TempDir dir;
    const std::string dump = (dir.path() / "miss.bin").string();
    EXPECT_EXIT(
        {
            setenv("CV_MISS_DUMP", dump.c_str(), 1);
            static cvtest::RdramFixture ram;
            cv::install_lookup_miss_report();
            vuderu_context ctx{};
            cv::file_load_hook(ram.rdram(), &ctx);
            get_function(static_cast<int32_t>(0x00001234u));
        },
        ::testing::ExitedWithCode(3), Not(HasSubstr("RDRAM")));
    EXPECT_FALSE(std::filesystem::exists(dump));
}

// ---- The memory map and the words around a missed address ---------------------

namespace {

// Leaves no descriptor free: the limit lowered and every descriptor under it taken.
void take_every_descriptor() {
    const rlimit few{64, 64};
    ::setrlimit(RLIMIT_NOFILE, &few);
    while (::dup(STDERR_FILENO) >= 0) {
    }
}

// A lookup miss at `vram` once RDRAM holds words of their own around the
// addresses the test misses at.
void miss_in_marked_rdram(uint32_t vram) {
    static cvtest::RdramFixture ram;
    const std::pair<uint32_t, uint32_t> words[] = {
        {0x80123450u, 0xAAAAAAAAu}, {0x80123454u, 0x11111111u}, {0x80123458u, 0x22222222u},
        {0x8012345Cu, 0x33333333u}, {0x80123460u, 0x44444444u}, {0x80123464u, 0x55555555u},
        {0x80000000u, 0x0A0B0C0Du}, {0x80000004u, 0x01020304u}, {0x80000008u, 0x05060708u},
        {0x8000000Cu, 0x090A0B0Cu}, {0x807FFFECu, 0xECECECECu}, {0x807FFFF0u, 0xF0F0F0F0u},
        {0x807FFFF4u, 0xF4F4F4F4u}, {0x807FFFF8u, 0xF8F8F8F8u}, {0x807FFFFCu, 0xFCFCFCFCu},
    };
    for (const auto& [at, value] : words) vuderu::store_u32(ram.rdram(), at, value);
    cv::install_lookup_miss_report();
    vuderu_context ctx{};
    cv::file_load_hook(ram.rdram(), &ctx);  // file 0: records where RDRAM is
    get_function(static_cast<int32_t>(vram));
}

}  // namespace

// The crash report finds the stack's memory in the process's memory map, read
// through a descriptor of its own. Descriptor 0 is one like any other (a
// program started with its standard input closed gets it); only where no
// descriptor can be opened at all are the stack's words left out, and the
// report still ends as every crash report does.
TEST_F(CrashReportDeathTest, TheStacksWordsAreLeftOutOnlyWhereTheMapCouldNotBeOpened) {
    const std::string words = "[cv] return addresses still on the stack:\n";
    const std::string end = "[cv] ================\n";
    EXPECT_EXIT(
        {
            cv::install_crash_handlers();
            ::close(STDIN_FILENO);  // the lowest free descriptor: the map is read through 0
            read_null();
        },
        ::testing::ExitedWithCode(3), ::testing::AllOf(HasSubstr("[cv] rip 0x"), HasSubstr(words), HasSubstr(end)))
        << "with standard input closed";
    EXPECT_EXIT(
        {
            cv::install_crash_handlers();
            take_every_descriptor();
            read_null();
        },
        ::testing::ExitedWithCode(3), ::testing::AllOf(HasSubstr("[cv] rip 0x"), Not(HasSubstr(words)), HasSubstr(end)))
        << "with every descriptor taken";
}

// A miss inside RDRAM shows the four words from the missed address rounded
// down to a word: the words around them (set apart here) are not shown, and
// the last word of RDRAM is read like any other.
TEST_F(LookupMissDeathTest, TheFourWordsShownStartAtTheMissedAddressRoundedDownToAWord) {
    const struct {
        uint32_t vram;
        const char* line;  // a regular expression
    } cases[] = {
        {0x80123454u, "RDRAM at 0x80123454: 11111111 22222222 33333333 44444444\n"},
        {0x80123455u, "RDRAM at 0x80123454: 11111111 22222222 33333333 44444444\n"},
        {0x80123456u, "RDRAM at 0x80123454: 11111111 22222222 33333333 44444444\n"},
        {0x80123457u, "RDRAM at 0x80123454: 11111111 22222222 33333333 44444444\n"},
        {0x80123458u, "RDRAM at 0x80123458: 22222222 33333333 44444444 55555555\n"},
        {0x80000000u, "RDRAM at 0x80000000: 0A0B0C0D 01020304 05060708 090A0B0C\n"},
        {0x807FFFF3u, "RDRAM at 0x807FFFF0: F0F0F0F0 F4F4F4F4 F8F8F8F8 FCFCFCFC\n"},
        {0x807FFFFFu, "RDRAM at 0x807FFFFC: FCFCFCFC [0-9A-F]{8} [0-9A-F]{8} [0-9A-F]{8}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EXIT(
            miss_in_marked_rdram(c.vram),
            ::testing::ExitedWithCode(3), std::string("\n\\[cv\\] ") + c.line);
    }
}

namespace {

// The crash report's reader of /proc/self/maps against the kernel's own lines
// (read here with sscanf's %lx): for a stack, heap, code and mapped address, and
// at the first and last byte of a mapping, it names that line's range, and it
// tells a mapping without read access from a readable one.
TEST(CrashReportMaps, RangesAreTheKernelsHexadecimalOnes) {
    const auto kernel_line = [](uintptr_t address, uintptr_t& start, uintptr_t& end, bool& readable) {
        FILE* maps = std::fopen("/proc/self/maps", "r");
        if (maps == nullptr) return false;
        char line[512];
        bool found = false;
        while (!found && std::fgets(line, sizeof line, maps) != nullptr) {
            unsigned long a = 0, b = 0;
            char perms[5] = {};
            if (std::sscanf(line, "%lx-%lx %4s", &a, &b, perms) != 3) continue;
            if (address >= a && address < b) {
                start = a, end = b, readable = perms[0] == 'r', found = true;
            }
        }
        std::fclose(maps);
        return found;
    };
    const long page = ::sysconf(_SC_PAGESIZE);
    // Three pages: readable, no access, readable; each its own line.
    auto* pages = static_cast<uint8_t*>(
        mmap(nullptr, 3 * size_t(page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(pages + page, size_t(page), PROT_NONE), 0);
    int on_stack = 0;
    const auto on_heap = std::make_unique<std::array<uint8_t, 64>>();
    const struct {
        const char* what;
        uintptr_t address;
    } cases[] = {
        {"the stack", reinterpret_cast<uintptr_t>(&on_stack)},
        {"the heap", reinterpret_cast<uintptr_t>(on_heap.get())},
        {"code", reinterpret_cast<uintptr_t>(&cv::mapped_range)},
        {"a mapping's first byte", reinterpret_cast<uintptr_t>(pages)},
        {"a mapping's last byte", reinterpret_cast<uintptr_t>(pages + page - 1)},
        {"a page without access", reinterpret_cast<uintptr_t>(pages + page + 8)},
        {"the page after it", reinterpret_cast<uintptr_t>(pages + 2 * page)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        uintptr_t start = 0, end = 0, kernel_start = 0, kernel_end = 0;
        bool readable = false;
        ASSERT_TRUE(kernel_line(c.address, kernel_start, kernel_end, readable));
        EXPECT_EQ(cv::mapped_range(c.address, start, end), readable);
        EXPECT_EQ(start, kernel_start);
        EXPECT_EQ(end, kernel_end);
    }
    munmap(pages, 3 * size_t(page));
}

}  // namespace
