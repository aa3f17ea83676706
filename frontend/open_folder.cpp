/*
 * Starts xdg-open on a folder and returns without waiting for it to end. The child's pid goes to a
 * detached thread, which waits for it, has folder_opener_failure put its wait status into words
 * and, on a failure, logs them and calls the caller back. A failed start is told by the return
 * value alone, a later failure by the callback alone.
 */
#include "frontend/open_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "common/log.h"
#include "common/printable.h"

extern char** environ;

namespace vuderuui {

std::string folder_opener_failure(int status) {
    if (WIFSIGNALED(status)) {
        // The name comes without its prefix ("TERM" for 15) and is null for an unknown signal,
        // which is then given by number.
        const char* name = sigabbrev_np(WTERMSIG(status));
        return "xdg-open was ended by " +
               (name != nullptr ? "SIG" + std::string(name) : "signal " + std::to_string(WTERMSIG(status)));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 0) return {};
    const int code = WEXITSTATUS(status);
    const std::string ended = " (it ended with status " + std::to_string(code) + ")";
    // xdg-open's own statuses.
    switch (code) {
        case 2: return "xdg-open did not find it" + ended;
        case 3: return "xdg-open found no program to open folders with" + ended;
        case 4: return "the program xdg-open started for it failed" + ended;
        default: return "xdg-open could not open it" + ended;
    }
}

bool open_folder_in_file_manager(const std::filesystem::path& folder, FolderNotOpened not_opened) {
    std::string program = "xdg-open";
    std::string path = folder.string();
    char* argv[] = {program.data(), path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        cvlog::log(cvlog::Mods, "cannot open %s: xdg-open could not be started", cvlog::printable(path).c_str());
        return false;
    }
    // The thread outlives this call, so it owns copies of pid and path and the moved callback;
    // whatever the callback refers to must last until the child ends.
    std::thread([pid, path, not_opened = std::move(not_opened)] {
        int status = 0;
        pid_t waited;
        do {
            waited = waitpid(pid, &status, 0);
        } while (waited < 0 && errno == EINTR);
        // Without the child's status there is nothing to judge, so neither the log nor the
        // callback hears of it.
        if (waited != pid) return;
        const std::string why = folder_opener_failure(status);
        if (why.empty()) return;
        cvlog::log(cvlog::Mods, "cannot open %s: %s", cvlog::printable(path).c_str(), why.c_str());
        // WEXITSTATUS has a meaning only after a normal exit, hence WIFEXITED first.
        if (not_opened) not_opened(why, WIFEXITED(status) && WEXITSTATUS(status) == 3);
    }).detach();
    return true;
}

}  // namespace vuderuui
