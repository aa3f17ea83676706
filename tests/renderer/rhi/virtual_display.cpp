#include "tests/renderer/rhi/virtual_display.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "tests/support/ends_with_test_program.h"

#include <string>
#include <vector>

namespace rhitest {

bool VirtualDisplay::startSDL(uint32_t sdlInitFlags) const {
    return SDL_setenv("DISPLAY", name_.c_str(), 1) == 0 && SDL_setenv("SDL_VIDEODRIVER", "x11", 1) == 0 &&
           SDL_Init(sdlInitFlags) == 0;
}

VirtualDisplay::VirtualDisplay(int width, int height, const std::string& font_path) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) {
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    // Xvfb picks a free display and writes its number to the pipe once it is ready.
    // It stays as it is when its last client leaves (-noreset), as a desktop's
    // server does for its session: left to itself it resets then, and turns away
    // whoever connects meanwhile (the next program a test starts, or the watcher
    // that looks for its window), for as long as a loaded machine makes it take.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::vector<const char*> argv = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0",
                                     screen.c_str()};
    if (!font_path.empty()) argv.insert(argv.end(), {"-fp", font_path.c_str()});
    argv.push_back(nullptr);
    // Ended with the test program, however that ends (tests/support/ends_with_test_program.h):
    // a server left behind holds a core and a display for good.
    const pid_t parent = getpid();
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) {
        if (!cvtest::end_with_test_program(parent)) _exit(127);
        close(fds[0]);
        if (null_fd >= 0) dup2(null_fd, 2);
        execv("/usr/bin/Xvfb", const_cast<char**>(argv.data()));
        _exit(127);
    }
    if (null_fd >= 0) close(null_fd);
    close(fds[1]);
    if (pid_ < 0) {
        pid_ = -1;
        close(fds[0]);
        return;
    }
    // However long a loaded machine makes it take: a server that fails to start
    // ends, and its end closes the pipe.
    std::string number;
    pollfd readable{fds[0], POLLIN, 0};
    for (;;) {
        const int ready = poll(&readable, 1, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        name_ = ":" + number;
    }
}

void VirtualDisplay::stop_answering() const {
    if (pid_ > 0) kill(pid_, SIGSTOP);
}

void VirtualDisplay::answer_again() const {
    if (pid_ > 0) kill(pid_, SIGCONT);
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGCONT);  // a stopped server takes its end only once it runs
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace rhitest
