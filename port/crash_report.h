#pragma once
// Reports printed on standard error when the process is about to die: a crash
// (a fatal signal), an abort, an unhandled C++ exception, and a call of an N64
// address with no routine behind it. Each names where it happened, with module,
// offset, function and source line, so a user's log shows it.
#include <cstdint>
#include <string>

namespace cv {

// Installs the handlers for SIGSEGV, SIGBUS, SIGILL and SIGFPE (the crash
// report, then exit status 3), SIGABRT (the abort report, naming the sender of
// one another process sent, exit status 3) and the standard library's
// terminate hook (the unhandled-exception report, then abort). They run on an
// alternate signal stack. Called first thing in main; installing twice
// changes nothing.
void install_crash_handlers();

// Routes the runtime's fatal errors through the emulated OS's error report, so
// that the message also reaches the user's message box before the exit, and
// makes a fault of game code (runtime/fatal_exits.h) a crash: the report names
// the game routine and its address, the exit actions write the saves, a box
// tells the player, and the exit status is 3. Called at start, next to
// install_crash_handlers.
void install_fatal_error_report();

// From now on a crash signal's report (an abort's too: the program's own, an
// unhandled exception's, or one sent) also leaves a message box for the player
// (zenity, in a process of its own that outlives this one), naming the signal,
// its sender when another process sent it, and where standard error goes now
// (the terminal, the log or another file);
// where no box can be shown (no display, no zenity) the report says so. The program's run turns it on; test
// programs leave it off.
void enable_crash_message_box();

// From now on the game runs: a crash's box speaks of the game's crash (and of
// what it saved), not of the program's.
void note_game_entered();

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

// The mapping of /proc/self/maps that holds `address`, as the crash report's
// stack scan reads it: true when one holds it and is readable; its range
// [start, end) is set whenever one holds it. Async-signal-safe.
bool mapped_range(uintptr_t address, uintptr_t& start, uintptr_t& end);

}  // namespace cv
