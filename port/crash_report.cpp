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
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include "common/dialog_children.h"
#include "common/log.h"
#include "common/standard_error.h"
#include "frontend/desktop_box.h"
#include "frontend/own_message_box.h"
#include "os/errors.h"
#include "port/address_report.h"
#include "port/file_loader_hooks.h"
#include "port/registered_game.h"
#include "port/report_writer.h"
#include "port/symbolizer.h"
#include "runtime/exit_actions.h"
#include "runtime/fatal_exits.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "services/save_data.h"

namespace cv {
namespace {

bool in_module(const void* address, Dl_info& info) {
    return dladdr(address, &info) != 0 && info.dli_fname != nullptr && info.dli_fname[0] != '\0';
}

// The line between a report's raw addresses and the same with names.
constexpr const char* kNamedHeading = "[cv] with names and source lines:";

std::atomic<bool> g_installed{false};

// ---- Crash ------------------------------------------------------------------
// The signal as the report names it, in Linux's terms: the signal's name and
// what it means here. A null name passes silently (a misaligned access, a
// floating-point trap the program asked for).
struct CrashKind {
    const char* name;
    bool memory_access;  // the report says which address was read or written
};

// A signal another process (or this one) sent with kill() or its kin: no
// instruction of this program faulted, and the address fields hold the
// sender's process id instead.
bool sent_by_a_process(const siginfo_t* info) { return info->si_code <= 0; }

const char* signal_name(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGILL: return "SIGILL";
        case SIGFPE: return "SIGFPE";
        default: return "a signal";
    }
}

CrashKind classify(int sig, const siginfo_t* info, const ucontext_t* uc) {
    if (sent_by_a_process(info)) return {signal_name(sig), false};
    switch (sig) {
        case SIGSEGV: {
            // A fault just below the stack pointer is the stack running over.
            const uintptr_t addr = reinterpret_cast<uintptr_t>(info->si_addr);
            const uintptr_t rsp = uc != nullptr ? static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]) : 0;
            if (rsp != 0 && addr + 0x10000 >= rsp && addr <= rsp + 0x100 && addr != 0)
                return {"SIGSEGV (stack overflow)", false};
            return {"SIGSEGV (invalid memory access)", true};
        }
        case SIGBUS:
            if (info->si_code == BUS_ADRALN) return {nullptr, false};  // misaligned data
            if (info->si_code == BUS_OBJERR) return {"SIGBUS (a mapped file could not be read)", true};
            return {"SIGBUS (bus error)", true};
        case SIGILL:
            if (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG)
                return {"SIGILL (privileged instruction)", false};
            return {"SIGILL (illegal instruction)", false};
        case SIGFPE:
            if (info->si_code == FPE_INTDIV) return {"SIGFPE (integer division by zero)", false};
            return {nullptr, false};
        default:
            return {nullptr, false};
    }
}

// The message box a crash leaves for the player, made ready at start (a
// signal handler can only copy it): "<lead><signal><tail>", in the words for
// a crash of the game once it runs, else of the program (the launcher alone).
struct CrashWords {
    char lead[128] = {};
    char sent_lead[128] = {};  // for a signal another process sent
    char self_sent[64] = {};   // ... that this process sent itself
    char tail[1024] = {};
};
struct CrashBox {
    std::atomic<bool> ready{false};
    std::atomic<bool> game_running{false};
    char title[64] = {};
    CrashWords game, program;
    // When no box can be shown (no display): why, for the report.
    char unavailable[256] = {};
    // Without zenity the program's own box is drawn by a copy of this program.
    bool zenity = false;
    char self[4096] = {};
};
CrashBox g_box;

// Taken by the first crash signal that is reported: a later one (another
// thread's, or one sent while the first is told) waits for the end it brings.
std::atomic<bool> g_crash_taken{false};
// The thread that took it: an abort on that thread (a check failing inside the
// report) ends the process at once rather than waiting for itself.
std::atomic<long> g_crash_thread{0};

