/*
 * Reports why the process must end, then ends it. The fatal paths lift the log's bound before they
 * write, and hand over to exit_process, which runs the exit actions between two flushes. A failed
 * assertion runs the actions itself and aborts instead. The two report hooks are atomic, so they
 * can be set on one thread while another is failing.
 */
#include "runtime/fatal_exits.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/log.h"
#include "common/log_file.h"
#include "runtime/exit_actions.h"

namespace vuderu {
namespace {
std::atomic<FatalErrorReport> g_fatal_report{nullptr};
std::atomic<GameFaultReport> g_game_fault_report{nullptr};
}  // namespace

void set_fatal_error_report(FatalErrorReport report) { g_fatal_report.store(report); }
void set_game_fault_report(GameFaultReport report) { g_game_fault_report.store(report); }

// Each exit below ends the process with a report of why: the log takes it
// whole, however much the run wrote before.

void game_code_fault(const char* what) {
    cvlog::lift_log_bound();
    std::fflush(stdout);
    // Loaded once into a local, so a hook cleared meanwhile cannot turn into a null call.
    if (GameFaultReport report = g_game_fault_report.load()) report(what);  // it does not return
    cvlog::log(cvlog::Game, "%s", what);
    exit_process(kCrashExitStatus);
}

void exit_process(int status) {
    std::fflush(nullptr);
    run_exit_actions();
    // The second flush writes out what the actions left in stdio buffers; _Exit below is not
    // relied on to do it.
    std::fflush(nullptr);
    cvlog::flush_log();
    std::_Exit(status);
}

void fatal_error(std::string_view message, const char* function, const char* file, int line,
                 int status) {
    cvlog::lift_log_bound();
    std::fflush(stdout);  // what was printed before comes first
    if (FatalErrorReport report = g_fatal_report.load()) {
        // The copy supplies the terminating null, which a string_view need not have; the branch
        // below passes the length for the same reason.
        report(std::string(message).c_str());
    } else {
        cvlog::verbatim(cvlog::Stream::Err, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
    cvlog::verbatim(cvlog::Stream::Err, "Exiting with exit status '%i'. Function %s, at file %s:%i\n", status, function,
                    file, line);
    exit_process(status);
}

}  // namespace vuderu

void switch_error(const char* function_name, uint32_t vram, uint32_t jump_table_vram) {
    cvlog::lift_log_bound();
    cvlog::verbatim(cvlog::Stream::Out, "Switch-case out of bounds in %s at 0x%08X for jump table at 0x%08X\n",
                    function_name, vram, jump_table_vram);
    vuderu::exit_process(1);
}

void do_break(uint32_t vram) {
    cvlog::lift_log_bound();
    cvlog::verbatim(cvlog::Stream::Out, "Encountered break at original vram 0x%08X\n", vram);
    vuderu::exit_process(1);
}

void report_assertion_failure(const char* file, int line, const char* text) {
    cvlog::lift_log_bound();
    cvlog::verbatim(cvlog::Stream::Err, "%s:%d: assertion failed: %s\n", file, line, text);
    std::fflush(nullptr);
    vuderu::run_exit_actions();
    // Raises SIGABRT, so the process ends by signal rather than with an exit status of its own.
    std::abort();
}
