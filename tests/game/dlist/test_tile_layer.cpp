#include "tests/game/dlist_fixture.h"

namespace {
using gametest::DlistTest;
using gametest::Words;
using Cmd = std::pair<uint32_t, uint32_t>;

constexpr uint32_t kResource = 0x80400000, kGrid = kResource + 0x100, kCells = kResource + 0x200;

// A map of 2 x 1 blocks of 2 x 2 cells: 4 columns, 2 rows, 128 x 64 pixels.
// Block 0 holds tiles 0, 1 / 2, 3; block 1 holds 4, 5 / 6, 7 (entries may add bits).
class TileLayer : public DlistTest {
protected:
    void SetUp() override {
        DlistTest::SetUp();
        fake(0x80005204).returns({kResource});
        fake(0x8000522C).does([](uint8_t*, vuderu_context* c) { c->r2 = kResource + (c->r5 & 0xFFFFFF); });
        scissor(0, 0, 319, 239);
        mem().u8(kGrid, 0).u8(kGrid + 1, 1);
        for (uint16_t i = 0; i < 8; ++i) mem().u16(kCells + 2 * i, i);
        setup(0, 0, 2, 2);
    }
    void setup(int16_t x, int16_t y, uint16_t flags, uint8_t bw) {
        mem().u16(kParams, x).u16(kParams + 2, y).u8(kParams + 4, bw).u8(kParams + 5, 1).u8(kParams + 6, 2);
        mem().u8(kParams + 7, 2).u16(kParams + 8, flags).u16(kParams + 0xA, 6).u32(kParams + 0xC, 0x07000100);
        mem().u32(kParams + 0x10, 0x07000200).u32(kParams + 0x14, 0x80500000).u32(kParams + 0x18, 0x80510000);
        run(0x80013730, kPart, kParams);
    }
    void scroll(float x, float y) { mem().f32(kState, x).f32(kState + 4, y); }
    void draw() {
        restart();
        run(0x80013828, kPart);
    }
    // Tile number of each load, in order.
    std::vector<uint32_t> loads() {
        std::vector<uint32_t> out;
        for (auto c : commands(0xFD))
            if (c.first == 0xFD500000) out.push_back((c.second - 0x80500000) / 1024);
        return out;
    }
};

TEST_F(TileLayer, SetUpAndOpening) {
    EXPECT_EQ(mem().u8(kPart + 0x22), 1);
    EXPECT_EQ(mem().u32(kState + 0x14), 0x02010202u);
    EXPECT_EQ(mem().u32(kState + 0x18), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u32(kState + 0x2C), 0x80510000u);
    draw();
    const Words all = words();
    EXPECT_EQ(Words(all.begin(), all.begin() + 18),
              (Words{0xE7000000, 0, 0xDB06000C, 0x00400000, 0xDE000000, 0x80043830, 0xFD100000, 0x80510000, 0xE8000000,
                     0, 0xF5000100, 0x07000000, 0xE6000000, 0, 0xF0000000, 0x073FC000, 0xE7000000, 0}));
    EXPECT_EQ(Words(all.begin() + 18, all.begin() + 32),
              (Words{0xFD500000, 0x80500000, 0xF5500000, 0x0705C170, 0xE6000000, 0, 0xF3000000, 0x071FF200,
                     0xE7000000, 0, 0xF5480800, 0x0005C170, 0xF2000000, 0x0007C07C}));
    EXPECT_EQ(Words(all.begin() + 32, all.begin() + 38),
              (Words{0xE4080080, 0, 0xE1000000, 0, 0xF1000000, 0x04000400}));
    // Eight keys, each loaded once; all 99 cells drawn once, the column past the
    // scissor's right edge through the batches.
    EXPECT_EQ(loads(), (std::vector<uint32_t>{0, 1, 4, 5, 2, 3, 6, 7}));
    EXPECT_EQ(commands(0xE4).size(), 99u);
    mem().u8(kState + 0x1B, 254);
    draw();
    EXPECT_EQ(commands(0xDE), (std::vector<Cmd>{{0xDE000000, 0x80043848}}));
    EXPECT_EQ(commands(0xFA), (std::vector<Cmd>{{0xFA000000, 0xFFFFFFFE}}));
}

TEST_F(TileLayer, ScrollWrapsAndClipsTheFirstColumn) {
    scroll(-1.0f, 0.0f);
    draw();
    EXPECT_EQ(loads()[0], 5u);  // map column 3
    const auto rect = commands(0xE4)[0];
    EXPECT_EQ(rect, (Cmd{0xE4000000 | 4u << 12 | 128u, 0}));
    EXPECT_EQ(commands(0xE1)[0].second, 992u << 16);
    scroll(5.0f, 0.0f);
    draw();
    const Words five = words();
    scroll(128.0f + 5.0f, 64.0f);
    draw();
    EXPECT_EQ(words(), five);
}

TEST_F(TileLayer, MirrorBitsShareALoadAndBanksDoNot) {
    mem().u16(kCells + 2, 0x0800);  // tile 0 mirrored horizontally: same key as cell 0
    mem().u16(kCells + 8, 0x1004);  // tile 4 in bank 1: a key of its own
    mem().u16(kCells + 10, 0x0404);  // tile 4 mirrored vertically: the same key as cell 4's original
    setup(20, 0, 1, 2);  // 4-bit, scrolled so the first column (map column 0) starts at x = -20
    draw();
    const auto l = commands(0xFD);
    EXPECT_EQ(l[1], (Cmd{0xFD500000, 0x80500000}));  // 4-bit tile 0 at base
    EXPECT_EQ(commands(0xF3)[0].second, 0x070FF400u);
    EXPECT_EQ(commands(0xF5)[2], (Cmd{0xF5400400, 0x0005C170}));
    bool bank1 = false;
    for (auto c : commands(0xF5)) bank1 |= c == Cmd{0xF5400400, 0x0015C170};
    EXPECT_TRUE(bank1);
    // cell 0 at x = -20, then its mirrored twin at x = 12
    const auto halves = commands(0xE1);
    const auto steps = commands(0xF1);
    EXPECT_EQ(halves[0].second, 640u << 16);
    EXPECT_EQ(steps[0].second, 0x04000400u);
    EXPECT_EQ(halves[1].second, 0x03E00000u);  // x = 12: no clip, s from the far edge
    EXPECT_EQ(steps[1].second, 0xFC000400u);
}

TEST_F(TileLayer, HighResolutionRectanglesAndFormatsWithoutLoads) {
    high = true;
    scroll(20.0f, 0.0f);
    draw();
    EXPECT_EQ(commands(0xE4)[0], (Cmd{0xE4000000 | 96u << 12 | 256u, 0}));
    EXPECT_EQ(commands(0xE1)[0].second, 640u << 16);  // still 20 texels in
    EXPECT_EQ(commands(0xF1)[0].second, 0x02000200u);
    high = false;
    setup(0, 0, 3, 2);
    draw();
    EXPECT_TRUE(loads().empty());
    EXPECT_EQ(commands(0xE4).size(), 99u);
}

TEST_F(TileLayer, CellsLeftOfTheScissorStartNoBatch) {
    scissor(100, 0, 319, 239);  // columns 0-2 (x 0..64) end left of it
    draw();
    EXPECT_EQ(loads()[0], 5u);  // the first visible cell is map column 3
    // Cells left of it are drawn only by a batch that began earlier in the scan:
    // rows 2-8 through the keys of rows 0 and 1, not the first two rows' three.
    EXPECT_EQ(commands(0xE4).size(), 93u);
}

// The scissor's edges are inclusive: a cell whose right edge (x + 32) lies on
// its left edge, whose left edge lies on its right edge, and the same for rows,
// starts a batch. A one-pixel scissor at (64, 64) meets columns 1 and 2 and rows
// 1 and 2 only on their edges; their keys are 3, 6 (row 1) and 1, 4 (row 2).
TEST_F(TileLayer, CellsExactlyOnTheScissorEdgesStartTheirBatches) {
    scissor(64, 64, 64, 64);
    draw();
    EXPECT_EQ(loads(), (std::vector<uint32_t>{3, 6, 1, 4}));
}

TEST_F(TileLayer, ZeroMapDimensionDrawsOnlyTheOpening) {
    setup(0, 0, 2, 0);
    draw();
    EXPECT_EQ(words().size(), 18u);
}

// The layer is 11 columns by 9 rows whatever the scissor: a scissor wider and
// taller than the grid still draws each of the 99 cells once.
TEST_F(TileLayer, AScissorPastTheGridDrawsOnlyItsCells) {
    scissor(0, 0, 1023, 1023);
    draw();
    EXPECT_EQ(commands(0xE4).size(), 99u);
    EXPECT_EQ(loads(), (std::vector<uint32_t>{0, 1, 4, 5, 2, 3, 6, 7}));
}

}  // namespace
