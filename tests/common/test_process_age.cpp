#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "common/process_age.h"

namespace {

const auto g_loaded = std::chrono::steady_clock::now();

// The age counts from this process's own start: at least the time since this
// program was loaded (less the system's 10 ms tick), and a new process starts
// near zero rather than at its parent's age.
TEST(ProcessAge, CountsFromTheProcessesOwnStart) {
    const double since_loaded = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_loaded).count();
    const double age = cvlog::seconds_since_process_start();
    EXPECT_GE(age, since_loaded - 0.011);
    EXPECT_LT(age, since_loaded + 120.0);

    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const double child_age = cvlog::seconds_since_process_start();
        const ssize_t written = write(pipe_ends[1], &child_age, sizeof child_age);
        _exit(written == sizeof child_age ? 0 : 1);
    }
    double child_age = -1.0;
    EXPECT_EQ(read(pipe_ends[0], &child_age, sizeof child_age), static_cast<ssize_t>(sizeof child_age));
    int status = 0;
    waitpid(child, &status, 0);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    EXPECT_GE(child_age, 0.0);
    EXPECT_LT(child_age, 5.0);  // a loaded machine may delay the child, not by its parent's age
}

}  // namespace
