#pragma once
// The program's one zip reader, shared by mod packages and texture packs: the
// central directory of an archive (a file read by offset, or a caller's range
// in memory) is read once into a table of entries; each entry is then
// decompressed from the archive's bytes, read as it is decompressed. Stored, deflated and Zstandard
// (method 93) entries are read; Zip64 records are understood.
//
// Nothing is trusted: every entry's local header and data range is checked
// against the archive's size before it is read, an entry must decompress to
// exactly its declared size and match its CRC-32, and no decoder writes past
// the size it was given.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cvzip {

// A file on disk read by offset, with no descriptor held between readings
// (so that however many archives are open, none takes one of the process's
// descriptors) and nothing mapped (a file cut short under a mapping faults the
// reader). What was opened is the file's identity: its device and inode, size,
// and modification and change times. Each reading opens the path again and
// reads only a file of that identity; one changed, replaced or removed since
// is refused, and one cut short during a reading reads short (a failed read).
class ArchiveFile {
public:
    ArchiveFile() = default;
    explicit ArchiveFile(const std::filesystem::path& path, bool report = true) { open(path, report); }
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // False when the file cannot be opened or sized, or is no regular file;
    // with `report`, a message in the log says which step failed and the
    // system's error. Never waits on what lies at the path (a named pipe).
    bool open(const std::filesystem::path& path, bool report = true);
    void close() { open_ = false; }
    bool isOpen() const { return open_; }
    uint64_t size() const { return identity_.size; }
    const std::filesystem::path& path() const { return path_; }
    // Whether the file at the path is still the one opened.
    bool unchanged() const;

    struct Identity {
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modified_s = 0, modified_ns = 0, changed_s = 0, changed_ns = 0;
        bool operator==(const Identity&) const = default;
    };

    // One reading: the path opened again, its descriptor held until the
    // reading ends. Not ok when the file is no longer the one opened.
    class Reading {
    public:
        explicit Reading(const ArchiveFile& file);
        ~Reading();
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
        bool ok() const { return fd_ >= 0; }
        // Reads `length` bytes at `offset` into `out`: false unless all of them were read.
        bool read(uint64_t offset, uint64_t length, uint8_t* out) const;

    private:
        int fd_ = -1;
    };

private:
    bool open_ = false;
    std::filesystem::path path_;
    Identity identity_;
};

// Zip's numbers of the compression methods read here.
inline constexpr uint32_t kZipMethodStored = 0;
inline constexpr uint32_t kZipMethodDeflated = 8;
inline constexpr uint32_t kZipMethodZstd = 93;

struct ZipEntry {
    std::string name;                // as stored, every '\' turned into '/'
    uint64_t localHeaderOffset = 0;  // from the start of the archive
    uint64_t compressedSize = 0;
    uint64_t uncompressedSize = 0;
    uint32_t crc32 = 0;
    uint32_t method = 0;     // zip's method number
    bool encrypted = false;  // such entries cannot be read
    bool directory = false;  // the name ends with '/'
    bool link = false;       // a symbolic link made on a Unix system: its data is the link's target, not a file

    bool readable() const {
        return !encrypted && !directory &&
               (method == kZipMethodStored || method == kZipMethodDeflated || method == kZipMethodZstd);
    }
};

// The entries of the central directory in its order; false when the bytes are
// no zip archive or its directory runs past them.
bool readZipDirectory(const uint8_t* archive, uint64_t size, std::vector<ZipEntry>& entries);

// Reads `length` bytes at `offset` of an archive into `out`; false unless all
// of them could be read (what fails the read that needed them).
using ZipReadCallback = std::function<bool(uint64_t offset, uint64_t length, uint8_t* out)>;

// The same of an archive of `size` bytes read through `read`.
bool readZipDirectory(const ZipReadCallback& read, uint64_t size, std::vector<ZipEntry>& entries);

// Decompresses an entry into `out`, which holds `capacity` bytes; exactly
// `uncompressedSize` of them are written. False when the capacity is smaller,
// the entry's header or data lies outside the archive, the method is not read
// here, the data does not end at exactly the declared size, or the CRC-32 differs.
bool extractZipEntry(const uint8_t* archive, uint64_t size, const ZipEntry& entry, uint8_t* out, uint64_t capacity);

// The same into a vector that grows only as the data produces bytes (a declared
// size never sizes it), for entries of at most `maxSize` bytes.
bool extractZipEntry(const uint8_t* archive, uint64_t size, const ZipEntry& entry, uint64_t maxSize,
                     std::vector<uint8_t>& out);

// Receives an entry's data in order, `count` bytes at `offset` from the entry's
// start; returns how many it took (fewer fails the extraction).
using ZipWriteCallback = std::function<size_t(uint64_t offset, const uint8_t* bytes, size_t count)>;

// The same through `write`, in windows of at most 64 KiB, whatever the entry's
// size: never more than the declared size is handed over, and a stream that
// would run longer, ends shorter or fails its CRC-32 fails (after the bytes up
// to then were handed over).
bool extractZipEntry(const uint8_t* archive, uint64_t size, const ZipEntry& entry, const ZipWriteCallback& write);

// The three of an archive of `size` bytes read through `read`, in windows of
// at most 1 MiB (a Zstandard entry's packed bytes whole): a read that fails
// fails the extraction.
bool extractZipEntry(const ZipReadCallback& read, uint64_t size, const ZipEntry& entry, uint8_t* out,
                     uint64_t capacity);
bool extractZipEntry(const ZipReadCallback& read, uint64_t size, const ZipEntry& entry, uint64_t maxSize,
                     std::vector<uint8_t>& out);
bool extractZipEntry(const ZipReadCallback& read, uint64_t size, const ZipEntry& entry, const ZipWriteCallback& write);

}  // namespace cvzip
