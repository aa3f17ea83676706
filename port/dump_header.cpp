/*
 * Decides whether a cartridge dump is the one this build is pinned to, and words the answer for
 * the terminal and the launcher. A check goes from cheap to costly: the header is read and put in
 * cartridge order, its fields are compared with the target, and only when they match is the whole
 * file hashed. The outcome travels in a DumpCheck, whose status is 0 for a match, 1 for a failed
 * read and 2 for a refusal. Advice is chosen by the opening words of each problem line, so those
 * messages and the prefixes tested against them must change together.
 */
#include "port/dump_header.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/log.h"
#include "common/printable.h"
#include "port/paths.h"
#include "runtime/dump_import.h"
#include "runtime/safe_file.h"

namespace cv {
namespace {

// The last field used below is the revision at 0x3F, the final byte of these 64.
constexpr size_t kHeaderSize = 64;

// Each byte is widened before its shift, since a promoted int shifted by 24 could reach the sign
// bit. The bytes 80 37 12 40 give 0x80371240 on any host.
uint32_t be_word(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Header bytes shown inside a message line: a zero byte would end the printed
// line early, so it shows as '?' like the region in the identification report;
// other bytes that are not printable ASCII are escaped.
std::string shown(std::string text) {
    for (char& c : text) {
        if (c == '\0') c = '?';
    }
    return escape_for_terminal(text);
}

std::string hex_word(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", value);
    return buf;
}

// The hash of a dump of `size` bytes in big-endian order, as its stored copy
// has it; false with `problem` set when it cannot be read whole.
bool hash_of_contents(const std::string& path, uint64_t size, uint64_t& hash, std::string& problem) {
    vuderu::FileBytes file = vuderu::read_file_bytes(std::filesystem::path(path), size);
    // A status of ok is not enough: the file may have grown or shrunk since its header was read,
    // so the byte count must also equal the size expected.
    if (file.status != vuderu::FileStatus::ok || file.bytes.size() != size) {
        const std::string what = file.status == vuderu::FileStatus::ok ? "changed while it was read"
                                 : file.status == vuderu::FileStatus::missing ? "is gone"
                                                                               : file.problem;
        problem = "cannot read " + cvlog::printable(path) + ": the file " + what;
        return false;
    }
    // Pads with zero bytes to a multiple of four: 5 bytes become (5 + 3) & ~3 = 8, and 8 stay 8.
    file.bytes.resize((file.bytes.size() + 3) & ~size_t{3}, 0);
    // The order is classified from the bytes as read, then they are converted in place. This has
    // to come before the hash, so that one cartridge gives the same hash in each of the three file
    // orders.
    vuderu::to_big_endian(file.bytes.data(), file.bytes.size(),
                          vuderu::classify_dump(file.bytes.data(), file.bytes.size()));
    hash = vuderu::hash_dump(file.bytes.data(), file.bytes.size());
    return true;
}

std::string hex_hash(uint64_t value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%016llX", static_cast<unsigned long long>(value));
    return buf;
}

// What to do with a file whose header cannot be read.
constexpr const char* kMissingAdvice =
    "No file has this name: check the path (a relative one is taken from the folder cv was started in).";
constexpr const char* kFolderAdvice =
    "This is a folder: give the path of the dump file in it (the cartridge dump of 16 MiB, .z64).";
constexpr const char* kNotAFileAdvice = "This is not a file: give the path of the dump file itself.";
constexpr const char* kUnreadableAdvice =
    "You may not read this file: make it readable (chmod u+r), or copy it to a folder of your own.";
// launcher_refusal_text compares the advice with this text and with kNotADumpAdvice to tell a file
// that is no dump from one that could not be opened, so read_rom_header has to hand out these
// constants unchanged.
constexpr const char* kTooSmallAdvice =
    "A dump of the game is 16 MiB: this file is empty or cut short. Give the path of the dump itself, or make "
    "the dump again from the cartridge, whole.";
constexpr const char* kNotADumpAdvice =
    "This file is not a cartridge dump: give the path of the dump itself (.z64, or .v64 and .n64, of 16 MiB).";
constexpr const char* kChangedAdvice = "Make sure nothing is writing the dump, then try again.";

// check_dump opens the hash problem with this text and refusal_advice looks for it at the start of
// a line, so both use the one constant.
constexpr const char* kContentsDiffer = "its contents differ from the pinned dump: their hash is ";
constexpr const char* kNotPinned = "this build is not pinned to a dump yet";
constexpr const char* kPinAdvice =
    "Run tools/run.sh <dump.z64> once with your dump: it checks the dump and pins the build to it.";

}  // namespace

// Stops at the first stage that fails. No branch sets a status for a match: that result is the
// value a new DumpCheck starts with.
DumpCheck check_dump(const std::string& path, const PinnedTarget& target, uint64_t dump_hash) {
    DumpCheck check;
    check.path = path;
    std::string reason;
    // On this path header_read is not set, which tells identify_dump that there are no header
    // fields to print.
    if (!read_rom_header(path, check.info, reason, check.advice)) {
        check.status = 1;
        check.problems.push_back(reason);
        return check;
    }
    check.header_read = true;
    check.pinned = has_pinned_target(target, dump_hash);
    if (!check.pinned) {
        // Every other check still runs, as the first run's pinning makes them.
        PinnedTarget own = target;
        // The file's own CRC words stand in for the target's, so that comparison passes by itself
        // and the other checks decide what is listed. The status is 2 even when nothing is listed:
        // refusal_text takes an empty list on an unpinned build to mean that the dump could pin
        // it.
        own.crc1 = check.info.crc1;
        own.crc2 = check.info.crc2;
        verify_against_target(check.info, own, check.problems);
        check.status = 2;
        return check;
    }
    // A header that differs ends the check before the costly read of the contents. Past this point
    // the file's size equals target.size, which is why that size can be asked of hash_of_contents.
    if (!verify_against_target(check.info, target, check.problems)) {
        check.status = 2;
        return check;
    }
    uint64_t hash = 0;
    if (!hash_of_contents(path, target.size, hash, reason)) {
        check.status = 1;
        // For status 1 refusal_text prints only the first problem, so the read failure has to be
        // that entry.
        check.problems = {reason};
        check.advice = kChangedAdvice;
        return check;
    }
    if (hash != dump_hash) {
        check.problems.push_back(std::string(kContentsDiffer) + hex_hash(hash) + ", expected " + hex_hash(dump_hash));
        check.status = 2;
    }
    return check;
}

// Expects a line as verify_against_target or check_dump writes it. A line that fits no prefix
// gives an empty string, and refusal_text then prints the problem without advice.
std::string refusal_advice(const std::string& line) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test and a phrase further on does not count.
    const auto starts = [&](const char* prefix) { return line.rfind(prefix, 0) == 0; };
    if (starts("size is "))
        return "A dump cut short (truncated) or padded to another size is the likelier cause, a dump of another "
               "game or release the other: make the dump again from the cartridge, whole (the USA release is 16 MiB).";
    if (starts("cartridge id is ")) return "This is another game: only Corvanthellis (USA) runs.";
    if (starts("region is ")) return "This is the game of another region: only the USA release runs.";
    if (starts("revision is ")) return "This is another release of the game: only revision 0 of the USA release runs.";
    // This test must precede the next one, which accepts the same prefix. A mismatch goes on with
    // ", expected " after the two words and is caught here; a build without CRC words writes ",
    // but this build" instead and falls through to the pinning advice.
    if (starts("header CRC is ") && line.find(", expected ") != std::string::npos)
        return "This build is pinned to another dump: play that dump, or pin a new build to this one (remove the "
               "build folder, then run tools/run.sh <dump.z64>).";
    if (starts("header CRC is ") || starts(kNotPinned) || line.find("no dump hash") != std::string::npos)
        return kPinAdvice;
    if (starts(kContentsDiffer))
        return "Its header is this release's but its contents are not: the dump is damaged, or was changed (patched "
               "or edited). Make the dump again from the cartridge, or play the dump this build was pinned to.";
    if (starts("dump is ")) return "This is not a cartridge dump the game can read.";
    return {};
}

// With status 1 the list of problems must not be empty, as its first entry is read unchecked;
// check_dump adds one on both of its paths to that status. The heading is used only for a refusal
// by a pinned build.
std::string refusal_text(const DumpCheck& check, const char* heading) {
    if (check.status == 1) {
        std::string text = "error: " + check.problems[0] + "\n";
        if (!check.advice.empty()) text += "    " + check.advice + "\n";
        return text;
    }
    // The dump passed the other checks and only the pinning is lacking, so the answer is how to
    // pin and no list follows.
    if (!check.pinned && check.problems.empty())
        return std::string("This build is not pinned to a dump yet, so it runs none.\n") + kPinAdvice + "\n";
    // The file refused, named the same way wherever it is refused.
    std::string text = check.path.empty() ? std::string() : cvlog::printable(check.path) + ": ";
    text += check.pinned ? heading
                         : "This build is not pinned to a dump yet, so it runs none, and this dump cannot pin it:\n";
    // A dump of another game or release cannot pin a build either: where the
    // header says so, its CRC line gets no advice of its own.
    const auto other_dump = [](const std::string& line) {
        for (const char* prefix : {"size is ", "cartridge id is ", "region is ", "revision is ", "dump is "})
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    };
    // The whole list is searched before any line is printed, because the CRC line comes after the
    // ones that decide this. On a pinned build, a dump with "region is" and "header CRC is" lines
    // shows both, but only the region line gets advice; otherwise the player would be told to pin
    // a build to a dump that cannot pin one.
    const bool not_this_release = std::any_of(check.problems.begin(), check.problems.end(), other_dump);
    for (const std::string& line : check.problems) {
        text += "  - " + line + "\n";
        if (not_this_release && line.rfind("header CRC is ", 0) == 0) continue;
        const std::string advice = refusal_advice(line);
        if (!advice.empty()) text += "    " + advice + "\n";
    }
    return text;
}

// The text is passed as an argument and not as the format, since a path or a header byte in it may
// be a percent sign.
void print_refusal(cvlog::Stream stream, const DumpCheck& check, const char* heading) {
    cvlog::verbatim(stream, "%s", refusal_text(check, heading).c_str());
}

// An empty result means the dump matched. The path is used as given, whereas identify_dump first
// puts its own through resolve_dump_path.
std::optional<std::string> launcher_refusal(const std::string& path, uint64_t dump_hash) {
    const DumpCheck check = check_dump(path, pinned_target(), dump_hash);
    if (check.status == 0) return std::nullopt;
    return launcher_refusal_text(check);
}

// Meant for a check that failed: a matching one would come out as a mismatch heading with no
// problems under it.
std::string launcher_refusal_text(const DumpCheck& check) {
    // The launcher's own sentence heads the check's answer where it is true.
    const auto found = [&](const char* prefix) {
        for (const std::string& line : check.problems)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    };
    // Stays null when just the size, the CRC words or the contents differ, or when the build is
    // unpinned and nothing else is wrong; the check's text then stands alone. The cartridge id is
    // tested before region and revision, so another game from another region is called the wrong
    // game and not the wrong version.
    const char* lead = nullptr;
    if (check.status == 1) {
        const bool no_dump = check.advice == kTooSmallAdvice || check.advice == kNotADumpAdvice;
        lead = no_dump ? "This is not a valid ROM file." : "Failed to open ROM file.";
    } else if (found("dump is ")) {
        lead = "This is not a valid ROM file.";
    } else if (found("cartridge id is ")) {
        lead = "This ROM is not the correct game.";
    } else if (found("region is ") || found("revision is ")) {
        lead = "This ROM is the correct game, but the wrong version.\nThis project requires the NTSC-U N64 version "
               "of the game.";
    }
    std::string text = refusal_text(check, "This dump does not match the pinned target:\n");
    // Seven is the length of the "error: " that refusal_text puts first for status 1, so the two
    // must change together.
    if (check.status == 1) text.erase(0, 7);  // "error: " is the terminal's
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return lead != nullptr ? std::string(lead) + "\n\n" + text : text;
}

const char* rom_format_name(RomFormat format) {
    switch (format) {
        case RomFormat::Z64: return "z64 (big endian)";
        case RomFormat::N64: return "n64 (little endian)";
        case RomFormat::V64: return "v64 (byte swapped)";
        default: return "unrecognized";
    }
}

std::string escape_for_terminal(std::string_view text) { return cvlog::printable_ascii(text); }

bool read_rom_header(const std::string& path, RomInfo& out, std::string& reason) {
    std::string advice;
    return read_rom_header(path, out, reason, advice);
}

// On success out is replaced as a whole; on failure it keeps what it held, and both reason and
// advice are set. The size comes from the file system, while only the header is read from the
// file.
bool read_rom_header(const std::string& path, RomInfo& out, std::string& reason, std::string& advice) {
    std::error_code ec;
    const std::filesystem::path file(path);
    const uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        reason = "cannot read " + cvlog::printable(path) + ": " + ec.message();
        // The folder test gets an error code of its own, so that ec still holds the first failure
        // when the permission case is tested after it.
        std::error_code status_ec;
        if (ec == std::errc::no_such_file_or_directory)
            advice = kMissingAdvice;
        else if (std::filesystem::is_directory(file, status_ec))
            advice = kFolderAdvice;
        else if (ec == std::errc::permission_denied)
            advice = kUnreadableAdvice;
        else
            advice = kNotAFileAdvice;
        return false;
    }
    // Read without blocking on a file that is not a regular one.
    const vuderu::FileContents start = vuderu::read_file_start(path, kHeaderSize);
    if (start.status != vuderu::FileContents::Status::ok) {
        reason = "cannot open " + cvlog::printable(path) + ": " +
                 (start.error != 0 ? vuderu::describe_file_error(start.error) : start.problem);
        std::error_code status_ec;
        // The size could be asked for but the start could not be read: for a regular file this is
        // put down to permissions, for anything else to the kind of file.
        advice = std::filesystem::is_regular_file(file, status_ec) ? kUnreadableAdvice : kNotAFileAdvice;
        return false;
    }
    // A read can succeed and still return fewer bytes than asked for; without this test the copy
    // below would run past the end of them.
    if (start.bytes.size() < kHeaderSize) {
        reason = "file is too small to contain an N64 header: " + cvlog::printable(path) + " holds " +
                 std::to_string(start.bytes.size()) + (start.bytes.size() == 1 ? " byte" : " bytes");
        advice = kTooSmallAdvice;
        return false;
    }
    unsigned char header[kHeaderSize];
    std::memcpy(header, start.bytes.data(), kHeaderSize);

