/*
 * Turns the bytes of a DDS or PNG image into a GPU texture. createTextureFromBytes picks the path
 * by the first four bytes. A DDS goes through parseDDSHeader and then layoutDDS, whose layout
 * drives both the staging copy and the recorded regions. A PNG has its declared size and chunks
 * checked before it is decoded to RGBA and handed to setRGBA32. The copies are only recorded here,
 * not submitted, so the caller must keep the returned staging buffer alive until the GPU has run
 * the command list.
 */
#include "renderer/textures/texture_images.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "renderer/rhi/render_format.h"

namespace VE64 {
namespace {

// Both signatures are the first four file bytes as read32 assembles them, low byte first: a PNG's
// 89 50 4E 47 becomes 0x474E5089.
constexpr uint32_t kDDSMagic = 0x20534444;
constexpr uint32_t kPNGSignature = 0x474E5089;
// Offsets of the first pixel byte, counted from the start of the file: the magic and the legacy
// header take 128 bytes, and the DX10 extension adds 20 more.
constexpr uint32_t kLegacyHeaderEnd = 128;
constexpr uint32_t kDX10HeaderEnd = 148;

// Assembles the value byte by byte, so neither the host's byte order nor the alignment of the
// offset matters. It does no bounds check: the caller must know that offset + 4 bytes exist.
uint32_t read32(const uint8_t* bytes, size_t offset) {
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

// Packs the first character into the low byte, the same order read32 uses, so a code read from a
// file compares directly with the result.
constexpr uint32_t fourCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

uint32_t fourCCFormat(uint32_t code) {
    struct Row {
        uint32_t code, dxgi;
    };
    // Rows with a bare number match files that store a number instead of four characters in the
    // code field: 113 gives DXGI format 10. DXT2 shares a row value with DXT3, and DXT4 with DXT5,
    // so the premultiplied alpha that sets them apart is not carried on.
    static constexpr Row kRows[] = {
        {fourCC('D', 'X', 'T', '1'), 71}, {fourCC('D', 'X', 'T', '2'), 74}, {fourCC('D', 'X', 'T', '3'), 74},
        {fourCC('D', 'X', 'T', '4'), 77}, {fourCC('D', 'X', 'T', '5'), 77}, {fourCC('A', 'T', 'I', '1'), 80},
        {fourCC('B', 'C', '4', 'U'), 80}, {fourCC('B', 'C', '4', 'S'), 81}, {fourCC('A', 'T', 'I', '2'), 83},
        {fourCC('B', 'C', '5', 'U'), 83}, {fourCC('B', 'C', '5', 'S'), 84}, {fourCC('R', 'G', 'B', 'G'), 68},
        {fourCC('G', 'R', 'G', 'B'), 69}, {fourCC('Y', 'U', 'Y', '2'), 107}, {23, 85}, {25, 86}, {26, 115}, {28, 61},
        {31, 24}, {36, 11}, {110, 13}, {111, 54}, {112, 34}, {113, 10}, {114, 41}, {115, 16}, {116, 2},
    };
    for (const Row& row : kRows)
        if (row.code == code) return row.dxgi;
    // Zero is the "no such format" value: renderFormatOfDXGI turns it into UNKNOWN, and layoutDDS
    // then refuses the file.
    return 0;
}

// One uncompressed legacy layout: a row matches when the kind, the bit count and the channel masks
// are all equal to the file's. With anyAlpha set, the file's alpha mask is left out of the
// comparison.
struct MaskRow {
    uint32_t flag, bits, r, g, b, a;
    bool anyAlpha;
    uint32_t dxgi;
};

// Pixel-format flags: RGB, luminance, alpha only, signed bump.
constexpr uint32_t kRGB = 0x40, kLuminance = 0x20000, kAlpha = 0x2, kBump = 0x80000;
// Searched from the top, and the first match wins. For example, an RGB file of 16 bits with masks
// 0xF800, 0x7E0, 0x1F and no alpha gives 85; with any other alpha mask the same file matches
// nothing.
constexpr MaskRow kMaskRows[] = {
    {kRGB, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, false, 28},
    {kRGB, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, false, 87},
    {kRGB, 32, 0xFF0000, 0xFF00, 0xFF, 0, false, 88},
    {kRGB, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000, false, 24},
    {kRGB, 32, 0xFFFF, 0xFFFF0000, 0, 0, false, 35},
    {kRGB, 32, 0xFFFFFFFF, 0, 0, 0, false, 41},
    {kRGB, 24, 0xFF0000, 0xFF00, 0xFF, 0, true, 88},
    {kRGB, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, false, 86},
    {kRGB, 16, 0xF800, 0x7E0, 0x1F, 0, false, 85},
    {kRGB, 16, 0xF00, 0xF0, 0xF, 0xF000, false, 115},
    {kLuminance, 8, 0xFF, 0, 0, 0, false, 61},
    {kLuminance, 8, 0xFF, 0, 0, 0xFF00, false, 49},
    {kLuminance, 16, 0xFFFF, 0, 0, 0, false, 56},
    {kLuminance, 16, 0xFF, 0, 0, 0xFF00, false, 49},
    {kBump, 16, 0xFF, 0xFF00, 0, 0, false, 51},
    {kBump, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, false, 31},
    {kBump, 32, 0xFFFF, 0xFFFF0000, 0, 0, false, 37},
};

// Derives a DXGI number from the pixel-format block of a header without the DX10 extension. The
// caller must have checked that the 128 header bytes exist. A set four-character-code flag decides
// alone, and the bit count and masks are then not looked at.
uint32_t legacyFormat(const uint8_t* bytes) {
    const uint32_t flags = read32(bytes, 80);
    if (flags & 0x4) return fourCCFormat(read32(bytes, 84));
    const uint32_t bits = read32(bytes, 88);
    const uint32_t r = read32(bytes, 92), g = read32(bytes, 96), b = read32(bytes, 100), a = read32(bytes, 104);
    // The kinds are tried in this order: RGB, luminance, alpha only, signed bump.
    for (const uint32_t kind : {kRGB, kLuminance, kAlpha, kBump}) {
        if (!(flags & kind)) continue;
        // Alpha-only files have no rows in the table; the bit count alone decides, and the masks
        // are ignored.
        if (kind == kAlpha) return bits == 8 ? 65 : 0;
        for (const MaskRow& row : kMaskRows) {
            if (row.flag != kind || row.bits != bits) continue;
            if (row.r == r && row.g == g && row.b == b && (row.anyAlpha || row.a == a)) return row.dxgi;
        }
        // The first kind whose flag is set is final. A file that also sets a later kind's flag is
        // not tried against that kind's rows.
        return 0;
    }
    return 0;
}

// Works for any non-zero multiple, not just powers of two: 500 to a multiple of 256 gives 512,
// while 0 and exact multiples stay as they are.
uint64_t roundUp(uint64_t value, uint64_t multiple) { return (value + multiple - 1) / multiple * multiple; }
// Counts the blocks of size b that cover x, but never fewer than one. A side shifted down the mip
// chain can reach zero, as 4 >> 3 does, and that level still stores one block.
uint64_t ceil0(uint64_t x, uint64_t b) { return x == 0 ? 1 : (x + b - 1) / b; }

}  // namespace

// Finds the render format by running toDXGI over the enum, so no second table has to be kept in
// step with it. The first match decides: if it is a depth format the answer is UNKNOWN, without
// looking for a later one.
rhi::RenderFormat renderFormatOfDXGI(uint32_t dxgi) {
    if (dxgi == 0) return rhi::RenderFormat::UNKNOWN;
    for (uint32_t i = 1; i < rhi::RenderFormatCount; i++) {
        const auto format = static_cast<rhi::RenderFormat>(i);
        if (rhi::toDXGI(format) != dxgi) continue;
        // Depth formats are no image content.
        return rhi::RenderFormatIsDepth(format) ? rhi::RenderFormat::UNKNOWN : format;
    }
    return rhi::RenderFormat::UNKNOWN;
}

// Reads the header fields without judging whether the image can be loaded: cubes, volumes and
// unknown formats still return true and are left to layoutDDS. After a false result the header may
// be partly filled and must not be used.
bool parseDDSHeader(const uint8_t* bytes, size_t size, DDSHeader& header) {
    if (bytes == nullptr || size < kLegacyHeaderEnd || read32(bytes, 0) != kDDSMagic) return false;
    header = DDSHeader{};
    // Zero sizes and counts are read as one, so the later code can rely on at least one texel and
    // one mip level.
    const auto orOne = [](uint32_t v) { return v == 0 ? 1u : v; };
    header.height = orOne(read32(bytes, 12));
    header.width = orOne(read32(bytes, 16));
    header.depth = orOne(read32(bytes, 24));
    header.mipCount = orOne(read32(bytes, 28));
    const uint32_t flags = read32(bytes, 8);
    const uint32_t pixelFlags = read32(bytes, 80);
    const uint32_t caps2 = read32(bytes, 112);
    // The code "DX10" announces a second header from byte 128, which holds the DXGI number itself,
    // so no legacy table is consulted.
    if ((pixelFlags & 0x4) && read32(bytes, 84) == fourCC('D', 'X', '1', '0')) {
        if (size < kDX10HeaderEnd) return false;
        header.format = read32(bytes, 128);
        header.arraySize = read32(bytes, 140);
        const uint32_t resource = read32(bytes, 132);
        // Any resource value other than the ones tested below stays a plain 2D texture.
        header.dimension = DDSDimension::Texture2D;
        if (resource == 4) {
            header.dimension = DDSDimension::Texture3D;
            header.arraySize = 1;
        } else if (resource == 2) {
            header.dimension = DDSDimension::Texture1D;
            header.depth = 1;
        } else if (resource == 3) {
            // The legacy depth field means nothing for a 2D resource, so it is overwritten. The
            // cube flag is read only for this resource kind.
            header.depth = 1;
            if (read32(bytes, 136) & 0x4) header.dimension = DDSDimension::Cube;
        }
        header.dataOffset = kDX10HeaderEnd;
    } else {
        header.format = legacyFormat(bytes);
        // Either the volume capability or the depth flag is enough to make it a volume, and this
        // is tested before the cube bit.
        if ((caps2 & 0x200000) || (flags & 0x800000)) {
            header.dimension = DDSDimension::Texture3D;
        } else if (caps2 & 0x200) {
            // 0xFE00 is the cube bit 0x200 together with the six face bits 0x400 to 0x8000. A cube
            // that lacks a face is refused, since its data could not be placed face by face.
            if ((caps2 & 0xFE00) != 0xFE00) return false;
            header.dimension = DDSDimension::Cube;
        }
        header.dataOffset = kLegacyHeaderEnd;
    }
    const rhi::RenderFormat format = renderFormatOfDXGI(header.format);
    // For an unknown format bitsPerBlock keeps its default; layoutDDS tests both the format and
    // this value.
    if (format != rhi::RenderFormat::UNKNOWN) header.bitsPerBlock = rhi::RenderFormatSize(format) * 8;
    // These DXGI ranges are the BC1 to BC5 and the BC6H and BC7 formats, which store 4x4 texels
    // per block. In all others a block is a single texel.
    const bool block = (header.format >= 70 && header.format <= 84) || (header.format >= 94 && header.format <= 99);
    header.blockWidth = header.blockHeight = block ? 4 : 1;
    return true;
}

// Plans where each mip level lies in the file and where it goes in the staging buffer. Only a true
// result proves that the file holds every byte fillDDSStaging will read; when the final size check
// fails, the layout is filled in but must not be used.
bool layoutDDS(const DDSHeader& header, size_t fileSize, DDSLayout& layout) {
    if (renderFormatOfDXGI(header.format) == rhi::RenderFormat::UNKNOWN || header.bitsPerBlock == 0) return false;
    if (header.dimension == DDSDimension::Cube) return false;
    if (header.dimension == DDSDimension::Texture3D && header.depth > 1) return false;
    if (header.dimension == DDSDimension::Texture1D && header.height > 1) return false;
    if (header.width > kMaxImageSize || header.height > kMaxImageSize) return false;
    // Counts the levels down to 1x1: for a longer side of 256, 256 >> 8 is 1 and 256 >> 9 is 0, so
    // at most 9 levels are accepted.
    uint32_t chain = 1;
    while ((std::max(header.width, header.height) >> chain) != 0) chain++;
    if (header.mipCount > chain) return false;

    layout = DDSLayout{};
    // The texture's sides are whole blocks: a 9x9 block-compressed image becomes 12x12. For other
    // formats the block is 1 and nothing changes.
    layout.width = static_cast<uint32_t>(roundUp(header.width, header.blockWidth));
    layout.height = static_cast<uint32_t>(roundUp(header.height, header.blockHeight));
    uint64_t end = 0;
    uint64_t fileOffset = header.dataOffset;
    for (uint32_t i = 0; i < header.mipCount; i++) {
        DDSLevel level;
        // Takes the row from the header's width, not the rounded one, because this is how the file
        // packs it. Five texels in 64-bit blocks need two blocks, so 16 bytes.
        level.rowBytes = (uint64_t(header.bitsPerBlock) * ceil0(header.width >> i, header.blockWidth) + 7) / 8;
        // The 256-byte pitch and the 512-byte level offset match what Direct3D 12 requires of
        // buffer-to-texture copies. A 50x5 level of 4-byte texels has 200-byte rows and a pitch of
        // 256, ends at 1280, and the next level starts at 1536.
        level.pitch = roundUp(level.rowBytes, 256);
        // Rows come from the rounded height, so they can outnumber the rows the file stores for
        // the level. With height 9 and 4x4 blocks, level 1 has 12 >> 1 = 6 texels, so two rows,
        // while the file moves on by 9 >> 1 = 4 texels, one row.
        level.rows = ceil0(layout.height >> i, header.blockHeight);
        level.offset = roundUp(end, 512);
        level.fileOffset = fileOffset;
        end = level.offset + level.rows * level.pitch;
        // The file's levels follow each other tightly; a level is read over rows(i)
        // rows, which never reach past the file's end.
        layout.fileEnd = std::max(layout.fileEnd, fileOffset + level.rowBytes * level.rows);
        fileOffset += level.rowBytes * ceil0(header.height >> i, header.blockHeight);
        layout.levels.push_back(level);
    }
    layout.bufferSize = end;
    // fileEnd is the furthest byte of either count: the rows read, which may overlap the next
    // level, and the tightly packed levels themselves.
    layout.fileEnd = std::max(layout.fileEnd, fileOffset);
    return layout.fileEnd <= fileSize;
}

// Copies rows between two pitches. When they differ, only the shorter one is copied per row, so
// neither side is overrun and padding in the destination keeps its old content.
void copyRows(uint8_t* destination, uint64_t destinationPitch, const uint8_t* source, uint64_t sourcePitch,
              uint64_t rows) {
    if (sourcePitch == destinationPitch) {
        std::memcpy(destination, source, destinationPitch * rows);
        return;
    }
    const uint64_t row = std::min(sourcePitch, destinationPitch);
    for (uint64_t r = 0; r < rows; r++) std::memcpy(destination + r * destinationPitch, source + r * sourcePitch, row);
}

// Expects a layout that layoutDDS accepted for this very file, and a staging block of at least
// bufferSize bytes; neither is checked here.
void fillDDSStaging(const DDSLayout& layout, const uint8_t* file, uint8_t* staging) {
    // Clears row padding and the gaps between levels. Padding can be sampled: level 1 of a 9-wide
    // block image is 12 >> 1 = 6 texels, two blocks, but the file's row holds one, so the second
    // block comes from these zeros.
    std::memset(staging, 0, layout.bufferSize);
    for (const DDSLevel& level : layout.levels)
        copyRows(staging + level.offset, level.pitch, file + level.fileOffset, level.rowBytes, level.rows);
}

// Creates a single-level RGBA8 texture and records its upload. The pixels are copied before it
// returns, so the caller may free them at once. After a false result the texture's fields may
// already be set, so the caller should discard the object.
bool setRGBA32(Texture& texture, rhi::RenderDevice* device, rhi::RenderCommandList* commandList,
               const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t rowPitch,
               std::unique_ptr<rhi::RenderBuffer>& stagingBuffer) {
    texture.format = rhi::RenderFormat::R8G8B8A8_UNORM;
    texture.width = width;
    texture.height = height;
    texture.mipmaps = 1;
    rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(width, height, 1, rhi::RenderFormat::R8G8B8A8_UNORM);
    texture.texture = device->createTexture(desc);
    // Each row is widened to a multiple of 256: 100 texels are 400 bytes in the source and 512 in
    // the staging buffer.
    const uint64_t pitch = roundUp(rowPitch, 256);
    stagingBuffer = device->createBuffer({uint64_t(height) * pitch, rhi::RenderHeapType::UPLOAD});
    texture.memorySize = uint64_t(height) * pitch;
    if (!texture.texture || !stagingBuffer) return false;
    auto* mapped = static_cast<uint8_t*>(stagingBuffer->map());
    if (mapped == nullptr) return false;
    copyRows(mapped, pitch, pixels, rowPitch, height);
    stagingBuffer->unmap();

    recordRGBA8Upload(commandList, texture.texture.get(), stagingBuffer.get(), width, height, uint32_t(pitch));
    return true;
}

// Records the move to COPY_DEST and then the copy, in that order, as the copy needs the texture in
// that layout. No barrier follows, so the texture is left in COPY_DEST and whoever samples it must
// move it on.
void recordRGBA8Upload(rhi::RenderCommandList* commandList, rhi::RenderTexture* texture, rhi::RenderBuffer* staging,
                       uint32_t width, uint32_t height, uint32_t pitchBytes) {
    const rhi::RenderTextureBarrier barrier{texture, rhi::RenderTextureLayout::COPY_DEST};
    commandList->barriers(rhi::RenderBarrierStage::COPY, nullptr, 0, &barrier, 1);
    rhi::RenderTextureCopyLocation dst;
    dst.texture = texture;
    dst.type = rhi::RenderTextureCopyType::SUBRESOURCE;
    dst.subresource = {0, 0};
    rhi::RenderTextureCopyLocation src;
    src.buffer = staging;
    src.type = rhi::RenderTextureCopyType::PLACED_FOOTPRINT;
    // The footprint wants the row width in texels, not bytes: a pitch of 512 gives 128. pitchBytes
    // must therefore be a multiple of 4.
    src.placedFootprint = {rhi::RenderFormat::R8G8B8A8_UNORM, width, height, 1, pitchBytes / 4, 0};
    commandList->copyTextureRegion(dst, src);
}

// Parses and lays out the bytes itself, so it can be called without createTextureFromBytes. A
// false result covers a bad file as well as a device that cannot make the resources.
bool loadDDS(Texture& texture, rhi::RenderDevice* device, rhi::RenderCommandList* commandList,
             const std::vector<uint8_t>& bytes, std::unique_ptr<rhi::RenderBuffer>& stagingBuffer) {
    DDSHeader header;
    DDSLayout layout;
    if (!parseDDSHeader(bytes.data(), bytes.size(), header) || !layoutDDS(header, bytes.size(), layout)) return false;
    const rhi::RenderFormat format = renderFormatOfDXGI(header.format);
    const uint64_t maxSize = device->getCapabilities().maxTextureSize;
    // A reported maximum of 0 is taken as no limit. The rounded sides are compared, because those
    // are what the texture is created with.
    if (maxSize != 0 && (layout.width > maxSize || layout.height > maxSize)) return false;

    rhi::RenderTextureDesc desc;
    desc.dimension = header.dimension == DDSDimension::Texture1D   ? rhi::RenderTextureDimension::TEXTURE_1D
                     : header.dimension == DDSDimension::Texture3D ? rhi::RenderTextureDimension::TEXTURE_3D
                                                                   : rhi::RenderTextureDimension::TEXTURE_2D;
    desc.width = layout.width;
    desc.height = layout.height;
    // Deeper volumes were refused by layoutDDS, so one slice is all there is.
    desc.depth = 1;
    desc.mipLevels = header.mipCount;
    desc.arraySize = 1;
    desc.format = format;
    texture.texture = device->createTexture(desc);
    texture.width = layout.width;
    texture.height = layout.height;
    texture.mipmaps = header.mipCount;
    texture.format = format;
    stagingBuffer = device->createBuffer({layout.bufferSize, rhi::RenderHeapType::UPLOAD});
    texture.memorySize = layout.bufferSize;
    if (!texture.texture || !stagingBuffer) return false;
    auto* mapped = static_cast<uint8_t*>(stagingBuffer->map());
    if (mapped == nullptr) return false;
    fillDDSStaging(layout, bytes.data(), mapped);
    stagingBuffer->unmap();

    const rhi::RenderTextureBarrier barrier{texture.texture.get(), rhi::RenderTextureLayout::COPY_DEST};
    commandList->barriers(rhi::RenderBarrierStage::COPY, nullptr, 0, &barrier, 1);
    // Cannot be zero here: layoutDDS refuses a format whose bitsPerBlock, derived from the same
    // size, is zero. The division below depends on that.
    const uint32_t blockBytes = rhi::RenderFormatSize(format);
    for (uint32_t i = 0; i < layout.levels.size(); i++) {
        const DDSLevel& level = layout.levels[i];
        rhi::RenderTextureCopyLocation dst;
        dst.texture = texture.texture.get();
        dst.type = rhi::RenderTextureCopyType::SUBRESOURCE;
        dst.subresource = {i, 0};
        rhi::RenderTextureCopyLocation src;
        src.buffer = stagingBuffer.get();
        src.type = rhi::RenderTextureCopyType::PLACED_FOOTPRINT;
        // Converts the pitch to texels by way of blocks: a pitch of 256 with 8-byte blocks is 32
        // blocks, so 128 texels.
        const uint32_t rowWidth =
            static_cast<uint32_t>((level.pitch + blockBytes - 1) / blockBytes) * header.blockWidth;
        src.placedFootprint = {format, std::max(layout.width >> i, 1u), std::max(layout.height >> i, 1u), 1, rowWidth,
                               level.offset};
        commandList->copyTextureRegion(dst, src);
    }
    return true;
}

// Reads the declared size without decoding, so an oversized image can be turned away cheaply. It
// does not show that the image is loadable. On false, width and height are left untouched.
bool encodedImageSize(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height) {
    if (bytes == nullptr || size < 4) return false;
    if (read32(bytes, 0) == kDDSMagic) {
        DDSHeader header;
        if (!parseDDSHeader(bytes, size, header)) return false;
        width = header.width;
        height = header.height;
        return true;
    }
    // PNG: the signature, then the IHDR chunk (length, type, big-endian width and height).
    constexpr uint8_t kIhdr[] = {'I', 'H', 'D', 'R'};
    // 24 bytes is exactly what is read: the chunk type at 12, the width at 16 and the height at
    // 20.
    if (read32(bytes, 0) != kPNGSignature || size < 24 || std::memcmp(bytes + 12, kIhdr, 4) != 0) return false;
    const auto be32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// A necessary test, not a sufficient one: it stops a tiny file from making the decoder allocate a
// huge image. For 1000x1000 the least is 1000 * 126 = 126000 bytes, and 126000 / 1032 is 122, so a
// file under 122 bytes is refused. Even the largest 32-bit sides do not overflow the product.
bool pngDataCanHold(uint32_t width, uint32_t height, size_t size) {
    // The smallest rows a PNG of this size has (one bit a pixel, a filter byte
    // each), all packed by deflate, which makes at most 1032 bytes of one.
    const uint64_t rows = uint64_t(height) * ((uint64_t(width) + 7) / 8 + 1);
    return rows / 1032 <= size;
}

bool pngChunksFit(const uint8_t* bytes, size_t size) {
    // The signature's eight bytes, then chunks of a big-endian length, a type,
    // the data and a CRC, up to IEND. The decoder sizes its buffer of image data
    // by the lengths the chunks declare before it reads them: every chunk must
    // lie within the file.
    const auto be32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    constexpr uint32_t kIEND = 0x49454E44u;
    // Twelve bytes are the length, type and CRC of an empty chunk. Checking size >= at first keeps
    // the unsigned subtraction from wrapping.
    for (size_t at = 8; size >= at && size - at >= 12;) {
        const uint32_t length = be32(at);
        // The loop condition ensures this subtraction cannot wrap. In a 100-byte file the first
        // chunk, at 8, may declare up to 80 bytes; 81 is refused.
        if (length > size - at - 12) return false;
        if (be32(at + 4) == kIEND) return true;
        at += 12 + size_t(length);
    }
    return false;
}

// Returns an empty pixels pointer on every failure; callers test that, not the sizes. The size is
// capped at INT32_MAX because stb_image takes it as an int.
DecodedPNG decodePNG(const uint8_t* bytes, size_t size, uint64_t maxSide) {
    DecodedPNG out;
    if (bytes == nullptr || size < 4 || read32(bytes, 0) != kPNGSignature || size > INT32_MAX) return out;
    if (!pngChunksFit(bytes, size)) return out;
    int width = 0, height = 0, channels = 0;
    // Reads only the size, so both limits below are applied before the full decode allocates
    // memory for the pixels.
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels)) return out;
    if (width <= 0 || height <= 0 || uint64_t(width) > maxSide || uint64_t(height) > maxSide) return out;
    if (!pngDataCanHold(uint32_t(width), uint32_t(height), size)) return out;
    // The final 4 asks for RGBA whatever the file stores, so rows are width * 4 bytes without
    // padding; channels still reports the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (pixels == nullptr) return out;
    // The memory belongs to stb_image, so the pointer carries stbi_image_free as its deleter.
    out.pixels = {pixels, stbi_image_free};
    out.width = static_cast<uint32_t>(width);
    out.height = static_cast<uint32_t>(height);
    return out;
}

// Returns the texture, or null with the reason in why if the caller passed one; on success why is
// not written. stagingBuffer is an output the caller owns, and it may be set even when the result
// is null.
std::unique_ptr<Texture> createTextureFromBytes(rhi::RenderDevice* device, rhi::RenderCommandList* commandList,
                                                const std::vector<uint8_t>& bytes,
                                                std::unique_ptr<rhi::RenderBuffer>& stagingBuffer, uint32_t maxSide,
                                                std::string* why) {
    const auto refuse = [&](std::string reason) -> std::unique_ptr<Texture> {
        if (why != nullptr) *why = std::move(reason);
        return nullptr;
    };
    if (device == nullptr || commandList == nullptr) return refuse("there is no device to make it on");
    if (bytes.size() < 4) return refuse("it is not a PNG or DDS image");
    const uint32_t signature = read32(bytes.data(), 0);
    if (signature != kDDSMagic && signature != kPNGSignature) return refuse("it is not a PNG or DDS image");
    uint32_t declaredWidth = 0, declaredHeight = 0;
    // False for a DDS header that cannot be parsed or a PNG without a leading IHDR. That is not
    // refused here; the checks further down do it, with a more fitting reason.
    const bool declared = encodedImageSize(bytes.data(), bytes.size(), declaredWidth, declaredHeight);
    const auto sides = [&] { return std::to_string(declaredWidth) + "x" + std::to_string(declaredHeight); };
    if (declared && (declaredWidth > maxSide || declaredHeight > maxSide))
        return refuse("its header declares " + sides() + ", more than " + std::to_string(maxSide) + " a side");
    auto texture = std::make_unique<Texture>();
    if (signature == kDDSMagic) {
        DDSHeader header;
        DDSLayout layout;
        // loadDDS repeats these two steps. Running them here first separates a faulty file from a
        // failure at the device, which loadDDS reports with the same false.
        if (!parseDDSHeader(bytes.data(), bytes.size(), header) || !layoutDDS(header, bytes.size(), layout))
            return refuse("its DDS header declares levels or a format its " + std::to_string(bytes.size()) +
                          " bytes do not hold");
        if (!loadDDS(*texture, device, commandList, bytes, stagingBuffer))
            return refuse("the device could not make its texture");
        return texture;
    }
    if (declared && !pngDataCanHold(declaredWidth, declaredHeight, bytes.size()))
        return refuse("its header declares " + sides() + ", more than its " + std::to_string(bytes.size()) +
                      " bytes can hold");
    if (!pngChunksFit(bytes.data(), bytes.size()))
        return refuse("a chunk of its PNG data runs past its " + std::to_string(bytes.size()) + " bytes");
    const uint64_t maxSize = device->getCapabilities().maxTextureSize;
    // This bound is separate from maxSide: that one is the caller's wish, while this is the
    // smaller of the device's limit, if it reports one, and kMaxImageSize.
    const uint64_t limit = maxSize != 0 ? std::min<uint64_t>(maxSize, kMaxImageSize) : kMaxImageSize;
    const DecodedPNG png = decodePNG(bytes.data(), bytes.size(), limit);
    if (!png.pixels) return refuse("its PNG data could not be decoded");
    const bool made = setRGBA32(*texture, device, commandList, png.pixels.get(), png.width, png.height,
                                png.width * 4, stagingBuffer);
    if (!made) return refuse("the device could not make its texture");
    return texture;
}

}  // namespace VE64
