#include "port/dump_header.h"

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

constexpr size_t kHeaderSize = 64;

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

}  // namespace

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
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(std::filesystem::path(path), ec);
    if (ec) {
        reason = "cannot read " + cvlog::printable(path) + ": " + ec.message();
        return false;
    }
    // Read without blocking on a file that is not a regular one.
    const vuderu::FileContents start = vuderu::read_file_start(path, kHeaderSize);
    if (start.status != vuderu::FileContents::Status::ok) {
        reason = "cannot open " + cvlog::printable(path) + ": " +
                 (start.error != 0 ? vuderu::describe_file_error(start.error) : start.problem);
        return false;
    }
    if (start.bytes.size() < kHeaderSize) {
        reason = "file is too small to contain an N64 header";
        return false;
    }
    unsigned char header[kHeaderSize];
    std::memcpy(header, start.bytes.data(), kHeaderSize);

    RomInfo info;
    const uint32_t lead = be_word(header);
    switch (lead) {
        case 0x80371240: info.format = RomFormat::Z64; break;
        case 0x40123780: info.format = RomFormat::N64; break;
        case 0x37804012: info.format = RomFormat::V64; break;
        default:
            reason = "not an N64 ROM: leading word is " + hex_word(lead);
            return false;
    }
    // The fields are read in the cartridge's own order, whatever the file's.
    if (info.format == RomFormat::N64) {
        for (size_t i = 0; i < kHeaderSize; i += 4) {
            std::swap(header[i], header[i + 3]);
            std::swap(header[i + 1], header[i + 2]);
        }
    } else if (info.format == RomFormat::V64) {
        for (size_t i = 0; i < kHeaderSize; i += 2) std::swap(header[i], header[i + 1]);
    }
    info.size = size;
    info.crc1 = be_word(header + 0x10);
    info.crc2 = be_word(header + 0x14);
    info.name.assign(reinterpret_cast<const char*>(header + 0x20), 20);
    while (!info.name.empty() && (info.name.back() == '\0' || info.name.back() == ' ')) {
        info.name.pop_back();
    }
    info.cart_id.assign(reinterpret_cast<const char*>(header + 0x3C), 2);
    info.region = static_cast<char>(header[0x3E]);
    info.revision = header[0x3F];
    out = std::move(info);
    return true;
}

bool verify_against_target(const RomInfo& info, const PinnedTarget& target,
                           std::vector<std::string>& mismatches) {
    mismatches.clear();
    if (info.format != target.format) {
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

bool has_pinned_target(const PinnedTarget& target, uint64_t dump_hash) {
    return target.crc1 && target.crc2 && dump_hash != 0;
}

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

int read_pin_values(const std::string& path, PinValues& values, std::vector<std::string>& problems) {
    problems.clear();
    RomInfo info;
    std::string reason;
    if (!read_rom_header(path, info, reason)) {
        problems.push_back(reason);
        return 1;
    }
    // Every check of the target but its CRC words, which are what is read here.
    PinnedTarget target;
    target.crc1 = info.crc1;
    target.crc2 = info.crc2;
    if (!verify_against_target(info, target, problems)) return 2;
    // The size is the target's (16 MiB): the whole file is read at once.
    const vuderu::FileBytes file = vuderu::read_file_bytes(std::filesystem::path(path), target.size);
    if (file.status != vuderu::FileStatus::ok || file.bytes.size() != target.size) {
        const std::string problem = file.status == vuderu::FileStatus::ok ? "changed while it was read"
                                    : file.status == vuderu::FileStatus::missing ? "is gone"
                                                                                  : file.problem;
        problems.push_back("cannot read " + cvlog::printable(path) + ": the file " + problem);
        return 1;
    }
    values.crc1 = info.crc1;
    values.crc2 = info.crc2;
    values.dump_hash = vuderu::hash_dump(file.bytes.data(), file.bytes.size());
    return 0;
}

bool verify_pinned_target(const RomInfo& info, std::vector<std::string>& mismatches) {
    return verify_against_target(info, pinned_target(), mismatches);
}

int identify_dump(const std::string& path_text) {
    const std::string path = resolve_dump_path(path_text);
    RomInfo info;
    std::string reason;
    if (!read_rom_header(path, info, reason)) {
        cvlog::verbatim(cvlog::Stream::Err, "error: %s\n", reason.c_str());
        return 1;
    }
    std::printf("%-16s %s\n", "file", cvlog::printable(path).c_str());
    std::printf("%-16s %s\n", "format", rom_format_name(info.format));
    std::printf("%-16s %llu bytes\n", "size", static_cast<unsigned long long>(info.size));
    // Header bytes are the file's: control bytes never reach the terminal.
    std::printf("%-16s %s\n", "name", escape_for_terminal(info.name).c_str());
    std::printf("%-16s %s\n", "cart id", escape_for_terminal(info.cart_id).c_str());
    std::printf("%-16s %s\n", "region", info.region == 0 ? "?" : escape_for_terminal(std::string(1, info.region)).c_str());
    std::printf("%-16s %u\n", "revision", static_cast<unsigned>(info.revision));
    std::printf("%-16s 0x%08X 0x%08X\n", "header crc", info.crc1, info.crc2);

    std::vector<std::string> mismatches;
    if (verify_pinned_target(info, mismatches)) {
        std::printf("\nThis dump matches the pinned target.\n");
        return 0;
    }
    std::printf("\nThis dump does NOT match the pinned target:\n");
    for (const std::string& line : mismatches) {
        std::printf("  - %s\n", line.c_str());
    }
    return 2;
}

}  // namespace cv