// Takes the crash report for the calling thread; false when another report
// has it already.
bool take_crash_report() {
    if (g_crash_taken.exchange(true)) return false;
    g_crash_thread.store(static_cast<long>(::syscall(SYS_gettid)));
    return true;
}

// What the box names an abort after: an unhandled exception's text, set by
// the terminate handler just before it aborts; empty for a plain abort.
char g_abort_reason[320] = {};

// How long a crash waits for its own box to come up.
constexpr int kOwnBoxWaitSeconds = 10;
// How long a crash waits for zenity to fail (it cannot say it is up): one that
// reaches no display ends at once, saying so.
constexpr int kZenityFailureWaitMs = 3000;

// Copies `text` into `out` from `at`, never past `size - 1`; returns the new end.
std::size_t append(char* out, std::size_t size, std::size_t at, const char* text) {
    while (text != nullptr && *text != '\0' && at + 1 < size) out[at++] = *text++;
    out[at] = '\0';
    return at;
}

// Decimal digits of `value` into `out` (async-signal-safe).
void decimal(char* out, std::size_t size, uint64_t value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && n < 23);
    std::size_t at = 0;
    while (n > 0 && at + 1 < size) out[at++] = digits[--n];
    out[at] = '\0';
}

// Milliseconds on the monotonic clock (async-signal-safe).
int64_t monotonic_ms() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// What the own box said on `fd` until it closed or `wait_ms` passed, in `said`
// (ended with a NUL); false when the time ran out first. A signal that comes
// meanwhile (a quit request) does not end the wait. Its first line is its
// whole answer; `to_the_end` reads on to the pipe's end (zenity's standard
// error), what does not fit dropped.
bool read_box_status(int fd, char* said, std::size_t size, int wait_ms, bool to_the_end = false) {
    std::size_t have = 0;
    const int64_t deadline = monotonic_ms() + wait_ms;
    bool closed = false;
    char dropped[256];
    while (have + 1 < size || to_the_end) {
        const int64_t left = deadline - monotonic_ms();
        if (left <= 0) break;
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const bool full = have + 1 >= size;
        const ssize_t n = full ? ::read(fd, dropped, sizeof dropped) : ::read(fd, said + have, size - 1 - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            closed = true;
            break;
        }
        if (full) continue;
        have += static_cast<std::size_t>(n);
        if (!to_the_end && std::memchr(said, '\n', have) != nullptr) {
            closed = true;  // a whole answer: nothing more is waited for
            break;
        }
    }
    said[have] = '\0';
    return closed || (!to_the_end && have + 1 >= size);
}

// The box's end, once its status pipe has closed: its wait status, or false
// when it has not ended within a second (async-signal-safe).
bool reap_box(pid_t pid, int& status) {
    for (int i = 0; i < 100; ++i) {
        const pid_t waited = ::waitpid(pid, &status, WNOHANG);
        if (waited == pid) return true;
        if (waited < 0 && errno != EINTR) return false;
        const timespec tick{0, 10 * 1000 * 1000};
        ::nanosleep(&tick, nullptr);
    }
    return false;
}

