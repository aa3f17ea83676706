#pragma once
// One C program through the whole mod code path, checked three ways. The program
// is called from outside the mod: by default `unsigned cv_check(void)` once, or
// the calls its lines of the form `// cv-call: NAME ARG...` list (up to four
// integer arguments each, in order, on one memory), whose results fold into one
// checksum (h = h * 33 ^ result). Its `// cv-cflags:` lines add compiler flags
// (an author's -O1). It is built with the mod flags and run under
// qemu-mips (the reference), packed and loaded through the mod registry (the live
// generator), and translated to C text built for the host. The three checksums
// must agree.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "runtime/vuderu_context.h"

namespace cvtest {

struct ProgramCall {
    std::string function;
    std::vector<uint32_t> args;  // a0 to a3
};

// The compiler flags a program's `// cv-cflags:` lines add to the mod flags.
std::string program_cflags(const std::string& source);

// The calls a program's `// cv-call:` lines list, or the one call of cv_check.
std::vector<ProgramCall> program_calls(const std::string& source);

struct ProgramOutcome {
    enum class Kind {
        Agree,     // all three results equal
        Refused,   // the program needs what mods do not have (libgcc, the C library)
        Slow,      // the reference did not end in time
        Faults,    // the reference ends by a signal (an unaligned access): not a console program
        Deviates,  // both translations agree on another result, and the code converts floats to
                   // integers: out of range (undefined in C) they give their own fixed value
        Disagree,  // a result differs, a run crashed or hung, or the load failed
    };
    Kind kind = Kind::Disagree;
    std::string why;  // what differs, or the reason of a refusal
    std::optional<uint32_t> reference, c_text, live;
};

// The steps of the check that need the registry: loads the packed code as the
// enabled mod "prog" and returns the vram of each named function, or false with
// the load's errors in `error`; `unload` takes it away again.
struct RegistryLoader {
    std::function<bool(const std::vector<uint8_t>& symbols, const std::vector<uint8_t>& binary,
                       const std::vector<std::string>& names, std::map<std::string, uint32_t>& vrams,
                       std::string& error)>
        load;
    // v0 of the function at `vram`, called through the runtime's lookup with a0-a3.
    std::function<uint32_t(uint32_t vram, const std::vector<uint32_t>& args)> call;
    std::function<void()> unload;
};

ProgramOutcome check_program(const std::string& source, const std::filesystem::path& dir, const RegistryLoader& registry);

// A csmith program made ready for mod code: its runtime header put in place of
// the include and `cv_check` appended.
std::string prepare_csmith_program(const std::string& csmith_output, const std::string& runtime_header);

// Values in the registers a call neither passes nor needs (all but zero, sp and
// the arguments' a0-a3), as a caller leaves them: code that reads one it has not
// written gives another result than on the console.
void fill_unused_registers(vuderu_context& ctx);

const char* outcome_name(ProgramOutcome::Kind kind);

}  // namespace cvtest
