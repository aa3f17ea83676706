// A program that points its standard output and error at a log file, bounds
// them as the program bounds its log, and writes past the bound:
// test_entry.cpp's LogBound tests read the file it leaves. A program of its own
// rather than a fork of the test program: it starts as the program does, with
// no thread an earlier test left running beside it (the log's drain thread is
// then the first thread it starts).
//   log_bound_subject <log file> end <how>       three lines fill a 90-byte bound, then
//                                                more lines and the report of the end
//                                                (<how>: crash-report, game-fault,
//                                                fatal-error, lookup-miss)
//   log_bound_subject <log file> threads         eight threads write lines through the log
//                                                and printf past a 64 KiB bound
//   log_bound_subject <log file> writers <how>   four threads write lines past a 64 KiB
//                                                bound through <how> ("std::cerr",
//                                                "std::cout", "write(2) on 2", "write(2)
//                                                on 1"), then a crash report follows
// Exits with 2 when it cannot start as asked; otherwise as what it ran ends.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/log.h"
#include "common/log_file.h"
#include "port/report_writer.h"
#include "runtime/exit_actions.h"
#include "runtime/fatal_exits.h"
#include "runtime/overlays.h"

namespace {

bool streams_to(const char* log) {
    return std::freopen(log, "w", stdout) != nullptr && ::dup2(fileno(stdout), STDERR_FILENO) >= 0;
}

int end_past_the_bound(std::string_view how) {
    std::function<void()> report;
    if (how == "crash-report") report = [] { cv::ReportWriter().s("The game has crashed: the report\n"); };
    else if (how == "game-fault") report = [] { vuderu::game_code_fault("a fault in game code"); };
    else if (how == "fatal-error") report = [] { vuderu::fatal_error("a fatal error", "here", "there.cpp", 7, 5); };
    else if (how == "lookup-miss") report = [] { (void)get_function(static_cast<int32_t>(0x80400000u)); };
    else return 2;
    vuderu::set_fatal_error_report(nullptr);
    vuderu::set_game_fault_report(nullptr);
    vuderu::overlays::set_lookup_miss_hook(nullptr);
    vuderu::detail::reset_exit_actions();
    cvlog::bound_standard_streams(90);  // the first three lines fill it exactly
    cvlog::log(cvlog::Mods, "a line of the log");                 // 28 bytes
    std::printf("%s\n", "a second line, from printf");           // 27 more
    std::fputs("a third, from the library's stream\n", stderr);  // 35 more: 90
    std::fprintf(stderr, "%s\n", "a fourth, which would pass the bound");
    cvlog::verbatim(cvlog::Stream::Out, "and one more\n");
    std::fputs("and one more again\n", stderr);
    report();
    return 0;
}

int threads_past_the_bound() {
    constexpr int kThreads = 8, kLines = 4000;
    cvlog::bound_standard_streams(64 * 1024);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                if (i % 2 == 0) cvlog::log(cvlog::Mods, "thread %d line %d", t, i);
                else std::printf("thread %d line %d from printf\n", t, i);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    return 0;
}

int writers_past_the_bound(const std::string& how) {
    constexpr int kThreads = 4, kLines = 4000;
    std::function<void(const std::string&)> write;
    if (how == "std::cerr") write = [](const std::string& line) { std::cerr << line; };
    else if (how == "std::cout") write = [](const std::string& line) { std::cout << line; };
    else if (how == "write(2) on 2") write = [](const std::string& line) { (void)!::write(2, line.data(), line.size()); };
    else if (how == "write(2) on 1") write = [](const std::string& line) { (void)!::write(1, line.data(), line.size()); };
    else return 2;
    cvlog::bound_standard_streams(64 * 1024);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i)
                write("thread " + std::to_string(t) + " line " + std::to_string(i) + " through " + how + "\n");
        });
    }
    for (std::thread& thread : threads) thread.join();
    cv::ReportWriter().s("\n[cv] ==== CRASH ====\n[cv] the report\n");  // as the crash handler writes it
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string_view what = argv[2];
    if (!streams_to(argv[1])) return 2;
    if (what == "end" && argc == 4) return end_past_the_bound(argv[3]);
    if (what == "threads" && argc == 3) return threads_past_the_bound();
    if (what == "writers" && argc == 4) return writers_past_the_bound(argv[3]);
    return 2;
}