// Tells in the report why the program's own box (process `pid`, its status
// pipe `fd`) is not up, once it has said so, ended, or not come up in time;
// a box that did not come up in time is ended, so that none is left behind.
void tell_own_box_end(pid_t pid, int fd) {
    char said[512];
    const bool answered = read_box_status(fd, said, sizeof said, kOwnBoxWaitSeconds * 1000);
    ::close(fd);
    if (std::strncmp(said, "shown\n", 6) == 0) return;
    ReportWriter out;
    out.s("[cv] no message box could be shown: this program's own box ");
    if (!answered) {
        ::kill(pid, SIGKILL);
        int status = 0;
        (void)reap_box(pid, status);
        out.s("did not come up within ").dec(kOwnBoxWaitSeconds).s(" seconds; it was ended\n");
        return;
    }
    if (std::strncmp(said, "not started: ", 13) == 0) {
        // "not started: <errno> <reason>": its program gone or not runnable
        // (zenity would do), or the system refused (zenity could not start either).
        const char* p = said + 13;
        int error = 0;
        while (*p >= '0' && *p <= '9') error = error * 10 + (*p++ - '0');
        if (*p == ' ') ++p;
        for (char* c = const_cast<char*>(p); *c != '\0'; ++c) {
            if (*c == '\n') *c = '\0';
        }
        int status = 0;
        (void)reap_box(pid, status);
        out.s("could not be started (").s(p).s(")");
        if (error != ENOENT && error != EACCES && error != ENOEXEC) {
            out.s("\n");
            return;
        }
    } else if (std::strncmp(said, "error: ", 7) == 0) {
        char* why = said + 7;
        for (char* c = why; *c != '\0'; ++c) {
            if (*c == '\n') *c = '\0';
        }
        out.s("could not be drawn: ").s(why);
        if (vuderuui::own_box_found_no_display(why)) {
            out.s("\n");  // zenity would reach no display either: nothing to install
            return;
        }
    } else {
        int status = 0;
        const bool ended = reap_box(pid, status);
        if (ended && WIFSIGNALED(status)) {
            // Ended from outside, as a quit request ends every box: no cure to give.
            const char* name = sigabbrev_np(WTERMSIG(status));
            out.s("was ended by ");
            if (name != nullptr)
                out.s("SIG").s(name);
            else
                out.s("signal ").dec(static_cast<uint64_t>(WTERMSIG(status)));
            out.s(" before it came up\n");
            return;
        }
        out.s("ended before it was shown");
        if (ended && WIFEXITED(status)) out.s(" (status ").dec(static_cast<uint64_t>(WEXITSTATUS(status))).s(")");
    }
    out.s("; ").s(vuderuui::zenity_missing_reason()).s("\n");
}

// The last line of `text` (its line ends dropped), in place.
char* last_line(char* text) {
    std::size_t end = std::strlen(text);
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) text[--end] = '\0';
    char* line = text;
    for (char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') line = c + 1;
    }
    return line;
}

// Tells in the report why zenity (process `pid`, its standard error on `fd`)
// showed no box, when it ended within the wait: it reached no display, or it
// failed otherwise; one still up after the wait is taken to show the box, and
// one ended by the player (or a quit) showed it. As the menus' boxes say it.
void tell_zenity_end(pid_t pid, int fd) {
    char said[512];
    const bool ended = read_box_status(fd, said, sizeof said, kZenityFailureWaitMs, true);
    ::close(fd);
    if (!ended) return;
    int status = 0;
    if (!reap_box(pid, status)) return;  // it closed its standard error, yet runs on: up
    const char* why = last_line(said);
    ReportWriter out;
    if (std::strstr(said, "cannot open display") != nullptr) {
        out.s("[cv] no message box could be shown: zenity could not reach the display (").s(why).s(")\n");
        return;
    }
    if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) <= 1)) return;
    out.s("[cv] no message box could be shown: zenity ");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        out.s("could not be started\n");
        return;
    }
    out.s("ended with status ").dec(static_cast<uint64_t>(WIFEXITED(status) ? WEXITSTATUS(status) : 0));
    if (*why != '\0') out.s(" (").s(why).s(")");
    out.s("\n");
}

