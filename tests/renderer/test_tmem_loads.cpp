// The three TMEM loads: their writers against a naive model that copies every
// row and lets the addresses wrap, byte for byte; the load commands recorded
// and replayed; the developer-mode messages; the loaded-image hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include <xxhash.h>

#include "renderer/frame/configuration.h"
#include "renderer/frame/framebuffer_manager.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/rsp.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/display_lists/state/tmem_writers.h"
#include "support/renderer_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using VE64::ImageDescriptor;
using VE64::LoadOperation;
using VE64::TileDescriptor;
using TMEM = std::array<uint8_t, 4096>;

// Builds load operations by hand, by display list and by direct RDP calls, and checks the TMEM
// they leave behind. The first tests run naiveLoad and the real replay from equal TMEM and RDRAM
// and compare the results, with one small load spelled out by hand. The command tests let the RDP
// record a load, clear or mark its TMEM, then replay the recorded list, so recording and writing
// are checked apart. The rest cover what surrounds a load: the messages, the image hash and its
// link to a replacement pack, and the TMEM regions that remember which words came from a drawn
// framebuffer.
constexpr uint32_t kRdramSize = 8u << 20;

// RDRAM is held as 32-bit words in host order, so N64 byte a lies at a ^ 3: byte 0 is rdram[3].
// The bound is tested before the swap, which cannot leave its 4-byte word, and bytes past the end
// read as 0.
uint8_t sourceByte(const std::vector<uint8_t>& rdram, uint64_t address) {
    return address < rdram.size() ? rdram[address ^ 3] : 0;
}

// Every row copied in order, each byte placed by its own address arithmetic.
void naiveLoad(TMEM& tmem, const LoadOperation& op, const std::vector<uint8_t>& rdram) {
    const TileDescriptor& d = op.tile;
    const ImageDescriptor& i = op.textureImage;
    const bool rgba32 = d.fmt == 0 && d.siz == 3;
    // Bytes in an image row. The shift by siz and back by one lets 4-bit texels count as half a
    // byte: 64 texels of siz 0 give 32 bytes, 32 texels of siz 2 give 64.
    const uint64_t rb = (uint64_t(i.width) << i.siz) >> 1;
    // A 32-bit RGBA load addresses one 2 KiB half and reaches the other with | 0x800, so its
    // offsets wrap at 0x7FF instead of at the end of TMEM.
    const uint32_t wrap = rgba32 ? 0x7FF : 0xFFF;
    const uint32_t a0 = (d.tmem * 8u) & (wrap & ~7u);
    // One 8-byte source word (or entry pattern) at TMEM offset `at` with `swap`.
    const auto place = [&](uint64_t at, uint32_t swap, const uint8_t b[8]) {
        // The wrap comes first and the swap second. Since `at` is a multiple of 8 here, ^ 4 only
        // exchanges the two 4-byte halves of the word and never moves a byte into another word.
        if (!rgba32) {
            for (uint32_t j = 0; j < 8; ++j) tmem[((at + j) & wrap) ^ swap] = b[j];
            return;
        }
        // A source word holds two RGBA32 texels. Their red and green bytes (0, 1, 4, 5) go to the
        // lower half of TMEM, their blue and alpha bytes (2, 3, 6, 7) to the same offset in the
        // upper half.
        const uint32_t low[4] = {0, 1, 4, 5}, high[4] = {2, 3, 6, 7};
        for (uint32_t j = 0; j < 4; ++j) {
            tmem[((at + j) & wrap) ^ swap] = b[low[j]];
            tmem[(((at + j) & wrap) ^ swap) | 0x800] = b[high[j]];
        }
    };
    // An 8-byte source word leaves 4 bytes in each half for RGBA32, so the destination moves half
    // as fast as the source.
    const uint32_t step = rgba32 ? 4 : 8;
    if (op.type == LoadOperation::Block) {
        // Block coordinates are whole texels, not 10.2. With uls 8, lrs 700 and siz 1, (692 >> 3)
        // + 1 gives 87 words; a last word that is partly used is still loaded whole.
        const uint64_t words = ((d.lrs - d.uls) >> (4 - d.siz)) + 1;
        const uint64_t start = i.address + ((uint64_t(d.uls) << i.siz) >> 1) + rb * d.ult;
        for (uint64_t q = 0; q < words; ++q) {
            // For a block, lrt holds dxt, the part of a row that each word advances, in 1/2048ths.
            // Words on odd rows are swapped. With dxt 0x2AB (683), words 0 to 2 stay below 2048
            // and word 3 reaches 2049, so the swap changes there; with dxt 0 it never does.
            const uint64_t crossings = (q * d.lrt) / 2048;
            uint8_t b[8];
            for (uint32_t j = 0; j < 8; ++j) b[j] = sourceByte(rdram, start + 8 * q + j);
            place(a0 + step * q, (crossings & 1) ? 4 : 0, b);
        }
        return;
    }
    // Tile and TLUT coordinates are 10.2 fixed point; the shift drops the quarter texels.
    const uint32_t s0 = d.uls >> 2, s1 = d.lrs >> 2, t0 = d.ult >> 2, t1 = d.lrt >> 2;
    const uint64_t start = i.address + ((uint64_t(s0) << i.siz) >> 1) + rb * t0;
    // The subtraction is unsigned, so t1 must not lie below t0: reversed rows would wrap to a huge
    // count. The cases given to this model keep them in order.
    for (uint32_t r = 0; r <= t1 - t0; ++r) {
        // The swap follows the row's number within the load, not its row in the image, so the
        // first row is unswapped even when t0 is odd.
        const uint32_t swap = (r & 1) ? 4 : 0;
        const uint64_t row = start + rb * r;
        if (op.type == LoadOperation::Tile) {
            // Words are counted from s0. Columns 9 to 40 of an 8-bit image give (31 >> 3) + 1 = 4
            // words, read from column 9 on without aligning the source.
            const uint64_t words = ((s1 - s0) >> (4 - d.siz)) + 1;
            for (uint64_t q = 0; q < words; ++q) {
                uint8_t b[8];
                for (uint32_t j = 0; j < 8; ++j) b[j] = sourceByte(rdram, row + 8 * q + j);
                // For RGBA32, line counts the words of one half. A line of 4 is 32 bytes a row in
                // each half, just what 16 texels need.
                place(a0 + uint64_t(r) * d.line * 8 + step * q, swap, b);
            }
        } else {
            // Palette entries are read as 2 bytes each whatever the image's siz says. Each is
            // repeated four times to fill a word, and rows lie line x 32 bytes apart instead of
            // line x 8.
            for (uint64_t e = 0; e <= s1 - s0; ++e) {
                const uint8_t b0 = sourceByte(rdram, row + 2 * e), b1 = sourceByte(rdram, row + 2 * e + 1);
                const uint8_t b[8] = {b0, b1, b0, b1, b0, b1, b0, b1};
                // An RGBA32 tile takes 4 bytes an entry in each half, both holding b0 b1 b0 b1.
                // Entries therefore advance by 4, and an odd entry starts in the middle of a word.
                if (rgba32) {
                    for (uint32_t j = 0; j < 4; ++j) {
                        tmem[((a0 + uint64_t(r) * d.line * 32 + 4 * e + j) & wrap) ^ swap] = b[j];
                        tmem[(((a0 + uint64_t(r) * d.line * 32 + 4 * e + j) & wrap) ^ swap) | 0x800] = b[j];
                    }
                } else {
                    place(a0 + uint64_t(r) * d.line * 32 + 8 * e, swap, b);
                }
            }
        }
    }
}