    RomInfo info;
    const uint32_t lead = be_word(header);
    // The first word tells the byte order of the file. Cartridge order begins 80 37 12 40,
    // reversed words begin 40 12 37 80, and swapped pairs begin 37 80 40 12.
    switch (lead) {
        case 0x80371240: info.format = RomFormat::Z64; break;
        case 0x40123780: info.format = RomFormat::N64; break;
        case 0x37804012: info.format = RomFormat::V64; break;
        default:
            reason = "not an N64 ROM: leading word is " + hex_word(lead) + " in " + cvlog::printable(path);
            advice = kNotADumpAdvice;
            return false;
    }
    // The fields are read in the cartridge's own order, whatever the file's.
    if (info.format == RomFormat::N64) {
        // Reverses each group of four bytes, so 40 12 37 80 becomes 80 37 12 40.
        for (size_t i = 0; i < kHeaderSize; i += 4) {
            std::swap(header[i], header[i + 3]);
            std::swap(header[i + 1], header[i + 2]);
        }
    } else if (info.format == RomFormat::V64) {
        // Swaps the two bytes of each pair, so 37 80 40 12 becomes 80 37 12 40.
        for (size_t i = 0; i < kHeaderSize; i += 2) std::swap(header[i], header[i + 1]);
    }
    info.size = size;
    info.crc1 = be_word(header + 0x10);
    info.crc2 = be_word(header + 0x14);
    // The length is given because the field need not end in a zero byte. Padding is then cut from
    // the end only: "AB" followed by spaces or zeros becomes "AB", a space inside the name stays,
    // and a field of nothing but padding becomes empty.
    info.name.assign(reinterpret_cast<const char*>(header + 0x20), 20);
    while (!info.name.empty() && (info.name.back() == '\0' || info.name.back() == ' ')) {
        info.name.pop_back();
    }
    // Copied by length, so a zero byte stays part of the id and shows as '?' in a mismatch
    // message.
    info.cart_id.assign(reinterpret_cast<const char*>(header + 0x3C), 2);
    info.region = static_cast<char>(header[0x3E]);
    info.revision = header[0x3F];
    out = std::move(info);
    return true;
}

