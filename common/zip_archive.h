#pragma once
// The program's one zip reader, shared by mod packages and texture packs: the
// central directory of an archive held in memory (a read-only mapping of the
// file, or a caller's range) is read once into a table of entries; each entry
// is then decompressed straight from those bytes. Stored, deflated and Zstandard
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

// A whole file mapped read-only into memory. Empty files map to no view (size 0).
// No descriptor is held once the file is mapped.
class MappedFile {
public:
    MappedFile() = default;
    explicit MappedFile(const std::filesystem::path& path, bool report = true) { open(path, report); }
    ~MappedFile() { close(); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the file cannot be opened, sized or mapped; with `report`, a
    // message on standard error says which step failed and the system's error.
    bool open(const std::filesystem::path& path, bool report = true);
    void close();
    bool isOpen() const { return open_; }
    const uint8_t* data() const { return static_cast<const uint8_t*>(view_); }
    uint64_t size() const { return fileSize_; }

private:
    bool open_ = false;
    void* view_ = nullptr;
    uint64_t fileSize_ = 0;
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

}  // namespace cvzip
