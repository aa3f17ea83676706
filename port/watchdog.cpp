/*
 * Notices work that overruns its deadline and reports where the watched thread is running. Arming
 * stores a label, a time limit and a deadline in process-wide atomics, so there is one watch at a
 * time. A detached thread polls the deadline every 100 ms, claims an expired one by swapping it to
 * 0, then interrupts the watched thread repeatedly. The signal handler passes each instruction
 * pointer back through an atomic and a semaphore.
 */
#include "port/watchdog.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include "common/log.h"
#include "port/address_report.h"
#include "port/sample_signals.h"

namespace cv {
namespace {

constexpr int kMaxSamples = 40;

std::atomic<const char*> g_label{nullptr};
std::atomic<int> g_seconds{0};
std::atomic<int64_t> g_deadline_ms{0};  // 0: disarmed
std::atomic<pid_t> g_watched_tid{0};
std::atomic<uint64_t> g_reports{0};
thread_local bool t_registered = false;
std::once_flag g_start_once;

// The sampled thread stores its instruction pointer here from the signal handler.
std::atomic<uintptr_t> g_sampled_ip{0};
sem_t g_sample_done;

int sample_signal() { return watchdog_sample_signal(); }

void on_sample_signal(int, siginfo_t*, void* context) {
    // The signal can land between a failed call and the interrupted code's look at `errno`, so the
    // handler must leave it as it was.
    const int saved_errno = errno;
    uintptr_t ip = 0;
#if defined(__x86_64__)
    ip = static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    ip = static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
    (void)context;
#endif
    // Stored before the post, so the waiting thread finds the address once the semaphore lets it
    // through.
    g_sampled_ip.store(ip, std::memory_order_release);
    sem_post(&g_sample_done);
    errno = saved_errno;
}

// Interrupts the watched thread once and reads where it was; false when the
// thread cannot be interrupted or does not answer within a second.
bool sample_watched(pid_t tid, uintptr_t& ip) {
    g_sampled_ip.store(0, std::memory_order_relaxed);
    if (syscall(SYS_tgkill, getpid(), tid, sample_signal()) != 0) return false;
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    // `sem_timedwait` takes an absolute realtime clock value, so retries after EINTR share the
    // same one-second limit.
    until.tv_sec += 1;
    while (sem_timedwait(&g_sample_done, &until) != 0) {
        if (errno != EINTR) return false;
    }
    ip = g_sampled_ip.load(std::memory_order_acquire);
    return true;
}

void hang_report(const char* label, int seconds) {
    cvlog::verbatim(cvlog::Stream::Err, "\n");  // a blank line sets the report apart
    cvlog::log(cvlog::General, "==== HANG ====");
    cvlog::log(cvlog::General, "%s has not returned after %d seconds", label, seconds);
    std::vector<uintptr_t> seen;
    const pid_t tid = g_watched_tid.load();
    for (int i = 0; i < kMaxSamples && tid != 0; ++i) {
        uintptr_t ip = 0;
        if (!sample_watched(tid, ip)) break;
        // An address of 0 means none was obtained and is dropped like a repeat: samples A, B, A, 0
        // leave A and B.
        bool known = ip == 0;
        for (uintptr_t s : seen) known = known || s == ip;
        if (!known) seen.push_back(ip);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<const void*> addresses;
    for (uintptr_t ip : seen) addresses.push_back(reinterpret_cast<const void*>(ip));
    describe_addresses("in", addresses.data(), static_cast<int>(addresses.size()), false);
    cvlog::log(cvlog::General, "==============");
    std::fflush(stderr);
}

void watchdog_loop() {
    pthread_setname_np(pthread_self(), "cv watchdog");
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        int64_t deadline = g_deadline_ms.load();
        // The value read here is also what the swap below expects: if the work is disarmed or
        // armed anew in between, the swap fails and nothing is reported.
        if (deadline == 0 || monotonic_ms() < deadline) continue;
        // Only the thread that sees the deadline first reports it: once per arming.
        if (!g_deadline_ms.compare_exchange_strong(deadline, 0)) continue;
        const char* label = g_label.load();
        hang_report(label != nullptr ? label : "watched work", g_seconds.load());
        g_reports.fetch_add(1);
    }
}

void start_watchdog() {
    // The semaphore and handler must exist before the thread that relies on them starts.
    sem_init(&g_sample_done, 0, 0);
    struct sigaction action {};
    action.sa_sigaction = on_sample_signal;
    // SA_RESTART resumes many blocking system calls that a sample interrupts, instead of failing
    // them with EINTR.
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(sample_signal(), &action, nullptr);
    std::thread(watchdog_loop).detach();
}

}  // namespace

void arm_watchdog(const char* label, int seconds) {
    if (!t_registered) {
        g_watched_tid.store(static_cast<pid_t>(syscall(SYS_gettid)));
        t_registered = true;
    }
    g_label.store(label);
    g_seconds.store(seconds);
    // Set after the label and limit, because a nonzero deadline is what makes the loop go on to
    // read them.
    g_deadline_ms.store(monotonic_ms() + int64_t{seconds} * 1000);
    std::call_once(g_start_once, start_watchdog);
}

void disarm_watchdog() { g_deadline_ms.store(0); }

uint64_t watchdog_hang_reports() { return g_reports.load(); }

}  // namespace cv