// Returns true exactly when the list ends up empty. Differences are collected and not cut off at
// the first, so one report names them all; only an unknown byte order returns at once.
bool verify_against_target(const RomInfo& info, const PinnedTarget& target,
                           std::vector<std::string>& mismatches) {
    // Entries from an earlier call would otherwise make a matching dump fail, since the result is
    // read from this list.
    mismatches.clear();
    // A byte-swapped or little-endian dump is the same cartridge in another
    // order: the start stores it converted (its fields are read in the
    // cartridge's order). Only a file of no known order is refused here.
    if (info.format == RomFormat::Unrecognized) {
        mismatches.push_back(std::string("dump is ") + rom_format_name(info.format) +
                             "; convert it to z64 (big endian) before going any further -- "
                             "the vuderuiler and every splat address assume big endian");
        return false;
    }
    if (info.size != target.size) {
        mismatches.push_back("size is " + std::to_string(info.size) + " bytes, expected " +
                             std::to_string(target.size) + " (16 MiB)");
    }
    if (info.cart_id != target.cart_id) {
        mismatches.push_back("cartridge id is '" + shown(info.cart_id) + "', expected '" + target.cart_id +
                             "' -- this is not Corvanthellis");
    }
    if (info.region != target.region) {
        mismatches.push_back("region is '" + shown(std::string(1, info.region)) + "', expected '" +
                             target.region + "' (USA)");
    }
    if (info.revision != target.revision) {
        mismatches.push_back("revision is " + std::to_string(info.revision) + ", expected " +
                             std::to_string(target.revision) +
                             " -- other revisions have different code addresses");
    }
    // One word without the other counts as not pinned, and the dump is refused instead of passing
    // unchecked. This case must come first, as the next one dereferences both words.
    if (!target.crc1 || !target.crc2) {
        mismatches.push_back("header CRC is " + hex_word(info.crc1) + " " + hex_word(info.crc2) +
                             ", but this build has no pinned CRC words: pin it to your dump with "
                             "tools/run.sh <dump.z64>, or configure it with CV_TARGET_CRC1 and CV_TARGET_CRC2");
    } else if (info.crc1 != *target.crc1 || info.crc2 != *target.crc2) {
        mismatches.push_back("header CRC is " + hex_word(info.crc1) + " " + hex_word(info.crc2) +
                             ", expected " + hex_word(*target.crc1) + " " + hex_word(*target.crc2));
    }
    return mismatches.empty();
}