// One load for the writers, given as raw descriptor fields. The image has its own siz because
// palette rows pair a 16-bit image with a 4-bit tile. Each name becomes part of a test name, so it
// must be unique and made of letters, digits and underscores.
struct LoadCase {
    const char* name;
    uint32_t type;
    uint8_t fmt, siz;
    uint16_t line, tmem;
    uint32_t imageAddress;
    uint8_t imageSiz;
    uint16_t imageWidth;
    uint16_t uls, ult, lrs, lrt;  // 10.2 for tiles and TLUTs; texels and dxt for blocks
};

// clang-format off
const LoadCase kLoadCases[] = {
    {"Tile16bit32x32", LoadOperation::Tile, 0, 2, 8, 0, 0x10000, 2, 32, 0, 0, 31 << 2, 31 << 2},
    {"TileRGBA32_16x16", LoadOperation::Tile, 0, 3, 4, 0, 0x10000, 3, 16, 0, 0, 15 << 2, 15 << 2},
    {"TileOffsetSubImage", LoadOperation::Tile, 2, 1, 3, 100, 0x10004, 1, 100, 9 << 2, 5 << 2, 40 << 2, 20 << 2},
    {"Tile4bitWrapsAtTheEnd", LoadOperation::Tile, 2, 0, 2, 0x1F0, 0x10000, 0, 64, 0, 0, 63 << 2, 40 << 2},
    {"TileTallerThanTMEMLine256", LoadOperation::Tile, 0, 2, 256, 3, 0x10000, 2, 64, 0, 0, 63 << 2, 9 << 2},
    {"TileTallOddStride", LoadOperation::Tile, 2, 1, 3, 7, 0x10000, 1, 24, 0, 0, 23 << 2, 700 << 2},
    {"TileTallGappedRows", LoadOperation::Tile, 2, 1, 3, 0, 0x10000, 1, 8, 0, 0, 7 << 2, 400 << 2},
    {"TileTallStrideAboveHalfRGBA32", LoadOperation::Tile, 0, 3, 375, 0, 0x10000, 3, 8, 0, 0, 7 << 2, 40 << 2},
    {"TileRGBA32OddWordsLine256", LoadOperation::Tile, 0, 3, 256, 0, 0x10000, 3, 2, 0, 0, 1 << 2, 7 << 2},
    {"TileRGBA32OddWordsStrideWrapsTwice", LoadOperation::Tile, 0, 3, 512, 0, 0x10000, 3, 6, 0, 0, 5 << 2, 9 << 2},
    {"TileLineZero", LoadOperation::Tile, 0, 2, 0, 16, 0x10000, 2, 16, 0, 0, 15 << 2, 5 << 2},
    {"TileSourcePastRDRAM", LoadOperation::Tile, 0, 2, 16, 0, kRdramSize - 256, 2, 64, 0, 0, 63 << 2, 3 << 2},
    {"BlockDxtOneRowPerWord", LoadOperation::Block, 0, 2, 0, 0, 0x10000, 2, 64, 0, 0, 255, 0x800},
    {"BlockDxtZero", LoadOperation::Block, 0, 2, 0, 64, 0x10000, 2, 64, 0, 0, 1023, 0},
    {"BlockDxtThirdWithLine", LoadOperation::Block, 2, 1, 2, 5, 0x10000, 1, 64, 8, 1, 700, 0x2AB},
    {"BlockRGBA32", LoadOperation::Block, 0, 3, 0, 0, 0x10000, 3, 32, 0, 0, 511, 0x100},
    {"Block4bit", LoadOperation::Block, 2, 0, 0, 9, 0x10000, 0, 64, 32, 2, 700, 0x200},
    {"BlockWholeTMEMWraps", LoadOperation::Block, 0, 2, 0, 300, 0x10000, 2, 64, 0, 0, 2047, 0x80},
    {"TLUT16Entries", LoadOperation::TLUT, 0, 0, 0, 256, 0x10000, 2, 16, 0, 0, 15 << 2, 0},
    {"TLUT256Entries", LoadOperation::TLUT, 0, 0, 0, 256, 0x10000, 2, 256, 0, 0, 255 << 2, 0},
    {"TLUTRowsWithLine", LoadOperation::TLUT, 0, 0, 3, 10, 0x10000, 2, 64, 4 << 2, 0, 19 << 2, 5 << 2},
    {"TLUTRGBA32OddEntries", LoadOperation::TLUT, 0, 3, 2, 0, 0x10000, 2, 64, 0, 0, 6 << 2, 3 << 2},
    {"TLUTTallWraps", LoadOperation::TLUT, 0, 0, 16, 0, 0x10000, 2, 8, 0, 0, 7 << 2, 30 << 2},
};
// clang-format on

