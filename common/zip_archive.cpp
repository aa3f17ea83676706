#include "common/zip_archive.h"

#include "common/log.h"
#include "common/printable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace cvzip {

namespace {

ArchiveFile::Identity identity_of(const struct stat& status) {
    ArchiveFile::Identity id;
    id.device = static_cast<uint64_t>(status.st_dev);
    id.inode = static_cast<uint64_t>(status.st_ino);
    id.size = static_cast<uint64_t>(status.st_size);
    id.modified_s = status.st_mtim.tv_sec;
    id.modified_ns = status.st_mtim.tv_nsec;
    id.changed_s = status.st_ctim.tv_sec;
    id.changed_ns = status.st_ctim.tv_nsec;
    return id;
}

// Opens `path` for reading without waiting on what lies there; -1 unless it
// opens, its status is read and it is a regular file (`status` filled).
int open_regular(const std::filesystem::path& path, struct stat& status, const char*& failed) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    failed = "open";
    if (fd < 0) return -1;
    const bool sized = ::fstat(fd, &status) == 0;
    if (!sized || !S_ISREG(status.st_mode)) {
        failed = sized ? "open (no regular file)" : "fstat";
        const int error = sized ? EINVAL : errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

bool ArchiveFile::open(const std::filesystem::path& path, bool report) {
    close();
    struct stat status {};
    const char* failed = nullptr;
    const int fd = open_regular(path, status, failed);
    if (fd < 0) {
        if (report)
            cvlog::log(cvlog::General, "%s for %s failed with error %d.\n", failed,
                       cvlog::printable(path.string()).c_str(), errno);
        return false;
    }
    ::close(fd);
    path_ = path;
    identity_ = identity_of(status);
    open_ = true;
    return true;
}

bool ArchiveFile::unchanged() const {
    if (!open_) return false;
    Reading reading(*this);
    return reading.ok();
}

ArchiveFile::Reading::Reading(const ArchiveFile& file) {
    if (!file.open_) return;
    struct stat status {};
    const char* failed = nullptr;
    const int fd = open_regular(file.path_, status, failed);
    if (fd < 0) return;
    if (identity_of(status) != file.identity_) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

ArchiveFile::Reading::~Reading() {
    if (fd_ >= 0) ::close(fd_);
}

bool ArchiveFile::Reading::read(uint64_t offset, uint64_t length, uint8_t* out) const {
    if (fd_ < 0) return false;
    while (length > 0) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(length, 1u << 30));
        const ssize_t n = ::pread(fd_, out, want, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // cut short since it was opened, or unreadable
        out += n;
        offset += static_cast<uint64_t>(n);
        length -= static_cast<uint64_t>(n);
    }
    return true;
}

namespace {

uint32_t le16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }
uint64_t le64(const uint8_t* p) { return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32); }

bool inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

// An archive's bytes: a range in memory, or read through a callback into a
// window of its own as they are needed.
class Source {
public:
    Source(const uint8_t* data, uint64_t size) : data_(data), size_(data != nullptr ? size : 0) {}
    Source(const ZipReadCallback& read, uint64_t size) : read_(&read), size_(size) {}
    uint64_t size() const { return size_; }
    bool valid() const { return data_ != nullptr || read_ != nullptr; }
    bool in_memory() const { return data_ != nullptr; }

    // The `length` bytes at `offset`, valid until the next call; null when they
    // lie outside the archive or cannot be read. A read takes at least `ahead`
    // bytes from `offset` where the archive holds them, for the calls to come.
    const uint8_t* get(uint64_t offset, uint64_t length, uint64_t ahead = 0) {
        if (!inside(offset, length, size_)) return nullptr;
        if (data_ != nullptr) return data_ + offset;
        if (read_ == nullptr) return nullptr;
        if (offset >= start_ && length <= window_.size() && offset - start_ <= window_.size() - length)
            return window_.data() + (offset - start_);
        const uint64_t n = std::min(size_ - offset, std::max(length, ahead));
        window_.resize(static_cast<size_t>(n));
        if (!(*read_)(offset, n, window_.data())) {
            window_.clear();
            return nullptr;
        }
        start_ = offset;
        return window_.data();
    }

private:
    const uint8_t* data_ = nullptr;
    const ZipReadCallback* read_ = nullptr;
    uint64_t size_ = 0;
    std::vector<uint8_t> window_;
    uint64_t start_ = 0;
};

// How much a read from a file takes at once.
constexpr uint64_t kReadWindow = 1u << 20;

// An entry's packed bytes, handed out in order: all at once from memory, in
// pieces of at most kReadWindow bytes from a file.
struct Input {
    Source& source;
    uint64_t offset = 0, size = 0, taken = 0;