// The CRC words are tested for being set, so a word whose value is zero still counts, while a dump
// hash of zero means that there is none.
bool has_pinned_target(const PinnedTarget& target, uint64_t dump_hash) {
    return target.crc1 && target.crc2 && dump_hash != 0;
}

// Gives one of three answers: nothing set, everything set, or a partial setting that names what is
// lacking. A hash of 5 without CRC words reads "incomplete (header CRC not set, dump hash
// 0x0000000000000005): it runs no dump".
std::string pinned_target_summary(const PinnedTarget& target, uint64_t dump_hash) {
    const bool crcs = target.crc1 && target.crc2;
    if (!crcs && dump_hash == 0) return "none: it runs no dump until it is pinned (tools/run.sh <dump.z64>)";
    char hash[32];
    std::snprintf(hash, sizeof hash, "0x%016llX", static_cast<unsigned long long>(dump_hash));
    const std::string crc_text = crcs ? hex_word(*target.crc1) + " " + hex_word(*target.crc2) : "not set";
    const std::string hash_text = dump_hash != 0 ? std::string(hash) : "not set";
    const std::string text = "header CRC " + crc_text + ", dump hash " + hash_text;
    return has_pinned_target(target, dump_hash) ? text : "incomplete (" + text + "): it runs no dump";
}

