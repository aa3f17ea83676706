#include <unistd.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "game/core/pic_globals.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "tests/game/game_fixture.h"
#include "tests/game/pic_encoder.h"

namespace {
using gametest::GameTest;
using gametest::PicImage;
namespace vram = game::vram;

constexpr uint32_t kBlob = 0x80300000, kDest = 0x80400000, kInfo = 0x80200000;
constexpr uint32_t kHeapBase = 0x80600000, kHeapSize = 0x100000;

class Pic : public GameTest {
protected:
    void SetUp() override {
        mem().u32(0x80047940, 7);
        run(vram::heap_init, kHeapBase, kHeapSize);
        const char* digits = "0123456789ABCDEF";
        for (uint32_t i = 0; i < 16; ++i) mem().u8(0x8004C964 + i, static_cast<uint8_t>(digits[i]));
    }
    // Reads the header and decodes as the asset loader does.
    void decode(const std::vector<uint8_t>& blob, uint32_t at = kBlob) {
        mem().bytes(at, blob);
        run(vram::pic_read_header, at, kInfo);
        run(vram::pic_decode, at, kDest, kInfo);
    }
    uint32_t info(uint32_t field) { return mem().u32(kInfo + field); }

    // The bytes the decoder should leave at the destination.
    std::vector<uint8_t> expected(const PicImage& img) {
        std::vector<uint8_t> out;
        const int n = img.width * img.height;
        if (img.depth == 4) {
            const int row = (img.width + 1) / 2;
            out.assign(static_cast<std::size_t>(row * img.height), 0);
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    const int i = y * (row * 2) + x;
                    out[static_cast<std::size_t>(i / 2)] |= static_cast<uint8_t>(img.pixels[static_cast<std::size_t>(y * img.width + x)] << ((i & 1) ? 0 : 4));
                }
        } else if (img.depth == 8) {
            for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(img.pixels[static_cast<std::size_t>(i)]));
        } else {
            for (int i = 0; i < n; ++i) out.push_back(img.pixels[static_cast<std::size_t>(i)] >> 8), out.push_back(img.pixels[static_cast<std::size_t>(i)] & 0xFF);
        }
        if (!img.palette.empty()) {
            out.resize((out.size() + 7) & ~std::size_t{7}, 0);
            for (uint16_t e : img.palette) out.push_back(e >> 8), out.push_back(e & 0xFF);
        }
        return out;
    }
};

// Blocks of colour on a background, so that runs, chains and cache hits occur.
PicImage random_image(std::mt19937& rng, int depth) {
    PicImage img;
    img.depth = depth;
    img.width = 1 + static_cast<int>(rng() % 40);
    img.height = 1 + static_cast<int>(rng() % 30);
    std::vector<uint16_t> colours;
    const int kinds = depth == 4 ? 16 : depth == 8 ? 256 : 180;
    for (int i = 0; i < kinds; ++i) {
        uint16_t c = depth >= 15 ? static_cast<uint16_t>(rng()) : static_cast<uint16_t>(i);
        if (depth == 15) c |= 1;
        colours.push_back(c);
    }
    auto pick = [&] { return colours[rng() % colours.size()]; };
    img.pixels.assign(static_cast<std::size_t>(img.width * img.height), pick());
    for (int r = static_cast<int>(rng() % 12); r-- > 0;) {
        const int x0 = static_cast<int>(rng() % static_cast<uint32_t>(img.width)), y0 = static_cast<int>(rng() % static_cast<uint32_t>(img.height));
        const int w = 1 + static_cast<int>(rng() % 6), h = 1 + static_cast<int>(rng() % 8);
        const int slant = static_cast<int>(rng() % 5) - 2;
        const uint16_t c = pick();
        for (int y = y0; y < std::min(img.height, y0 + h); ++y)
            for (int x = x0 + slant * (y - y0); x < x0 + slant * (y - y0) + w; ++x)
                if (x >= 0 && x < img.width) img.pixels[static_cast<std::size_t>(y * img.width + x)] = c;
    }
    for (int i = static_cast<int>(rng() % 20); i-- > 0;)
        img.pixels[rng() % img.pixels.size()] = pick();
    if (depth <= 8)
        for (int i = 0; i < (depth == 4 ? 16 : 256); ++i) img.palette.push_back(static_cast<uint16_t>(rng()));
    return img;
}

