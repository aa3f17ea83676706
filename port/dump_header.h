#pragma once
// The cartridge dump's 64-byte header and the check against the one dump this
// build runs (the pinned target).

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/log.h"

namespace cv {

enum class RomFormat : int {
    Unrecognized = 0,
    Z64 = 1,  // big endian
    N64 = 2,  // little endian
    V64 = 3,  // byte swapped
};

struct RomInfo {
    RomFormat format = RomFormat::Unrecognized;
    uint32_t crc1 = 0;
    uint32_t crc2 = 0;
    std::string name;      // 20 bytes at 0x20, trailing 0x00 and 0x20 removed
    std::string cart_id;   // bytes 0x3C and 0x3D
    char region = 0;       // byte 0x3E
    uint8_t revision = 0;  // byte 0x3F
    uint64_t size = 0;     // file size in bytes
};

// What a dump must be. The CRC words come with the build; a build without them
// has no CRC to compare against and refuses every dump.
struct PinnedTarget {
    RomFormat format = RomFormat::Z64;
    uint64_t size = 0x1000000;
    std::string cart_id = "QK";
    char region = 'E';
    uint8_t revision = 0;
    std::optional<uint32_t> crc1;
    std::optional<uint32_t> crc2;
};

// The target this executable was linked with (see port/pinned_target.cpp).
const PinnedTarget& pinned_target();

const char* rom_format_name(RomFormat format);

// Reads the header of the file at `path`. On failure returns false and sets
// `reason` to a one-line explanation; never throws. The fields of a byte-swapped
// or little-endian file are read in the cartridge's order (the format says
// what the file was).
bool read_rom_header(const std::string& path, RomInfo& out, std::string& reason);
// The same, with `advice` set to what to do about a file that cannot be read.
bool read_rom_header(const std::string& path, RomInfo& out, std::string& reason, std::string& advice);

// Compares `info` with `target`; `mismatches` is cleared, then gets one line per
// failed comparison in check order. Returns true when there is none.
bool verify_against_target(const RomInfo& info, const PinnedTarget& target,
                           std::vector<std::string>& mismatches);

// The pinned target for the version text: the CRC words and the dump hash
// (0: the build has none), or what is missing.
std::string pinned_target_summary(const PinnedTarget& target, uint64_t dump_hash);

// Whether a build with this target and dump hash runs a dump at all.
bool has_pinned_target(const PinnedTarget& target, uint64_t dump_hash);

// The values a build is pinned with, read off a dump that passes every check
// of the target but the CRC words (which a build without a pinned target has
// not got): its two header CRC words and the XXH3-64 hash of the whole file.
struct PinValues {
    uint32_t crc1 = 0;
    uint32_t crc2 = 0;
    uint64_t dump_hash = 0;
};
// Returns 0 with `values` filled; 1 when the file cannot be read (`problems`
// holds the reason, `advice` what to do); 2 when a check fails (`problems`
// holds one line per check).
int read_pin_values(const std::string& path, PinValues& values, std::vector<std::string>& problems,
                    std::string* advice = nullptr);

// verify_against_target with the linked pinned target.
bool verify_pinned_target(const RomInfo& info, std::vector<std::string>& mismatches);

// Bytes that are not printable ASCII, and the backslash, as "\xNN".
std::string escape_for_terminal(std::string_view text);

// The whole check a dump meets, the same for --identify and for the start of the
// game: its header against the pinned target, then its contents (brought to
// big-endian order, as they are stored) against the hash of the dump the build
// was pinned to. A byte-swapped or little-endian dump is checked as the
// big-endian copy the start stores.
struct DumpCheck {
    std::string path;     // the file checked, as it was named
    int status = 0;       // 0 the pinned target's dump, 1 not readable, 2 refused
    RomInfo info;         // the header as read (status 0 and 2)
    bool header_read = false;  // false: status 1 because the header itself could not be read
    bool pinned = true;   // the build has a pinned target to check against
    std::vector<std::string> problems;  // the reason (1), or one line per refusal (2)
    std::string advice;   // status 1: what to do about it
};
DumpCheck check_dump(const std::string& path, const PinnedTarget& target, uint64_t dump_hash);

// What to do about one refusal line (a line of `problems`), in a player's words.
std::string refusal_advice(const std::string& line);

// What a dump that did not pass is told. Status 2: the file, then `heading` on
// a pinned build (a build with no pinned target says so instead, and how to
// pin it), on one line; then each line with what to do under it. Status 1:
// "error: " and the reason (which names the file), with what to do under it.
std::string refusal_text(const DumpCheck& check, const char* heading);
void print_refusal(cvlog::Stream stream, const DumpCheck& check, const char* heading);

// The launcher's answer to a chosen dump, from the same check as the start's
// (the linked target and `dump_hash`): nothing when it passes, else the text
// of its box: the launcher's own sentence where it is the true answer (another
// game, another version, no dump at all), then what the check found and what
// to do, as the terminal has it.
std::optional<std::string> launcher_refusal(const std::string& path, uint64_t dump_hash);
// The same answer to a check that did not pass (status 1 or 2).
std::string launcher_refusal_text(const DumpCheck& check);

// The --identify command: prints the header fields and the verdict to standard
// output, with the check the start makes (the linked target and `dump_hash`,
// the game build's). Returns 0 on a match, 1 when the dump cannot be read, 2 on
// a mismatch.
int identify_dump(const std::string& path_text, uint64_t dump_hash);

}  // namespace cv