// Returns 0 with the values filled in, 1 when the file cannot be read and 2 when it fails the
// release checks. Use the values only after 0, since the CRC words are written last. The advice
// pointer may be null, and its string is changed only for result 1.
int read_pin_values(const std::string& path, PinValues& values, std::vector<std::string>& problems,
                    std::string* advice) {
    problems.clear();
    RomInfo info;
    std::string reason;
    std::string what_to_do;
    if (!read_rom_header(path, info, reason, what_to_do)) {
        problems.push_back(reason);
        if (advice != nullptr) *advice = what_to_do;
        return 1;
    }
    // Every check of the target but its CRC words, which are what is read here.
    PinnedTarget target;
    // These words are compared with themselves below, so that comparison cannot fail; the rest of
    // the target keeps its default values.
    target.crc1 = info.crc1;
    target.crc2 = info.crc2;
    if (!verify_against_target(info, target, problems)) return 2;
    std::string problem;
    if (!hash_of_contents(path, target.size, values.dump_hash, problem)) {
        problems.push_back(problem);
        if (advice != nullptr) *advice = kChangedAdvice;
        return 1;
    }
    values.crc1 = info.crc1;
    values.crc2 = info.crc2;
    return 0;
}

bool verify_pinned_target(const RomInfo& info, std::vector<std::string>& mismatches) {
    return verify_against_target(info, pinned_target(), mismatches);
}