TEST_F(Pic, BitReaderReadsMostSignificantFirst) {
    mem().bytes(kBlob, {0x12, 0x34, 0xA5});
    run(vram::bit_reader_init, kBlob);
    EXPECT_EQ(run(vram::bit_read, 16), 0x1234u);
    EXPECT_EQ(run(vram::bit_read_flag), 1u);
    EXPECT_EQ(run(vram::bit_read, 0), 0u);
    EXPECT_EQ(run(vram::bit_read, 3), 0b010u);
    EXPECT_EQ(run(vram::bit_read_flag), 0u);
    EXPECT_EQ(run(vram::bit_read, 3), 0b101u);
}

TEST_F(Pic, BitReaderStopsAtTheEndOfRdram) {
    mem().u8(0x807FFFFF, 0xC3);
    run(vram::bit_reader_init, 0x807FFFFF);
    EXPECT_EQ(run(vram::bit_read, 4), 0xCu);
    EXPECT_EQ(run(vram::bit_read, 12), 0x300u);  // the last nibble, then zeros
    EXPECT_EQ(run(vram::bit_read, 40), 0u);       // a count beyond 31 reads zeros and returns
    EXPECT_EQ(run(vram::bit_read_flag), 0u);
}

TEST_F(Pic, RoundTripsOfRandomImagesAtEveryDepth) {
    std::mt19937 rng(99);
    for (int depth : {4, 8, 16, 15}) {
        for (int n = 0; n < 60; ++n) {
            PicImage img = random_image(rng, depth);
            img.chains = n % 3 != 0;
            const auto want = expected(img);
            mem().fill(kDest, static_cast<uint32_t>(want.size() + 64), 0);
            decode(gametest::encode_pic(img));
            ASSERT_EQ(info(game::pic::kInfoWidth), static_cast<uint32_t>(img.width));
            ASSERT_EQ(mem().bytes(kDest, static_cast<uint32_t>(want.size())), want)
                << "depth " << depth << " image " << n << " " << img.width << "x" << img.height;
            if (depth <= 8) {
                // The reported size counts w x h pixels, not the padded rows of odd 4-bit widths.
                const uint32_t pixels = static_cast<uint32_t>(img.width * img.height);
                const uint32_t size = pixels * static_cast<uint32_t>(depth) / 8 + (pixels & 1 ? 2 : 0) + (depth == 4 ? 32 : 512);
                EXPECT_EQ(info(game::pic::kInfoSize), (size + 7) & ~7u);
                EXPECT_EQ(info(game::pic::kInfoPalette), kDest + ((want.size() - (depth == 4 ? 32 : 512)) & ~7u));
            } else {
                EXPECT_EQ(info(game::pic::kInfoSize), static_cast<uint32_t>(2 * img.width * img.height));
            }
            EXPECT_EQ(mem().u32(0x80600000 + 0xC), kHeapBase + kHeapSize - 16) << "the mark bitmap went back";
        }
    }
}

TEST_F(Pic, HeaderFieldsAndOutputSizes) {
    PicImage img;
    img.depth = 8, img.width = 3, img.height = 3, img.pixels.assign(9, 1), img.palette.assign(256, 0);
    img.key = "12AF";
    decode(gametest::encode_pic(img));
    EXPECT_EQ(info(game::pic::kInfoKey), 0x12AFu);
    EXPECT_EQ(info(game::pic::kInfoPaletteMode), 1u);
    EXPECT_EQ(info(game::pic::kInfoSize), (9u + 2 + 512 + 7) & ~7u);  // odd pixel count: two more bytes
    img.key = "12G0";                                                 // G is not a digit
    decode(gametest::encode_pic(img));
    EXPECT_EQ(info(game::pic::kInfoKey), 0x80000000u);
    // The shortest header.
    mem().bytes(kBlob, {'P', 'I', 'C', 0x1A, 0x00, 0x00, 0x40, 0x00, 0x04, 0x00, 0x03, 0x00, 0x02});
    run(vram::pic_read_header, kBlob, kInfo);
    EXPECT_EQ(info(game::pic::kInfoPaletteMode), 2u);
    EXPECT_EQ(info(game::pic::kInfoSize), 4u * 2 * 4 / 8);
}

TEST_F(Pic, FifteenBitColourKeyAndDirectColourEdges) {
    PicImage img;
    img.depth = 15, img.width = 4, img.height = 2;
    const uint16_t keyed = 0xF83F;  // second field 31, first 0, third 31
    img.pixels = {0x0001, keyed, 0x07C1, keyed, keyed, 0x0001, 0x0001, 0x07C1};
    img.key = "F83E";  // the key as the getter orders it: texel bits 15-11 and 5-1 exchanged, bit 0 clear
    decode(gametest::encode_pic(img));
    std::vector<uint8_t> want;
    for (uint16_t t : img.pixels) {
        const uint16_t out = t == keyed ? 0 : t;
        want.push_back(out >> 8), want.push_back(out & 0xFF);
    }
    EXPECT_EQ(mem().bytes(kDest, 16), want);
    img.depth = 16;
    img.pixels[1] = keyed & ~1;
    decode(gametest::encode_pic(img));
    EXPECT_EQ(mem().u16(kDest + 2), keyed & ~1) << "never keyed at 16 bits";
    EXPECT_EQ(mem().u16(kDest), 0x0001u);
}

