// DDS headers and level layouts: a table of files (good, truncated, too many mip
// levels, unknown or unsupported formats), the legacy pixel formats, and the
// staging copy staying inside the file and the buffer.
#include <gtest/gtest.h>

#include <vector>

#include "renderer/rhi/render_format.h"
#include "renderer/textures/texture_images.h"
#include "tests/renderer/textures/dds_builder.h"

namespace {

using texturetest::DDSSpec;
using texturetest::makeDDS;
using VE64::DDSHeader;
using VE64::DDSLayout;

// Levels of 6x6, 3x3 and 1x1 texels take 2x2, 1x1 and 1x1 blocks of 8 bytes, so the file holds 32
// + 8 + 8 = 48 bytes of data.
TEST(DDSHeader, BC1SixBySixWithThreeLevels) {
    DDSSpec s;
    s.width = s.height = 6;
    s.mipCount = 3;
    s.dataBytes = 4 * 8 + 8 + 8;  // 2x2, 1x1 and 1x1 blocks
    const auto file = makeDDS(s);
    DDSHeader header;
    ASSERT_TRUE(VE64::parseDDSHeader(file.data(), file.size(), header));
    EXPECT_EQ(header.format, 71u);
    EXPECT_EQ(header.bitsPerBlock, 64u);
    EXPECT_EQ(header.blockWidth, 4u);
    EXPECT_EQ(header.dataOffset, 128u);
    DDSLayout layout;
    ASSERT_TRUE(VE64::layoutDDS(header, file.size(), layout));
    // The layout's size is in whole 4x4 blocks, so 6 rounds up to 8.
    EXPECT_EQ(layout.width, 8u);
    EXPECT_EQ(layout.height, 8u);
    ASSERT_EQ(layout.levels.size(), 3u);
    // Rows lie 256 bytes apart in the buffer and levels start on multiples of 512. Level 0 fills
    // two rows, 0 to 512; level 1 ends at 768, so level 2 moves up to 1024, and its single row
    // ends the buffer at 1280.
    const uint64_t offsets[] = {0, 512, 1024};
    const uint64_t rows[] = {2, 1, 1};
    const uint64_t rowBytes[] = {16, 8, 8};
    // The file has no such padding: 128 + 32 = 160, then 160 + 8 = 168.
    const uint64_t fileOffsets[] = {128, 160, 168};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(layout.levels[i].offset, offsets[i]) << i;
        EXPECT_EQ(layout.levels[i].pitch, 256u) << i;
        EXPECT_EQ(layout.levels[i].rows, rows[i]) << i;
        EXPECT_EQ(layout.levels[i].rowBytes, rowBytes[i]) << i;
        EXPECT_EQ(layout.levels[i].fileOffset, fileOffsets[i]) << i;
    }
    EXPECT_EQ(layout.bufferSize, 1280u);

    // The 0xEE fill differs from the zero expected in the padding, so a padding byte left
    // unwritten shows. The second block row sits at 128 + 16 = 144 in the file and at one pitch,
    // 256, in the buffer.
    std::vector<uint8_t> staging(layout.bufferSize, 0xEE);
    VE64::fillDDSStaging(layout, file.data(), staging.data());
    EXPECT_EQ(0, std::memcmp(staging.data(), file.data() + 128, 16));
    EXPECT_EQ(0, std::memcmp(staging.data() + 256, file.data() + 144, 16));
    EXPECT_EQ(staging[16], 0);  // padding zeroed
    EXPECT_EQ(0, std::memcmp(staging.data() + 1024, file.data() + 168, 8));
}

// The two results are separate because a header may be well formed and still describe a texture
// that is not laid out. laidOut is looked at only when parses is true.
struct FileCase {
    const char* name;
    DDSSpec spec;
    bool parses;
    bool laidOut;
    size_t cut = 0;  // bytes taken off the end
};

// Starts from the default spec with 8 bytes of data, one BC1 block, and applies the edits in
// order. The edits are plain function pointers, so the lambdas in the table cannot capture
// anything.
DDSSpec spec(std::initializer_list<void (*)(DDSSpec&)> edits) {
    DDSSpec s;
    s.dataBytes = 8;
    for (auto edit : edits) edit(s);
    return s;
}

