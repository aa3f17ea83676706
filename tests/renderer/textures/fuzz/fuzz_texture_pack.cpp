// Texture packs under libFuzzer, read as the pack loader and the streaming
// threads read them, without a device: the file system (a ".rtz" archive, or a
// folder), "ve64.json" into a database and its paths resolved against the pack,
// the low-mip cache's records, and every image the map names read whole, its
// header and levels checked and a PNG decoded as the texture would be made. The first
// byte chooses: even, the rest is the archive; odd, the rest is a folder written
// file by file, each a record of one byte of name length, the name (a relative
// path of "/"-separated parts of letters, digits, '.', '_' and '-', no part "." or
// ".."), four bytes of data length (little-endian, cut to what is left) and the
// data.
#include <stdlib.h>

#include <algorithm>
#include <exception>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/fuzz/process_folder.h"
#include "renderer/rhi/render_format.h"
#include "renderer/textures/file_system_directory.h"
#include "renderer/textures/file_system_zip.h"
#include "renderer/textures/low_mip_cache.h"
#include "renderer/textures/replacement_database.h"
#include "renderer/textures/replacement_map.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/textures/texture_images.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFiles = 16;
constexpr size_t kMaxParts = 4;

bool usable_name(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t parts = 1, part_start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(part_start, i - part_start);
            if (part.empty() || part == "." || part == "..") return false;
            part_start = i + 1;
            if (i < name.size() && ++parts > kMaxParts) return false;
            continue;
        }
        const char c = name[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

void write_folder(const fs::path& root, const uint8_t* data, size_t size) {
    std::error_code ec;
    size_t at = 0;
    for (size_t files = 0; files < kMaxFiles && at < size; ++files) {
        const size_t name_size = std::min<size_t>(data[at], size - at - 1);
        const std::string name(reinterpret_cast<const char*>(data + at + 1), name_size);
        at += 1 + name_size;
        if (size - at < 4) break;
        const size_t declared = uint32_t{data[at]} | uint32_t{data[at + 1]} << 8 | uint32_t{data[at + 2]} << 16 |
                                uint32_t{data[at + 3]} << 24;
        at += 4;
        const size_t file_size = std::min(declared, size - at);
        const uint8_t* bytes = data + at;
        at += file_size;
        if (!usable_name(name)) continue;
        const fs::path path = root / name;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(file_size));
    }
}

// What the streaming threads do with one image, short of the device.
void read_image(VE64::FileSystem& fileSystem, const std::string& path) {
    std::vector<uint8_t> bytes;
    if (fileSystem.loadWhole(path, VE64::kMaxReplacementFileSize, bytes) != VE64::FileRead::Ok) return;
    uint32_t width = 0, height = 0;
    const bool declared = VE64::encodedImageSize(bytes.data(), bytes.size(), width, height);
    if (declared && width <= VE64::kMaxImageSize && height <= VE64::kMaxImageSize &&
        VE64::pngDataCanHold(width, height, bytes.size())) {
        const VE64::DecodedPNG png = VE64::decodePNG(bytes.data(), bytes.size(), VE64::kMaxImageSize);
        if (png.pixels) (void)png.pixels.get()[size_t(png.width) * png.height * 4 - 1];
    }
    VE64::DDSHeader header;
    VE64::DDSLayout layout;
    if (VE64::parseDDSHeader(bytes.data(), bytes.size(), header) && VE64::layoutDDS(header, bytes.size(), layout)) {
        std::vector<uint8_t> staging(static_cast<size_t>(std::min<uint64_t>(layout.bufferSize, 64u << 20)));
        if (staging.size() == layout.bufferSize) VE64::fillDDSStaging(layout, bytes.data(), staging.data());
    }
}

