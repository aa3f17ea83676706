/*
 * Builds a zip archive in memory as one string. For each entry, make_zip appends a local header
 * and the body to the archive, and the matching central directory record to a second string, which
 * follows once all entries are written. The end records then state where that directory starts and
 * how long it is. Numbers go through the little-endian put helpers, so the order of the calls is
 * the file layout.
 */
#include "tests/support/zip_writer.h"

#include <zlib.h>
#include <zstd.h>

#include <stdexcept>

namespace cvtest {
namespace {

// Low byte first, whatever the host's byte order: 0x0021 becomes the bytes 21 00. Higher bits of v
// are dropped.
void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void put64(std::string& out, uint64_t v) {
    put32(out, static_cast<uint32_t>(v));
    put32(out, static_cast<uint32_t>(v >> 32));
}

// A negative window size gives a bare deflate stream without zlib header or checksum, which is
// what zip method 8 holds.
std::string deflate_raw(const std::string& data) {
    z_stream z{};
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
    // The bound covers the worst case, so a single deflate call with Z_FINISH can reach the end of
    // the stream; total_out then trims the rest.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string zstd_frame(const std::string& data, bool with_content_size) {
    std::string out(ZSTD_compressBound(data.size()), '\0');
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, 3);
    // The one-shot compressor knows the input size and would record it in the frame header; 0
    // leaves it out, so a reader has to find the end by decoding.
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_contentSizeFlag, with_content_size ? 1 : 0);
    const size_t n = ZSTD_compress2(cctx, out.data(), out.size(), data.data(), data.size());
    ZSTD_freeCCtx(cctx);
    if (ZSTD_isError(n)) throw std::runtime_error("ZSTD_compress2");
    out.resize(n);
    return out;
}

}  // namespace

std::string make_zip(const std::vector<ZipEntry>& entries, const ZipOptions& options) {
    std::string archive;
    std::string central;
    for (const ZipEntry& e : entries) {
        std::string body = e.body.value_or("");
        // A given body is stored untouched, even an empty one; method still only labels it, and
        // CRC and size still come from data unless they are overridden too.
        if (!e.body) {
            switch (e.method) {
                case ZipEntry::Method::Stored: body = e.data; break;
                case ZipEntry::Method::Deflated: body = deflate_raw(e.data); break;
                case ZipEntry::Method::Zstd: body = zstd_frame(e.data, !e.zstd_without_content_size); break;
            }
        }
        const uint32_t crc = e.crc.value_or(
            static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(e.data.data()),
                                        static_cast<uInt>(e.data.size()))));
        const uint64_t size = e.declared_size.value_or(e.data.size());
        const uint64_t compressed = body.size();
        // Taken before the local header is appended, since the central record must point at that
        // header: the first entry has offset 0.
        const uint64_t offset = archive.size();
        const uint16_t flags = e.encrypted ? 1 : 0;
        // The version needed to extract, times ten: 45 for Zip64, 63 for zstd, 20 for deflate.
        const uint16_t version = options.zip64 ? 45 : (e.method == ZipEntry::Method::Zstd ? 63 : 20);
        // All ones in a 32-bit field sends the reader to the Zip64 extra field for the real value.
        const uint32_t size32 = options.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
        const uint32_t compressed32 = options.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(compressed);

        std::string local_extra = e.extra;
        if (options.zip64) {
            put16(local_extra, 0x0001);
            // 16 bytes of payload: two 64-bit sizes, uncompressed before compressed, the reverse
            // of their order in the header.
            put16(local_extra, 16);
            put64(local_extra, size);
            put64(local_extra, compressed);
        }
        put32(archive, 0x04034b50u);
        put16(archive, version);
        put16(archive, flags);
        put16(archive, static_cast<uint16_t>(e.method));
        put16(archive, 0);       // time
        put16(archive, 0x21);    // date: 1980-01-01
        put32(archive, crc);
        put32(archive, compressed32);
        put32(archive, size32);
        put16(archive, static_cast<uint32_t>(e.name.size()));
        put16(archive, static_cast<uint32_t>(local_extra.size()));
        archive += e.name;
        archive += local_extra;
        archive += body;

        std::string central_extra = e.extra;
        if (options.zip64) {
            put16(central_extra, 0x0001);
            // 24 here, as the central record also carries the 64-bit header offset.
            put16(central_extra, 24);
            put64(central_extra, size);
            put64(central_extra, compressed);
            put64(central_extra, offset);
        }
        put32(central, 0x02014b50u);
        put16(central, e.unix_mode ? (3u << 8 | version) : version);  // made by: Unix
        put16(central, version);
        put16(central, flags);
        put16(central, static_cast<uint16_t>(e.method));
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, compressed32);
        put32(central, size32);
        put16(central, static_cast<uint32_t>(e.name.size()));
        put16(central, static_cast<uint32_t>(central_extra.size()));
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        // The Unix mode sits in the upper half: 0120777 is 0xA1FF, so the field becomes
        // 0xA1FF0000.
        put32(central, e.unix_mode ? uint32_t{*e.unix_mode} << 16 : 0);  // external attributes
        put32(central, options.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(offset));
        central += e.name;
        central += central_extra;
    }
    // Must be read before the directory is appended, as both kinds of end record refer to its
    // start.
    const uint64_t central_offset = archive.size();
    archive += central;
    if (options.zip64) {
        const uint64_t record_offset = archive.size();
        put32(archive, 0x06064b50u);
        // The record's size without its signature and this field: 56 bytes in all, less 12.
        put64(archive, 44);
        put16(archive, 45);
        put16(archive, 45);
        put32(archive, 0);
        put32(archive, 0);
        put64(archive, entries.size());
        put64(archive, entries.size());
        put64(archive, central.size());
        put64(archive, central_offset);
        // The locator follows the Zip64 end record directly and gives its offset, so a reader
        // coming from the archive's end can find it.
        put32(archive, 0x07064b50u);
        put32(archive, 0);
        put64(archive, record_offset);
        put32(archive, 1);
    }
    put32(archive, 0x06054b50u);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, options.zip64 ? 0xFFFF : static_cast<uint32_t>(entries.size()));
    put16(archive, options.zip64 ? 0xFFFF : static_cast<uint32_t>(entries.size()));
    put32(archive, options.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(central.size()));
    put32(archive, options.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(central_offset));
    // The length field has 16 bits, so a longer comment throws and no archive is returned.
    if (options.comment.size() > 0xFFFF) throw std::invalid_argument("a zip comment of more than 65535 bytes");
    put16(archive, static_cast<uint32_t>(options.comment.size()));
    archive += options.comment;
    return archive;
}

std::string zip_extra_field(uint16_t id, const std::string& data) {
    std::string out;
    put16(out, id);
    put16(out, static_cast<uint32_t>(data.size()));
    return out + data;
}

}  // namespace cvtest
