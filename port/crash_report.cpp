// Crash, abort, unhandled-exception and lookup-miss reports.
//
// A signal handler first writes the report without names, through a fixed
// buffer and write(2) only: kind, addresses, module and offset of every frame.
// The back-trace comes from backtrace(), whose library is loaded at install time
// so that the first use inside a handler does not allocate. Then a forked child
// prints the same addresses with function names and source lines, bounded in
// time (address_report.h).
#include "port/crash_report.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

#include "common/log.h"
#include "os/errors.h"
#include "port/address_report.h"
#include "port/file_loader_hooks.h"
#include "port/report_writer.h"
#include "runtime/exit_actions.h"
#include "runtime/fatal_exits.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"

namespace cv {
namespace {

bool in_module(const void* address, Dl_info& info) {
    return dladdr(address, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] != '\0';
}

// The line between a report's raw addresses and the same with names.
constexpr const char* kNamedHeading = "[cv] with names and source lines:";

std::atomic<bool> g_installed{false};

// ---- Crash ------------------------------------------------------------------
struct CrashKind {
    const char* name;
    unsigned long code;
};

// The signal as the report names it; a null name passes silently.
CrashKind classify(int sig, const siginfo_t* info, const ucontext_t* uc) {
    switch (sig) {
        case SIGSEGV: {
            // A fault just below the stack pointer is the stack running over.
            const uintptr_t addr = reinterpret_cast<uintptr_t>(info->si_addr);
            const uintptr_t rsp = uc != nullptr ? static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]) : 0;
            if (rsp != 0 && addr + 0x10000 >= rsp && addr <= rsp + 0x100 && addr != 0)
                return {"STACK_OVERFLOW", 0xC00000FDul};
            return {"ACCESS_VIOLATION", 0xC0000005ul};
        }
        case SIGBUS:
            if (info->si_code == BUS_ADRALN) return {nullptr, 0x80000002ul};  // misaligned data
            if (info->si_code == BUS_OBJERR) return {"IN_PAGE_ERROR", 0xC0000006ul};
            return {"ACCESS_VIOLATION", 0xC0000005ul};
        case SIGILL:
            if (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG)
                return {"PRIV_INSTRUCTION", 0xC0000096ul};
            return {"ILLEGAL_INSTRUCTION", 0xC000001Dul};
        case SIGFPE:
            if (info->si_code == FPE_INTDIV) return {"INT_DIVIDE_BY_ZERO", 0xC0000094ul};
            return {nullptr, 0};
        default:
            return {nullptr, 0};
    }
}

// The readable mapping [start, end) of /proc/self/maps that holds `addr`.
// One word of the crashed thread's stack, read as raw memory. The scan below
// walks frames and red zones that are not this function's to read, which an
// address-sanitizer build would report as a fault of its own.
uint64_t raw_stack_word(const uint64_t* p) {
    uint64_t w;
    asm volatile("movq (%1), %0" : "=r"(w) : "r"(p) : "memory");
    return w;
}

bool readable_region(uintptr_t addr, uintptr_t& start, uintptr_t& end) {
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[4096];
    std::size_t have = 0;
    bool found = false;
    for (;;) {
        const ssize_t r = ::read(fd, buf + have, sizeof(buf) - 1 - have);
        if (r <= 0 && have == 0) break;
        if (r > 0) have += static_cast<std::size_t>(r);
        buf[have] = '\0';
        char* line_end = std::strchr(buf, '\n');
        if (line_end == nullptr && r > 0 && have < sizeof(buf) - 1) continue;
        if (line_end == nullptr) line_end = buf + have;
        // "start-end perms ..."
        uintptr_t a = 0, b = 0;
        const char* p = buf;
        auto hexval = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        while (hexval(*p) >= 0) a = a * 16 + static_cast<uintptr_t>(hexval(*p++));
        if (*p == '-') ++p;
        while (hexval(*p) >= 0) b = b * 16 + static_cast<uintptr_t>(hexval(*p++));
        if (*p == ' ') ++p;
        if (addr >= a && addr < b) {
            found = *p == 'r';
            start = a;
            end = b;
            break;
        }
        const std::size_t used = static_cast<std::size_t>(line_end - buf) + (line_end < buf + have ? 1 : 0);
        std::memmove(buf, buf + used, have - used);
        have -= used;
        if (r <= 0 && have == 0) break;
    }
    ::close(fd);
    return found;
}

