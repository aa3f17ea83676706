#pragma once
// Reports printed on standard error when the process is about to die: a crash
// (a fatal signal), an abort, an unhandled C++ exception, and a call of an N64
// address with no routine behind it. Each names where it happened, with module,
// offset and symbol, so a user's log shows it.
#include <cstdint>

namespace cv {

// Installs the handlers for SIGSEGV, SIGBUS, SIGILL and SIGFPE (the crash
// report, then the signal's own default end), SIGABRT (the abort report, exit
// status 3) and the standard library's terminate hook (the unhandled-exception
// report, then abort). They run on an alternate signal stack. Called first thing
// in main; installing twice changes nothing.
void install_crash_handlers();

// Gives the calling thread an alternate signal stack of its own (the main
// thread gets one at install), so a stack overflow there is still reported.
void ensure_alternate_signal_stack();

// How symbol names are shown: as the linker has them (safe in a signal handler),
// or demangled (allocates; for reports made outside signal handlers).
enum class SymbolNames { raw, demangled };

// Prints one line describing a code address: its module and offset, and its
// symbol when one is known ("[cv] <label> <symbol> + 0x<offset>  [<module>]").
// Async-signal-safe with raw names.
void describe_address(const char* label, const void* address, SymbolNames names = SymbolNames::raw);

// The runtime's lookup-miss hook: the report of a call to `vram` with no routine
// registered there, then the process ends with status 3.
[[noreturn]] void report_lookup_miss(uint32_t vram);

}  // namespace cv
