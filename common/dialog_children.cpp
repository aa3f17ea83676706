#include "common/dialog_children.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace cvlog {
namespace {

// Free slots hold 0. Lock-free atomics, so the signal handler may read them.
std::atomic<pid_t> g_children[16];
static_assert(std::atomic<pid_t>::is_always_lock_free);

// The work of a dialog's process between the fork and the program it runs:
// system calls alone (it is a copy of a program with other threads). Tells
// the reason on `report` when the program could not be run.
[[noreturn]] void become_dialog(const char* program, char* const argv[], std::span<const DialogDescriptor> descriptors,
                                int null_fd, pid_t parent, int report) {
    // Ended with the thread that started it; and where that ended before this
    // line, at once.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) exit_now(127);
    // Every source first out of the way of every target (closed on exec), then
    // onto its target (which keeps it open across the exec).
    constexpr std::size_t kMost = 8;
    int moved[kMost];
    const std::size_t count = descriptors.size() < kMost ? descriptors.size() : kMost;
    for (std::size_t i = 0; i < count; ++i) {
        const int source = descriptors[i].source >= 0 ? descriptors[i].source : null_fd;
        moved[i] = ::fcntl(source, F_DUPFD_CLOEXEC, 16);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (moved[i] < 0 || ::dup2(moved[i], descriptors[i].target) < 0) exit_now(127);
    struct sigaction as_new{};
    as_new.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &as_new, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // glibc's PATH search allocates nothing: its posix_spawnp runs it in the
    // same kind of child.
    if (std::strchr(program, '/') != nullptr)
        ::execv(program, argv);
    else
        ::execvp(program, argv);
    const int why = errno;
    ssize_t n;
    do {
        n = ::write(report, &why, sizeof why);
    } while (n < 0 && errno == EINTR);
    exit_now(127);
}

}  // namespace

pid_t start_dialog_child(const char* program, char* const argv[], std::span<const DialogDescriptor> descriptors,
                         int& error) {
    error = 0;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    const int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null_fd < 0) {
        error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return -1;
    }
    // No handler of this program's runs in the copy before it has the
    // signals as a new program has them.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t parent = ::getpid();
    const pid_t pid = ::_Fork();  // no fork handlers: the copy runs system calls alone
    if (pid == 0) become_dialog(program, argv, descriptors, null_fd, parent, report[1]);
    const int fork_error = errno;
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(report[1]);
    ::close(null_fd);
    if (pid < 0) {
        ::close(report[0]);
        error = fork_error;
        return -1;
    }
    int why = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &why, sizeof why);  // nothing: the exec went through
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof why)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        error = why;
        return -1;
    }
    note_dialog_child(pid);
    return pid;
}

void exit_now(int status) {
    ::syscall(SYS_exit_group, status);
    __builtin_unreachable();
}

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
