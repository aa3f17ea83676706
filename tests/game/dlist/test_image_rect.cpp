/*
 * These tests run a routine that sets up a rectangle record from a parameter block, then one that
 * draws the record, and compare the display-list words written with expected RDP commands. The
 * helpers work in order: rect() fills the block, runs the set-up and puts scales in the record;
 * image() plants image size and texel offsets in the record; draw() starts a new list and runs the
 * draw routine. Expected coordinates are packed by hand in the RDP's fixed-point fields, so they
 * also show rounding and clamping. The record and the flag for the high mode persist between draws
 * within a test, which lets a test change one field and draw again.
 */
#include "tests/game/dlist_fixture.h"

namespace {
using gametest::DlistTest;
using gametest::Words;
using RectCmd = std::pair<uint32_t, uint32_t>;

// Address of the record that the part reaches through its field at 0x30. Tests write here directly
// to change a drawn rectangle without running the set-up again.
constexpr uint32_t kRecord = 0x80200300;

class ImageRect : public DlistTest {
protected:
    void SetUp() override {
        DlistTest::SetUp();
        // A zero at 0x2C sends the routines to the record at 0x30.
        mem().u32(kPart + 0x2C, 0).u32(kPart + 0x30, kRecord);
        // The fake builds an address from both arguments, so an expected word shows which image
        // was resolved: id 1 with reference 0x05000100 gives 0x80410100, and id 2 with 0x05000200
        // gives 0x80420200.
        fake(0x8000522C).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80400000 + (c->r4 << 16) + (c->r5 & 0xFFFFFF); });
        rect(10, 20, 40, 30, 0);
    }
    // The parameter block through the set-up routine, then the scales.
    void rect(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t flags, float hs = 1.0f, float vs = 1.0f) {
        // Clearing the block first leaves the image width and height at zero, so a textured
        // rectangle has no image until image() is called.
        mem().fill(kParams, 0x40, 0).u16(kParams, x).u16(kParams + 2, y).u16(kParams + 4, w).u16(kParams + 6, h);
        mem().u32(kParams + 8, 0x11223344).u32(kParams + 0xC, 0x55667788).u16(kParams + 0x10, flags);
        mem().u32(kParams + 0x14, 0x99AABBCC).u16(kParams + 0x18, 1).u32(kParams + 0x1C, 0x05000100);
        mem().u16(kParams + 0x20, 2).u32(kParams + 0x24, 0x05000200);
        mem().f32(kParams + 0x34, 9.0f);
        run(0x80011900, kPart, kParams);
        // The scales go straight into the record after the set-up has run, because the draw
        // routine reads them from there.
        mem().f32(kRecord + 0x34, hs).f32(kRecord + 0x38, vs);
    }
    // Must follow rect(), whose set-up run copies zeros from the block over these fields. The
    // vertical offset t0 comes before the horizontal s0, in the order of the record.
    void image(uint16_t iw, uint16_t ih, uint16_t t0 = 0, uint16_t s0 = 0) {
        mem().u16(kRecord + 0x28, iw).u16(kRecord + 0x2A, ih).u16(kRecord + 0x2C, t0).u16(kRecord + 0x2E, s0);
    }
    void draw() {
        restart();
        run(0x80011958, kPart);
    }
};

TEST_F(ImageRect, SetUpCopiesSixtyBytesAndResetsTheScales) {
    EXPECT_EQ(mem().u8(kPart + 0x22), 1);
    EXPECT_EQ(mem().u32(kRecord + 0x14), 0x99AABBCCu);
    EXPECT_EQ(mem().u32(kRecord + 0x34), 0x3F800000u);
    EXPECT_EQ(mem().u32(kRecord + 0x38), 0x3F800000u);
}

