#include "common/dialog_children.h"

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>

namespace cvlog {
namespace {

// Free slots hold 0. Lock-free atomics, so the signal handler may read them.
std::atomic<pid_t> g_children[16];
static_assert(std::atomic<pid_t>::is_always_lock_free);

}  // namespace

void note_dialog_child(pid_t pid) {
    for (std::atomic<pid_t>& slot : g_children) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, pid)) return;
    }
}

bool wait_dialog_child(pid_t pid, int& status) {
    // Waited for without reaping: until it is reaped the id stays its own.
    siginfo_t info{};
    int ended;
    do {
        ended = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    } while (ended < 0 && errno == EINTR);
    for (std::atomic<pid_t>& slot : g_children) {
        pid_t kept = pid;
        slot.compare_exchange_strong(kept, 0);
    }
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == pid;
}

void end_dialog_children() {
    for (std::atomic<pid_t>& slot : g_children) {
        const pid_t pid = slot.load();
        if (pid > 0) ::kill(pid, SIGTERM);
    }
}

}  // namespace cvlog