class TMEMWriters : public testing::TestWithParam<LoadCase> {};

TEST_P(TMEMWriters, MatchTheNaiveModelByteForByte) {
    const LoadCase& c = GetParam();
    std::vector<uint8_t> rdram(kRdramSize);
    // The fixed seed gives the same source bytes in each run, so a reported difference can be
    // reproduced.
    std::mt19937 random(11);
    for (uint32_t a = 0x10000; a < 0x60000; ++a) rdram[a] = static_cast<uint8_t>(random());
    // The last 4 KiB are filled for the case that starts 256 bytes before the end: its first two
    // 128-byte rows read real data, the next two read zeros.
    for (uint32_t a = kRdramSize - 4096; a < kRdramSize; ++a) rdram[a] = static_cast<uint8_t>(random());
    LoadOperation op;
    op.type = c.type;
    op.tile.fmt = c.fmt;
    op.tile.siz = c.siz;
    op.tile.line = c.line;
    op.tile.tmem = c.tmem;
    op.tile.uls = c.uls;
    op.tile.ult = c.ult;
    op.tile.lrs = c.lrs;
    op.tile.lrt = c.lrt;
    op.textureImage = {c.imageAddress, 0, c.imageSiz, c.imageWidth};
    TMEM expected, actual;
    // Both arrays start from the same pattern, so a byte written outside the load's area shows up
    // as a difference too. Zeros would hide a stray write of 0.
    for (uint32_t k = 0; k < 4096; ++k) expected[k] = actual[k] = static_cast<uint8_t>(k * 7 + 3);
    naiveLoad(expected, op, rdram);
    VE64::replayLoadOperation(actual.data(), op, VE64::RDRAMView{rdram.data(), kRdramSize});
    uint32_t differing = 0, first = 0;
    // differing++ is reached only on a mismatch and yields the old count, so `first` keeps the
    // lowest differing offset while the count goes on.
    for (uint32_t k = 0; k < 4096; ++k)
        if (expected[k] != actual[k] && differing++ == 0) first = k;
    EXPECT_EQ(differing, 0u) << "first difference at TMEM byte " << first;
    // The load wrote something (the model agreeing on an untouched TMEM proves nothing).
    uint32_t written = 0;
    for (uint32_t k = 0; k < 4096; ++k) written += actual[k] != static_cast<uint8_t>(k * 7 + 3);
    EXPECT_GT(written, 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, TMEMWriters, testing::ValuesIn(kLoadCases),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Expected bytes are written out by hand here, so a mistake shared by the model and the writers
// would still show.
TEST(TMEMWriters, OddRowsSwapTheirWordHalvesAndRGBA32Splits) {
    std::vector<uint8_t> rdram(kRdramSize);
    for (uint32_t k = 0; k < 256; ++k) rdram[0x1000 + (k ^ 3)] = static_cast<uint8_t>(k);  // N64 byte k = k
    TMEM tmem{};
    LoadOperation op;
    op.type = LoadOperation::Tile;
    op.tile.siz = 2;
    op.tile.line = 1;
    op.tile.lrs = 3 << 2;  // four 16-bit texels: one word per row
    op.tile.lrt = 1 << 2;  // two rows
    op.textureImage = {0x1000, 0, 2, 4};
    VE64::replayLoadOperation(tmem.data(), op, {rdram.data(), kRdramSize});
    // Row 1 starts at source byte 8 (four texels of 2 bytes). Its word 8 to 15 is stored with its
    // halves exchanged, so 12 to 15 come first.
    EXPECT_EQ((std::vector<uint8_t>(tmem.begin(), tmem.begin() + 16)),
              (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 8, 9, 10, 11}));
    TMEM split{};
    op.tile.fmt = 0;
    op.tile.siz = 3;
    op.tile.lrs = 1 << 2;  // two RGBA32 texels
    op.tile.lrt = 0;
    op.textureImage = {0x1000, 0, 3, 2};
    VE64::replayLoadOperation(split.data(), op, {rdram.data(), kRdramSize});
    // Source bytes 0 to 3 are texel 0 and 4 to 7 are texel 1, so the lower half gets 0, 1 and 4,
    // 5, and offset 0x800 gets the other pairs.
    EXPECT_EQ((std::vector<uint8_t>(split.begin(), split.begin() + 4)), (std::vector<uint8_t>{0, 1, 4, 5}));
    EXPECT_EQ((std::vector<uint8_t>(split.begin() + 0x800, split.begin() + 0x804)),
              (std::vector<uint8_t>{2, 3, 6, 7}));
}

// ---- the commands ----

constexpr uint32_t setTileW0(uint32_t fmt, uint32_t siz, uint32_t line, uint32_t tmem) {
    // The fields are not masked, so each must fit its bits or it spills into the next.
    // setTileW0(0, 2, 8, 0x40) gives 0xF5101040.
    return 0xF5000000u | fmt << 21 | siz << 19 | line << 9 | tmem;
}
constexpr uint32_t setTextureImageW0(uint32_t fmt, uint32_t siz, uint32_t width) {
    // The command carries the width less one, so width must be at least 1: 32 is stored as 0x1F.
    return 0xFD000000u | fmt << 21 | siz << 19 | (width - 1);
}
// The opcode is widened to unsigned before the shift; as a promoted int, 0xF4 << 24 would not fit.
constexpr uint32_t loadW0(uint8_t opcode, uint32_t uls, uint32_t ult) { return uint32_t(opcode) << 24 | uls << 12 | ult; }
// Tile 7 with lrs 31 << 2 and lrt 15 << 2 gives 0x0707C03C. For a LoadBlock the lowest field
// carries dxt.
constexpr uint32_t loadW1(uint32_t tile, uint32_t lrs, uint32_t lrt) { return tile << 24 | lrs << 12 | lrt; }

// The opcode and the recorded type are given separately, so the test also checks which load each
// opcode leads to. siz and line belong to the tile; the image stays 16-bit and 32 wide.
struct CommandCase {
    const char* name;
    uint8_t opcode;
    uint32_t type;
    uint32_t siz;
    uint32_t line;
    uint32_t uls, ult, lrs, lrt;
};

const CommandCase kCommandCases[] = {
    {"LoadTile", 0xF4, LoadOperation::Tile, 2, 8, 0, 0, 31 << 2, 15 << 2},
    {"LoadBlock", 0xF3, LoadOperation::Block, 2, 0, 0, 0, 511, 0x100},
    {"LoadTLUT", 0xF0, LoadOperation::TLUT, 0, 0, 0, 0, 255 << 2, 0},
    // One texel (or entry) alone: the word that holds it is loaded.
    {"LoadBlockOfOneTexel", 0xF3, LoadOperation::Block, 2, 0, 0, 0, 0, 0x800},
    {"LoadBlockOfOneTexelPastTheFirst", 0xF3, LoadOperation::Block, 2, 0, 5, 0, 5, 0x800},
    {"LoadTileOfOneTexel", 0xF4, LoadOperation::Tile, 2, 1, 3 << 2, 2 << 2, 3 << 2, 2 << 2},
    {"LoadTLUTOfOneEntry", 0xF0, LoadOperation::TLUT, 0, 0, 4 << 2, 0, 4 << 2, 0},
};

class LoadCommands : public testing::TestWithParam<CommandCase> {};

TEST_P(LoadCommands, AreRecordedAtCommandTimeAndReplayToTheModel) {
    const CommandCase& c = GetParam();
    cvtest::RendererFixture f;
    std::mt19937 random(3);
    for (uint32_t a = 0x40000; a < 0x50000; ++a) f.rdram()[a] = static_cast<uint8_t>(random());
    // The load picks up the image and tile set before it, so it must come after both. The tile is
    // number 7 at TMEM word 0x40, away from the defaults, so a load that ignored either value
    // would be noticed.
    f.run(0x1000, {{setTextureImageW0(0, 2, 32), 0x40000},
                   {setTileW0(0, c.siz, c.line, 0x40), 7u << 24},
                   {loadW0(c.opcode, c.uls, c.ult), loadW1(7, c.lrs, c.lrt)},
                   {cvtest::kEndDL, 0}});
    const auto& ops = f.state().workload().drawData.loadOperations;
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].type, c.type);
    EXPECT_EQ(ops[0].tileIndex, 7);
    EXPECT_EQ(ops[0].tile.lrs, c.lrs);
    EXPECT_EQ(ops[0].textureImage.address, 0x40000u);

    VE64::RDP& rdp = *f.state().rdp();
    // Whatever the display list left in TMEM is cleared, so the comparison sees the replay alone,
    // from the same zeros as `expected`.
    rdp.tmem.fill(0);
    rdp.replayLoads(ops);
    TMEM expected{};
    // The model runs on the recorded operation, so it cannot notice a wrongly recorded field; the
    // checks above do that. The fixture's RDRAM is already in the word order that sourceByte
    // undoes.
    naiveLoad(expected, ops[0], std::vector<uint8_t>(f.rdram(), f.rdram() + kRdramSize));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), rdp.tmem.begin()));
    // The last load is also kept by the TMEM word where its tile starts, here 0x40.
    EXPECT_EQ(rdp.loadOperationsByTMEM[0x40].type, c.type);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadCommands, testing::ValuesIn(kCommandCases),
                         [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// What a load writes, counted from the Part's word rule: a LoadBlock of texels
// uls..lrs writes ((lrs - uls) >> (4 - siz)) + 1 words, 16, 8, 4 and 2 texels a
// word for the four sizes, each word whole or, for 32-bit RGBA, halved between
// the two halves of TMEM; a LoadTile writes ((s1 - s0) >> (4 - siz)) + 1 words a
// row, counted from its left column s0; a LoadTLUT one word an entry a row. The command step records the same words
// (a TMEM region over each half for 32-bit RGBA) when the load reads a drawn
// framebuffer, and the replay writes exactly those bytes.
struct WordsCase {
    const char* name;
    uint8_t opcode;
    uint32_t fmt, siz, line;
    uint32_t uls, ult, lrs, lrt;  // 10.2 for LoadTile and LoadTLUT; texels and dxt for LoadBlock
    uint32_t words;               // TMEM words the command step records (in each half for RGBA32)
    uint32_t bytesWritten;        // TMEM bytes the replay writes (both halves together)
};

// clang-format off
const WordsCase kWordsCases[] = {
    {"Block4bit128Texels", 0xF3, 2, 0, 0, 0, 0, 127, 0, 8, 64},
    {"Block8bit128Texels", 0xF3, 2, 1, 0, 0, 0, 127, 0, 16, 128},
    {"Block16bit128Texels", 0xF3, 0, 2, 0, 0, 0, 127, 0, 32, 256},
    {"BlockRGBA32_128Texels", 0xF3, 0, 3, 0, 0, 0, 127, 0, 32, 512},
    {"Block16bitFromTexel16", 0xF3, 0, 2, 0, 16, 0, 143, 0, 32, 256},
    {"Block4bitFromTexel32", 0xF3, 2, 0, 0, 32, 0, 159, 0, 8, 64},
    {"Tile16bitFromColumn16", 0xF4, 0, 2, 4, 16 << 2, 0, 31 << 2, 7 << 2, 32, 256},
    {"Tile8bitFromColumn8", 0xF4, 2, 1, 2, 8 << 2, 0, 23 << 2, 3 << 2, 8, 64},
    {"TileRGBA32FromColumn8", 0xF4, 0, 3, 2, 8 << 2, 0, 15 << 2, 3 << 2, 8, 128},
    // A palette load writes one word an entry, its rows line x 32 bytes apart.
    {"TLUT16Entries", 0xF0, 0, 2, 4, 0, 0, 15 << 2, 0, 16, 128},
    {"TLUT16EntriesFromColumn16", 0xF0, 0, 2, 4, 16 << 2, 0, 31 << 2, 0, 16, 128},
    {"TLUT16EntriesTwoRows", 0xF0, 0, 2, 4, 0, 0, 15 << 2, 1 << 2, 32, 256},
    {"TLUT8EntriesThreeRows", 0xF0, 0, 2, 2, 0, 0, 7 << 2, 2 << 2, 24, 192},
};
// clang-format on

class LoadWords : public testing::TestWithParam<WordsCase> {};

TEST_P(LoadWords, AreTheWordsItsTexelsTakeFromItsFirstColumn) {
    const WordsCase& c = GetParam();
    cvtest::RendererFixture f;
    VE64::EmulatorConfiguration emulator;
    // The links are copied, one pointer is changed and setup runs again, so the other components
    // stay connected. The emulator configuration holds the switch for recording TMEM regions.
    VE64::ComponentLinks links = f.state().links();
    links.emulatorConfig = &emulator;
    f.state().setup(links);
    VE64::RDP& rdp = *f.state().rdp();
    // A 64-wide 16-bit framebuffer drawn over its first 32 rows, then a pair of its own.
    rdp.setColorImage(0, 2, 64, 0x200000);
    rdp.setScissor(0, 0, 0, 64 * 4, 64 * 4);
    rdp.fillRectangle(0, 0, 63 * 4, 31 * 4);
    // Closing the pair makes the drawn image known to the framebuffer manager. Without that, the
    // load below would count as plain RDRAM and record no region.
    f.state().submitFramebufferPair(3);
    // The source bytes must differ from the 0xEE that marks untouched TMEM below, or written bytes
    // would be counted as unwritten.
    for (uint32_t a = 0x200000; a < 0x204000; ++a) f.rdram()[a] = 0x11;

    rdp.setTextureImage(c.fmt, c.siz, 64, 0x200000);
    rdp.setTile(0, c.fmt, c.siz, c.line, 0, 0, 0, 0, 0, 0, 0, 0);
    if (c.opcode == 0xF3)
        rdp.loadBlock(0, c.uls, c.ult, c.lrs, c.lrt);
    else if (c.opcode == 0xF0)
        rdp.loadTLUT(0, c.uls, c.ult, c.lrs, c.lrt);
    else
        rdp.loadTile(0, c.uls, c.ult, c.lrs, c.lrt);

    const bool rgba32 = c.fmt == 0 && c.siz == 3;
    std::vector<std::pair<uint32_t, uint32_t>> expected = {{0, c.words}};
    // The second region starts at word 256, which is byte 0x800, and has the same length as the
    // first.
    if (rgba32) expected.push_back({256, 256 + c.words});
    std::vector<std::pair<uint32_t, uint32_t>> recorded;
    for (const VE64::TMEMRegion& r : f.state().framebufferManager.tmemRegions())
        recorded.push_back({r.tmemStart, r.tmemEnd});
    // Sorted because this test does not depend on the order in which the manager keeps its
    // regions.
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded, expected);

    const auto& loads = f.state().workload().drawData.loadOperations;
    ASSERT_EQ(loads.size(), 1u);
    rdp.tmem.fill(0xEE);
    rdp.replayLoads(loads.data(), loads.size());
    uint32_t written = 0, last = 0;
    for (uint32_t k = 0; k < 4096; ++k) {
        if (rdp.tmem[k] == 0xEE) continue;
        ++written;
        last = k;
    }
    EXPECT_EQ(written, c.bytesWritten);
    // Whole from the first byte: in one run, or in one run in each half.
    EXPECT_EQ(last + 1, rgba32 ? 0x800 + c.bytesWritten / 2 : c.bytesWritten);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadWords, testing::ValuesIn(kWordsCases),
                         [](const testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

// A refused load is not recorded for replay, yet it still sets the tile's coordinates, so code
// that returns early must store them first.
TEST(LoadCommands, SkippedLoadsKeepTheirCoordinatesOnly) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    rdp.loadTile(1, 8, 0, 4, 4);       // lrs < uls
    rdp.loadBlock(2, 0, 0, 2048, 0);   // lrs of 2048
    EXPECT_TRUE(f.state().workload().drawData.loadOperations.empty());
    EXPECT_EQ(rdp.tiles[1].uls, 8);
    EXPECT_EQ(rdp.tiles[2].lrs, 2048);
}

// A LoadTile whose lower row lies above its upper one has no rows
// (t1 - t0 + 1 <= 0): it is recorded, and its replay writes nothing.
TEST(LoadCommands, ALoadTileWithItsRowsReversedWritesNoRow) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    // The source is not zero, so any row the replay wrote would show against the cleared TMEM.
    for (uint32_t a = 0x40000; a < 0x44000; ++a) f.rdram()[a] = 0xAB;
    rdp.setTextureImage(0, 2, 64, 0x40000);
    rdp.setTile(0, 0, 2, 16, 0, 0, 0, 0, 0, 0, 0, 0);
    // Rows 8 to 4 give 4 - 8 + 1 = -3 rows. In unsigned arithmetic that would be a huge count, so
    // the replay must treat it as none.
    rdp.loadTile(0, 0, 8 << 2, 31 << 2, 4 << 2);
    const auto& loads = f.state().workload().drawData.loadOperations;
    ASSERT_EQ(loads.size(), 1u);
    rdp.tmem.fill(0);
    rdp.replayLoads(loads.data(), loads.size());
    EXPECT_EQ(std::count(rdp.tmem.begin(), rdp.tmem.end(), 0), 4096);
}

