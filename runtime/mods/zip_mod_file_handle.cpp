// A zip package's files: minizip over our own I/O (a FILE* or a memory range)
// for stored and deflated entries, our own path for zstd entries.

#include <minizip/unzip.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "runtime/mods/mod_file_handle.h"

namespace vuderu::mods {

// Where the archive's bytes come from: an open file (owned) or a memory range.
struct ZipSource {
    std::FILE* file = nullptr;
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    uint64_t position = 0;  // of the memory range

    ~ZipSource() {
        if (file != nullptr) std::fclose(file);
    }

    // Exactly `length` bytes at `offset`, or false.
    bool read_at(uint64_t offset, void* out, size_t length) {
        if (offset > size || length > size - offset) return false;
        if (length == 0) return true;
        if (file == nullptr) {
            std::memcpy(out, data + offset, length);
            return true;
        }
        if (::fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
        return std::fread(out, 1, length, file) == length;
    }
};

namespace {

// ---- minizip's I/O over a ZipSource ----

voidpf zip_open(voidpf opaque, const void*, int) { return opaque; }

uLong zip_read(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<ZipSource*>(stream);
    if (s->file != nullptr) return static_cast<uLong>(std::fread(buf, 1, size, s->file));
    const uint64_t left = s->position < s->size ? s->size - s->position : 0;
    const uint64_t n = size < left ? size : left;
    if (n == 0) return 0;
    std::memcpy(buf, s->data + s->position, static_cast<size_t>(n));
    s->position += n;
    return static_cast<uLong>(n);
}

uLong zip_write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T zip_tell(voidpf, voidpf stream) {
    auto* s = static_cast<ZipSource*>(stream);
    if (s->file != nullptr) return static_cast<ZPOS64_T>(::ftello(s->file));
    return s->position;
}

long zip_seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<ZipSource*>(stream);
    uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = s->file != nullptr ? static_cast<uint64_t>(::ftello(s->file)) : s->position; break;
        case ZLIB_FILEFUNC_SEEK_END: base = s->size; break;
        default: return -1;
    }
    const uint64_t target = base + offset;
    if (target < base || target > s->size) return -1;
    if (s->file != nullptr) return ::fseeko(s->file, static_cast<off_t>(target), SEEK_SET) == 0 ? 0 : -1;
    s->position = target;
    return 0;
}

int zip_close(voidpf, voidpf) { return 0; }  // the handle closes its source

int zip_error(voidpf, voidpf stream) {
    auto* s = static_cast<ZipSource*>(stream);
    return s->file != nullptr ? std::ferror(s->file) : 0;
}

unzFile open_archive(ZipSource* source) {
    zlib_filefunc64_def io{};
    io.zopen64_file = zip_open;
    io.zread_file = zip_read;
    io.zwrite_file = zip_write;
    io.ztell64_file = zip_tell;
    io.zseek64_file = zip_seek;
    io.zclose_file = zip_close;
    io.zerror_file = zip_error;
    io.opaque = source;
    return unzOpen2_64("", &io);
}

constexpr int kMethodStored = 0;
constexpr int kMethodDeflated = 8;
constexpr int kMethodZstd = 93;
constexpr uLong kFlagEncrypted = 1;

uint32_t le16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }
uint64_t le64(const uint8_t* p) { return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32); }

// Where the current entry's data lies and its sizes, read from its
// central-directory record and local header. minizip leaves the Zip64 sizes and
// offset of an entry unread on this platform, so they are taken here.
struct EntryPlace {
    uint64_t data_offset = 0;
    uint64_t compressed_size = 0;
    uint64_t uncompressed_size = 0;
    bool zip64 = false;  // a size or the offset lies in the Zip64 extra field
};

bool read_entry_place(unzFile archive, ZipSource& source, EntryPlace& place) {
    const uint64_t record = unzGetOffset64(archive);
    uint8_t fixed[46];
    if (!source.read_at(record, fixed, sizeof(fixed)) || le32(fixed) != 0x02014b50u) return false;
    place.compressed_size = le32(fixed + 20);
    place.uncompressed_size = le32(fixed + 24);
    uint64_t header_offset = le32(fixed + 42);
    constexpr uint64_t kAllOnes = 0xFFFFFFFFu;
    place.zip64 = place.compressed_size == kAllOnes || place.uncompressed_size == kAllOnes || header_offset == kAllOnes;
    if (place.zip64) {
        std::vector<uint8_t> extra(le16(fixed + 30));
        if (!source.read_at(record + 46 + le16(fixed + 28), extra.data(), extra.size())) return false;
        bool found = false;
        for (size_t at = 0; at + 4 <= extra.size() && !found;) {
            const uint32_t id = le16(&extra[at]);
            const size_t end = at + 4 + le16(&extra[at + 2]);
            if (end > extra.size()) return false;
            if (id == 0x0001) {
                // Only the fields whose 32-bit forms are all ones are present, in this order.
                size_t field = at + 4;
                for (uint64_t* value : {&place.uncompressed_size, &place.compressed_size, &header_offset}) {
                    if (*value != kAllOnes) continue;
                    if (field + 8 > end) return false;
                    *value = le64(&extra[field]);
                    field += 8;
                }
                found = true;
            }
            at = end;
        }
        if (!found) return false;
    }
    uint8_t header[30];
    if (!source.read_at(header_offset, header, sizeof(header)) || le32(header) != 0x04034b50u) return false;
    place.data_offset = header_offset + 30 + le16(header + 26) + le16(header + 28);
    return place.data_offset <= source.size && place.compressed_size <= source.size - place.data_offset;
}