    // The next piece and its length; null at the end (n == 0) or when it cannot be read.
    const uint8_t* next(uint64_t& n) {
        n = source.in_memory() ? size - taken : std::min(kReadWindow, size - taken);
        if (n == 0) return nullptr;
        const uint8_t* piece = source.get(offset + taken, n);
        if (piece != nullptr) taken += n;
        return piece;
    }
};

constexpr uint32_t kEndSignature = 0x06054b50u;
constexpr uint32_t kZip64EndSignature = 0x06064b50u;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50u;
constexpr uint32_t kCentralSignature = 0x02014b50u;
constexpr uint32_t kLocalSignature = 0x04034b50u;
constexpr uint64_t kEndRecordSize = 22;
constexpr uint64_t kAllOnes32 = 0xFFFFFFFFu;

// Where the central directory lies and how many records it holds.
bool findDirectory(Source& source, uint64_t& offset, uint64_t& length, uint64_t& count) {
    const uint64_t size = source.size();
    if (!source.valid() || size < kEndRecordSize) return false;
    // The end record is the last 22 bytes plus a comment of at most 65535; a
    // Zip64 locator takes the 20 bytes before it.
    const uint64_t lowest = size > kEndRecordSize + 0xFFFF ? size - kEndRecordSize - 0xFFFF : 0;
    const uint64_t from = lowest >= 20 ? lowest - 20 : 0;
    const uint8_t* tail = source.get(from, size - from);
    if (tail == nullptr) return false;
    const auto at = [&](uint64_t where) { return tail + (where - from); };
    uint64_t end = size - kEndRecordSize;
    for (;; end--) {
        if (le32(at(end)) == kEndSignature && end + kEndRecordSize + le16(at(end) + 20) <= size) break;
        if (end == lowest) return false;
    }
    count = le16(at(end) + 10);
    length = le32(at(end) + 12);
    offset = le32(at(end) + 16);
    if ((count == 0xFFFF || length == kAllOnes32 || offset == kAllOnes32) && end >= 20 &&
        le32(at(end - 20)) == kZip64LocatorSignature) {
        const uint64_t record = le64(at(end - 20 + 8));
        const uint8_t* r = source.get(record, 56);
        if (r == nullptr || le32(r) != kZip64EndSignature) return false;
        count = le64(r + 32);
        length = le64(r + 40);
        offset = le64(r + 48);
    }
    return inside(offset, length, size);
}

// The Zip64 extra field's values for the fields whose 32-bit forms are all ones.
bool readZip64Extra(const uint8_t* extra, uint64_t length, ZipEntry& entry) {
    uint64_t* wanted[] = {&entry.uncompressedSize, &entry.compressedSize, &entry.localHeaderOffset};
    for (uint64_t at = 0; at + 4 <= length;) {
        const uint32_t id = le16(extra + at);
        const uint64_t end = at + 4 + le16(extra + at + 2);
        if (end > length) return false;
        if (id == 0x0001) {
            uint64_t field = at + 4;
            for (uint64_t* value : wanted) {
                if (*value != kAllOnes32) continue;
                if (field + 8 > end) return false;
                *value = le64(extra + field);
                field += 8;
            }
            return true;
        }
        at = end;
    }
    return false;
}

// Where an entry's data starts, its local header checked against the archive.
bool dataOffset(Source& source, const ZipEntry& entry, uint64_t& offset) {
    // Read with the data's first piece where the header's name and extra
    // field are short, as they are.
    constexpr uint64_t kUsualNames = 512;
    const uint8_t* header = source.get(entry.localHeaderOffset, 30,
                                       std::min(kReadWindow, 30 + kUsualNames + entry.compressedSize));
    if (header == nullptr || le32(header) != kLocalSignature) return false;
    offset = entry.localHeaderOffset + 30 + le16(header + 26) + le16(header + 28);
    return inside(offset, entry.compressedSize, source.size());
}

// Where a decoder writes: a fixed buffer of exactly `size` bytes, a vector
// that grows towards `size` as bytes come, or a window of at most kWindow bytes
// handed to a writer each time it fills. `base` is how many bytes of the entry
// lie before data[0] (handed to the writer already).
struct Output {
    uint8_t* data = nullptr;
    uint64_t capacity = 0;  // bytes at data
    uint64_t size = 0;      // the exact size the data must make
    std::vector<uint8_t>* growing = nullptr;
    const ZipWriteCallback* writer = nullptr;
    uint64_t base = 0;
    uLong crc = crc32(0L, Z_NULL, 0);