// Shows the box in a process of its own (zenity, the file dialogs' program,
// or without it a copy of this program drawing its own box) that outlives
// this one: the crashed process does not wait for the player, only, for its
// own box, until the box is up. Where no box can be shown, the report says so
// instead. `sender` is the sending process's id for a signal a process sent,
// else -1. Async-signal-safe.
void show_crash_box(const char* signal_name, long sender) {
    if (!g_box.ready.load()) return;
    if (g_box.unavailable[0] != '\0') {
        ReportWriter out;
        out.s("[cv] no message box could be shown: ").s(g_box.unavailable).s("\n");
        return;
    }
    const CrashWords& words = g_box.game_running.load() ? g_box.game : g_box.program;
    char text[sizeof words.sent_lead + sizeof g_abort_reason + 64 + sizeof words.self_sent + sizeof words.tail];
    std::size_t at = 0;
    if (sender >= 0) {
        char pid[24];
        decimal(pid, sizeof pid, static_cast<uint64_t>(sender));
        // "The game was ended by a SIGSEGV signal sent by another program
        // (process 1234)." and the tail.
        at = append(text, sizeof text, 0, words.sent_lead);
        at = append(text, sizeof text, at, signal_name);
        at = append(text, sizeof text, at,
                    sender == ::getpid() ? words.self_sent : " signal sent by another program (process ");
        at = append(text, sizeof text, at, pid);
    } else {
        at = append(text, sizeof text, 0, words.lead);
        at = append(text, sizeof text, at, signal_name);
    }
    append(text, sizeof text, at, words.tail);
    char title_arg[sizeof g_box.title + 16];
    append(title_arg, sizeof title_arg, append(title_arg, sizeof title_arg, 0, "--title="), g_box.title);
    char text_arg[sizeof text + 16];
    append(text_arg, sizeof text_arg, append(text_arg, sizeof text_arg, 0, "--text="), text);
    // The program's own box says on a pipe whether it is up; zenity's standard
    // error, on the same pipe, says why it is not.
    int status[2] = {-1, -1};
    if (::pipe2(status, O_CLOEXEC) != 0) status[0] = status[1] = -1;
    const pid_t pid = ::_Fork();
    if (pid < 0) return;
    if (pid != 0) {
        if (status[0] < 0) return;
        ::close(status[1]);
        if (g_box.zenity)
            tell_zenity_end(pid, status[0]);
        else
            tell_own_box_end(pid, status[0]);
        return;
    }
    // The child: its own session, the signals unblocked, quiet, then the box.
    ::setsid();
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP) ::signal(sig, SIG_DFL);
    }
    const int null_fd = ::open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
        ::dup2(null_fd, STDIN_FILENO);
        ::dup2(null_fd, STDOUT_FILENO);
        ::dup2(null_fd, STDERR_FILENO);
        if (null_fd > STDERR_FILENO) ::close(null_fd);
    }
    if (g_box.zenity) {
        if (status[1] >= 0) ::dup2(status[1], STDERR_FILENO);
        // What it writes once this process has gone (the pipe's reader) must
        // not end the box.
        ::signal(SIGPIPE, SIG_IGN);
        char* const argv[] = {const_cast<char*>("zenity"), const_cast<char*>("--error"),
                              const_cast<char*>("--no-markup"), const_cast<char*>("--width=520"),
                              title_arg, text_arg, nullptr};
        ::execvp("zenity", argv);
        cvlog::exit_now(127);
    }
    // The pipe's end as descriptor 3 of the box, open across the exec.
    if (status[1] == 3)
        ::fcntl(3, F_SETFD, 0);
    else
        ::dup2(status[1], 3);
    char* const argv[] = {g_box.self, const_cast<char*>(vuderuui::kOwnBoxArgument), const_cast<char*>("3"),
                          g_box.title, text, nullptr};
    ::execv(g_box.self, argv);
    // Told on the status pipe as the box itself tells why it is not up: the
    // system's reason, and its number.
    const int failed = errno;
    char line[192];
    char number[24];
    decimal(number, sizeof number, static_cast<uint64_t>(failed));
    const char* why = strerrordesc_np(failed);
    std::size_t end = append(line, sizeof line, 0, "not started: ");
    end = append(line, sizeof line, end, number);
    end = append(line, sizeof line, end, " ");
    end = append(line, sizeof line, end, why != nullptr ? why : "an unknown error");
    end = append(line, sizeof line, end, "\n");
    (void)!::write(3, line, end);
    cvlog::exit_now(127);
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
    if (kind.name != nullptr && !take_crash_report()) {
        // One crash, one report, one box: a crash signal on another thread (or
        // one sent) while the first is reported waits for the end that one brings.
        {
            ReportWriter out;
            out.s("[cv] also ").s(kind.name);
            if (sent_by_a_process(info)) out.s(" sent by process ").dec(static_cast<uint64_t>(info->si_pid));
            out.s(" while the crash is reported: not reported apart\n");
        }
        for (;;) ::pause();
    }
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
            out.s("[cv] ").s(kind.name);
            if (sent_by_a_process(info)) {
                out.s(" sent by process ").dec(static_cast<uint64_t>(info->si_pid)).s(" (user ")
                    .dec(static_cast<uint64_t>(info->si_uid)).s("); no instruction of this program faulted; it was at ")
                    .ptr(rip).s("\n");
            } else {
                out.s(" at ").ptr(rip).s("\n");
            }
            if (kind.memory_access && uc != nullptr) {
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
        {
            ReportWriter out;
            out.s("[cv] ================\n");
        }
        // Every crash report ends the process with the crash's exit status. The
        // exit actions do not run: the heap or a lock they need may be what broke,
        // and what the game saved before is already in its files.
        show_crash_box(kind.name, sent_by_a_process(info) ? static_cast<long>(info->si_pid) : -1);
        cvlog::exit_now(vuderu::kCrashExitStatus);
    }
    // A signal not reported ends the process as it would have without the handler.
    signal(sig, SIG_DFL);
    raise(sig);
}