// The sum of the content sizes the frames declare; all bits set when a frame
// declares none or the data is not a sequence of whole frames.
uint64_t zstd_content_size(const std::vector<uint8_t>& data) {
    constexpr uint64_t kInvalid = ~uint64_t{0};
    uint64_t total = 0;
    size_t at = 0;
    do {
        const size_t left = data.size() - at;
        const unsigned long long content = ZSTD_getFrameContentSize(data.data() + at, left);
        const size_t frame = ZSTD_findFrameCompressedSize(data.data() + at, left);
        if (content == ZSTD_CONTENTSIZE_ERROR || content == ZSTD_CONTENTSIZE_UNKNOWN || ZSTD_isError(frame) ||
            frame == 0 || content > kMaxModFileSize - std::min<uint64_t>(total, kMaxModFileSize)) {
            return kInvalid;
        }
        total += content;
        at += frame;
    } while (at < data.size());
    return total;
}

// The next size of an output buffer that grows towards `size` as data comes.
size_t grown(size_t current, uint64_t size) {
    constexpr size_t kFirst = 64u << 10;
    return static_cast<size_t>(std::min<uint64_t>(size, std::max(kFirst, current * 2)));
}

// Inflates a raw deflate stream that must end at exactly `size` bytes. The
// output grows as the stream produces bytes: a declared size never sizes it.
bool inflate_exact(const std::vector<uint8_t>& in, uint64_t size, std::vector<uint8_t>& out) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    out.clear();
    size_t produced = 0;
    int result = Z_OK;
    for (;;) {
        if (produced == out.size()) {
            if (out.size() == size) {
                // Full: the stream must end here, producing nothing more.
                uint8_t spare = 0;
                z.next_out = &spare;
                z.avail_out = 1;
                result = inflate(&z, Z_FINISH);
                if (z.avail_out == 0) result = Z_DATA_ERROR;
                break;
            }
            out.resize(grown(out.size(), size));
        }
        z.next_out = out.data() + produced;
        z.avail_out = static_cast<uInt>(out.size() - produced);
        result = inflate(&z, Z_NO_FLUSH);
        produced = out.size() - z.avail_out;
        if (result != Z_OK) break;
    }
    inflateEnd(&z);
    out.resize(produced);
    return result == Z_STREAM_END && produced == size;
}

// Decompresses zstd frames that must make exactly `size` bytes, growing the
// output as they do.
bool unzstd_exact(const std::vector<uint8_t>& in, uint64_t size, std::vector<uint8_t>& out) {
    std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (context == nullptr) return false;
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    out.clear();
    size_t produced = 0;
    for (;;) {
        if (produced == out.size() && out.size() < size) out.resize(grown(out.size(), size));
        ZSTD_outBuffer output{out.data(), out.size(), produced};
        const size_t consumed_before = input.pos;
        const size_t hint = ZSTD_decompressStream(context.get(), &output, &input);
        if (ZSTD_isError(hint)) return false;
        const bool progressed = output.pos != produced || input.pos != consumed_before;
        produced = output.pos;
        if (hint == 0 && input.pos == input.size) break;  // the last frame ended with the data
        if (!progressed) return false;  // cut short, or more than `size` bytes
    }
    out.resize(produced);
    return produced == size;
}

// An entry minizip cannot read (zstd, method 93, or one placed by Zip64
// fields): decompressed here into exactly its declared size, then checked
// against its CRC-32.
bool read_raw_entry(unzFile archive, ZipSource& source, const unz_file_info64& info, uint64_t max_size,
                    std::vector<uint8_t>& out) {
    EntryPlace place;
    if (!read_entry_place(archive, source, place) || place.uncompressed_size > max_size ||
        place.compressed_size > ZSTD_compressBound(kMaxModFileSize)) {
        return false;
    }
    std::vector<uint8_t> compressed(static_cast<size_t>(place.compressed_size));
    if (!source.read_at(place.data_offset, compressed.data(), compressed.size())) return false;
    switch (info.compression_method) {
        case kMethodStored:
            if (place.compressed_size != place.uncompressed_size) return false;
            out = std::move(compressed);
            break;
        case kMethodDeflated:
            if (!inflate_exact(compressed, place.uncompressed_size, out)) return false;
            break;
        case kMethodZstd:
            if (zstd_content_size(compressed) != place.uncompressed_size) return false;
            if (!unzstd_exact(compressed, place.uncompressed_size, out)) return false;
            break;
        default: return false;
    }
    return crc32(0L, out.data(), static_cast<uInt>(out.size())) == info.crc;
}