    static constexpr uint64_t kWindow = 64u << 10;

    uint8_t* at(uint64_t produced) const { return data + (produced - base); }
    uint64_t room(uint64_t produced) const { return capacity - (produced - base); }

    // Room after `produced` bytes: false when none is left.
    bool make_room(uint64_t produced) {
        if (produced - base < capacity) return true;
        if (writer != nullptr) {
            if (produced >= size || !hand_over(produced)) return false;
            capacity = std::min<uint64_t>(kWindow, size - base);
            return true;
        }
        if (growing == nullptr || capacity >= size) return false;
        constexpr uint64_t kFirst = 64u << 10;
        growing->resize(static_cast<size_t>(std::min<uint64_t>(size, std::max(kFirst, capacity * 2))));
        data = growing->data();
        capacity = growing->size();
        return true;
    }

    // Adds the bytes from `base` to `produced` to the CRC and, with a writer,
    // hands them over; false when the writer takes fewer.
    bool hand_over(uint64_t produced) {
        for (uint64_t at = base; at < produced;) {
            const uint64_t n = std::min<uint64_t>(produced - at, 1u << 30);
            crc = crc32(crc, data + (at - base), static_cast<uInt>(n));
            at += n;
        }
        if (writer != nullptr && produced > base) {
            const size_t count = static_cast<size_t>(produced - base);
            if ((*writer)(base, data, count) != count) return false;
            base = produced;
        }
        return true;
    }
};

// A raw deflate stream that must end at exactly `out.size` bytes.
bool inflateExact(Input& in, Output& out, uint64_t& produced) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    produced = 0;
    const uint8_t* piece = nullptr;
    uint64_t left = 0;  // bytes of the piece not yet handed to zlib
    bool unreadable = false;
    // Input for zlib when it has taken all it was given and more is left;
    // false when there was none to give.
    const auto feed = [&]() {
        if (z.avail_in != 0) return true;
        if (left == 0) {
            if (in.taken == in.size) return false;
            piece = in.next(left);
            if (piece == nullptr) {
                unreadable = true;
                left = 0;
                return false;
            }
        }
        const auto n = static_cast<uInt>(std::min<uint64_t>(left, 1u << 30));
        z.next_in = const_cast<Bytef*>(piece);
        z.avail_in = n;
        piece += n;
        left -= n;
        return true;
    };
    int result = Z_OK;
    for (;;) {
        if (!out.make_room(produced)) {
            // Full: the stream must end here, producing nothing more.
            uint8_t spare = 0;
            for (;;) {
                z.next_out = &spare;
                z.avail_out = 1;
                const bool fed = feed();
                result = inflate(&z, Z_FINISH);
                if (z.avail_out == 0) result = Z_DATA_ERROR;
                if (result == Z_STREAM_END || result == Z_DATA_ERROR || !fed || unreadable) break;
                // On only for the rest of the stream in the next piece.
                if ((result != Z_OK && result != Z_BUF_ERROR) || z.avail_in != 0) break;
            }
            break;
        }
        z.next_out = out.at(produced);
        z.avail_out = static_cast<uInt>(std::min<uint64_t>(out.room(produced), 1u << 30));
        feed();
        const uInt roomBefore = z.avail_out;
        result = inflate(&z, Z_NO_FLUSH);
        produced += roomBefore - z.avail_out;
        if (result != Z_OK || unreadable) break;
    }
    inflateEnd(&z);
    return !unreadable && result == Z_STREAM_END && produced == out.size;
}

