#pragma once
// The address lines every report shares (crash, abort, hang, lookup miss): a
// code address described by module and offset, and by function and source line
// where they can be found.
//
//   [cv] <label> <function> + 0x<offset>  [<module file>+0x<module offset>]
//   [cv]     at <source file>:<line>
//
// Without a function the address itself stands in its place. Names and lines
// are found in a child process forked for the purpose, so that a process dying
// inside the heap or the loader cannot be held up by them: the caller waits at
// most a bounded time and then goes on without them.
#include <cstddef>
#include <cstdint>

namespace cv {

// How long a report waits for names and lines.
inline constexpr int kSymbolizeTimeoutMs = 2000;

// The wait reports use: kSymbolizeTimeoutMs unless a test set another.
// Async-signal-safe.
int symbolize_timeout_ms();

// One entry of the part of a report that carries names.
struct ReportEntry {
    enum class Kind : uint8_t {
        text,        // `text` is a whole line, printed as it stands
        frame,       // an address line with `text` as its label
        crash_site,  // "[cv] in function ..." and "[cv] at ..." for `address`
    };
    Kind kind = Kind::text;
    const char* text = nullptr;
    const void* address = nullptr;
    // A return address: its source line is the call's, one byte earlier.
    bool return_address = false;
};

// "[cv] <label> <address>  [<module>]", the line without names. Async-signal-safe.
void print_raw_frame(const char* label, const void* address);

// "<module file>+0x<offset>", or "no module -- freed or generated code".
// Async-signal-safe; writes into `out` (at least 32 bytes) and returns it.
const char* module_text(const void* address, char* out, std::size_t size);

// Prints the entries with names and source lines from a forked child process,
// waiting at most `timeout_ms` (symbolize_timeout_ms() when 0) for it (a child
// still running then is killed). True when the child printed every entry.
// Async-signal-safe to call.
bool print_named_entries(const ReportEntry* entries, int count, int timeout_ms = 0);

// Address lines for `count` addresses under one label, with names and lines
// when the child finds them in time, else raw lines and a note saying so.
// Async-signal-safe.
void describe_addresses(const char* label, const void* const* addresses, int count, bool return_addresses);

// Milliseconds of the monotonic clock, for deadlines. Async-signal-safe.
int64_t monotonic_ms();

// The note printed when names were not found: "... took over 2 s<where>" (the
// wait in whole seconds).
void print_no_names_note(const char* where);

// For tests: a routine the symbolizing child runs before its work (to make it
// hang or crash on purpose). Null removes it.
void set_symbolizer_prelude_for_tests(void (*prelude)());

// For tests that check the names on a machine busy enough for the reader to
// need more than the usual wait (its child reads every module's tables and
// debug files from scratch): the wait of this process's reports from now on.
// 0 restores kSymbolizeTimeoutMs.
void set_symbolize_timeout_for_tests(int ms);

}  // namespace cv
