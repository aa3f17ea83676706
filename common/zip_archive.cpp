#include "common/zip_archive.h"

#include "common/log.h"
#include "common/printable.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace cvzip {

bool MappedFile::open(const std::filesystem::path& path, bool report) {
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (report) cvlog::log(cvlog::General, "open for %s failed with error %d.\n", cvlog::printable(path.string()).c_str(), errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        if (report) cvlog::log(cvlog::General, "fstat failed with error %d.\n", errno);
        ::close(fd);
        return false;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    void* view = nullptr;
    if (size > 0) {
        view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED) {
            if (report) cvlog::log(cvlog::General, "mmap failed with error %d.\n", errno);
            ::close(fd);
            return false;
        }
    }
    // The mapping holds the file by itself: no descriptor is kept for it, so
    // however many files are mapped, none takes one of the process's descriptors.
    ::close(fd);
    open_ = true;
    view_ = view;
    fileSize_ = size;
    return true;
}

void MappedFile::close() {
    if (view_ != nullptr) ::munmap(view_, fileSize_);
    view_ = nullptr;
    open_ = false;
    fileSize_ = 0;
}

namespace {

uint32_t le16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }
uint64_t le64(const uint8_t* p) { return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32); }

bool inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

constexpr uint32_t kEndSignature = 0x06054b50u;
constexpr uint32_t kZip64EndSignature = 0x06064b50u;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50u;
constexpr uint32_t kCentralSignature = 0x02014b50u;
constexpr uint32_t kLocalSignature = 0x04034b50u;
constexpr uint64_t kEndRecordSize = 22;
constexpr uint64_t kAllOnes32 = 0xFFFFFFFFu;