// Whether the data is a sequence of whole frames that each declare their
// content size, the sizes adding up to exactly `size`.
bool zstdFramesDeclare(const uint8_t* in, uint64_t inSize, uint64_t size) {
    uint64_t total = 0;
    uint64_t at = 0;
    do {
        const size_t left = static_cast<size_t>(inSize - at);
        const unsigned long long content = ZSTD_getFrameContentSize(in + at, left);
        const size_t frame = ZSTD_findFrameCompressedSize(in + at, left);
        if (content == ZSTD_CONTENTSIZE_ERROR || content == ZSTD_CONTENTSIZE_UNKNOWN || ZSTD_isError(frame) ||
            frame == 0 || content > size - total) {
            return false;
        }
        total += content;
        at += frame;
    } while (at < inSize);
    return total == size;
}

// Zstandard frames that must make exactly `out.size` bytes.
bool unzstdExact(const uint8_t* in, uint64_t inSize, Output& out, uint64_t& produced) {
    produced = 0;
    if (!zstdFramesDeclare(in, inSize, out.size)) return false;
    std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (context == nullptr) return false;
    ZSTD_inBuffer input{in, static_cast<size_t>(inSize), 0};
    produced = 0;
    for (;;) {
        uint8_t spare = 0;
        const bool room = out.make_room(produced);
        ZSTD_outBuffer output{room ? out.data : &spare, room ? static_cast<size_t>(out.capacity) : 1,
                              room ? static_cast<size_t>(produced - out.base) : 0};
        const size_t consumedBefore = input.pos;
        const size_t hint = ZSTD_decompressStream(context.get(), &output, &input);
        if (ZSTD_isError(hint)) return false;
        if (!room) {
            if (output.pos != 0) return false;  // more than the declared size
        } else {
            const bool progressed = out.base + output.pos != produced || input.pos != consumedBefore;
            produced = out.base + output.pos;
            if (hint == 0 && input.pos == input.size) break;  // the last frame ended with the data
            if (!progressed) return false;                    // cut short
            continue;
        }
        if (hint == 0 && input.pos == input.size) break;
        if (input.pos == consumedBefore) return false;
    }
    return produced == out.size;
}

bool extract(Source& source, const ZipEntry& entry, Output& out, uint64_t& produced) {
    produced = 0;
    if (!entry.readable() || !source.valid()) return false;
    uint64_t offset = 0;
    if (!dataOffset(source, entry, offset)) return false;
    Input in{source, offset, entry.compressedSize};
    bool ok = false;
    switch (entry.method) {
        case kZipMethodStored: {
            if (entry.compressedSize != entry.uncompressedSize) return false;
            const uint8_t* piece = nullptr;
            uint64_t left = 0;
            while (produced < entry.uncompressedSize) {
                if (left == 0 && (piece = in.next(left)) == nullptr) return false;
                if (!out.make_room(produced)) return false;
                const uint64_t n = std::min(out.room(produced), left);
                std::memcpy(out.at(produced), piece, static_cast<size_t>(n));
                produced += n;
                piece += n;
                left -= n;
            }
            ok = true;
            break;
        }
        case kZipMethodDeflated: ok = inflateExact(in, out, produced); break;
        case kZipMethodZstd: {
            // Its frames are measured whole before any is decoded.
            const uint8_t* packed = entry.compressedSize == 0 ? nullptr : source.get(offset, entry.compressedSize);
            if (packed == nullptr && entry.compressedSize != 0) return false;
            ok = unzstdExact(packed, entry.compressedSize, out, produced);
            break;
        }
        default: return false;
    }
    if (!ok || !out.hand_over(produced)) return false;
    return out.crc == entry.crc32;
}