void crash_handler(int sig, siginfo_t* info, void* context) {
    const ucontext_t* uc = static_cast<const ucontext_t*>(context);
    const CrashKind kind = classify(sig, info, uc);
    if (kind.name != nullptr) {
        const void* rip = uc != nullptr ? reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RIP]) : nullptr;
        const void* rsp = uc != nullptr ? reinterpret_cast<const void*>(uc->uc_mcontext.gregs[REG_RSP]) : nullptr;
        // Everything the named part shows, gathered while the raw part is written.
        constexpr int kMaxFrames = 48, kMaxWords = 12;
        ReportEntry named[4 + kMaxFrames + kMaxWords];
        int count = 0;
        named[count++] = {ReportEntry::Kind::text, kNamedHeading};
        named[count++] = {ReportEntry::Kind::crash_site, nullptr, rip};
        {
            ReportWriter out;
            out.s("\n[cv] ==== CRASH ====\n");
            out.s("[cv] ").s(kind.name).s(" (0x").hex(kind.code, 8).s(") at ").ptr(rip).s("\n");
            if (std::strcmp(kind.name, "ACCESS_VIOLATION") == 0 && uc != nullptr) {
                // Page-fault error code: bit 1 a write, bit 4 an instruction fetch.
                const uint64_t err = static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_ERR]);
                const char* what = (err & 0x10) != 0 ? "executing" : (err & 0x2) != 0 ? "writing" : "reading";
                out.s("[cv] while ").s(what).s(" address 0x").hex(reinterpret_cast<uintptr_t>(info->si_addr)).s("\n");
            }
            Dl_info dl{};
            if (in_module(rip, dl)) {
                out.s("[cv] in module ").s(dl.dli_fname).s(" (base ").ptr(dl.dli_fbase).s(", offset 0x")
                    .hex(reinterpret_cast<uintptr_t>(rip) - reinterpret_cast<uintptr_t>(dl.dli_fbase)).s(")\n");
            }
            char name[16] = {};
            out.s("[cv] on thread ").dec(static_cast<uint64_t>(::syscall(SYS_gettid)));
            if (pthread_getname_np(pthread_self(), name, sizeof(name)) == 0 && name[0] != '\0')
                out.s(" (").s(name).s(")");
            out.s("\n[cv] stack:\n");
        }
        named[count++] = {ReportEntry::Kind::text, "[cv] stack:"};
        void* frames[kMaxFrames];
        const int n = ::backtrace(frames, kMaxFrames);
        for (int i = 0; i < n; ++i) {
            print_raw_frame("  ", frames[i]);
            // The frame of the faulting instruction holds its own address; the others return addresses.
            named[count++] = {ReportEntry::Kind::frame, "  ", frames[i], frames[i] != rip};
        }
        if (uc != nullptr) {
            {
                ReportWriter out;
                out.s("[cv] rip ").ptr(rip).s(", rsp ").ptr(rsp).s("\n");
            }
            uintptr_t start = 0, end = 0;
            if (readable_region(reinterpret_cast<uintptr_t>(rsp), start, end)) {
                {
                    ReportWriter out;
                    out.s("[cv] return addresses still on the stack:\n");
                }
                named[count++] = {ReportEntry::Kind::text, "[cv] return addresses still on the stack:"};
                const auto* word = static_cast<const uint64_t*>(rsp);
                int shown = 0;
                for (int i = 0; i < 512 && shown < kMaxWords; ++i) {
                    if (reinterpret_cast<uintptr_t>(word + i + 1) > end) break;
                    const uint64_t w = raw_stack_word(word + i);
                    Dl_info wi{};
                    if (w > 0xFFFF && in_module(reinterpret_cast<const void*>(w), wi)) {
                        print_raw_frame("  ", reinterpret_cast<const void*>(w));
                        named[count++] = {ReportEntry::Kind::frame, "  ", reinterpret_cast<const void*>(w), true};
                        ++shown;
                    }
                }
            }
        }
        if (!print_named_entries(named, count)) print_no_names_note("; the addresses above are raw");
        ReportWriter out;
        out.s("[cv] ================\n");
    }
    // The process then ends as it would have without the report.
    signal(sig, SIG_DFL);
    raise(sig);
}

// ---- Abort and terminate ----------------------------------------------------
void abort_handler(int, siginfo_t*, void*) {
    {
        ReportWriter out;
        out.s("\n[cv] ==== ABORT ====\n");
    }
    constexpr int kMaxFrames = 32;
    void* frames[kMaxFrames];
    const int n = ::backtrace(frames, kMaxFrames);
    ReportEntry named[1 + kMaxFrames];
    named[0] = {ReportEntry::Kind::text, kNamedHeading};
    for (int i = 0; i < n; ++i) {
        print_raw_frame("  ", frames[i]);
        named[1 + i] = {ReportEntry::Kind::frame, "  ", frames[i], true};
    }
    if (!print_named_entries(named, 1 + n)) print_no_names_note("; the addresses above are raw");
    {
        ReportWriter out;
        out.s("[cv] ===============\n");
    }
    ::_exit(3);
}

