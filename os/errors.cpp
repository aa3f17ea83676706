/*
 * Writes errors to standard error, then either shows them through an installed callback and
 * returns, or runs the exit actions and ends the process.
 */
#include "os/errors.h"

#include <cstdio>
#include <cstdlib>

#include "common/log.h"
#include "os/callbacks.h"
#include "runtime/exit_actions.h"

namespace n64os {

void report_error(const std::string& message) {
    cvlog::verbatim(cvlog::Stream::Err, "%s\n", message.c_str());
    std::fflush(stderr);
    if (auto box = error_callbacks().message_box) {
        box(message.c_str());
    }
}

void fatal_exit(const char* file, int line, const char* function, int status) {
    cvlog::verbatim(cvlog::Stream::Err, "Exiting with exit status '%i'. Function %s, at file %s:%i\n", status, function,
                    file, line);
    std::fflush(stderr);
    std::fflush(stdout);
    vuderu::run_exit_actions();
    // Flushes every open output stream again, since the exit actions may have written more.
    std::fflush(nullptr);
    std::quick_exit(status);
}

}  // namespace n64os