// The result follows the check's status: 0 for a match, 1 for a failed read, 2 for a refusal. Read
// failures go to the error stream, while a mismatch goes to standard output after the header
// fields, as part of the answer asked for.
int identify_dump(const std::string& path_text, uint64_t dump_hash) {
    const std::string path = resolve_dump_path(path_text);
    const DumpCheck check = check_dump(path, pinned_target(), dump_hash);
    if (!check.header_read) {
        // The heading can be empty because a check with status 1 does not print it.
        print_refusal(cvlog::Stream::Err, check, "");
        return 1;
    }
    // The header fields are filled in from here on, even when the contents could not be read, so
    // they are printed before the status is looked at.
    const RomInfo& info = check.info;
    // Header bytes are the file's: control bytes never reach the terminal.
    cvlog::verbatim(cvlog::Stream::Out,
                    "%-16s %s\n%-16s %s\n%-16s %llu bytes\n%-16s %s\n%-16s %s\n%-16s %s\n%-16s %u\n"
                    "%-16s 0x%08X 0x%08X\n",
                    "file", cvlog::printable(path).c_str(), "format", rom_format_name(info.format), "size",
                    static_cast<unsigned long long>(info.size), "name", escape_for_terminal(info.name).c_str(),
                    "cart id", escape_for_terminal(info.cart_id).c_str(), "region",
                    info.region == 0 ? "?" : escape_for_terminal(std::string(1, info.region)).c_str(), "revision",
                    static_cast<unsigned>(info.revision), "header crc", info.crc1, info.crc2);

    if (check.status == 1) {
        // The header was read, the contents could not be.
        print_refusal(cvlog::Stream::Err, check, "");
        return 1;
    }
    // The note on conversion is only for a dump that matched; a refused one gets its list of
    // problems instead.
    if (info.format != RomFormat::Z64 && check.status == 0) {
        cvlog::verbatim(cvlog::Stream::Out,
                        "\nThe dump is %s: the copy the game keeps is converted to z64 (big endian).\n",
                        rom_format_name(info.format));
    }
    if (check.status == 0) {
        cvlog::verbatim(cvlog::Stream::Out, "\nThis dump matches the pinned target.\n");
        return 0;
    }
    cvlog::verbatim(cvlog::Stream::Out, "\n");
    print_refusal(cvlog::Stream::Out, check, "This dump does NOT match the pinned target:\n");
    return 2;
}

}  // namespace cv