TEST_F(Pic, ChainsStepOffTheEdges) {
    // 8-bit, 3 x 3: one record at pixel 0 with colour 5 and the chain 0010
    // (two left: off the image), then 10 (down): (-2, 2) is off too.
    gametest::BitWriter w;
    for (uint8_t b : std::initializer_list<uint8_t>{'P', 'I', 'C', 0x1A, 0x00, 0x00}) w.byte(b);
    w.bits(0x10, 8), w.bits(8, 16), w.bits(3, 16), w.bits(3, 16);
    for (int i = 0; i < 256; ++i) w.bits(0, 16);
    w.length(1), w.bits(5, 8), w.bit(1), w.bits(0b0010, 4), w.bits(0b10, 2), w.bits(0, 3);
    w.length(1), w.bits(7, 8), w.bit(0);  // pixel 1
    w.length(8);
    decode(w.data());
    EXPECT_EQ(mem().bytes(kDest, 9), (std::vector<uint8_t>{5, 7, 7, 7, 7, 7, 7, 7, 7}));
    // 15-bit, 3 x 2: a chain stepping to x = width ends at once; its next code
    // is read as the next record.
    gametest::BitWriter v;
    for (uint8_t b : std::initializer_list<uint8_t>{'P', 'I', 'C', 0x1A, 0x00, 0x00}) v.byte(b);
    v.bits(0x10, 8), v.bits(15, 16), v.bits(3, 16), v.bits(2, 16);
    v.length(3), v.bit(0), v.bits(0x7C00, 15), v.bit(1), v.bits(0b11, 2);  // pixel 2, chain right: x = 3
    v.length(3), v.bit(1), v.bits(1, 7), v.bit(0);                        // pixel 5: the cache's newest colour
    decode(v.data());
    const uint16_t red = 0x07C1, black = 0x0001;  // code 0x7C00: first field 31
    EXPECT_EQ(mem().u16(kDest + 4), red);
    EXPECT_EQ(mem().u16(kDest + 6), red);
    EXPECT_EQ(mem().u16(kDest + 10), red);
    EXPECT_EQ(mem().u16(kDest + 8), red);
    EXPECT_EQ(mem().u16(kDest), black);
}

TEST_F(Pic, AnOverLongLengthFieldEndsTheImage) {
    gametest::BitWriter w;
    for (uint8_t b : std::initializer_list<uint8_t>{'P', 'I', 'C', 0x1A, 0x00, 0x00}) w.byte(b);
    w.bits(0x10, 8), w.bits(15, 16), w.bits(8, 16), w.bits(8, 16);
    for (int i = 0; i < 64; ++i) w.byte(0xFF);  // 512 flags of 1, then the zeros of RDRAM
    mem().fill(kDest, 128, 0xEE);
    decode(w.data());
    // The length is read as 2^31 - 1: every pixel takes the running colour, opaque black.
    std::vector<uint8_t> black;
    for (int i = 0; i < 64; ++i) black.push_back(0x00), black.push_back(0x01);
    EXPECT_EQ(mem().bytes(kDest, 128), black);
}

TEST_F(Pic, FourBitPixelsAreOredIntoTheDestination) {
    PicImage img;
    img.depth = 4, img.width = 3, img.height = 2, img.pixels = {1, 2, 2, 4, 4, 1}, img.palette.assign(16, 0);
    mem().fill(kDest, 4, 0x88);
    decode(gametest::encode_pic(img));
    // Rows of two bytes; the padding nibble keeps its old bits.
    EXPECT_EQ(mem().bytes(kDest, 4), (std::vector<uint8_t>{0x9A, 0xA8, 0xCC, 0x98}));
}

TEST_F(Pic, NoMarkBitmapMeansNoDecode) {
    PicImage img;
    img.depth = 8, img.width = 4, img.height = 4, img.pixels.assign(16, 3), img.palette.assign(256, 0);
    for (uint32_t n : {0x1000u, 8u})
        while (run(vram::heap_alloc, n) != 0) {
        }
    mem().u16(0x80089354, 0);  // no frame region may be borrowed
    mem().fill(kDest, 16, 0xEE);
    decode(gametest::encode_pic(img));
    EXPECT_EQ(mem().u8(kDest), 0xEE);
    mem().u16(0x80089354, 1).u16(0x80089350, 2);  // borrowing allowed: region 0
    fake(0x80001060).returns({0});
    decode(gametest::encode_pic(img));
    EXPECT_EQ(mem().u8(kDest + 15), 3);
}

