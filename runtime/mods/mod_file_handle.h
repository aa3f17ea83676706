#pragma once
// Read access to a mod's files, whether the mod is a zip package (on disk or in
// memory) or a folder. Paths inside a mod are relative to its root with "/" as
// separator, matched exactly and case-sensitively.
//
// `read_file`'s bool is the only signal: absence, an unreadable file and an entry
// that fails to extract all come back as an empty vector and false.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/mods/mod_errors.h"

namespace vuderu::mods {

// No file of a mod is read past this size (a mod's code and data must fit the
// mod memory above 0x81000000 anyway): larger entries read as not found.
inline constexpr uint64_t kMaxModFileSize = 256ull << 20;
// Far lower caps for the small files every scan reads.
inline constexpr uint64_t kMaxManifestFileSize = 1ull << 20;    // "mod.json"
inline constexpr uint64_t kMaxThumbnailFileSize = 16ull << 20;  // "thumb.dds", "thumb.png"

class ModFileHandle {
public:
    virtual ~ModFileHandle() = default;
    // A file larger than `max_size` reads as not found; a packed entry's declared
    // size is checked against it first and never sizes a buffer.
    virtual std::vector<uint8_t> read_file(const std::string& path, bool& exists,
                                           uint64_t max_size = kMaxModFileSize) = 0;
    virtual bool file_exists(const std::string& path) = 0;
};

struct ZipSource;
}  // namespace vuderu::mods
namespace cvzip {
struct ZipEntry;
}  // namespace cvzip
namespace vuderu::mods {

// A zip package, read through the program's one zip reader
// (`common/zip_archive.h`): stored, deflated and zstd (method 93) entries, the
// CRC-32 checked for every entry; encrypted entries and other methods exist
// but cannot be read. Zip64 archives open. Names with '\' answer with '/'.
// A package on disk holds no descriptor: each read opens it again and reads it
// only while it is the file that was opened (the same file, size and times),
// so one changed, replaced or removed since reads nothing and one cut short
// while it is read fails that read; never a fault.
class ZipModFileHandle : public ModFileHandle {
public:
    // Reports FileReadError when the file cannot be opened, InvalidZip when it is
    // not a zip archive.
    ZipModFileHandle(const std::filesystem::path& path, ModOpenError& error);
    // The range is not copied: it must outlive the handle.
    ZipModFileHandle(const uint8_t* data, size_t size, ModOpenError& error);
    ~ZipModFileHandle() override;
    ZipModFileHandle(const ZipModFileHandle&) = delete;
    ZipModFileHandle& operator=(const ZipModFileHandle&) = delete;

    std::vector<uint8_t> read_file(const std::string& path, bool& exists,
                                   uint64_t max_size = kMaxModFileSize) override;
    bool file_exists(const std::string& path) override;
    // Whether a file of that name exists, letters A-Z and a-z compared alike
    // ("VE64.JSON" finds "ve64.json"), the folder part included.
    bool file_exists_ignoring_case(const std::string& path) const;

    // The entries by index, in the order of the archive's directory, folders
    // and unreadable entries included.
    size_t entry_count() const;
    // The entry's name into `buffer` of `size` bytes: cut to size - 1 bytes and
    // always terminated. False for an index past the end or a buffer of 0 bytes.
    bool entry_name(size_t index, char* buffer, size_t size) const;
    // The size the entry declares once extracted; 0 past the end.
    uint64_t entry_size(size_t index) const;
    // Whether the entry is a symbolic link (its data names the link's target).
    bool entry_is_link(size_t index) const;
    // Receives an entry's bytes in order, `count` of them at `offset`; returns
    // how many it took (fewer fails the extraction).
    using ZipEntryWriter = std::function<size_t(uint64_t offset, const uint8_t* bytes, size_t count)>;
    // Extracts the entry through `write` in pieces of at most 64 KiB: never more
    // than the declared size, the CRC-32 checked. False for a folder, an
    // unreadable entry, data longer or shorter than declared, a CRC mismatch or
    // a writer that takes fewer bytes than given.
    bool extract_entry(size_t index, const ZipEntryWriter& write) const;
    // Empty while the package on disk is the file that was opened (and for one
    // in memory); otherwise what the player is told: "<file name> changed on
    // disk after it was listed; press Refresh".
    std::string change() const;

private:
    const cvzip::ZipEntry* locate(const std::string& path) const;
    std::unique_ptr<ZipSource> source_;
};

// `change` of a zip package's handle; empty for any other.
std::string package_change(const ModFileHandle* files);

// A folder. Only regular files are read (links followed).
class LooseModFileHandle : public ModFileHandle {
public:
    // Reports FileReadError when the path's status cannot be read,
    // NotAFileOrFolder when it is not a folder.
    LooseModFileHandle(const std::filesystem::path& root, ModOpenError& error);

    std::vector<uint8_t> read_file(const std::string& path, bool& exists,
                                   uint64_t max_size = kMaxModFileSize) override;
    bool file_exists(const std::string& path) override;

private:
    std::filesystem::path root_;
};

}  // namespace vuderu::mods
