// The programs a test starts end with the test program, however it ends: a
// test program killed at its time limit (SIGKILL, no clean-up of its own) takes
// the program it runs and the virtual X server it drew on with it, instead of
// leaving them to hold the cores the later tests need.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/port/program_run.h"
#include "tests/support/subprocess.h"
#include "tests/renderer/rhi/virtual_display.h"

namespace {

int open_pidfd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// Whether the process behind `pidfd` ends by `deadline` (its end is what is
// waited on; the deadline only ends a wait for a process that stays).
bool ends_by(int pidfd, std::chrono::steady_clock::time_point deadline) {
    pollfd p{pidfd, POLLIN, 0};
    int ready;
    do {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        ready = ::poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
    } while (ready < 0 && errno == EINTR);
    return ready == 1;
}

// What a process that should have ended is doing: each thread's state letter
// and the kernel function it waits in, for the failure message.
std::string threads_of(pid_t pid) {
    std::string out;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const char state = cvtest::task_state(task.path() / "stat");
        std::string wchan;
        std::getline(std::ifstream(task.path() / "wchan"), wchan);
        out += "\n  thread " + task.path().filename().string() + ": " + (state != 0 ? std::string(1, state) : "?") +
               " in " + (wchan.empty() ? std::string("?") : wchan);
    }
    return out.empty() ? " (no threads to read)" : out;
}

void kill_by_pidfd(int pidfd) { ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0); }

class StartedProgramsEnd : public cvtest::ProgramRun {};

// A copy of the test program starts a virtual X server and the program's
// launcher on it, as a real-program test does, and says both process ids once
// the launcher is shown; then it is killed as ctest kills a test program at its
// time limit. Both end.
TEST_F(StartedProgramsEnd, WithTheTestProgramKilledAtItsTimeLimit) {
    int ids[2];
    ASSERT_EQ(::pipe(ids), 0);
    cvtest::RunOptions o = launcher_options();
    o.signal_after_stderr.clear();
    o.signal = 0;
    o.timeout_seconds = 600;  // ends the copy, and with it the wait below, where the launcher never shows
    std::fflush(nullptr);
    const pid_t test_program = ::fork();
    ASSERT_GE(test_program, 0);
    if (test_program == 0) {
        ::close(ids[0]);
        rhitest::VirtualDisplay display(320, 240);
        if (display.name().empty()) ::_exit(3);
        draw_in_window(o, display.name());
        const pid_t server = display.pid();
        std::atomic<int> pid{0};
        o.started_pid = &pid;
        bool told = false;
        o.on_stderr = [&](const std::string& err) {
            if (told || err.find("[cv] launcher shown: ") == std::string::npos) return;
            told = true;
            const pid_t both[2] = {server, pid.load()};
            if (::write(ids[1], both, sizeof both) != sizeof both) ::_exit(4);
        };
        cvtest::run_program(program(), o);
        ::_exit(5);  // the launcher ended before it was killed
    }
    ::close(ids[1]);
    pid_t both[2] = {0, 0};
    ssize_t n;
    do {
        n = ::read(ids[0], both, sizeof both);
    } while (n < 0 && errno == EINTR);
    ::close(ids[0]);
    if (n != sizeof both) {
        ::kill(test_program, SIGKILL);
        int status = 0;
        ::waitpid(test_program, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "Xvfb is not installed";
        FAIL() << "the launcher was not shown (the copy ended with " << status << ")";
    }
    const int server = open_pidfd(both[0]), launcher = open_pidfd(both[1]);
    ASSERT_GE(server, 0);
    ASSERT_GE(launcher, 0);

    ASSERT_EQ(::kill(test_program, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(test_program, &status, 0), test_program);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Both get the SIGKILL the moment the test program ends; a process that takes
    // it ends at the kernel's pace, which on a machine short of processor time
    // and memory can be slow: the bound is wide, and only a process that stays
    // reaches it (the test program's own limit is 300 s).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    const bool launcher_ended = ends_by(launcher, deadline), server_ended = ends_by(server, deadline);
    EXPECT_TRUE(launcher_ended) << "the program the killed test program ran goes on (pid " << both[1] << ")"
                                << (launcher_ended ? "" : threads_of(both[1]));
    EXPECT_TRUE(server_ended) << "the X server the killed test program started goes on (pid " << both[0] << ")"
                              << (server_ended ? "" : threads_of(both[0]));
    // Not left behind by a failure either.
    kill_by_pidfd(launcher);
    kill_by_pidfd(server);
    ::close(launcher);
    ::close(server);
}

}  // namespace