// Where the central directory lies and how many records it holds.
bool findDirectory(const uint8_t* a, uint64_t size, uint64_t& offset, uint64_t& length, uint64_t& count) {
    if (a == nullptr || size < kEndRecordSize) return false;
    // The end record is the last 22 bytes plus a comment of at most 65535.
    const uint64_t lowest = size > kEndRecordSize + 0xFFFF ? size - kEndRecordSize - 0xFFFF : 0;
    uint64_t end = size - kEndRecordSize;
    for (;; end--) {
        if (le32(a + end) == kEndSignature && end + kEndRecordSize + le16(a + end + 20) <= size) break;
        if (end == lowest) return false;
    }
    count = le16(a + end + 10);
    length = le32(a + end + 12);
    offset = le32(a + end + 16);
    if ((count == 0xFFFF || length == kAllOnes32 || offset == kAllOnes32) && end >= 20 &&
        le32(a + end - 20) == kZip64LocatorSignature) {
        const uint64_t record = le64(a + end - 20 + 8);
        if (!inside(record, 56, size) || le32(a + record) != kZip64EndSignature) return false;
        count = le64(a + record + 32);
        length = le64(a + record + 40);
        offset = le64(a + record + 48);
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
bool dataOffset(const uint8_t* a, uint64_t size, const ZipEntry& entry, uint64_t& offset) {
    if (!inside(entry.localHeaderOffset, 30, size) || le32(a + entry.localHeaderOffset) != kLocalSignature)
        return false;
    const uint8_t* header = a + entry.localHeaderOffset;
    offset = entry.localHeaderOffset + 30 + le16(header + 26) + le16(header + 28);
    return inside(offset, entry.compressedSize, size);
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
bool inflateExact(const uint8_t* in, uint64_t inSize, Output& out, uint64_t& produced) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(in);
    uint64_t consumed = 0;
    produced = 0;
    int result = Z_OK;
    for (;;) {
        if (!out.make_room(produced)) {
            // Full: the stream must end here, producing nothing more.
            uint8_t spare = 0;
            z.next_out = &spare;
            z.avail_out = 1;
            z.avail_in = static_cast<uInt>(std::min<uint64_t>(inSize - consumed, 1u << 30));
            const Bytef* before = z.next_in;
            result = inflate(&z, Z_FINISH);
            consumed += static_cast<uint64_t>(z.next_in - before);
            if (z.avail_out == 0) result = Z_DATA_ERROR;
            break;
        }
        z.next_out = out.at(produced);
        z.avail_out = static_cast<uInt>(std::min<uint64_t>(out.room(produced), 1u << 30));
        z.avail_in = static_cast<uInt>(std::min<uint64_t>(inSize - consumed, 1u << 30));
        const Bytef* before = z.next_in;
        const uInt roomBefore = z.avail_out;
        result = inflate(&z, Z_NO_FLUSH);
        consumed += static_cast<uint64_t>(z.next_in - before);
        produced += roomBefore - z.avail_out;
        if (result != Z_OK) break;
    }
    inflateEnd(&z);
    return result == Z_STREAM_END && produced == out.size;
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

bool extract(const uint8_t* archive, uint64_t size, const ZipEntry& entry, Output& out, uint64_t& produced) {
    produced = 0;
    if (!entry.readable() || archive == nullptr) return false;
    uint64_t offset = 0;
    if (!dataOffset(archive, size, entry, offset)) return false;
    const uint8_t* in = archive + offset;
    bool ok = false;
    switch (entry.method) {
        case kZipMethodStored:
            if (entry.compressedSize != entry.uncompressedSize) return false;
            while (produced < entry.uncompressedSize) {
                if (!out.make_room(produced)) return false;
                const uint64_t n = std::min(out.room(produced), entry.uncompressedSize - produced);
                std::memcpy(out.at(produced), in + produced, static_cast<size_t>(n));
                produced += n;
            }
            ok = true;
            break;
        case kZipMethodDeflated: ok = inflateExact(in, entry.compressedSize, out, produced); break;
        case kZipMethodZstd: ok = unzstdExact(in, entry.compressedSize, out, produced); break;
        default: return false;
    }
    if (!ok || !out.hand_over(produced)) return false;
    return out.crc == entry.crc32;
}

}  // namespace

bool readZipDirectory(const uint8_t* a, uint64_t size, std::vector<ZipEntry>& entries) {
    entries.clear();
    uint64_t offset = 0, length = 0, count = 0;
    if (!findDirectory(a, size, offset, length, count)) return false;
    const uint64_t end = offset + length;
    // Each record takes at least 46 bytes: a count beyond that is a lie.
    entries.reserve(static_cast<size_t>(std::min<uint64_t>(count, length / 46)));
    uint64_t at = offset;
    for (uint64_t i = 0; i < count; i++) {
        if (!inside(at, 46, end) || le32(a + at) != kCentralSignature) return false;
        const uint8_t* record = a + at;
        const uint64_t nameLength = le16(record + 28), extraLength = le16(record + 30),
                       commentLength = le16(record + 32);
        if (!inside(at + 46, nameLength + extraLength + commentLength, end)) return false;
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

bool extractZipEntry(const uint8_t* archive, uint64_t size, const ZipEntry& entry, uint8_t* out, uint64_t capacity) {
    if (out == nullptr && entry.uncompressedSize != 0) return false;
    if (capacity < entry.uncompressedSize) return false;
    Output output{out, entry.uncompressedSize, entry.uncompressedSize, nullptr};
    uint64_t produced = 0;
    return extract(archive, size, entry, output, produced);
}

bool extractZipEntry(const uint8_t* archive, uint64_t size, const ZipEntry& entry, uint64_t maxSize,
                     std::vector<uint8_t>& out) {
    out.clear();
    if (entry.uncompressedSize > maxSize) return false;
    Output output{out.data(), 0, entry.uncompressedSize, &out};
    uint64_t produced = 0;
    const bool ok = extract(archive, size, entry, output, produced);
    out.resize(ok ? static_cast<size_t>(produced) : 0);
    return ok;
}

bool extractZipEntry(const uint8_t* archive, uint64_t size, const ZipEntry& entry, const ZipWriteCallback& write) {
    std::vector<uint8_t> window(static_cast<size_t>(std::min<uint64_t>(Output::kWindow, entry.uncompressedSize)));
    Output output{window.data(), window.size(), entry.uncompressedSize, nullptr, &write};
    uint64_t produced = 0;
    return extract(archive, size, entry, output, produced);
}

}  // namespace cvzip