TEST_F(ImageRect, OpaqueFillBothModesAndTheScreenTest) {
    draw();
    // Corners are in quarter pixels. The right and bottom edges are 10 + 40 = 50 and 20 + 30 = 50,
    // and 50 * 4 = 0xC8 fills both fields of 0xF60C80C8. The second word holds left 0x28 and top
    // 0x50.
    EXPECT_EQ(words(), (Words{0xFCFFFFFF, 0xFFFDF6FB, 0xE200001C, 0x0F0A4000, 0xFA000000, 0x11223344, 0xF60C80C8,
                              0x00028050, 0xE7000000, 0}));
    high = true;
    draw();
    // High mode doubles the coordinates: right and bottom become 100, or 0x190 in quarter pixels,
    // and the corner (10, 20) becomes (20, 40).
    EXPECT_EQ(commands(0xF6), (std::vector<RectCmd>{{0xF6190190, 0x000500A0}}));
    // Width 1 at scale 0.3 truncates to zero and writes nothing, not even a sync. The right limit
    // is tested on x before doubling, so 319 draws and 320 doesn't in both modes. There is no such
    // test on the left: x = -100 with width 40 ends at -60 and still writes its ten words.
    const struct {
        int16_t x, w;
        float hs;
        bool high;
        std::size_t n;  // words written
    } cases[] = {{10, 1, 0.3f, false, 0}, {319, 40, 1, false, 10}, {320, 40, 1, false, 0},
                 {319, 40, 1, true, 10},  {320, 40, 1, true, 0},   {-100, 40, 1, false, 10}};
    for (const auto& c : cases) {
        high = c.high;
        rect(c.x, 20, c.w, 30, 0, c.hs);
        draw();
        EXPECT_EQ(words().size(), c.n) << c.x;
    }
    EXPECT_EQ(commands(0xF6)[0], (RectCmd{0xF60000C8, 0x00000050}));  // x corners clamped to 0
    high = false;
    // A negative width isn't dropped as a zero width is; the rectangle is written with its right
    // edge left of its left edge.
    rect(10, 20, -5, 30, 0);
    draw();
    EXPECT_EQ(commands(0xF6)[0].first, 0xF6000000u | 6u << 14 | 50u << 2);  // right = x - 4
}

TEST_F(ImageRect, TranslucentFillNeedsAlphaEight) {
    mem().u8(kParams + 0xB, 7);
    rect(10, 20, 40, 30, 0x0002);
    // The alpha is the low byte of the first colour, at 0xB. At 7 the draw writes just the closing
    // sync; 8 is the lowest value that fills.
    mem().u8(kRecord + 0xB, 7);
    draw();
    EXPECT_EQ(words(), (Words{0xE7000000, 0}));
    mem().u8(kRecord + 0xB, 8);
    draw();
    EXPECT_EQ(commands(0xE2), (std::vector<RectCmd>{{0xE200001C, 0x00504240}}));
    mem().u16(kRecord + 0x10, 0x1006);  // textured without an image size: a fill, coverage saved
    draw();
    EXPECT_EQ(commands(0xE2), (std::vector<RectCmd>{{0xE200001C, 0x00504340}}));
}

TEST_F(ImageRect, SingleImageLoadsAndWrapModes) {
    rect(10, 20, 40, 30, 0x0034);  // textured, wrap, IA
    image(20, 10);
    draw();
    auto tiles = commands(0xF5);
    ASSERT_EQ(tiles.size(), 2u);
    // With wrapping on, the tile masks follow the image size: 20 gives 2 and 10 gives 1, the
    // exponents of the largest powers of two that divide them (4 and 2).
    EXPECT_EQ(tiles[0], (RectCmd{0xF5700000, 0x07000000 | 2u << 4 | 1u << 14}));
    EXPECT_EQ(commands(0xFD), (std::vector<RectCmd>{{0xFD700000, 0x80410100}}));
    rect(10, 20, 40, 30, 0x0004);  // RGBA, clamped
    image(20, 10);
    draw();
    EXPECT_EQ(commands(0xDE), (std::vector<RectCmd>{{0xDE000000, 0x80043790}}));
    EXPECT_EQ(commands(0xFC), (std::vector<RectCmd>{{0xFCFFFFFF, 0xFFFCF279}}));
    EXPECT_EQ(commands(0xE2), (std::vector<RectCmd>{{0xE200001C, 0x0F0A7008}}));
    // A block load of 20 * 10 = 200 texels ends at 199 = 0x0C7. A row is 20 * 2 / 8 = 5 words of
    // 64 bits, so the line step is 2048 / 5 rounded up, 410 = 0x19A. The same 5 words appear in
    // the tile below as 5 << 9 = 0xA00.
    EXPECT_EQ(commands(0xF3), (std::vector<RectCmd>{{0xF3000000, 0x070C719A}}));
    EXPECT_EQ(commands(0xF5)[1], (RectCmd{0xF5100A00, 0x00080200}));
    // The tile size is the last texel in quarter units: 19 * 4 = 0x4C and 9 * 4 = 0x24.
    EXPECT_EQ(commands(0xF2), (std::vector<RectCmd>{{0xF2000000, 0x0004C024}}));
    EXPECT_EQ(commands(0xF1), (std::vector<RectCmd>{{0xF1000000, 0x04000400}}));
    image(100, 50);
    draw();
    // 100 * 50 texels would end at 4999, but the field is held at 2047 = 0x7FF. The line step
    // still follows the width: 25 words a row give 2048 / 25 rounded up, 82 = 0x52.
    EXPECT_EQ(commands(0xF3), (std::vector<RectCmd>{{0xF3000000, 0x077FF052}}));
    // Flag 0x80 alone clamps both axes with no mask. With 0x20 the masks are set, and 0x80 then
    // selects mirroring instead of clamping. A 2 by 2 image keeps each mask at 1, so the modes
    // differ in few bits.
    const struct {
        uint16_t flags;
        uint32_t tile_bits;
    } modes[] = {{0x0084, 0x00080200}, {0x00A4, 0x00044110}, {0x0034, 0x00004010}};
    for (const auto& m : modes) {
        mem().u16(kRecord + 0x10, m.flags);
        image(2, 2);
        draw();
        EXPECT_EQ(commands(0xF5)[1].second, m.tile_bits) << m.flags;
    }
    mem().u16(kRecord + 0x10, 0x0046);  // translucent tinted
    draw();
    EXPECT_EQ(commands(0xFC), (std::vector<RectCmd>{{0xFC30B261, 0x5566FF7F}}));
    mem().u16(kRecord + 0x10, 0x0006);
    draw();
    EXPECT_EQ(commands(0xFC), (std::vector<RectCmd>{{0xFC30B261, 0xFF67FFFF}}));
}

