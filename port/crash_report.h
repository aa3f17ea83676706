#pragma once
// Reports printed on standard error when the process is about to die: a crash
// (a fatal signal), an abort, an unhandled C++ exception, and a call of an N64
// address with no routine behind it. Each names where it happened, with module,
// offset, function and source line, so a user's log shows it.
#include <cstdint>

namespace cv {

// Installs the handlers for SIGSEGV, SIGBUS, SIGILL and SIGFPE (the crash
// report, then the signal's own default end), SIGABRT (the abort report, exit
// status 3) and the standard library's terminate hook (the unhandled-exception
// report, then abort). They run on an alternate signal stack. Called first thing
// in main; installing twice changes nothing.
void install_crash_handlers();

// Routes the runtime's fatal errors through the emulated OS's error report, so
// that the message also reaches the user's message box before the exit.
// Called at start, next to install_crash_handlers.
void install_fatal_error_report();

// Gives the calling thread an alternate signal stack of its own (the main
// thread gets one at install), so a stack overflow there is still reported.
void ensure_alternate_signal_stack();

// Prints the lines describing one code address: function, offset and module,
// and the source line when the program carries line tables (address_report.h).
// A return address is matched to the call before it.
void describe_address(const char* label, const void* address, bool return_address = false);

// The runtime's lookup-miss hook: the report of a call to `vram` with no routine
// registered there, then the process ends with status 3.
[[noreturn]] void report_lookup_miss(uint32_t vram);

}  // namespace cv