TEST(LoadCommands, DeveloperModeNamesPixelSizeMismatches) {
    cvtest::RendererFixture f;
    VE64::UserConfiguration user;
    user.developerMode = true;
    VE64::RDP& rdp = *f.state().rdp();
    rdp.setTextureImage(0, 1, 32, 0x40000);
    rdp.setTile(3, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    // This load says nothing but is still recorded as operation 0, which is why the first message
    // below names #1.
    rdp.loadTile(3, 0, 0, 4, 4);  // developer mode off: nothing said
    EXPECT_TRUE(f.state().workload().drawData.messages.empty());

    VE64::ComponentLinks links = f.state().links();
    links.userConfig = &user;
    f.state().setup(links);
    rdp.loadTile(3, 0, 0, 4, 4);
    rdp.loadBlock(3, 0, 0, 4, 0);
    // The palette load breaks two rules at once, an image that is not 16-bit and a tile that is
    // not 4-bit, and gets a message for each: three loads, four messages.
    rdp.loadTLUT(3, 0, 0, 4, 0);
    const auto& data = f.state().workload().drawData;
    ASSERT_EQ(data.messages.size(), 4u);
    EXPECT_EQ(data.messages[0],
              "Load Operation #1: RDP::loadTile called with texture image siz 1 and tile descriptor #3 with siz 2. "
              "Pixel size mismatch might not work correctly.");
    EXPECT_EQ(data.messages[1],
              "Load Operation #2: RDP::loadBlock called with texture image siz 1 and tile descriptor #3 with siz 2. "
              "Pixel size mismatch might not work correctly.");
    EXPECT_EQ(data.messages[2],
              "Load Operation #3: RDP::loadTLUT called with incorrect texture image siz 1. Loading TLUTs that don't "
              "use 16-bit formats might not work correctly.");
    EXPECT_EQ(data.messages[3],
              "Load Operation #3: RDP::loadTLUT called with incorrect tile descriptor #3 with siz 2. Loading TLUTs "
              "that don't use 4-bit formats as their tile size might not work correctly.");
    // One entry for each message, in the same order, naming the load it belongs to; load 3 appears
    // twice.
    EXPECT_EQ(data.messageLoadOperations, (std::vector<uint32_t>{1, 2, 3, 3}));
}

TEST(LoadedImageHash, CoversTheLoadAreaAndTheFourValues) {
    cvtest::RendererFixture f;
    VE64::RDP& rdp = *f.state().rdp();
    std::mt19937 random(5);
    for (uint32_t a = 0x40000; a < 0x44000; ++a) f.rdram()[a] = static_cast<uint8_t>(random());
    rdp.setTextureImage(0, 2, 64, 0x40000);
    rdp.setTile(0, 0, 2, 16, 0, 0, 0, 0, 0, 0, 0, 0);
    uint64_t a = 0, b = 0, c = 0, d = 0;
    // The result says whether a replacement exists for the hash, not whether hashing worked: `a`
    // is filled in although the call returns false. The last four values are siz, fmt, the load
    // word and the palette.
    EXPECT_FALSE(rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 0, 1, 0, &a));
    EXPECT_FALSE(rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 0, 1, 1, &b));
    EXPECT_NE(a, b);  // another palette
    EXPECT_FALSE(rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 0, 2, 0, &c));
    EXPECT_NE(a, c);  // another load word
    // The same bytes elsewhere hash the same.
    std::memcpy(f.rdram() + 0x50000, f.rdram() + 0x40000, 0x4000);
    rdp.setTextureImage(0, 2, 64, 0x50000);
    rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 0, 1, 0, &d);
    EXPECT_EQ(a, d);
    // A byte inside the area changes it; one just past it does not.
    const uint32_t areaEnd = 0x50000 + 128 * 15 + 8 * 8;
    f.rdram()[areaEnd] ^= 0xFF;
    rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 0, 1, 0, &d);
    EXPECT_EQ(a, d);
    f.rdram()[areaEnd - 1] ^= 0xFF;
    rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 0, 1, 0, &d);
    EXPECT_NE(a, d);

    // An area from column 16 and row 2 starts there: the same as the area from
    // the corner of an image that starts 16 texels and 2 rows later.
    rdp.setTextureImage(0, 2, 64, 0x40000);
    uint64_t inside = 0, corner = 0;
    // Columns 16 to 47 and rows 2 to 17 are again 32 x 16 texels, starting 2 x 128 + 16 x 2 = 288
    // bytes in. The position itself is not hashed, so both calls must agree.
    rdp.hashLoadedImage(0, 16 << 2, 2 << 2, 47 << 2, 17 << 2, 2, 0, 1, 0, &inside);
    rdp.setTextureImage(0, 2, 64, 0x40000 + 16 * 2 + 2 * 128);
    rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 0, 1, 0, &corner);
    EXPECT_EQ(inside, corner);

    // Exactly: the area's bytes as they lie in host memory, then siz, fmt, the
    // load word and the palette, both little-endian.
    rdp.setTextureImage(0, 2, 64, 0x40000);
    uint64_t exact = 0;
    rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 3, 0x1235, 0x0102, &exact);
    std::vector<uint8_t> hashed(f.rdram() + 0x40000, f.rdram() + 0x40000 + 128 * 15 + 8 * 8);
    hashed.insert(hashed.end(), {2, 3, 0x35, 0x12, 0x02, 0x01});
    // Replacement packs name textures by this hash, so a change to the bytes, their order or the
    // hash function would stop existing packs from matching.
    EXPECT_EQ(exact, XXH3_64bits(hashed.data(), hashed.size()));

    // A marker value: both refused calls must leave the output as it was.
    uint64_t untouched = 42;
    EXPECT_FALSE(rdp.hashLoadedImage(0, 8, 0, 4, 0, 2, 0, 1, 0, &untouched));  // lrs < uls
    rdp.setTextureImage(0, 2, 64, kRdramSize - 16);                            // past RDRAM's end
    EXPECT_FALSE(rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 0, 1, 0, &untouched));
    EXPECT_EQ(untouched, 42u);

    // A folder pack whose image for `a` is found by its file name.
    cvtest::TempDir pack;
    const std::string name = VE64::ReplacementDatabase::hashToString(a);
    cvtest::write_file(pack / (name + ".png"), "not decoded here");
    // The database ties the hash to a texture without giving a path, so the image has to be found
    // through its file name, which is the hash.
    cvtest::write_file(pack / "ve64.json", R"({"textures": [{"hashes": {"ve64": ")" + name + R"("}}]})");
    VE64::TextureCache cache;
    ASSERT_TRUE(cache.loadReplacementDirectory({pack.path().string(), ""}));
    EXPECT_TRUE(cache.hasReplacement(a));
    EXPECT_FALSE(cache.hasReplacement(b));
    VE64::ComponentLinks links = f.state().links();
    links.textureCache = &cache;
    f.state().setup(links);
    // Back to the first image, whose bytes were never changed (the flipped bytes were in the copy
    // at 0x50000), so the hash is `a` again and the linked cache now makes the call return true.
    rdp.setTextureImage(0, 2, 64, 0x40000);
    EXPECT_TRUE(rdp.hashLoadedImage(0, 0, 0, 31 << 2, 15 << 2, 2, 0, 1, 0, &d));
}

}  // namespace

