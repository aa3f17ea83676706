// Where standard error goes, as this process sees it: each kind of place its
// descriptor can be on, put there for the test and given back after.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "common/standard_error.h"

namespace {

namespace fs = std::filesystem;
using cvlog::StandardErrorPlace;

// The place seen while standard error is on `fd` (-1: closed).
StandardErrorPlace place_with_standard_error_on(int fd) {
    // Writes out any text still buffered in stderr while the descriptor is on its old place, so
    // none of it lands in the place under test.
    std::fflush(stderr);
    // This second descriptor keeps the original destination open while number 2 is replaced or
    // closed; the dup2 below puts it back from here.
    const int kept = ::dup(STDERR_FILENO);
    if (fd >= 0) {
        ::dup2(fd, STDERR_FILENO);
    } else {
        ::close(STDERR_FILENO);
    }
    const StandardErrorPlace place = cvlog::standard_error_place();
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    return place;
}

TEST(StandardError, EachPlaceItGoesToIsNamed) {
    // The process id in the name keeps test processes running at the same time off each other's
    // file.
    const fs::path file = fs::temp_directory_path() / ("cv_standard_error_" + std::to_string(::getpid()) + ".log");
    const int file_fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file_fd, 0);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ASSERT_GE(null_fd, 0);
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    // O_NOCTTY stops the pseudo-terminal from becoming this process's controlling terminal. The
    // other side can be opened only after grantpt and unlockpt.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0) << "no pseudo-terminal";
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const int terminal_side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_side, 0);

    struct Case {
        const char* name;
        int fd;
        StandardErrorPlace::Kind kind;
        std::string file;
    };
    // canonical() needs the file to exist, which the open above saw to. It resolves symbolic
    // links, so the expected path is the real one even where the temporary directory is a link.
    const Case cases[] = {
        {"a file, by its path", file_fd, StandardErrorPlace::File, fs::canonical(file).string()},
        {"the null device", null_fd, StandardErrorPlace::Device, ""},
        {"a pipe", pipe_ends[1], StandardErrorPlace::Pipe, ""},
        {"a terminal", terminal_side, StandardErrorPlace::Terminal, ""},
        {"nowhere", -1, StandardErrorPlace::Closed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StandardErrorPlace place = place_with_standard_error_on(c.fd);
        EXPECT_EQ(place.kind, c.kind);
        EXPECT_EQ(place.file, c.file);
    }
    for (const int fd : {file_fd, null_fd, pipe_ends[0], pipe_ends[1], terminal, terminal_side}) ::close(fd);
    fs::remove(file);
}

}  // namespace