bool readDirectory(Source& source, std::vector<ZipEntry>& entries) {
    entries.clear();
    uint64_t offset = 0, length = 0, count = 0;
    if (!findDirectory(source, offset, length, count)) return false;
    const uint64_t end = offset + length;
    // Each record takes at least 46 bytes: a count beyond that is a lie.
    entries.reserve(static_cast<size_t>(std::min<uint64_t>(count, length / 46)));
    uint64_t at = offset;
    for (uint64_t i = 0; i < count; i++) {
        if (!inside(at, 46, end)) return false;
        const uint8_t* record = source.get(at, 46, kReadWindow);
        if (record == nullptr || le32(record) != kCentralSignature) return false;
        const uint64_t nameLength = le16(record + 28), extraLength = le16(record + 30),
                       commentLength = le16(record + 32);
        if (!inside(at + 46, nameLength + extraLength + commentLength, end)) return false;
        record = source.get(at, 46 + nameLength + extraLength + commentLength, kReadWindow);
        if (record == nullptr) return false;
        ZipEntry entry;
        entry.encrypted = (le16(record + 8) & 1) != 0;
        entry.method = le16(record + 10);
        entry.crc32 = le32(record + 16);
        entry.compressedSize = le32(record + 20);
        entry.uncompressedSize = le32(record + 24);
        entry.localHeaderOffset = le32(record + 42);
        entry.name.assign(reinterpret_cast<const char*>(record + 46), static_cast<size_t>(nameLength));
        if ((entry.compressedSize == kAllOnes32 || entry.uncompressedSize == kAllOnes32 ||
             entry.localHeaderOffset == kAllOnes32) &&
            !readZip64Extra(record + 46 + nameLength, extraLength, entry)) {
            return false;
        }
        std::replace(entry.name.begin(), entry.name.end(), '\\', '/');
        entry.directory = !entry.name.empty() && entry.name.back() == '/';
        // Made on Unix (the high byte of "version made by" is 3): the file's
        // mode is in the high half of the external attributes.
        constexpr uint32_t kUnixHost = 3, kModeKind = 0170000, kModeLink = 0120000;
        entry.link = record[5] == kUnixHost && ((le32(record + 38) >> 16) & kModeKind) == kModeLink;
        entries.push_back(std::move(entry));
        at += 46 + nameLength + extraLength + commentLength;
    }
    return true;
}

bool extractInto(Source& source, const ZipEntry& entry, uint8_t* out, uint64_t capacity) {
    if (out == nullptr && entry.uncompressedSize != 0) return false;
    if (capacity < entry.uncompressedSize) return false;
    Output output{out, entry.uncompressedSize, entry.uncompressedSize, nullptr};
    uint64_t produced = 0;
    return extract(source, entry, output, produced);
}

bool extractGrowing(Source& source, const ZipEntry& entry, uint64_t maxSize, std::vector<uint8_t>& out) {
    out.clear();
    if (entry.uncompressedSize > maxSize) return false;
    Output output{out.data(), 0, entry.uncompressedSize, &out};
    uint64_t produced = 0;
    const bool ok = extract(source, entry, output, produced);
    out.resize(ok ? static_cast<size_t>(produced) : 0);
    return ok;
}

bool extractThrough(Source& source, const ZipEntry& entry, const ZipWriteCallback& write) {
    std::vector<uint8_t> window(static_cast<size_t>(std::min<uint64_t>(Output::kWindow, entry.uncompressedSize)));
    Output output{window.data(), window.size(), entry.uncompressedSize, nullptr, &write};
    uint64_t produced = 0;
    return extract(source, entry, output, produced);
}

}  // namespace

bool readZipDirectory(const uint8_t* archive, uint64_t size, std::vector<ZipEntry>& entries) {
    Source source(archive, size);
    return readDirectory(source, entries);
}

bool readZipDirectory(const ZipReadCallback& read, uint64_t size, std::vector<ZipEntry>& entries) {
    Source source(read, size);
    return readDirectory(source, entries);
}

bool extractZipEntry(const uint8_t* archive, uint64_t size, const ZipEntry& entry, uint8_t* out, uint64_t capacity) {
    Source source(archive, size);
    return extractInto(source, entry, out, capacity);
}

bool extractZipEntry(const uint8_t* archive, uint64_t size, const ZipEntry& entry, uint64_t maxSize,
                     std::vector<uint8_t>& out) {
    Source source(archive, size);
    return extractGrowing(source, entry, maxSize, out);
}

bool extractZipEntry(const uint8_t* archive, uint64_t size, const ZipEntry& entry, const ZipWriteCallback& write) {
    Source source(archive, size);
    return extractThrough(source, entry, write);
}

bool extractZipEntry(const ZipReadCallback& read, uint64_t size, const ZipEntry& entry, uint8_t* out,
                     uint64_t capacity) {
    Source source(read, size);
    return extractInto(source, entry, out, capacity);
}

bool extractZipEntry(const ZipReadCallback& read, uint64_t size, const ZipEntry& entry, uint64_t maxSize,
                     std::vector<uint8_t>& out) {
    Source source(read, size);
    return extractGrowing(source, entry, maxSize, out);
}

bool extractZipEntry(const ZipReadCallback& read, uint64_t size, const ZipEntry& entry, const ZipWriteCallback& write) {
    Source source(read, size);
    return extractThrough(source, entry, write);
}

}  // namespace cvzip