// With the heap full, the work area is the frame region after the kernel's
// frame index (index 2 wraps to region 0), of the high- or low-resolution frame
// size, cleared for the request rounded up to 8 bytes; the heap word stays.
TEST_F(Pic, WorkAreaBorrowsTheFrameRegionAfterTheFrameIndex) {
    for (uint32_t n : {0x1000u, 8u})
        while (run(vram::heap_alloc, n) != 0) {
        }
    mem().u16(0x80089354, 1);
    const struct {
        uint16_t index;
        bool high;
        uint32_t area;
    } cases[] = {
        {0, false, 0x8038F800 + 153600}, {1, false, 0x8038F800 + 2 * 153600}, {2, false, 0x8038F800},
        {0, true, 0x80500000},           {2, true, 0x80400000},
        {1, true, 0x80600000},  // this test's heap: last, and its bytes are not dirtied first
    };
    const uint32_t word = 0x80280000;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.index << " " << c.high);
        mem().u16(0x80089350, c.index).u32(word, 7);
        fake(0x80001060).returns({c.high ? 1u : 0u});
        const bool dirty = c.area != kHeapBase;
        if (dirty) mem().fill(c.area, 24, 0x55);
        EXPECT_EQ(run(vram::pic_alloc_work, 13, word), c.area);
        EXPECT_EQ(mem().bytes(c.area, 16), std::vector<uint8_t>(16, 0));
        if (dirty) { EXPECT_EQ(mem().u8(c.area + 16), 0x55); }
        EXPECT_EQ(mem().u32(word), 7u);
    }
}

TEST_F(Pic, TruncatedAndRandomBlobsEndInsideRdram) {
    std::mt19937 rng(7);
    // Truncated images placed against the end of RDRAM: the reader runs into it.
    for (int n = 0; n < 40; ++n) {
        PicImage img = random_image(rng, std::vector<int>{4, 8, 15, 16}[n % 4]);
        auto blob = gametest::encode_pic(img);
        blob.resize(rng() % blob.size());
        const uint32_t at = 0x80800000 - static_cast<uint32_t>(blob.size());
        decode(blob, at);
    }
    // Random streams behind valid small headers, and random headers.
    for (int n = 0; n < 200; ++n) {
        gametest::BitWriter w;
        for (uint8_t b : std::initializer_list<uint8_t>{'P', 'I', 'C', 0x1A, 0x00, 0x00}) w.byte(b);
        const bool small = n % 4 != 0;
        w.bits(static_cast<uint32_t>(rng()), 8);
        w.bits(std::vector<uint32_t>{4, 8, 15, 16}[rng() % 4], 16);
        w.bits(small ? 1 + rng() % 64 : rng(), 16), w.bits(small ? 1 + rng() % 64 : rng(), 16);
        for (int i = 0; i < 2000; ++i) w.byte(static_cast<uint8_t>(n % 5 == 0 ? 0xFF : rng()));
        const uint32_t at = n % 2 ? kBlob : 0x80800000 - static_cast<uint32_t>(w.data().size());
        decode(w.data(), at);
    }
    EXPECT_EQ(mem().u32(0x80600000 + 0xC), kHeapBase + kHeapSize - 16);
}

// A 15-bit image of width 0 and more than one row has no end in the game (x
// counts on for ever): the decoder reports it once and ends the image. Run in a
// child with an alarm, so that a decoder that does not end fails the test.
TEST_F(Pic, FifteenBitImageOfWidthZeroEndsWithAReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto blob = [](uint32_t width, uint32_t height) {
        gametest::BitWriter w;
        for (uint8_t b : std::initializer_list<uint8_t>{'P', 'I', 'C', 0x1A, 0x00, 0x00}) w.byte(b);
        w.bits(0x10, 8), w.bits(15, 16), w.bits(width, 16), w.bits(height, 16);
        for (int i = 0; i < 64; ++i) w.byte(0x5A);
        return w.data();
    };
    EXPECT_EXIT(
        {
            alarm(10);
            decode(blob(0, 2));
            std::exit(0);
        },
        testing::ExitedWithCode(0),
        "pic_decode_runs \\(0x80015D9C\\): an image of width 0 and height 2 has no end; not decoded");
    // One row of width 0 ends at the game's own height check: nothing to report.
    testing::internal::CaptureStderr();
    decode(blob(0, 1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
