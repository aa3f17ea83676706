#pragma once
// The two ways the emulation reports errors: a message to the user, and an
// immediate exit for states it cannot continue from.
#include <string>

namespace n64os {

// Prints the message and a newline to standard error, then shows it in the
// port's message box when one is installed.
void report_error(const std::string& message);

// Prints "Exiting with exit status '<status>'. Function <function>, at file
// <file>:<line>" to standard error, runs the runtime's exit actions and ends
// the process (no static destructors run).
[[noreturn]] void fatal_exit(const char* file, int line, const char* function, int status);

}  // namespace n64os

#define N64OS_FATAL_EXIT(status) ::n64os::fatal_exit(__FILE__, __LINE__, __func__, (status))