const FileCase kFiles[] = {
    {"good BC1 4x4", spec({}), true, true},
    {"mip count 0 reads as one level", spec({[](DDSSpec& s) { s.mipCount = 0; }}), true, true},
    {"truncated level", spec({}), true, false, 1},
    {"truncated header", spec({}), false, false, 9},
    {"too many mips for the size",
     spec({[](DDSSpec& s) {
         // A 4x4 texture has three levels at most (4, 2, 1). The 32 bytes are enough for four
         // blocks, so the refusal comes from the count and not from missing data.
         s.mipCount = 4;
         s.dataBytes = 32;
     }}),
     true, false},
    {"absurd mip count", spec({[](DDSSpec& s) { s.mipCount = 0xFFFFFFFF; }}), true, false},
    {"unknown four-character code", spec({[](DDSSpec& s) { s.fourCC = 0x41414141; }}), true, false},
    {"unknown DXGI format",
     spec({[](DDSSpec& s) {
         s.dx10 = true;
         s.dxgi = 200;
     }}),
     true, false},
    {"depth-stencil DXGI format",
     spec({[](DDSSpec& s) {
         s.dx10 = true;
         s.dxgi = 19;
     }}),
     true, false},
    {"DX10 header cut short",
     spec({[](DDSSpec& s) {
         s.dx10 = true;
         s.dxgi = 28;
         // With no texel data, the 4 bytes cut come out of the 20-byte DX10 extension itself, and
         // the parse must fail rather than read past the end.
         s.dataBytes = 0;
     }}),
     false, false, 4},
    {"legacy cube without all faces", spec({[](DDSSpec& s) { s.caps2 = 0x200 | 0x400; }}), false, false},
    {"legacy cube with all faces", spec({[](DDSSpec& s) { s.caps2 = 0x200 | 0xFE00; }}), true, false},
    {"DX10 cube", spec({[](DDSSpec& s) {
         // Complete cubes, legacy or DX10, parse and are then refused by the layout; a legacy cube
         // that lacks faces already fails to parse.
         s.dx10 = true;
         s.dxgi = 71;
         s.misc = 4;
     }}),
     true, false},
    {"volume of depth 2",
     spec({[](DDSSpec& s) {
         // Depth decides, not the volume flag: two slices are refused here, while the depth 1 case
         // below is laid out like a flat texture.
         s.caps2 = 0x200000;
         s.depth = 2;
     }}),
     true, false},
    {"volume of depth 1", spec({[](DDSSpec& s) { s.caps2 = 0x200000; }}), true, true},
    {"wider than the limit",
     spec({[](DDSSpec& s) {
         s.width = 20000;
         s.height = 4;
     }}),
     true, false},
    {"huge size field", spec({[](DDSSpec& s) { s.width = s.height = 0xFFFFFFFF; }}), true, false},
    {"DX10 R8G8B8A8 2x2",
     spec({[](DDSSpec& s) {
         s.dx10 = true;
         s.dxgi = 28;
         s.width = s.height = 2;
         // 2 x 2 texels of 4 bytes. Uncompressed formats are not rounded up to blocks, so 16 bytes
         // are enough.
         s.dataBytes = 16;
     }}),
     true, true},
    {"DX10 code without the flag reads as legacy",
     spec({[](DDSSpec& s) {
         s.dx10 = true;
         s.dxgi = 28;
         // These flags replace the four-character-code flag, so the DXGI code is not consulted and
         // the format is sought from the bit count and masks.
         s.pixelFlags = 0x40;
     }}),
     true, false},
    {"four-character code 0", spec({[](DDSSpec& s) { s.fourCC = 0; }}), true, false},
};

