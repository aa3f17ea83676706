/*
 * Builds small sprite sheets in emulated memory, runs the routine at 0x8000BC78 over them and
 * checks the display list words and vertices it writes. A test fills in the sheet and the part's
 * state first, then reads the result back through words(), commands() and vtx(). The vertex write
 * pointer at 0x8008D540 carries over between runs and moves on 64 bytes a cell, so a test that
 * runs twice and reads from vtx(0) again must set it back to kVertices.
 */
#include "tests/game/dlist_fixture.h"

namespace {
using gametest::DlistTest;
using gametest::Words;

constexpr uint32_t kSheet = 0x80210000, kVertices = 0x80220000;

class SpriteSheets : public DlistTest {
protected:
    void SetUp() override {
        DlistTest::SetUp();
        fake(0x8000522C).returns({kSheet});
        mem().u32(0x8008D540, kVertices);
    }
    void sheet(uint8_t format, std::initializer_list<std::array<int, 6>> cells) {  // w, h, x, y, flags, pal
        // Only the low half of the first word is the cell count. The 12-byte cell records start at
        // 0xC and order their fields differently from the list: flags go to +4 and the palette to
        // +7.
        mem().u32(kSheet, 0x00AA0000 | static_cast<uint32_t>(cells.size())).u8(kSheet + 4, format);
        uint32_t c = kSheet + 0xC, i = 0;
        for (const auto& v : cells) {
            mem().u32(c, 0x05000000 + 0x100 * i++).u8(c + 4, static_cast<uint8_t>(v[4]));
            mem().u8(c + 5, static_cast<uint8_t>(v[0])).u8(c + 6, static_cast<uint8_t>(v[1]));
            mem().u8(c + 7, static_cast<uint8_t>(v[5])).u16(c + 8, static_cast<uint16_t>(v[2]));
            mem().u16(c + 0xA, static_cast<uint16_t>(v[3]));
            c += 12;
        }
    }
    // Vertex i of the buffer: x, y, z, s, t as s16, then flag and colour.
    std::array<int, 5> vtx(uint32_t i) {
        const uint32_t a = kVertices + 16 * i;
        EXPECT_EQ(mem().u16(a + 6), 0);
        EXPECT_EQ(mem().u32(a + 12), 0xFFFFFFFFu);
        return {int16_t(mem().u16(a)), int16_t(mem().u16(a + 2)), int16_t(mem().u16(a + 4)), int16_t(mem().u16(a + 8)),
                int16_t(mem().u16(a + 10))};
    }
};

TEST_F(SpriteSheets, FourBitCellIsOnePaletteLoadTextureLoadAndQuad) {
    sheet(0, {{16, 8, -8, -4, 0, 3}});
    mem().u16(kState + 0, 12).u32(kState + 0x28, 0x03000040).u32(kState + 0x24, 0x80000000);
    run(0x8000BC78, kPart);
    EXPECT_EQ(words(), (Words{0xFD100000, 0x04000000, 0xE8000000, 0, 0xF5000100, 0x07000000, 0xE6000000, 0,
                              0xF0000000, 0x073FC000, 0xE7000000, 0,
                              0xFD500000, 0x05000000, 0xF5500000, 0x070DC370, 0xE6000000, 0, 0xF3000000, 0x0701F800,
                              0xE7000000, 0, 0xF5400200, 0x003DC370, 0xF2000000, 0x0003C01C,
                              0x01004008, kVertices, 0x06000206, 0x00060400}));
    // Each texel counts 64 in s and t, so the 16 x 8 cell spans 1024 by 512; t falls as y grows.
    EXPECT_EQ(vtx(0), (std::array<int, 5>{-8, -4, 0, 0, 512}));
    EXPECT_EQ(vtx(1), (std::array<int, 5>{-8, 4, 0, 0, 0}));
    EXPECT_EQ(vtx(2), (std::array<int, 5>{8, -4, 0, 1024, 512}));
    EXPECT_EQ(vtx(3), (std::array<int, 5>{8, 4, 0, 1024, 0}));
    EXPECT_EQ(mem().u32(0x8008D540), kVertices + 64);
}

TEST_F(SpriteSheets, LoadSizesMirrorsAndDepthOrder) {
    // A 40 x 20 4-bit cell flagged horizontally, on a part mirrored horizontally;
    // then an 8-bit sheet's second cell.
    sheet(0, {{40, 20, 0, 0, 1, 0}, {8, 8, 2, 2, 0, 0}});
    mem().u32(kState + 0x24, 0xC0000000);
    run(0x8000BC78, kPart);
    const auto loads = commands(0xF3);
    ASSERT_EQ(loads.size(), 2u);
    // 40 x 20 texels of 4 bits are 400 bytes or 200 halfwords, hence 199. A 20-byte row holds two
    // whole 8-byte words, and 2048 / 2 = 1024.
    EXPECT_EQ(loads[0].second, 0x07000000u | 199u << 12 | 1024u);
    EXPECT_EQ(vtx(0), (std::array<int, 5>{-40, -20, 0, 0, 1280}));  // mirrored place, texture not
    EXPECT_EQ(vtx(2), (std::array<int, 5>{0, -20, 0, 2560, 1280}));
    EXPECT_EQ(vtx(4)[2], 1);  // the second cell one unit further
    // With no flip of its own, this 8-wide cell shows the part's mirror: s starts at the far edge,
    // 8 * 64 = 512.
    EXPECT_EQ(vtx(4)[3], 512);
    restart();
    mem().u32(0x8008D540, kVertices);
    sheet(1, {{24, 10, 0, 0, 0, 5}});
    mem().u32(kState + 0x24, 0x20000000);  // mirrored vertically
    run(0x8000BC78, kPart);
    // 240 bytes are 120 halfwords, and 2048 / 3 rounds up to 683.
    EXPECT_EQ(commands(0xF3)[0].second, 0x07000000u | 119u << 12 | 683u);  // n = 3
    EXPECT_EQ(commands(0xF5)[2], (std::pair<uint32_t, uint32_t>{0xF5480600, 0x000DC370}));
    EXPECT_EQ(vtx(0), (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(vtx(1), (std::array<int, 5>{0, 10, 0, 0, 640}));
    sheet(7, {{8, 8, 0, 0, 0, 0}});  // unknown format: no texture commands
    restart();
    run(0x8000BC78, kPart);
    // The one 0xFD belongs to the palette; the quad is still drawn.
    EXPECT_TRUE(commands(0xFD).size() == 1 && commands(0xF3).empty());
    EXPECT_EQ(commands(0x01).size(), 1u);
}

TEST_F(SpriteSheets, EmptySheetLoadsThePaletteOnly) {
    sheet(0, {});
    run(0x8000BC78, kPart);
    EXPECT_EQ(words().size(), 12u);
}

TEST_F(SpriteSheets, BuffersFromTheHeapAndCellsStopAtTheirEnd) {
    fake(0x8001F290).returns({0x80230000, 0x80240000});
    run(0x8000BBF4, 2);
    EXPECT_EQ(mem().u32(0x8008D530), 0x80230000u);
    EXPECT_EQ(mem().u32(0x8008D534), 0x80230080u);
    EXPECT_EQ(mem().u32(0x8008D538), 0x80240000u);
    EXPECT_EQ(mem().u32(0x8008D53C), 0x80240080u);
    // A cell needs 64 bytes, exactly what is left before 0x80240080, so two of the three cells
    // must be dropped.
    mem().u32(0x8008D540, 0x80240040);  // room for one more cell
    sheet(0, {{8, 8, 0, 0, 0, 0}, {8, 8, 0, 0, 0, 0}, {8, 8, 0, 0, 0, 0}});
    mem().u32(0x80240080, 0x5A5A5A5A);
    run(0x8000BC78, kPart);
    EXPECT_EQ(commands(0x01).size(), 1u);
    EXPECT_EQ(mem().u32(0x8008D540), 0x80240080u);
    EXPECT_EQ(mem().u32(0x80240080), 0x5A5A5A5Au);
}

}  // namespace