enum class MinizipRead { read, failed, not_opened };

// A stored or deflated entry through minizip. Stored entries are read as they
// are, their CRC-32 checked by minizip when the entry is closed. minizip stops a
// deflate stream at the declared size without telling whether it ends there, so
// deflated entries come out of minizip raw and are inflated here, refused unless
// the stream ends exactly at the declared size and matches the CRC-32.
MinizipRead read_minizip_entry(unzFile archive, ZipSource& source, const unz_file_info64& info, uint64_t max_size,
                               std::vector<uint8_t>& out) {
    const bool deflated = info.compression_method == kMethodDeflated;
    if (info.uncompressed_size > max_size || info.compressed_size > source.size ||
        (!deflated && info.compressed_size != info.uncompressed_size)) {
        return MinizipRead::failed;
    }
    int method = 0;
    if (unzOpenCurrentFile2(archive, &method, nullptr, deflated ? 1 : 0) != UNZ_OK) return MinizipRead::not_opened;
    std::vector<uint8_t> raw(static_cast<size_t>(deflated ? info.compressed_size : info.uncompressed_size));
    size_t done = 0;
    bool ok = true;
    while (done < raw.size()) {
        const int n = unzReadCurrentFile(archive, raw.data() + done, static_cast<unsigned>(raw.size() - done));
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    ok = unzCloseCurrentFile(archive) == UNZ_OK && ok;
    if (!ok) return MinizipRead::failed;
    if (!deflated) {
        out = std::move(raw);
        return MinizipRead::read;
    }
    if (!inflate_exact(raw, info.uncompressed_size, out) || crc32(0L, out.data(), static_cast<uInt>(out.size())) != info.crc) {
        return MinizipRead::failed;
    }
    return MinizipRead::read;
}

bool needs_raw_path(const unz_file_info64& info) {
    return info.compression_method == kMethodZstd || info.compressed_size == 0xFFFFFFFFu ||
           info.uncompressed_size == 0xFFFFFFFFu;
}

}  // namespace

ZipModFileHandle::ZipModFileHandle(const std::filesystem::path& path, ModOpenError& error)
    : source_(std::make_unique<ZipSource>()) {
    source_->file = std::fopen(path.c_str(), "rbe");
    if (source_->file == nullptr) {
        error = ModOpenError::FileReadError;
        return;
    }
    if (::fseeko(source_->file, 0, SEEK_END) != 0) {
        error = ModOpenError::FileReadError;
        return;
    }
    source_->size = static_cast<uint64_t>(::ftello(source_->file));
    std::rewind(source_->file);
    archive_ = open_archive(source_.get());
    error = archive_ != nullptr ? ModOpenError::Good : ModOpenError::InvalidZip;
}

ZipModFileHandle::ZipModFileHandle(const uint8_t* data, size_t size, ModOpenError& error)
    : source_(std::make_unique<ZipSource>()) {
    source_->data = data;
    source_->size = data != nullptr ? size : 0;
    archive_ = open_archive(source_.get());
    error = archive_ != nullptr ? ModOpenError::Good : ModOpenError::InvalidZip;
}

ZipModFileHandle::~ZipModFileHandle() {
    if (archive_ != nullptr) unzClose(static_cast<unzFile>(archive_));
}

bool ZipModFileHandle::locate(const std::string& path) {
    if (archive_ == nullptr || path.empty() || path.find('\0') != std::string::npos) return false;
    return unzLocateFile(static_cast<unzFile>(archive_), path.c_str(), 1) == UNZ_OK;
}

std::vector<uint8_t> ZipModFileHandle::read_file(const std::string& path, bool& exists, uint64_t max_size) {
    exists = false;
    if (!locate(path)) return {};
    auto archive = static_cast<unzFile>(archive_);
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
    if ((info.flag & kFlagEncrypted) != 0) return {};
    std::vector<uint8_t> bytes;
    bool ok = false;
    if (needs_raw_path(info)) {
        ok = read_raw_entry(archive, *source_, info, max_size, bytes);
    } else if (info.compression_method == kMethodStored || info.compression_method == kMethodDeflated) {
        switch (read_minizip_entry(archive, *source_, info, max_size, bytes)) {
            case MinizipRead::read: ok = true; break;
            case MinizipRead::failed: break;
            // Placed by a Zip64 offset that minizip did not take.
            case MinizipRead::not_opened: ok = read_raw_entry(archive, *source_, info, max_size, bytes); break;
        }
    }
    if (!ok) return {};
    exists = true;
    return bytes;
}

bool ZipModFileHandle::file_exists(const std::string& path) { return locate(path); }

}  // namespace vuderu::mods