namespace {

// Regions are half-open ranges of TMEM words. The expected lists also fix their order: newest
// first, with the tail of a split region at the back. A region that was cut is expected with
// address 0, while its overlapsDrawn flag stays.
TEST(TMEMRegions, ClipRemovesCutsAndSplits) {
    VE64::FramebufferManager m;
    using R = VE64::TMEMRegion;
    m.addTMEMRegions(0x1000, 10, 20, 511, false, true, nullptr);   // [10, 30)
    m.addTMEMRegions(0x2000, 100, 50, 511, false, false, nullptr);  // [100, 150)
    m.addTMEMRegions(0x3000, 200, 10, 511, false, false, nullptr);  // [200, 210)
    m.clipTMEMRegions(200, 10, 511);                                // exactly the third: gone
    m.clipTMEMRegions(120, 10, 511);                                // inside the second: split
    m.clipTMEMRegions(0, 15, 511);                                  // the head of the first
    const std::vector<R> regions(m.tmemRegions().begin(), m.tmemRegions().end());
    const auto region = [](uint32_t start, uint32_t end, uint32_t address, bool overlapsDrawn) {
        R r;
        r.tmemStart = start;
        r.tmemEnd = end;
        r.region.address = address;
        r.overlapsDrawn = overlapsDrawn;
        return r;
    };
    EXPECT_EQ(regions, (std::vector<R>{region(100, 120, 0, false), region(15, 30, 0, true),
                                       region(130, 150, 0, false)}));

    VE64::FramebufferManager wrap;
    std::vector<R*> out;
    // The mask of 255 keeps RGBA32 words inside one half; the second region is the same range 256
    // words higher.
    wrap.addTMEMRegions(0x1000, 0, 8, 255, true, false, &out);  // RGBA32: both halves
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1]->tmemStart, 256u);
    wrap.addTMEMRegions(0x1000, 500, 12, 511, false, false, nullptr);  // [500, 512)
    wrap.clipTMEMRegions(508, 8, 511);  // wraps: clips [508, 512) and [0, 4)
    const std::vector<R> after(wrap.tmemRegions().begin(), wrap.tmemRegions().end());
    EXPECT_EQ(after, (std::vector<R>{region(500, 508, 0, false), region(256, 264, 0x1000, false),
                                     region(4, 8, 0, false)}));
}

