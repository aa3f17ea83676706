#include "runtime/mods/mod_runtime_hooks.h"

#include <cstdio>
#include <cstdlib>

namespace vuderu::mods {
namespace {

ModRuntimeHooks g_hooks;

}  // namespace

void set_mod_runtime_hooks(const ModRuntimeHooks& hooks) { g_hooks = hooks; }

const ModRuntimeHooks& mod_runtime_hooks() { return g_hooks; }

void mod_fatal_error(const std::string& message, const char* file, int line, const char* function) {
    if (g_hooks.report_error != nullptr) {
        g_hooks.report_error(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    if (g_hooks.fatal_exit != nullptr) g_hooks.fatal_exit(file, line, function, 1);
    std::fprintf(stderr, "Exiting with exit status '1'. Function %s, at file %s:%i\n", function, file, line);
    std::fflush(stderr);
    std::fflush(stdout);
    std::quick_exit(1);
}

}  // namespace vuderu::mods
