// A statistical profiler of the process's own threads.
//
// A thread is "stopped" by a signal whose handler publishes its registers and
// then waits until the sampler lets it go; meanwhile the sampler copies its
// stack with process_vm_readv, which stops at the first unmapped page. Nothing
// allocates while a thread is held.
#include "port/thread_sampler.h"

#include <dirent.h>
#include <link.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/log.h"
#include "port/sample_signals.h"

namespace cv {
namespace {

// 64 KiB at eight bytes a word; frames further up a deeper stack go unseen.
constexpr int kStackWords = 8192;

std::atomic<bool> g_running{false};
std::thread g_thread;

// The handshake with the thread being sampled.
enum : int { kIdle, kRequested, kHeld, kReleased };
// The sampler moves kIdle to kRequested, the handler kRequested to kHeld, the sampler kHeld to
// kReleased, and the handler back to kIdle. After a failed send or a timeout the sampler itself
// goes back to kIdle.
std::atomic<int> g_sampler_state{kIdle};
std::atomic<long> g_target{0};
std::atomic<uintptr_t> g_ip{0}, g_sp{0};
int g_signal = 0;

// Runs on the sampled thread, on top of whatever the signal interrupted, so it keeps to atomics
// and raw system calls and takes no lock.
void sample_handler(int, siginfo_t*, void* context) {
    // A signal delivered late, after the sampler gave up on this thread and moved on, finds
    // another target or no open request and returns.
    if (g_target.load() != static_cast<long>(::syscall(SYS_gettid))) return;
    int expected = kRequested;
    if (!g_sampler_state.compare_exchange_strong(expected, kHeld)) return;
    const auto* uc = static_cast<const ucontext_t*>(context);
    g_ip.store(static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]));
    g_sp.store(static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]));
    while (g_sampler_state.load() != kReleased) ::syscall(SYS_sched_yield);
    g_sampler_state.store(kIdle);
}

// Address range of the program's loaded segments, hi exclusive. Counts are kept by offset from lo:
// with lo at 0x400000, an ip of 0x401234 counts under 0x1234.
struct Module {
    uintptr_t lo = 0, hi = 0;
    std::string name;
};

Module program_module() {
    Module m;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* out = static_cast<Module*>(data);
            uintptr_t lo = UINTPTR_MAX, hi = 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
                lo = std::min<uintptr_t>(lo, info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                hi = std::max<uintptr_t>(hi, info->dlpi_addr + info->dlpi_phdr[i].p_vaddr + info->dlpi_phdr[i].p_memsz);
            }
            out->lo = lo;
            out->hi = hi;
            // A nonzero return ends the iteration, so the libraries are not visited and their code
            // counts as outside the module.
            return 1;  // the first object is the program itself
        },
        &m);
    m.name = program_invocation_short_name;
    return m;
}

std::vector<long> other_threads(long self) {
    std::vector<long> out;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d)) {
            const long tid = std::strtol(e->d_name, nullptr, 10);
            // The entries "." and ".." parse as 0 and are dropped. The sampler leaves itself out:
            // its own handler would wait for a release that only it could give.
            if (tid > 0 && tid != self) out.push_back(tid);
        }
        closedir(d);
    }
    return out;
}

struct Sample {
    uintptr_t ip;
    std::vector<uint64_t> stack;
};

// Holds one thread and takes its sample; false when it could not be held.
bool take(long tid, const Module& m, std::vector<uint64_t>& buffer, Sample& out) {
    g_target.store(tid);
    g_sampler_state.store(kRequested);
    if (::syscall(SYS_tgkill, ::getpid(), tid, g_signal) != 0) {
        g_sampler_state.store(kIdle);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (g_sampler_state.load() != kHeld) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The exchange settles the race at the deadline: if it fails, the handler has just
            // taken the request, and the thread must still be sampled and released.
            int expected = kRequested;
            if (g_sampler_state.compare_exchange_strong(expected, kIdle)) return false;  // never got there
        }
        std::this_thread::yield();
    }
    out.ip = g_ip.load();
    std::size_t words = 0;
    // A thread caught in the program's own code is counted by its ip alone; one caught elsewhere
    // has its stack copied from the stack pointer upwards, to find who called.
    if (out.ip < m.lo || out.ip >= m.hi) {
        iovec local{buffer.data(), buffer.size() * sizeof(uint64_t)};
        iovec remote{reinterpret_cast<void*>(g_sp.load()), buffer.size() * sizeof(uint64_t)};
        const ssize_t got = process_vm_readv(::getpid(), &local, 1, &remote, 1, 0);
        if (got > 0) words = static_cast<std::size_t>(got) / sizeof(uint64_t);
    }
    // Without the wait for kIdle, a handler still on its way out could overwrite the next request
    // with its own kIdle. The assign below allocates, so it comes after the release: the held
    // thread may own the heap's lock.
    g_sampler_state.store(kReleased);
    while (g_sampler_state.load() != kIdle) std::this_thread::yield();
    out.stack.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(words));
    return true;
}

