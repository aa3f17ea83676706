#include "tests/renderer/rhi/virtual_display.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

extern char** environ;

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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid_, "/usr/bin/Xvfb", &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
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