// ---- Abort and terminate ----------------------------------------------------
// An abort: the program's own (abort(), a failed check, an unhandled
// exception's terminate) or a SIGABRT another process sent. Reported as a
// crash is, with its box, and the sender named where there is one.
void abort_handler(int, siginfo_t* info, void*) {
    // abort() sends the signal to this process itself: only another sender is named.
    const bool sent = info != nullptr && sent_by_a_process(info) && info->si_pid != ::getpid();
    if (!take_crash_report()) {
        if (g_crash_thread.load() == static_cast<long>(::syscall(SYS_gettid))) cvlog::exit_now(vuderu::kCrashExitStatus);
        ReportWriter out;
        out.s("[cv] also SIGABRT");
        if (sent) out.s(" sent by process ").dec(static_cast<uint64_t>(info->si_pid));
        out.s(" while the crash is reported: not reported apart\n");
        for (;;) ::pause();
    }
    {
        ReportWriter out;
        out.s("\n[cv] ==== ABORT ====\n");
        if (sent) {
            out.s("[cv] SIGABRT sent by process ").dec(static_cast<uint64_t>(info->si_pid)).s(" (user ")
                .dec(static_cast<uint64_t>(info->si_uid)).s("); the program did not abort by itself\n");
        }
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
    if (sent) {
        show_crash_box("SIGABRT", static_cast<long>(info->si_pid));
    } else {
        char name[sizeof g_abort_reason + 32];
        std::size_t at = append(name, sizeof name, 0, "SIGABRT (");
        at = append(name, sizeof name, at, g_abort_reason[0] != '\0' ? g_abort_reason : "the program aborted");
        append(name, sizeof name, at, ")");
        show_crash_box(name, -1);
    }
    cvlog::exit_now(vuderu::kCrashExitStatus);
}

// Keeps `why` as what the abort that follows is named after in the box: one
// line of printable text, cut to the room there is.
void note_abort_reason(const char* lead, const char* why) {
    std::size_t at = append(g_abort_reason, sizeof g_abort_reason, 0, lead);
    for (const char* c = why; c != nullptr && *c != '\0' && at + 1 < sizeof g_abort_reason; ++c)
        g_abort_reason[at++] = static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F ? ' ' : *c;
    g_abort_reason[at] = '\0';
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
            note_abort_reason("an unhandled exception: ", ex.what());
        } catch (...) {
            ReportWriter out;
            out.s("[cv] a non-std exception\n");
            note_abort_reason("an unhandled exception that is not a standard one", "");
        }
    } else {
        ReportWriter out;
        out.s("[cv] terminate called with no active exception\n");
        note_abort_reason("terminate called with no active exception", "");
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

bool mapped_range(uintptr_t address, uintptr_t& start, uintptr_t& end) { return readable_region(address, start, end); }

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
    // A crash signal is held back while another is reported on the same thread
    // (a fault of the report itself then ends the process as without a handler).
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) sigaddset(&sa.sa_mask, sig);
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) sigaction(sig, &sa, nullptr);
    // The crash signals are held back while an abort is reported, as while a crash is.
    sa.sa_sigaction = abort_handler;
    sigaction(SIGABRT, &sa, nullptr);
    std::set_terminate(terminate_handler);
}

