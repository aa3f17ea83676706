/*
 * Checks the display-list words written for two kinds of screen part, bordered rectangles and
 * sprites cut from a sheet, and the stepping of a sprite's frame script. A test fills kParams,
 * runs the set-up routine that turns them into the part's state, then calls restart() and the
 * drawing routine and compares the commands. The set-up must come before drawing, and restart()
 * before each drawing run whose words are read from the start. Sprite tests then change kState
 * directly to vary position, scale or mirroring without a new set-up.
 */
#include "tests/game/dlist_fixture.h"

namespace {
using gametest::DlistTest;
using gametest::Words;
using Cmd = std::pair<uint32_t, uint32_t>;

// Five two-word commands that open the rectangle's output, even when neither fill nor border is
// drawn.
const Words kRectModes{0xE7000000, 0, 0xE3000A01, 0, 0xD9D0F9FA, 0, 0xFCFFFFFF, 0xFFFDF6FB, 0xE200001C, 0x00504240};

class ScreenRect : public DlistTest {
protected:
    // The colours carry alpha in their low byte. x and y are signed, while w, h and the border
    // width t are unsigned.
    void rect(int16_t x, int16_t y, uint32_t fill, uint32_t border, uint16_t w, uint16_t h, uint16_t t) {
        mem().u16(kParams, x).u16(kParams + 2, y).u32(kParams + 4, fill).u32(kParams + 8, border);
        mem().u16(kParams + 0xC, w).u16(kParams + 0xE, h).u16(kParams + 0x10, t);
        run(0x8000A780, kPart, kParams);
        restart();
        run(0x8000A828, kPart);
    }
    // Needs at least the ten mode words in the list; with fewer, begin() + 10 would pass the end.
    Words after_modes() {
        auto w = words();
        return Words(w.begin() + 10, w.end());
    }
};

TEST_F(ScreenRect, FillInBothModes) {
    rect(10, 20, 0x102030FF, 0, 100, 50, 0);
    EXPECT_EQ(mem().u8(kPart + 0x22), 1);
    const auto all = words();
    EXPECT_EQ(Words(all.begin(), all.begin() + 10), kRectModes);
    EXPECT_EQ(after_modes(), (Words{0xE7000000, 0, 0xFA000000, 0x102030FF, 0xF61B8118, 0x00028050}));
    // In high mode the coordinates double: right 110 and bottom 70 become 220 and 140, left 10 and
    // top 20 become 20 and 40.
    high = true;
    rect(10, 20, 0x102030FF, 0, 100, 50, 0);
    EXPECT_EQ(commands(0xF6), (std::vector<Cmd>{{0xF6370230, 0x000500A0}}));
}

TEST_F(ScreenRect, BorderOnlyAndNothing) {
    // Fill alpha 0 leaves out the fill, and the border lies outside the 10..110 by 20..70 area.
    // The side strips span y 18..72 and so cover the corners; the top and bottom strips span just
    // x 10..110.
    rect(10, 20, 0x10203000, 0xAABBCC01, 100, 50, 2);
    EXPECT_EQ(after_modes(), (Words{0xE7000000, 0, 0xFA000000, 0xAABBCC01,
                                    0xF6000000 | 10u << 14 | 72u << 2, 8u << 14 | 18u << 2,
                                    0xF6000000 | 112u << 14 | 72u << 2, 110u << 14 | 18u << 2,
                                    0xF6000000 | 110u << 14 | 20u << 2, 10u << 14 | 18u << 2,
                                    0xF6000000 | 110u << 14 | 72u << 2, 10u << 14 | 70u << 2}));
    rect(10, 20, 0x102030FF, 0xAABBCCFF, 100, 50, 0);  // no border width: no border
    EXPECT_EQ(commands(0xF6).size(), 1u);
    rect(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(words(), kRectModes);
}

// Each coordinate keeps its low ten bits: odd values stay odd, a negative x and
// a right edge past 1023 wrap.
TEST_F(ScreenRect, CoordinatesKeepTheirLowTenBits) {
    // -3 keeps 1021 in ten bits, and the right edge -3 + 1030 = 1027 keeps 3, so the command's
    // right edge is below its left.
    rect(-3, 7, 0x102030FF, 0, 1030, 21, 0);
    EXPECT_EQ(commands(0xF6), (std::vector<Cmd>{{0xF6000000 | 3u << 14 | 28u << 2, 1021u << 14 | 7u << 2}}));
}

constexpr uint32_t kPartsSheet = 0x80210000;

class ScreenSprites : public DlistTest {
protected:
    void SetUp() override {
        DlistTest::SetUp();
        fake(0x8000522C).returns({kPartsSheet});
        // Gives each bank number its own address, 0x80400000 plus the number times 0x10000. Banks
        // 2 and 3 in the parameters thus appear as 0x00420000 and 0x00430000 in the opening
        // commands.
        fake(0x80005204).does([](uint8_t*, vuderu_context* c) { c->r2 = 0x80400000 + (c->r4 << 16); });
        scissor(16, 8, 304, 232);
        mem().f32(kParams, 100.7f).f32(kParams + 4, 50.2f).u16(kParams + 8, 2).u16(kParams + 0xA, 3);
        mem().u32(kParams + 0xC, 0x80250000).u32(kParams + 0x10, 0x03000000);
        run(0x8000D100, kPart, kParams);
    }
    // Rewrites the one cell of the sheet in place. ox and oy are signed offsets from the part's
    // position.
    void cell(uint8_t w, uint8_t h, int16_t ox, int16_t oy, uint8_t flags = 0, uint8_t bank = 0) {
        mem().u32(kPartsSheet, 1).u8(kPartsSheet + 4, 0);
        mem().u32(kPartsSheet + 0xC, 0x03001000).u8(kPartsSheet + 0x10, flags).u8(kPartsSheet + 0x11, w).u8(kPartsSheet + 0x12, h);
        mem().u8(kPartsSheet + 0x13, bank).u16(kPartsSheet + 0x14, ox).u16(kPartsSheet + 0x16, oy);
    }
    // A drawn cell gives three entries: the edges in quarter pixels, the starting s and t, and the
    // steps per pixel. A culled cell gives none.
    std::vector<Cmd> rect_commands() {  // texture rectangle and its two halves
        std::vector<Cmd> out;
        for (auto c : commands())
            if ((c.first >> 24) == 0xE4 || (c.first >> 24) == 0xE1 || (c.first >> 24) == 0xF1) out.push_back(c);
        return out;
    }
};

TEST_F(ScreenSprites, SetUpAndTheOpeningCommands) {
    EXPECT_EQ(mem().u32(kState + 0x10), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u16(kState + 0x14), 0x8000);
    cell(16, 16, 0, 0);
    restart();
    run(0x8000D1CC, kPart);
    const auto w = words();
    ASSERT_GE(w.size(), 20u);
    EXPECT_EQ(Words(w.begin(), w.begin() + 20),
              (Words{0xE7000000, 0, 0xDB060010, 0x00420000, 0xDB06000C, 0x00430000, 0xDE000000, 0x80043760,
                     0xFD100000, 0x80250000, 0xE8000000, 0, 0xF5000100, 0x07000000, 0xE6000000, 0, 0xF0000000,
                     0x073FC000, 0xE7000000, 0}));
    // left 100, right 116, top 50, bottom 66; one texel a pixel
    EXPECT_EQ(rect_commands(), (std::vector<Cmd>{{0xE4000000 | 464u << 12 | 264u, 400u << 12 | 200u},
                                                 {0xE1000000, 0},
                                                 {0xF1000000, 0x04000400}}));
    EXPECT_EQ(commands(0xF5)[2], (Cmd{0xF5400200, 0x0005C170}));  // the cell's own bank 0
    // The byte at +0x13 is the alpha of the colour word at +0x10. Below 0xFF it selects another
    // mode list and adds a colour command. Scale 2 makes 16 texels cover 32 pixels, so the step
    // halves from 0x0400 to 0x0200.
    mem().u8(kState + 0x13, 0x80).f32(kState + 8, 2.0f).f32(kState + 0xC, 2.0f);
    restart();
    run(0x8000D1CC, kPart);
    EXPECT_EQ(commands(0xDE), (std::vector<Cmd>{{0xDE000000, 0x80043778}}));
    EXPECT_EQ(commands(0xFA), (std::vector<Cmd>{{0xFA000000, 0xFFFFFF80}}));
    EXPECT_EQ(rect_commands()[0].first, 0xE4000000 | 528u << 12 | 328u);  // right 132, bottom 82
    EXPECT_EQ(rect_commands()[2].second, 0x02000200u);
}

TEST_F(ScreenSprites, ClippedMirroredAndCulledCells) {
    mem().f32(kState, 0.0f).f32(kState + 4, 20.0f);
    cell(16, 16, -8, 0);  // left edge at -8
    // A left bound of -100 keeps the cell from being culled, yet the rectangle still starts at 0.
    // The 8 pixels cut off move s on by 8 texels, 8 << 5 = 256.
    scissor(-100, 0, 300, 200);
    restart();
    run(0x8000D1CC, kPart);
    EXPECT_EQ(rect_commands()[0].second, 0u << 12 | 80u);
    EXPECT_EQ(rect_commands()[1].second, 256u << 16);
    mem().u16(kState + 0x16, 1);  // part mirrored: left -16, right 0, s from the far edge
    cell(16, 16, 0, 0);
    restart();
    run(0x8000D1CC, kPart);
    EXPECT_EQ(rect_commands()[1].second, ((480u - 512u) & 0xFFFF) << 16);  // s = 15 << 5 less (-64 x -1024) >> 7
    EXPECT_EQ(rect_commands()[2].second, 0xFC000400u);
    cell(16, 16, 0, 0, 1);  // the cell's own flag cancels the part's
    restart();
    run(0x8000D1CC, kPart);
    EXPECT_EQ(rect_commands()[2].second, 0x04000400u);
    scissor(16, 8, 304, 232);  // wholly left of the view: culled
    restart();
    run(0x8000D1CC, kPart);
    EXPECT_TRUE(rect_commands().empty());
}

// Calls the rectangle routine directly with equal left and right edges, where a step found by
// dividing by the width would divide by zero. The three commands must still come out.
TEST_F(ScreenSprites, ZeroWidthRectangleDoesNotTrap) {
    run_args(0x8000D638, {10, 10, 10, 20, 0, 16, 0, 0, 0x03000000, 0});
    EXPECT_EQ(rect_commands().size(), 3u);
}

TEST_F(ScreenSprites, SequenceMarkers) {
    constexpr uint32_t kScript = 0x80260000, kOther = 0x80261000;
    // two frames of 2, then repeat 3 times
    mem().words(kScript, {0xA, 0x02000000, 0xB, 0x02000000, 3, 0xFE000000});
    mem().u32(kState + 0x20, kScript);
    std::vector<uint32_t> got;
    for (int i = 0; i < 16; ++i) got.push_back(run(0x8000DC58, kPart));
    EXPECT_EQ(got, (std::vector<uint32_t>{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0x83, 0, 0x83, 0, 0x83}));
    EXPECT_EQ(mem().u32(kState + 0x2C), 0xBu);
    mem().words(kOther, {0xC, 0x01000000, 0, 0xFF000000});
    mem().words(kScript, {0xA, 0x01000000, kOther, 0xFD000000});
    // Clearing +0x1C makes the next call start the script at +0x20. Its single one-call frame
    // leads straight to the 0xFD marker, which switches to kOther and returns 0xFF. There 0xFF
    // ends the script: the frame 0xC stays and each further call returns 0x81.
    mem().u32(kState + 0x1C, 0).u32(kState + 0x20, kScript);
    EXPECT_EQ(run(0x8000DC58, kPart), 0xFFu);
    EXPECT_EQ(mem().u32(kState + 0x1C), kOther);
    EXPECT_EQ(run(0x8000DC58, kPart), 0x81u);
    EXPECT_EQ(run(0x8000DC58, kPart), 0x81u);
    EXPECT_EQ(mem().u32(kState + 0x2C), 0xCu);
}

}  // namespace
