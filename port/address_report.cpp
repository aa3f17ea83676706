#include "port/address_report.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "port/report_writer.h"
#include "port/symbolizer.h"

namespace cv {
namespace {

constexpr std::size_t kChildStackSize = 8u << 20;

std::atomic<void (*)()> g_prelude{nullptr};
std::atomic<int> g_timeout_ms{kSymbolizeTimeoutMs};
static_assert(std::atomic<int>::is_always_lock_free, "read in signal handlers");

// What the child works on: it is a copy of this thread, so values written just
// before the fork carry the request over (per thread: two reports may overlap).
thread_local const ReportEntry* g_child_entries = nullptr;
thread_local int g_child_count = 0;
thread_local int g_child_done_fd = -1;

const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// Appends to a fixed buffer; never allocates.
struct Appender {
    char* out;
    std::size_t size;
    std::size_t len = 0;
    void s(const char* text) {
        while (*text != '\0' && len + 1 < size) out[len++] = *text++;
        out[len] = '\0';
    }
    void hex(uint64_t v) {
        char digits[17];
        int n = 0;
        do {
            const unsigned d = static_cast<unsigned>(v & 0xF);
            digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'A' + d - 10);
            v >>= 4;
        } while (v != 0);
        char text[17];
        for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
        text[n] = '\0';
        s(text);
    }
};

void print_named(const Symbolizer& symbols, const ReportEntry& entry) {
    ReportWriter out;
    if (entry.kind == ReportEntry::Kind::text) {
        out.s(entry.text).s("\n");
        return;
    }
    const AddressSymbol found = symbols.lookup(reinterpret_cast<uintptr_t>(entry.address), entry.return_address);
    if (entry.kind == ReportEntry::Kind::crash_site) {
        if (found.has_symbol) out.s("[cv] in function ").s(found.name.c_str()).s(" + 0x").hex(found.offset).s("\n");
        if (found.has_line) out.s("[cv] at ").s(found.file.c_str()).s(":").dec(found.line).s("\n");
        return;
    }
    char module[512];
    module_text(entry.address, module, sizeof(module));
    out.s("[cv] ").s(entry.text).s(" ");
    if (found.has_symbol) {
        out.s(found.name.c_str()).s(" + 0x").hex(found.offset);
    } else {
        out.ptr(entry.address);
    }
    out.s("  [").s(module).s("]\n");
    // A source line only for an address inside a named function: the line table's
    // nearest entry for an address in no symbol (constant data, a gap) names some
    // unrelated line.
    if (found.has_symbol && found.has_line)
        out.s("[cv]     at ").s(found.file.c_str()).s(":").dec(found.line).s("\n");
}

[[noreturn]] void child_work() {
    if (void (*prelude)() = g_prelude.load()) prelude();
    {
        const Symbolizer symbols;
        for (int i = 0; i < g_child_count; ++i) print_named(symbols, g_child_entries[i]);
    }
    const char done = 'D';
    (void)!::write(g_child_done_fd, &done, 1);
    ::_exit(0);
}

[[noreturn]] void child_main() {
    // A fault here ends the child, not the report: default actions, nothing blocked.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGPIPE}) sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    // The caller may be on a small alternate signal stack: reading debug
    // information wants a stack of its own.
    void* stack = ::mmap(nullptr, kChildStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                         -1, 0);
    if (stack != MAP_FAILED) {
        static ucontext_t here, work;
        if (getcontext(&work) == 0) {
            work.uc_stack.ss_sp = stack;
            work.uc_stack.ss_size = kChildStackSize;
            work.uc_link = nullptr;
            makecontext(&work, child_work, 0);
            swapcontext(&here, &work);
        }
    }
    child_work();
}

// Waits for the child's "done" byte until the deadline; kills a child that is
// still working then, and reaps it.
bool wait_for_child(pid_t pid, int done_fd, int timeout_ms) {
    const int64_t deadline = monotonic_ms() + timeout_ms;
    bool done = false;
    for (;;) {
        const int64_t left = deadline - monotonic_ms();
        if (left <= 0) break;
        pollfd p{done_fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char byte = 0;
        const ssize_t n = ::read(done_fd, &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        done = n == 1 && byte == 'D';
        break;  // the byte, or the end of a child that died
    }
    if (!done) ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return done;
}

}  // namespace

const char* module_text(const void* address, char* out, std::size_t size) {
    Appender text{out, size};
    Dl_info info{};
    if (dladdr(address, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
        text.s(base_name(info.dli_fname));
        text.s("+0x");
        text.hex(reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase));
    } else {
        text.s("no module -- freed or generated code");
    }
    return out;
}

void print_raw_frame(const char* label, const void* address) {
    char module[512];
    module_text(address, module, sizeof(module));
    ReportWriter out;
    out.s("[cv] ").s(label).s(" ").ptr(address).s("  [").s(module).s("]\n");
}

bool print_named_entries(const ReportEntry* entries, int count, int timeout_ms) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    g_child_entries = entries;
    g_child_count = count;
    g_child_done_fd = fds[1];
    // _Fork: no fork handlers, which would take the heap's locks in this process.
    const pid_t pid = ::_Fork();
    if (pid == 0) {
        ::close(fds[0]);
        child_main();
    }
    ::close(fds[1]);
    const bool done = pid > 0 && wait_for_child(pid, fds[0], timeout_ms > 0 ? timeout_ms : symbolize_timeout_ms());
    ::close(fds[0]);
    return done;
}

void describe_addresses(const char* label, const void* const* addresses, int count, bool return_addresses) {
    constexpr int kBatch = 64;
    for (int first = 0; first < count; first += kBatch) {
        ReportEntry entries[kBatch];
        const int n = count - first < kBatch ? count - first : kBatch;
        for (int i = 0; i < n; ++i)
            entries[i] = {ReportEntry::Kind::frame, label, addresses[first + i], return_addresses};
        if (print_named_entries(entries, n)) continue;
        for (int i = 0; i < n; ++i) print_raw_frame(label, addresses[first + i]);
        print_no_names_note("");
    }
}

void print_no_names_note(const char* where) {
    ReportWriter out;
    out.s("[cv] no names or source lines: the symbol reader failed or took over ")
        .dec(static_cast<uint64_t>(symbolize_timeout_ms() / 1000)).s(" s").s(where).s("\n");
}

void set_symbolizer_prelude_for_tests(void (*prelude)()) { g_prelude.store(prelude); }

int symbolize_timeout_ms() { return g_timeout_ms.load(); }

void set_symbolize_timeout_for_tests(int ms) { g_timeout_ms.store(ms > 0 ? ms : kSymbolizeTimeoutMs); }

int64_t monotonic_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000;
}

}  // namespace cv