namespace {

// Whether `name` is an executable file in a folder of PATH.
bool program_on_path(const char* name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t from = 0;
    while (from <= folders.size()) {
        std::size_t end = folders.find(':', from);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = end > from ? folders.substr(from, end - from) : ".";
        if (::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
        from = end + 1;
    }
    return false;
}

// Where standard error goes now, as the sentence a box ends with.
std::string report_place_sentence() {
    const cvlog::StandardErrorPlace place = cvlog::standard_error_place();
    switch (place.kind) {
        case cvlog::StandardErrorPlace::Terminal:
            return "The crash report is in the terminal's output (standard error).";
        case cvlog::StandardErrorPlace::Closed:
            return "The crash report could not be kept: there is no standard error.";
        case cvlog::StandardErrorPlace::File:
            if (!place.file.empty()) return "The crash report is in the file " + place.file + ".";
            return "The crash report is in the file standard error was sent to.";
        case cvlog::StandardErrorPlace::Device:
            return "The crash report was not kept: standard error goes to a device that keeps nothing. Start the "
                   "game from a terminal to see it.";
        case cvlog::StandardErrorPlace::Pipe:
            return "The crash report went to standard error, a pipe to the program that started this one.";
        case cvlog::StandardErrorPlace::Other:
            break;
    }
    return "The crash report went to standard error.";
}

// The game routine running in the frames: the first frame (innermost first)
// inside a routine registered for a game address. The thread's last lookups
// name the routines it called; the section tables name the rest.
struct GameRoutine {
    uint32_t vram = 0;
    std::string name;
};

std::optional<uint32_t> game_address_of(const void* start) {
    vuderu::overlays::RecentLookupEntry ring[vuderu::overlays::kRecentLookupCount];
    const uint64_t n = vuderu::overlays::copy_recent_lookups(ring, vuderu::overlays::kRecentLookupCount);
    for (uint64_t i = n; i-- > 0;) {
        if (reinterpret_cast<const void*>(vuderu::overlays::find_function(ring[i].vram)) == start) return ring[i].vram;
    }
    for (uint64_t row = 0; row < vuderu::overlays::code_section_count(); ++row) {
        const auto r = static_cast<uint16_t>(row);
        for (uint64_t k = 0;; ++k) {
            const auto f = vuderu::overlays::base_section_function(r, k);
            if (!f) break;
            if (reinterpret_cast<const void*>(f->func) == start) return vuderu::overlays::section_link_address(r) + f->offset;
        }
    }
    return std::nullopt;
}

std::optional<GameRoutine> running_game_routine(void* const* frames, int count) {
    const Symbolizer symbols;
    if (!symbols.ready()) return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const AddressSymbol sym = symbols.lookup(reinterpret_cast<uintptr_t>(frames[i]), true);
        if (!sym.has_symbol) continue;
        const void* start = static_cast<const char*>(frames[i]) - sym.offset;
        if (const std::optional<uint32_t> vram = game_address_of(start)) return GameRoutine{*vram, sym.name};
    }
    return std::nullopt;
}

// The runtime's game-code fault: the crash report with the routine, the saves
// written, the player told in a box, exit status 3.
[[noreturn]] void report_game_fault(const char* what) {
    constexpr int kMaxFrames = 48;
    void* frames[kMaxFrames];
    const int n = ::backtrace(frames, kMaxFrames);
    const std::optional<GameRoutine> routine = running_game_routine(frames, n);
    std::fflush(stdout);
    cvlog::verbatim(cvlog::Stream::Err, "\n");  // a blank line sets the report apart
    cvlog::log(cvlog::General, "==== CRASH ====");
    cvlog::log(cvlog::General, "%s", what);
    char routine_text[160] = "a host function (no game routine was found on the stack)";
    if (routine) {
        std::snprintf(routine_text, sizeof routine_text, "the game routine at 0x%08X (%s)", routine->vram,
                      routine->name.c_str());
    }
    cvlog::log(cvlog::General, "in %s", routine_text);
    char name[16] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) name[0] = '\0';
    cvlog::log(cvlog::General, "on thread %lu%s%s%s", static_cast<unsigned long>(::syscall(SYS_gettid)),
               name[0] != '\0' ? " (" : "", name, name[0] != '\0' ? ")" : "");
    vuderu::overlays::RecentLookupEntry ring[vuderu::overlays::kRecentLookupCount];
    const uint64_t looked = vuderu::overlays::copy_recent_lookups(ring, vuderu::overlays::kRecentLookupCount);
    cvlog::log(cvlog::General, "last %zu game addresses this thread called, oldest first:",
               static_cast<std::size_t>(looked));
    for (uint64_t i = 0; i < looked; ++i)
        cvlog::log(cvlog::General, "  0x%08X%s", ring[i].vram, ring[i].repeat_count >= 2 ? " (repeated)" : "");
    cvlog::log(cvlog::General, "stack:");
    std::fflush(stderr);
    describe_addresses("  ", frames, n, true);
    cvlog::log(cvlog::General, "================");
    std::fflush(stderr);
    // The saves first, as at every orderly end: the player may close the box by
    // ending the program.
    const bool saved = vuderu::run_exit_actions();
    std::string detail = what;
    if (detail.rfind("game code: ", 0) == 0) detail.erase(0, 11);
    n64os::report_error("The game has crashed: its code went wrong in " + std::string(routine_text) + ": " + detail +
                        ".\n\n" +
                        (saved ? "Your saves are kept: what the game saved is written."
                               : "Your saves may not all be written: see the report.") +
                        "\n\n" + report_place_sentence());
    // A quit while the box was up (a quit signal, the window closed) ends the
    // save writer, which writes what the file still lacks as it ends: that
    // write is waited for, within the exit actions' bound, and the writer
    // joined, as at every orderly end.
    vuderu::join_saving_within(vuderu::kExitActionLimit);
    std::fflush(nullptr);
    cvlog::exit_now(vuderu::kCrashExitStatus);
}

}  // namespace

