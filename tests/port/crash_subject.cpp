// A small program, compiled with line tables, that crashes on purpose so that
// the tests can read its reports (test_crash_symbols.cpp). Its first argument
// chooses the crash; before the faulting statement it prints
// "fault <file>:<line> at <monotonic ns>" on standard output. A second argument
// "patient" gives the symbol reader 30 s in place of the report's own wait.
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "port/address_report.h"
#include "port/crash_report.h"
#include "runtime/overlays.h"
#include "tests/port/crash_subject_second.h"

namespace crash_subject {

// Volatile, so the compiler cannot see that it is null.
int* volatile g_null = nullptr;

void announce_fault(const char* file, int line) {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const long long ns = static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    const char* slash = std::strrchr(file, '/');
    char text[512];
    const int n = std::snprintf(text, sizeof(text), "fault %s:%d at %lld\n", slash != nullptr ? slash + 1 : file, line, ns);
    (void)!::write(STDOUT_FILENO, text, static_cast<std::size_t>(n));
}

}  // namespace crash_subject

using crash_subject::announce_fault;
using crash_subject::g_null;

namespace {

[[gnu::noinline]] void internal_linkage_reader() {
    announce_fault(__FILE__, __LINE__ + 1);
    std::printf("%d", *g_null);
    asm volatile("" ::: "memory");
}

// A game routine: registered at its N64 address and reached through the lookup.
[[gnu::noinline]] void game_routine_at_80001230(uint8_t*, vuderu_context* ctx) {
    announce_fault(__FILE__, __LINE__ + 1);
    *g_null = static_cast<int>(ctx->r4);
    ctx->r2 = 0;
}

void hang_forever() {
    for (;;) ::pause();
}

// Poisons a freed block's link in the heap's per-thread cache, so that the
// second allocation of that size reads through a wild pointer inside malloc.
[[gnu::noinline]] void crash_inside_malloc() {
    constexpr std::size_t kSize = 1000;
    // Empties the cache of that size first, so that both frees below go to it.
    for (int i = 0; i < 16; ++i) {
        void* volatile held = std::malloc(kSize);
        (void)held;
    }
    void* volatile first = std::malloc(kSize);
    void* volatile second = std::malloc(kSize);
    std::free(second);
    std::free(first);
    // The link is stored mangled with its own address shifted right by 12.
    auto* link = static_cast<volatile uintptr_t*>(first);
    *link = (reinterpret_cast<uintptr_t>(first) >> 12) ^ uintptr_t{0x10};
    void* volatile again = std::malloc(kSize);
    (void)again;
    announce_fault(__FILE__, __LINE__ + 1);
    void* volatile wild = std::malloc(kSize);
    (void)wild;
}

void* idle_thread(void*) {
    for (;;) ::pause();
    return nullptr;
}

// Overwrites the size of the heap's top chunk, which malloc finds while it holds
// the heap's lock (a second thread makes it take the lock) and aborts.
[[gnu::noinline]] void abort_inside_malloc() {
    pthread_t thread;
    pthread_create(&thread, nullptr, idle_thread, nullptr);
    // A size no cache holds, cut from the top chunk, which then follows it.
    char* volatile block = static_cast<char*>(std::malloc(100000));
    const uintptr_t chunk_size = *reinterpret_cast<uintptr_t*>(block - 8) & ~uintptr_t{7};
    auto* top_size = reinterpret_cast<volatile uintptr_t*>(block - 16 + chunk_size + 8);
    *top_size = ~uintptr_t{0xF};
    announce_fault(__FILE__, __LINE__ + 1);
    void* volatile big = std::malloc(4096);
    (void)big;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string_view(argv[2]) == "patient") cv::set_symbolize_timeout_for_tests(30000);
    cv::install_crash_handlers();
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "internal") {
        internal_linkage_reader();
    } else if (what == "static") {
        crash_subject::crash_in_second_file();
    } else if (what == "game") {
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80001230u), game_routine_at_80001230);
        vuderu_context ctx{};
        get_function(static_cast<int32_t>(0x80001230u))(nullptr, &ctx);
    } else if (what == "hang") {
        cv::set_symbolizer_prelude_for_tests(hang_forever);
        internal_linkage_reader();
    } else if (what == "malloc") {
        crash_inside_malloc();
    } else if (what == "malloc-abort") {
        abort_inside_malloc();
    }
    std::fprintf(stderr, "crash_subject: no crash for '%s'\n", argv[argc > 1 ? 1 : 0]);
    return 2;
}