// Every record the loader would keep has a format the renderer makes textures
// of, not a depth format, and every level copy it would record reads, as the
// GPU reads a buffer footprint, only the bytes of its level: rows of whole
// elements (texels, or 4x4 blocks with the row width rounded up to 4) from an
// offset on an element. A kept record of no such format, or a copy reading past
// its level or past the file, is a finding.
void check_low_mip_copies(const VE64::LowMipRecord& record, uint64_t fileSize) {
    rhi::RenderFormat format = rhi::RenderFormat::UNKNOWN;
    std::vector<VE64::LowMipLevelCopy> copies;
    if (!VE64::lowMipRecordCopies(record, format, copies).empty()) return;  // refused: nothing of it is copied
    if (format == rhi::RenderFormat::UNKNOWN || rhi::RenderFormatIsDepth(format) ||
        copies.size() != record.levels.size())
        abort();
    const bool blocks = rhi::RenderFormatIsBlockCompressed(format);
    const uint64_t element = rhi::RenderFormatSize(format);
    for (uint32_t i = 0; i < record.levels.size(); i++) {
        const VE64::LowMipLevelCopy& copy = copies[i];
        if (!copy.refusal.empty()) abort();
        const VE64::LowMipLevel& level = record.levels[i];
        const uint64_t rowLength = blocks ? (uint64_t(copy.rowWidth) + 3) / 4 * 4 : copy.rowWidth;
        const uint64_t perRow = blocks ? rowLength / 4 : rowLength;
        const uint64_t across = blocks ? (copy.width + 3) / 4 : copy.width;
        const uint64_t rows = blocks ? (copy.height + 3) / 4 : copy.height;
        const uint64_t reads = (rows - 1) * perRow * element + across * element;
        const bool fits = copy.width == std::max(record.width >> i, 1u) &&
                          copy.height == std::max(record.height >> i, 1u) && level.offset % element == 0 &&
                          rowLength >= copy.width && reads == copy.bytesRead && reads <= level.size &&
                          level.offset + reads <= fileSize;
        if (!fits) abort();
    }
}

void read_pack(VE64::FileSystem& fileSystem) {
    std::vector<uint8_t> bytes;
    VE64::ReplacementMap map;
    VE64::ReplacementPathSet preloads;
    if (fileSystem.loadWhole(VE64::kDatabaseFileName, 1u << 20, bytes) == VE64::FileRead::Ok) {
        try {
            const VE64::ReplacementDatabase database = VE64::readReplacementDatabase(bytes.data(), bytes.size());
            if (database.configuration.hashVersion <= VE64::kNativeHashVersion)
                database.resolvePaths(fileSystem, 0, map, preloads);
        } catch (const std::exception&) {
            // The loader reports these and goes on (JSON errors) or fails the load.
        }
    }
    if (fileSystem.loadWhole(VE64::kLowMipCacheFileName, 1u << 20, bytes) == VE64::FileRead::Ok) {
        std::vector<VE64::LowMipRecord> records;
        if (VE64::parseLowMipCache(bytes.data(), bytes.size(), records))
            for (const VE64::LowMipRecord& record : records) check_low_mip_copies(record, bytes.size());
    }
    size_t images = 0;
    for (const std::string& path : preloads)
        if (images++ < 8) read_image(fileSystem, path);
    for (const auto& [hash, resolved] : map)
        if (images++ < 16) read_image(fileSystem, resolved.relativePath);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const cvfuzz::ProcessFolder place("texture-pack");
    if (place.path().empty() || size < 1) return 0;
    std::error_code ec;
    place.clear();
    if ((data[0] & 1) == 0) {
        const fs::path archive = place.path() / "pack.rtz";
        std::ofstream(archive, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        // The whole archive, and one folder of it as the pack's root.
        for (const char* base : {"", "pack"}) {
            if (std::unique_ptr<VE64::FileSystemZip> zip = VE64::FileSystemZip::create(archive, base)) read_pack(*zip);
        }
    } else {
        const fs::path root = place.path() / "pack";
        fs::create_directories(root, ec);
        write_folder(root, data + 1, size - 1);
        try {
            if (std::unique_ptr<VE64::FileSystemDirectory> folder = VE64::FileSystemDirectory::create(root))
                read_pack(*folder);
        } catch (const std::exception&) {
            // A folder that cannot be walked fails the load, as here.
        }
    }
    return 0;
}
