#include "port/quit_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <SDL2/SDL_hints.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "common/dialog_children.h"
#include "common/log.h"
#include "frontend/dialog_processes.h"
#include "services/runtime_start.h"

namespace cv {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

int g_pipe[2] = {-1, -1};
std::atomic<int> g_received{0};

const char* signal_name(int sig) {
    switch (sig) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

void quit_handler(int sig) {
    if (g_received.fetch_add(1) > 0) {
        // Asked again while the orderly shutdown runs: end now, and the boxes
        // with the program (the watcher would have closed them).
        cvlog::end_dialog_children();
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    const int saved_errno = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    (void)!::write(g_pipe[1], &byte, 1);
    errno = saved_errno;
}

// The byte stop_quit_signals writes: no signal has the number 0.
constexpr unsigned char kStop = 0;

// The next byte on the pipe, waiting at most `timeout_ms` (-1: no limit); -1
// when none came, or the pipe failed.
int next_byte(int timeout_ms) {
    pollfd ready{g_pipe[0], POLLIN, 0};
    const int polled = ::poll(&ready, 1, timeout_ms);
    if (polled <= 0) return -1;
    unsigned char byte = 0;
    return ::read(g_pipe[0], &byte, 1) == 1 ? byte : -1;
}

void watch() {
    pthread_setname_np(pthread_self(), "Quit Signals");
    int sig = -1;
    while (sig < 0) {
        sig = next_byte(-1);
        if (sig < 0 && errno != EINTR) return;
    }
    if (sig == kStop) return;
    cvlog::log(cvlog::General, "%s received: quitting (a second one ends the program at once)", signal_name(sig));
    vuderu::quit();
    // A message box or file dialog that is open holds the thread that showed it
    // (the window's own, for the menus' boxes) until it ends: it is closed, and
    // so is any shown while the program shuts down, until the shutdown is done.
    for (;;) {
        vuderuui::close_dialog_processes();
        if (next_byte(100) == kStop) return;
    }
}

// Never destroyed: a program that ends without the orderly end (an exit from
// a failed start) leaves it running, which a destroyed joinable thread forbids.
std::thread& watcher() {
    static std::thread* thread = new std::thread;
    return *thread;
}

}  // namespace

void install_quit_signals() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    if (::pipe2(g_pipe, O_CLOEXEC) != 0) {
        cvlog::log(cvlog::General, "no pipe for the quit signals; SIGINT and SIGTERM end the program at once");
        return;
    }
    // SDL would otherwise turn the signals into a quit event, which in a game
    // asks the player first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    watcher() = std::thread(watch);
    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = quit_handler;
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

void stop_quit_signals() {
    if (!watcher().joinable()) return;
    (void)!::write(g_pipe[1], &kStop, 1);
    watcher().join();
}

QuitSignals::QuitSignals() { install_quit_signals(); }

QuitSignals::~QuitSignals() { stop_quit_signals(); }

}  // namespace cv