TEST(DDSHeader, FileTable) {
    for (const FileCase& c : kFiles) {
        auto file = makeDDS(c.spec);
        // The min keeps the erase from starting before the beginning of the file.
        file.erase(file.end() - static_cast<std::ptrdiff_t>(std::min(c.cut, file.size())), file.end());
        DDSHeader header;
        const bool parsed = VE64::parseDDSHeader(file.data(), file.size(), header);
        EXPECT_EQ(parsed, c.parses) << c.name;
        if (!parsed) continue;
        DDSLayout layout;
        const bool laidOut = VE64::layoutDDS(header, file.size(), layout);
        EXPECT_EQ(laidOut, c.laidOut) << c.name;
        // The staging buffer is exactly bufferSize long, with no slack, and fileEnd bounds what
        // the fill reads from the file.
        if (laidOut) {
            EXPECT_LE(layout.fileEnd, file.size()) << c.name;
            std::vector<uint8_t> staging(layout.bufferSize);
            VE64::fillDDSStaging(layout, file.data(), staging.data());
        }
    }
    auto noMagic = makeDDS(spec({}));
    // One wrong magic byte in an otherwise good file must be enough to fail the parse.
    noMagic[0] = 'X';
    DDSHeader header;
    EXPECT_FALSE(VE64::parseDDSHeader(noMagic.data(), noMagic.size(), header));
}

// dxgi is the code expected from the header; 0 means that no format matches.
struct PixelFormatCase {
    uint32_t flags, bits, r, g, b, a;
    uint32_t dxgi;
};

TEST(DDSHeader, LegacyPixelFormats) {
    // Bit count and masks choose together. At 32 bits, red in the low byte gives 28, red in
    // 0xFF0000 gives 87, and the same without an alpha mask gives 88. At 24 bits the alpha mask
    // makes no difference, but at 16 bits a stray alpha bit turns the 565 format into no match.
    const PixelFormatCase cases[] = {
        {0x40, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, 28},
        {0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 87},
        {0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0, 88},
        {0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0x1234, 88},
        {0x40, 16, 0xF800, 0x7E0, 0x1F, 0, 85},
        {0x40, 16, 0xF800, 0x7E0, 0x1F, 0x1, 0},
        {0x20000, 8, 0xFF, 0, 0, 0xFF00, 49},
        {0x20000, 16, 0xFFFF, 0, 0, 0, 56},
        {0x2, 8, 0, 0, 0, 0xFF, 65},
        {0x80000, 32, 0xFFFF, 0xFFFF0000, 0, 0, 37},
        {0x40 | 0x20000, 8, 0xFF, 0, 0, 0, 0},  // RGB is tried first, and 8-bit RGB is nothing
    };
    for (const auto& c : cases) {
        DDSSpec s;
        s.pixelFlags = c.flags;
        s.rgbBits = c.bits;
        s.masks[0] = c.r, s.masks[1] = c.g, s.masks[2] = c.b, s.masks[3] = c.a;
        const auto file = makeDDS(s);
        DDSHeader header;
        ASSERT_TRUE(VE64::parseDDSHeader(file.data(), file.size(), header));
        EXPECT_EQ(header.format, c.dxgi) << std::hex << c.flags << " " << c.r;
    }
    EXPECT_EQ(VE64::renderFormatOfDXGI(28), rhi::RenderFormat::R8G8B8A8_UNORM);
    EXPECT_EQ(VE64::renderFormatOfDXGI(71), rhi::RenderFormat::BC1_UNORM);
    // Known DXGI codes can still have no render format: 68 is missing here although BC1 has an
    // entry at 71, and 19 is depth-stencil.
    EXPECT_EQ(VE64::renderFormatOfDXGI(68), rhi::RenderFormat::UNKNOWN);
    EXPECT_EQ(VE64::renderFormatOfDXGI(19), rhi::RenderFormat::UNKNOWN);
}

// Going from pitch 4 to pitch 8, the second row (from source[4], value 5) lands at wide[8] and the
// gap from wide[4] keeps its zeros. Only two of the source's three rows are asked for. Equal
// pitches of 6 copy all 12 bytes as they stand.
TEST(DDSHeader, CopyRowsBetweenPitches) {
    const uint8_t source[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    uint8_t wide[16] = {};
    VE64::copyRows(wide, 8, source, 4, 2);
    EXPECT_EQ(wide[0], 1);
    EXPECT_EQ(wide[8], 5);
    EXPECT_EQ(wide[4], 0);
    uint8_t same[12] = {};
    VE64::copyRows(same, 6, source, 6, 2);
    EXPECT_EQ(0, std::memcmp(same, source, 12));
}

}  // namespace