void terminate_handler() {
    {
        ReportWriter out;
        out.s("\n[cv] ==== UNHANDLED EXCEPTION ====\n");
    }
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            ReportWriter out;
            out.s("[cv] ").s(ex.what()).s("\n");
        } catch (...) {
            ReportWriter out;
            out.s("[cv] a non-std exception\n");
        }
    } else {
        ReportWriter out;
        out.s("[cv] terminate called with no active exception\n");
    }
    {
        ReportWriter out;
        out.s("[cv] =============================\n");
    }
    std::fflush(nullptr);
    vuderu::run_exit_actions();
    std::abort();
}

constexpr std::size_t kAltStackSize = 64 * 1024;

}  // namespace

void ensure_alternate_signal_stack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
    // One stack per thread, kept for the life of the process.
    stack_t ss{};
    ss.ss_sp = std::malloc(kAltStackSize);
    if (ss.ss_sp == nullptr) return;
    ss.ss_size = kAltStackSize;
    sigaltstack(&ss, nullptr);
}

void install_crash_handlers() {
    if (g_installed.exchange(true)) return;
    // Load the unwinder now: its first use would otherwise allocate.
    void* warm[2];
    (void)::backtrace(warm, 2);
    ensure_alternate_signal_stack();

    struct sigaction sa {};
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sa.sa_sigaction = crash_handler;
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) sigaction(sig, &sa, nullptr);
    sa.sa_sigaction = abort_handler;
    sigaction(SIGABRT, &sa, nullptr);
    std::set_terminate(terminate_handler);
}

void install_fatal_error_report() {
    vuderu::set_fatal_error_report([](const char* message) { n64os::report_error(message); });
}

void describe_address(const char* label, const void* address, bool return_address) {
    describe_addresses(label, &address, 1, return_address);
}

// ---- Lookup miss ------------------------------------------------------------
namespace {
std::atomic<long> g_miss_count{0};
}

[[gnu::noinline]] void report_lookup_miss(uint32_t vram) {
    vuderu::overlays::RecentLookupEntry ring[vuderu::overlays::kRecentLookupCount];
    const uint64_t n = vuderu::overlays::copy_recent_lookups(ring, vuderu::overlays::kRecentLookupCount);
    std::fflush(stdout);
    cvlog::verbatim(cvlog::Stream::Err, "\n");  // a blank line sets the report apart
    cvlog::log(cvlog::General, "==== LOOKUP MISS #%ld ====", ++g_miss_count);
    cvlog::log(cvlog::General, "no function registered at 0x%08X", vram);
    cvlog::log(cvlog::General, "thread %lu", static_cast<unsigned long>(::syscall(SYS_gettid)));
    std::fflush(stderr);
    describe_address("called from", __builtin_return_address(0), true);
    cvlog::log(cvlog::General, "==========================");
    std::fflush(stderr);

    cvlog::log(cvlog::General, "last %zu addresses this thread resolved, oldest first:", static_cast<std::size_t>(n));
    for (uint64_t i = 0; i < n; ++i)
        cvlog::log(cvlog::General, "  0x%08X%s", ring[i].vram, ring[i].repeat_count >= 2 ? " (repeated)" : "");

    {
        std::lock_guard lock(loaded_overlays_mutex());
        std::string files;
        for (std::size_t i = 0; i < kCodeFileRows; ++i)
            if (loaded_overlays()[i] != 0) files += " " + std::to_string(code_file_map[i].file);
        cvlog::log(cvlog::General, "code files loaded:%s", files.c_str());
    }

    uint8_t* rdram = saved_rdram_base();
    if (rdram != nullptr && vram >= 0x80000000u && vram <= 0x807FFFFFu) {
        const uint32_t at = vram & 0x807FFFFCu;
        auto word = [&](uint32_t a) { return a <= 0x807FFFFCu ? vuderu::load_u32(rdram, a) : 0u; };
        cvlog::log(cvlog::General, "RDRAM at 0x%08X: %08X %08X %08X %08X", at, word(at), word(at + 4), word(at + 8),
                   word(at + 12));
        cvlog::log(cvlog::General, "D_8017DD92 = %u, scene D_801BBC1C = 0x%04X",
                   static_cast<unsigned>(vuderu::load_u8(rdram, 0x8017DD92u)),
                   static_cast<unsigned>(vuderu::load_u16(rdram, 0x801BBC1Cu)));
        const char* dump = std::getenv("CV_MISS_DUMP");
        if (dump != nullptr && dump[0] != '\0') {
            if (std::FILE* f = std::fopen(dump, "wb")) {
                const bool ok = std::fwrite(rdram, 1, vuderu::kRdramSize, f) == vuderu::kRdramSize;
                if (std::fclose(f) == 0 && ok) cvlog::log(cvlog::General, "RDRAM written to %s", dump);
            }
        }
    }
    std::fflush(stdout);
    std::fflush(stderr);
    vuderu::run_exit_actions();
    ::_exit(3);
}

}  // namespace cv
