#include "port/quit_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <SDL2/SDL_hints.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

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
        // Asked again while the orderly shutdown runs: end now.
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    const int saved_errno = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    (void)!::write(g_pipe[1], &byte, 1);
    errno = saved_errno;
}

void watch() {
    pthread_setname_np(pthread_self(), "Quit Signals");
    unsigned char sig = 0;
    for (;;) {
        const ssize_t n = ::read(g_pipe[0], &sig, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        return;
    }
    cvlog::log(cvlog::General, "%s received: quitting (a second one ends the program at once)", signal_name(sig));
    vuderu::quit();
    // A message box or file dialog that is open holds the thread that showed it
    // (the window's own, for the menus' boxes) until it ends: it is closed, and
    // so is any shown while the program shuts down.
    for (;;) {
        vuderuui::close_dialog_processes();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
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
    std::thread(watch).detach();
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

}  // namespace cv