TEST_F(ImageRect, StepsAndClippedStarts) {
    const struct {
        int16_t x;
        float hs;
        bool high;
        uint32_t half1, half2;
    } cases[] = {{-10, 1.0f, false, (3u * 32 + 320) << 16 | 0x00A0, 0x04000400},
                 {-10, 2.0f, false, (3u * 32 + 160) << 16 | 0x00A0, 0x02000400},
                 {10, 1.5f, false, (3u * 32) << 16 | 0x00A0, 0x02AA0400},
                 {10, 1.5f, true, (3u * 32) << 16 | 0x00A0, 0x01550200}};
    for (const auto& c : cases) {
        high = c.high;
        rect(c.x, 20, 40, 30, 0x0004, c.hs);
        image(16, 16, 5, 3);
        draw();
        EXPECT_EQ(commands(0xE1)[0].second, c.half1) << c.x << " " << c.hs;
        EXPECT_EQ(commands(0xF1)[0].second, c.half2) << c.x << " " << c.hs;
    }
}

TEST_F(ImageRect, CrossFadeLoadsBothImages) {
    rect(10, 20, 40, 30, 0x2004);
    image(16, 8);
    draw();
    const Words all = words();
    EXPECT_EQ(Words(all.begin(), all.begin() + 10), (Words{0xDE000000, 0x800437E0, 0xFA000000, 0x11223344, 0xFB000000,
                                                           0x55667788, 0xE200001C, 0x0F0A7008, 0xFC2527FF, 0x1FFC9238}));
    // Each image takes seven commands, 14 words. The second load goes to texture memory word 0x100
    // and tile 1, so both images are present at once for the blend; the first uses word 0 and tile
    // 0.
    EXPECT_EQ(Words(all.begin() + 10, all.begin() + 38),
              (Words{0xFD10000F, 0x80410100, 0xF5100800, 0x07000000, 0xE6000000, 0, 0xF4000000, 0x0703C01C,
                     0xE7000000, 0, 0xF5100800, 0x00000000, 0xF2000000, 0x0003C01C,
                     0xFD10000F, 0x80420200, 0xF5100900, 0x07000000, 0xE6000000, 0, 0xF4000000, 0x0703C01C,
                     0xE7000000, 0, 0xF5100900, 0x01000000, 0xF2000000, 0x0103C01C}));
}

TEST_F(ImageRect, BorderStripsInBothModes) {
    rect(10, 20, 40, 30, 0x0001);
    mem().u16(kRecord + 0x12, 3);
    // Returns the border alone: the first rectangle of each draw is the fill inside it.
    const auto strips = [&] {
        draw();
        auto f = commands(0xF6);
        return std::vector<RectCmd>(f.begin() + 1, f.end());
    };
    const auto r = [](uint32_t l, uint32_t t, uint32_t rr, uint32_t b) {
        return RectCmd{0xF6000000 | rr << 14 | b << 2, l << 14 | t << 2};
    };
    // The side strips run the full height and the top and bottom strips fit between them, so no
    // corner is covered twice.
    EXPECT_EQ(strips(), (std::vector<RectCmd>{r(10, 20, 13, 50), r(47, 20, 50, 50), r(13, 20, 47, 23), r(13, 47, 47, 50)}));
    high = true;
    // Doubling applies to the rectangle but not to the border, which stays 3 pixels thick: left
    // runs from 20 to 23.
    EXPECT_EQ(strips(),
              (std::vector<RectCmd>{r(20, 40, 23, 100), r(97, 40, 100, 100), r(23, 40, 97, 43), r(23, 97, 97, 100)}));
    EXPECT_EQ(commands(0xE2).back(), (RectCmd{0xE200001C, 0x0F0A4000}));
    EXPECT_EQ(commands(0xFA).back(), (RectCmd{0xFA000000, 0x99AABBCC}));
    EXPECT_EQ(words().size(), 2u * (4 + 3 + 4 + 1));
}

}  // namespace
