// A list row against the text system's fakes: drawn for each entry kind, moved
// and cut to the list window, hidden; and the rows' highlights.
#include "tests/game/shared/pak_screen_fixture.h"

namespace {
using namespace gametest;
namespace vram = game::vram;
namespace pm = game::pak_menu;

std::vector<int32_t> row_box(int32_t x, int32_t y) { return {x, y, 110, 1, 35, 0, 0, 0, 128, 128, 128, 128, 128}; }

class PakRows : public PakScreenTest {
protected:
    PakRows() {
        // Table A's 32 bytes end where table B starts: a byte +6 past them reads on.
        for (uint32_t i = 0; i < 32; ++i) mem().u8(pm::kPlaceTableA + i, static_cast<uint8_t>(0x40 + i));
        for (uint32_t i = 0; i < 256; ++i) mem().u8(pm::kPlaceTableB + i, static_cast<uint8_t>(0x90 + i));
    }
    // pak_row_print (box, x, y, kind, location, byte +3, u16 +4, byte +6, level).
    void row(uint32_t b, int32_t x, int32_t y, uint32_t kind, uint32_t location, uint32_t b3, uint32_t value, uint32_t b6,
             uint32_t level) {
        run_args(vram::pak_row_print, {b, static_cast<uint32_t>(x), static_cast<uint32_t>(y), kind, location, b3, value, b6, level});
    }
};

TEST_F(PakRows, SavedGameRowPrintsPlaceLevelAndValue) {
    struct Case {
        const char* what;
        uint32_t location, b6, level;
        std::vector<Call> lines;  // after the box
    };
    // Box 2: slots 8..10; lines at x + 4 and y - 2, y + 10, y + 22; the value
    // 0x0C8F shows as 50 and 15. The place bytes are tables A and B at byte +6
    // (0x40 + i and 0x90 + i here; byte 255 of table A is byte 223 of table B).
    const std::vector<Call> value = {print(10, 44, 94, 0x8018F73C, {50, 15})};
    const Case cases[] = {
        {"level 0", 5, 3, 0, {print(8, 44, 70, 0x8018F6BC, {0x43, 0x93}), print(9, 44, 82, 0x8018F6DC, {0x31})}},
        {"level 1", 5, 31, 1, {print(8, 44, 70, 0x8018F6BC, {0x5F, 0xAF}), print(9, 44, 82, 0x8018F6FC, {0x31})}},
        {"level 2", 0, 0, 2, {print(8, 44, 70, 0x8018F6BC, {0x40, 0x90}), print(9, 44, 82, 0x8018F71C, {0x31})}},
        {"level 3: no level line", 5, 3, 3, {print(8, 44, 70, 0x8018F6BC, {0x43, 0x93})}},
        {"level 255 from a damaged pak", 5, 255, 255, {print(8, 44, 70, 0x8018F6BC, {0x6F, 0x8F})}},
        {"cleared game", 0xFF, 200, 1, {print(8, 44, 70, 0x8018F6A0), print(9, 44, 82, 0x8018F6FC, {0x31})}},
    };
    for (const Case& c : cases) {
        row(2, 40, 72, 1, c.location, 0x31, 0x0C8F, c.b6, c.level);
        std::vector<Call> want = {box(2, 0x8018F644, row_box(40, 72))};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        want.insert(want.end(), value.begin(), value.end());
        expect_calls(take_log(), want, c.what);
    }
    // The cleared game's place line takes no bytes from the tables.
    row(2, 40, 72, 1, 0xFF, 0x31, 0x0C8F, 3, 0);
    EXPECT_EQ(log()[1].words[3], static_cast<int32_t>(0x8018F6A0));
    take_log();
    // Arguments are their low bits; coordinates are s16.
    row(0x103, -3, 0x10000 + 118, 0x301, 0x104, 0x207, 0x10040, 0x105, 0x100);
    expect_calls(take_log(),
                 {box(3, 0x8018F644, row_box(-3, 118)), print(12, 1, 116, 0x8018F6BC, {0x45, 0x95}),
                  print(13, 1, 128, 0x8018F6DC, {7}), print(14, 1, 140, 0x8018F73C, {1, 0})},
                 "masked arguments");
}

TEST_F(PakRows, OtherKindsPrintTheirFixedLines) {
    struct Case {
        uint32_t kind;
        std::vector<Call> lines;
    };
    // Box 1 at (30, 100): slots 4..6, placed lines at x + 4 = 34.
    const Case cases[] = {
        {0, {print(4, 0, 0, 0x8018F680), print(5, 34, 110, 0x8018F684), print(6, 0, 0, 0x8018F69C)}},
        {2, {print(4, 0, 0, 0x8018F758), print(5, 34, 110, 0x8018F75C), print(6, 0, 0, 0x8018F778)}},
        {3, {print(4, 34, 104, 0x8018F77C), print(5, 34, 116, 0x8018F784), print(6, 0, 0, 0x8018F7A4)}},
        {4, {print(4, 34, 104, 0x8018F7A8), print(5, 34, 116, 0x8018F7B0), print(6, 0, 0, 0x8018F7D0)}},
        {5, {print(4, 0, 0, 0x8018F680), print(5, 34, 110, 0x8018F684), print(6, 0, 0, 0x8018F69C)}},
        {255, {print(4, 0, 0, 0x8018F680), print(5, 34, 110, 0x8018F684), print(6, 0, 0, 0x8018F69C)}},
    };
    for (const Case& c : cases) {
        row(1, 30, 100, c.kind, 7, 7, 0x1234, 7, 1);
        std::vector<Call> want = {box(1, 0x8018F644, row_box(30, 100))};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        expect_calls(take_log(), want, "kind " + std::to_string(c.kind));
    }
}

// Box 1 at x 40 in the window 66..158 unless said: the box's start and height,
// and the three lines' y and cut values (the low byte).
TEST_F(PakRows, RowBoxPlacedAndCutToTheWindow) {
    struct Case {
        int32_t y, top, bottom;
        int32_t v, h;
        int32_t cut[3];
    };
    const Case cases[] = {
        {26, 66, 158, 0, 0, {0xD6, 0xE2, 0xEE}},   // top - 40: hidden
        {61, 66, 158, 66, 30, {0xF9, 0, 0}},       // top - 5: cut above
        {66, 66, 158, 66, 35, {0xFE, 0, 0}},
        {68, 66, 158, 68, 35, {0, 0, 0}},
        {118, 66, 158, 118, 35, {0, 0, 0}},
        {124, 66, 158, 124, 34, {0, 0, 1}},
        {123, 66, 158, 123, 35, {0, 0, 0}},        // the last line just fits
        {140, 66, 158, 140, 18, {0, 5, 17}},       // cut below
        {160, 66, 158, 0, 0, {13, 25, 37}},        // below the window: hidden
        {60, 66, 70, 66, 4, {1, 13, 25}},          // both cuts: the lower one wins
    };
    for (const Case& c : cases) {
        run_args(vram::pak_row_box_place,
                 {1, 40, static_cast<uint32_t>(c.y), static_cast<uint32_t>(c.top), static_cast<uint32_t>(c.bottom)});
        std::vector<Call> want = {box(1, 0x8018F7D4, {40, c.v, c.h})};
        for (int32_t k = 0; k < 3; ++k) want.push_back(place(4 + k, 44, c.y - 2 + 12 * k, c.cut[k]));
        expect_calls(take_log(), want, "y " + std::to_string(c.y));
    }
}

TEST_F(PakRows, RowBoxHiddenWithItsFourSlots) {
    run(vram::pak_row_box_hide, 0x103);
    expect_calls(log(), {hidden(3, 0x8018F624), print(12, 0, 0, 0x8018F634), print(13, 0, 0, 0x8018F638),
                         print(14, 0, 0, 0x8018F63C), print(15, 0, 0, 0x8018F640)});
}

class PakHighlights : public PakScreenTest {
protected:
    PakHighlights() {
        mem().bytes(pm::kHighlightBoxes, {1, 2, 3, 4});
        mem().bytes(pm::kClearBoxes, {6, 7, 8, 9});
    }
};

TEST_F(PakHighlights, CursorRowLitTheOtherDimmed) {
    struct Case {
        uint32_t panel, position;
        std::vector<Call> want;
    };
    const Case cases[] = {
        {0, 0, {box(1, 0x8018F364, {255}), box(2, 0x8018F388, {128})}},
        {0, 1, {box(1, 0x8018F370, {128}), box(2, 0x8018F37C, {255})}},
        {1, 0, {box(3, 0x8018F364, {255}), box(4, 0x8018F388, {128})}},
        {1, 1, {box(3, 0x8018F370, {128}), box(4, 0x8018F37C, {255})}},
    };
    for (const Case& c : cases) {
        run(vram::pak_row_highlight, c.panel, c.position);
        expect_calls(take_log(), c.want, std::to_string(c.panel) + "/" + std::to_string(c.position));
    }
    run(vram::pak_row_highlight_clear, 0);
    expect_calls(take_log(), {box(6, 0x8018F454, {128}), box(7, 0x8018F460, {128})}, "clear 0");
    run(vram::pak_row_highlight_clear, 1);
    expect_calls(take_log(), {box(8, 0x8018F454, {128}), box(9, 0x8018F460, {128})}, "clear 1");
    run(vram::pak_row_boxes_reset);
    expect_calls(take_log(), {box(1, 0x8018F46C, {128}), box(2, 0x8018F478, {128}), box(3, 0x8018F484, {128}),
                              box(4, 0x8018F490, {128})},
                 "reset");
}

TEST_F(PakHighlights, FourBoxHighlightLightsBoxPanelTimesTwoPlusPositionPlusOne) {
    for (uint32_t panel : {0u, 1u})
        for (uint32_t position : {0u, 1u}) {
            const int32_t n = static_cast<int32_t>(2 * panel + position + 1);
            run(vram::pak_row_highlight_alt, panel, position);
            std::vector<Call> want;
            for (int32_t b = 1; b <= 4; ++b)
                want.push_back(box(b, 0x8018F394 + 12 * (4 * (n - 1) + b - 1), {b == n ? 255 : 128}));
            expect_calls(take_log(), want, "box " + std::to_string(n));
        }
    run(vram::pak_row_highlight_alt, 2, 0);
    EXPECT_TRUE(log().empty());
}

}  // namespace
