#pragma once
// A small zip writer for tests: stored, deflated and zstd entries, Zip64
// records, other extra fields, an archive comment, data compressed by the
// test itself, and deliberate faults (a wrong CRC, a wrong declared size, the
// encryption flag).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cvtest {

struct ZipEntry {
    enum class Method : uint16_t { Stored = 0, Deflated = 8, Zstd = 93 };

    ZipEntry(std::string name, std::string data, Method method = Method::Deflated)
        : name(std::move(name)), data(std::move(data)), method(method) {}

    std::string name;
    std::string data;
    Method method = Method::Deflated;
    bool encrypted = false;                        // sets the flag; the data stays as it is
    std::optional<uint32_t> crc;                   // in place of the data's own CRC-32
    std::optional<uint64_t> declared_size;         // in place of the data's size
    bool zstd_without_content_size = false;        // a frame that does not say its size
    std::optional<uint16_t> unix_mode;             // made on Unix with this file mode (0120777: a symbolic link)
    std::string extra;                             // extra-field records before the Zip64 one, in both headers
    std::optional<std::string> body;               // the bytes the archive holds, in place of data compressed
};

struct ZipOptions {
    bool zip64 = false;   // Zip64 extra fields, end record and locator
    std::string comment = {};  // the archive comment after the end record (at most 65535 bytes)
};

// One extra-field record: its id, its length and the data.
std::string zip_extra_field(uint16_t id, const std::string& data);

std::string make_zip(const std::vector<ZipEntry>& entries, const ZipOptions& options = {});

}  // namespace cvtest