void install_fatal_error_report() {
    vuderu::set_fatal_error_report([](const char* message) {
        n64os::report_error(message);
        // A quit while the box was up: the save writer's last write is waited
        // for and the writer joined before the exit actions run (see above).
        vuderu::join_saving_within(vuderu::kExitActionLimit);
    });
    vuderu::set_game_fault_report(report_game_fault);
}

void enable_crash_message_box() {
    const std::string place = report_place_sentence();
    append(g_box.title, sizeof g_box.title, 0, kProgramName);
    const auto words = [](CrashWords& out, const std::string& who, const char* self, const std::string& tail) {
        append(out.lead, sizeof out.lead, 0, (who + " has crashed (").c_str());
        append(out.sent_lead, sizeof out.sent_lead, 0, (who + " was ended by a ").c_str());
        append(out.self_sent, sizeof out.self_sent, 0, self);
        append(out.tail, sizeof out.tail, 0, tail.c_str());
    };
    words(g_box.game, "The game", " signal that the game sent itself (process ",
          "). What the game saved before it is kept.\n\n" + place);
    words(g_box.program, kProgramName, " signal that it sent itself (process ", ").\n\n" + place);
    const std::string unavailable = vuderuui::desktop_box_unavailable_reason();
    append(g_box.unavailable, sizeof g_box.unavailable, 0, unavailable.c_str());
    g_box.zenity = program_on_path("zenity");
    const ssize_t n = ::readlink("/proc/self/exe", g_box.self, sizeof g_box.self - 1);
    g_box.self[n > 0 ? n : 0] = '\0';
    g_box.ready.store(true);
}

void note_game_entered() { g_box.game_running.store(true); }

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
    cvlog::exit_now(3);
}

}  // namespace cv
