/*
 * Routes the engine's log lines to the host's SystemInterface, or to a built-in fallback while
 * none is set, and supplies the default clock and log output.
 */
#include "frontend/engine/system_interface.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>

#include "common/log.h"
#include "common/printable.h"

namespace docengine {

namespace {
SystemInterface* g_system = nullptr;
}

double SystemInterface::GetElapsedTime() {
    // Set on the first call, so time counts from then.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SystemInterface::LogMessage(LogType type, const std::string& message) {
    // Indexed by LogType, so the order must match the enum.
    static const char* names[] = {"error", "warning", "info", "debug"};
    cvlog::log(cvlog::Frontend, "ui %s: %s", names[static_cast<int>(type)], cvlog::printable(message).c_str());
}

void SetSystemInterface(SystemInterface* system) { g_system = system; }

SystemInterface& GetSystemInterface() {
    static SystemInterface fallback;
    return g_system ? *g_system : fallback;
}

void Log(LogType type, const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 characters.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    GetSystemInterface().LogMessage(type, buf);
}

}  // namespace docengine
