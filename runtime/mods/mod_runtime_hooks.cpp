/*
 * Keeps the hook table in the runtime system object and ends the process on a fatal mod error. The
 * error path reads that table and falls back to standard error and a plain exit where a hook is
 * null.
 */
#include "runtime/mods/mod_runtime_hooks.h"

#include <cstdio>
#include <cstdlib>

#include "common/log.h"
#include "runtime/runtime_system.h"

namespace vuderu::mods {
void set_mod_runtime_hooks(const ModRuntimeHooks& hooks) { runtime_system().mod_runtime_hooks = hooks; }

const ModRuntimeHooks& mod_runtime_hooks() { return runtime_system().mod_runtime_hooks; }

void mod_fatal_error(const std::string& message, const char* file, int line, const char* function) {
    const ModRuntimeHooks& hooks = mod_runtime_hooks();
    if (hooks.report_error != nullptr) {
        hooks.report_error(message);
    } else {
        cvlog::verbatim(cvlog::Stream::Err, "%s\n", message.c_str());
    }
    // Should the hook return, the lines below still end the process, as [[noreturn]] demands.
    if (hooks.fatal_exit != nullptr) hooks.fatal_exit(file, line, function, 1);
    cvlog::verbatim(cvlog::Stream::Err, "Exiting with exit status '1'. Function %s, at file %s:%i\n", function, file,
                    line);
    // quick_exit runs no static destructors and need not flush stdio, so buffered text is written
    // out first.
    std::fflush(stderr);
    std::fflush(stdout);
    std::quick_exit(1);
}

}  // namespace vuderu::mods
