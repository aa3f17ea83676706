#pragma once
// The exits through which game code ends the process when it meets something it
// cannot continue from, and the runtime's own fatal report. None of them return.

#include <cstdint>
#include <string_view>

// A jump-table index out of range in the game routine `function_name`.
// C linkage, as generated C text calls them.
extern "C" [[noreturn]] void switch_error(const char* function_name, uint32_t vram, uint32_t jump_table_vram);

// A MIPS break instruction at `vram`.
extern "C" [[noreturn]] void do_break(uint32_t vram);

// Prints "<file>:<line>: assertion failed: <text>" to standard error, runs the
// exit actions and aborts.
[[noreturn]] void report_assertion_failure(const char* file, int line, const char* text);

namespace vuderu {

// Ends the process with `status` after flushing the standard streams and
// running the exit actions (exit_actions.h). Static destructors do not run:
// other host threads may still be using them.
[[noreturn]] void exit_process(int status);

// Hands `message` to the fatal-error report (below), prints a line naming where
// the process ended to standard error, then ends it with `status`.
[[noreturn]] void fatal_error(std::string_view message, const char* function, const char* file,
                              int line, int status = 1);

// Where fatal_error's message goes: the program installs its error report at
// start (standard error and a message box for the user). Without one the
// message is printed to standard error. Null removes it.
using FatalErrorReport = void (*)(const char* message);
void set_fatal_error_report(FatalErrorReport report);

// A fault of game code that the host caught before it did harm (an access
// outside RDRAM, a table read past its end): `what` says what the routine did.
// It is a crash of the game: the program's crash report tells the player (the routine
// and its game address, a message box) and ends the process with status 3 after
// the exit actions have written the saves. Without a report installed the line
// is printed and the same exit follows.
[[noreturn]] void game_code_fault(const char* what);
using GameFaultReport = void (*)(const char* what);
void set_game_fault_report(GameFaultReport report);
// The exit status of a crash, whatever its kind.
inline constexpr int kCrashExitStatus = 3;

}  // namespace vuderu

#define VUDERU_FATAL(message) ::vuderu::fatal_error((message), __func__, __FILE__, __LINE__)