TEST(TMEMRegions, LoadFromADrawnFramebufferIsRecordedAndALaterLoadClipsIt) {
    cvtest::RendererFixture f;
    VE64::EmulatorConfiguration emulator;
    VE64::ComponentLinks links = f.state().links();
    links.emulatorConfig = &emulator;
    f.state().setup(links);
    VE64::RDP& rdp = *f.state().rdp();
    rdp.setColorImage(0, 2, 64, 0x200000);
    rdp.setScissor(0, 0, 0, 64 * 4, 64 * 4);
    rdp.fillRectangle(0, 0, 63 * 4, 31 * 4);
    f.state().submitFramebufferPair(3);
    // Checked first, since without a known framebuffer at this address the load would record
    // nothing and the later failures would mislead.
    ASSERT_NE(f.state().framebufferManager.find(0x200000), nullptr);

    rdp.setTextureImage(0, 2, 64, 0x200000);
    rdp.setTile(0, 0, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    rdp.loadTile(0, 0, 0, 31 << 2, 7 << 2);  // 32x8 texels of the drawn image
    // Held by reference, so the checks further down see the list as later loads change it.
    const auto& regions = f.state().framebufferManager.tmemRegions();
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions.front().region.address, 0x200000u);
    EXPECT_EQ(regions.front().tmemStart, 0u);
    // Seven rows of 8 words plus the 8 words of the last row (32 texels, 4 a word) end at word 64.
    EXPECT_EQ(regions.front().tmemEnd, 8u * 7 + 8);
    EXPECT_TRUE(regions.front().overlapsDrawn);

    rdp.setTextureImage(0, 2, 64, 0x400000);  // plain RDRAM over the same words
    // This load covers exactly the recorded words with data from no framebuffer, so the old region
    // must go; otherwise those words would still be taken for the drawn image.
    rdp.loadTile(0, 0, 0, 31 << 2, 7 << 2);
    EXPECT_TRUE(regions.empty());

    // The configuration is linked by pointer, so the change applies to the next load without
    // another setup.
    emulator.framebuffer.copyWithGPU = false;  // the switch off: nothing recorded
    rdp.setTextureImage(0, 2, 64, 0x200000);
    rdp.loadTile(0, 0, 0, 31 << 2, 7 << 2);
    EXPECT_TRUE(regions.empty());
}

}  // namespace