// Prints at most n entries, highest count first; equal counts keep ascending offsets. Counts of 3
// at 0x10, 5 at 0x20 and 3 at 0x30 with n = 2 print 0x20, then 0x10.
void print_top(const char* title, const std::map<uint64_t, uint64_t>& counts, std::size_t n, const std::string& module) {
    if (counts.empty()) {
        cvlog::log(cvlog::General, "  %s: (none)", title);
        return;
    }
    std::vector<std::pair<uint64_t, uint64_t>> v(counts.begin(), counts.end());
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    cvlog::log(cvlog::General, "  %s:", title);
    for (std::size_t i = 0; i < v.size() && i < n; ++i)
        cvlog::log(cvlog::General, "    %6llu  %s+0x%llx", static_cast<unsigned long long>(v[i].second), module.c_str(),
                   static_cast<unsigned long long>(v[i].first));
}

std::atomic<unsigned long long> g_rounds{0}, g_executing{0};

void sampler_main() {
    const long self = ::syscall(SYS_gettid);
    const Module m = program_module();
    cvlog::log(cvlog::General, "thread sampler running (CV_SAMPLE set)");
    SamplerTotals totals;
    totals.module = m.name;
    std::vector<uint64_t> buffer(kStackWords);
    auto interval = std::chrono::steady_clock::now();
    while (g_running.load()) {
        std::vector<Sample> samples;
        for (long tid : other_threads(self)) {
            Sample s;
            if (take(tid, m, buffer, s)) samples.push_back(std::move(s));
        }
        for (const Sample& s : samples) {
            if (s.ip >= m.lo && s.ip < m.hi) {
                ++totals.executing[s.ip - m.lo];
                g_executing.fetch_add(1);
            } else {
                ++totals.parked;
            }
            // Any stack word inside the program's range counts, stale values and data pointers
            // included, so frequent offsets hint at callers but form no exact call chain.
            for (uint64_t w : s.stack)
                if (w != 0 && w >= m.lo && w < m.hi) ++totals.returns[w - m.lo];
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ++totals.rounds;
        g_rounds.store(totals.rounds);
        const auto now = std::chrono::steady_clock::now();
        // About every two seconds. The totals are not reset, so each summary covers the run so
        // far.
        if (now - interval > std::chrono::nanoseconds(1'999'999'999)) {
            print_sampler_summary(totals);
            interval = now;
        }
    }
    print_sampler_summary(totals);
}

}  // namespace

void sampler_start() {
    if (std::getenv("CV_SAMPLE") == nullptr) return;
    if (g_running.exchange(true)) return;
    // The handler is installed once and stays after sampler_stop: without it, a signal delivered
    // late would take its default action and end the process.
    if (g_signal == 0) {
        g_signal = thread_sampler_signal();
        struct sigaction sa {};
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
        sa.sa_sigaction = sample_handler;
        sigaction(g_signal, &sa, nullptr);
    }
    g_rounds.store(0);
    g_executing.store(0);
    g_thread = std::thread(sampler_main);
}

void print_sampler_summary(const SamplerTotals& totals) {
    uint64_t executing = 0;
    for (const auto& [offset, n] : totals.executing) executing += n;
    cvlog::log(cvlog::General, "thread sample: %llu rounds, %llu executing our code, %llu parked in system waits",
               static_cast<unsigned long long>(totals.rounds), static_cast<unsigned long long>(executing),
               static_cast<unsigned long long>(totals.parked));
    print_top("executing", totals.executing, 6, totals.module);
    print_top("return addresses on parked stacks", totals.returns, 40, totals.module);
    std::fflush(stderr);
}

SamplerCounts sampler_counts() { return {g_rounds.load(), g_executing.load()}; }

// Lets the round in progress finish and waits for the last summary. Does nothing when the sampler
// is not running; the id check keeps the sampler thread from joining itself.
void sampler_stop() {
    const bool was = g_running.exchange(false);
    if (was && g_thread.joinable() && g_thread.get_id() != std::this_thread::get_id()) g_thread.join();
}

}  // namespace cv
