// Text and label parts: the display lists they write frame by frame, and the
// slot state they advance (scroll, fade-in, reveal, blink, pulse, signal).
#include "game/records/game_state.h"
#include "game/vram/dlist.h"
#include "tests/game/core/text_fixture.h"

namespace {
using gametest::TextTest;
using gametest::Words;
namespace vram = game::vram;
namespace text = game::text;
using PartBytes = std::vector<uint8_t>;
using Cmd = std::pair<uint32_t, uint32_t>;

constexpr uint32_t kMasks = 0x80043570, kDefaultControl = 0x80043578, kDefaultGlyph = 0x80043584;
// The low value of kParity picks one of the slot's two work images: 0 the first, 1 the one 1792
// bytes (14 rows of 128) further on.
constexpr uint32_t kParity = 0x8008934C, kSignal = 0x801BBF40;

const Words kTextModes{0xE7000000, 0, 0xE3000A01, 0, 0xE3000800, 0, 0xE3000F00, 0, 0xE3001001, 0x00008000,
                       0xE3000D01, 0, 0xE3000C00, 0, 0xE3001201, 0, 0xE3001402, 0x00000C00, 0xE2001E01, 0};

// A text part on slot 3 (odd half of image 1) at (x, y), with its glyphs.
class TextParts : public TextTest {
protected:
    static constexpr uint32_t kSlot = 3;
    void SetUp() override {
        TextTest::SetUp();
        // Two slots share an image, each owning two bits of every 4-bit texel. Odd slots such as
        // slot 3 own the 0x33 bits, and the 0xCC bits belong to the neighbour and must survive
        // whatever this slot does.
        mem().words(kMasks, {0xCCCCCCCC, 0x33333333});
        // Defaults: no scroll and no fade delay; an empty line.
        mem().bytes(kDefaultControl, {0xD0, 0xD1, 0xD2, 0, 0xD4, 0xD5, 0, 0, 0xD8, 0xD9});
        // The leading 0xFF is also the end mark, so a line reset to this record is empty.
        mem().bytes(kDefaultGlyph, {0xFF, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7});
        mem().u8(kPart + 0x22, 1);
        const uint32_t s = slot(kSlot);
        mem().u16(kState + 0, 20).u16(kState + 2, 30).u8(kState + 0x0B, 1);
        mem().u32(kState + 0x0C, text::kImages + text::kImageSize).u32(kState + 0x10, text::kWorkAreas + text::kWorkAreaSize);
        // The 10-byte control block and the glyph records lie back to back in the slot, so the
        // records start at 8 + 10 = 18. The part reaches both only through these two pointers,
        // which lets a test aim them elsewhere.
        mem().u32(kState + 0x14, s + 8).u32(kState + 0x18, s + 18);
        mem().fill(s + 8, 10, 0);
    }
    // As the tests use it: style at +0, rows to scroll at +2, scroll mode at +3, scroll speed at
    // +4 in sixteenths of a row, fade delay at +6 and fade step at +8.
    uint32_t control() { return slot(kSlot) + 8; }
    uint32_t glyph(uint32_t i) { return slot(kSlot) + 18 + 8 * i; }
    // Glyphs of width 10 (font 0, alpha 255) with the given bytes 3, 5, 6, 7, then the end mark.
    struct G {
        uint8_t pass = 0, wait = 0, blink = 0, pulse = 0, alpha = 255, signal = 0;
    };
    void glyphs(std::initializer_list<G> gs) {
        uint32_t i = 0;
        for (const G& g : gs) mem().bytes(glyph(i++), {0, g.signal, g.alpha, g.pass, 10, g.wait, g.blink, g.pulse});
        // Only the first byte of the next record is written, which is enough to end the walk; its
        // other seven bytes keep what they held.
        mem().u8(glyph(i), 0xFF);
    }
    // Draws one frame; returns the texture rectangles' first words' x fields (lrx / 4).
    std::vector<Cmd> draw() {
        // Dropping the previous frame's commands first makes the result count this frame alone.
        // Slot and part state are kept, so repeated calls play the animation forward.
        restart();
        run(vram::text_part_draw, kPart);
        return commands(0xE4);
    }
    uint32_t drawn() { return static_cast<uint32_t>(draw().size()); }
};

TEST_F(TextParts, OneGlyphFrameWordForWord) {
    glyphs({G{.pass = 2, .alpha = 0x80}});
    mem().u16(kParity, 1);
    for (bool hi : {false, true}) {
        high = hi;
        draw();
        // Parity is 1 here, so the glyph is drawn from the second work image.
        const uint32_t b = text::kWorkAreas + text::kWorkAreaSize + 1792;
        // Rectangle corners are in quarter pixels, so one unit of position is 4, or 8 when high
        // resolution doubles the picture.
        const uint32_t k = hi ? 8 : 4;
        Words expected = kTextModes;
        // The rectangle runs from (20, 30) to (20 + 10, 30 + 14), the glyph's width by the 14 rows
        // of an image. The palette is 1 for the odd half plus two per pass, 1 + 2 * 2 = 5, at 32
        // bytes each. At high resolution the texture steps halve, so the same texels cover twice
        // the pixels.
        const Words rest{0xFD500000, b, 0xF5500000, 0x07040100, 0xE6000000, 0, 0xF3000000, 0x073FF080,
                         0xE7000000, 0, 0xF5402000, 0x00040100, 0xF2000000, 0x003FC03C,
                         0xFA000000, 0x80, 0xFCFFB3FF, 0xFF64FE7F, 0xE200001C, 0x00504240, 0xF9000000, 1,
                         0xFD100000, 0x80162DF8 + 32 * (1 + 2 * 2), 0xE8000000, 0, 0xF5000100, 0x07000000,
                         0xE6000000, 0, 0xF0000000, 0x0703C000, 0xE7000000, 0,
                         0xE4000000 | (30 * k) << 12 | (44 * k), (20 * k) << 12 | (30 * k),
                         0xE1000000, 0, 0xF1000000, hi ? 0x02000200u : 0x04000400u};
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(words(), expected) << hi;
    }
    // The frame counter advanced once per drawn frame.
    EXPECT_EQ(mem().u8(kState + 0x0A), 2);
}

TEST_F(TextParts, AHiddenPartWritesAndAdvancesNothing) {
    glyphs({G{}});
    // Scroll and reveal wait are both armed, so a hidden part that still advanced would show it:
    // the wait at +8 would drop below 4 and the scroll state at +6 would move.
    mem().u8(kPart + 0x22, 0).u8(control() + 3, 2).u16(control() + 4, 16).u8(control() + 2, 3).u16(kState + 8, 4);
    draw();
    EXPECT_TRUE(words().empty());
    EXPECT_EQ(mem().u16(kState + 8), 4);
    EXPECT_EQ(mem().u16(kState + 6), 0);
    EXPECT_EQ(mem().u8(kState + 0x0A), 0);
}

TEST_F(TextParts, ComposeTakesThisHalfOfTheRowsTheStyleShows) {
    glyphs({});
    mem().fill(text::kImages + text::kImageSize, 1792, 0xFF);
    const uint32_t b = text::kWorkAreas + text::kWorkAreaSize;  // parity 0: the first work image
    mem().fill(b, 1792, 0x5A);
    mem().u8(control(), 4);  // style 4: rows 0..8
    draw();
    for (uint32_t r = 0; r < 14; ++r) {
        // The work image starts as 0x5A, of which the neighbour's bits are 0x48. Rows 0 to 8 gain
        // this slot's 0x33 and become 0x7B, rows 9 to 12 keep 0x48 alone, and the last row is zero
        // for both halves.
        const uint8_t expected = r == 13 ? 0 : r <= 8 ? (0x5A & 0xCC) | 0x33 : 0x5A & 0xCC;
        EXPECT_EQ(mem().u8(b + 128 * r + 77), expected) << r;
    }
    EXPECT_EQ(mem().u8(b + 1792), 0);  // the other work image untouched
}

TEST_F(TextParts, ScrollUpOneRowAFrameThenStop) {
    // Mode 2 has to run first. Mode 1 leaves the default control block behind, and the loop does
    // not rewrite its bytes 0 and 1 (0xD0, 0xD1), which the mode 2 check expects to be zero.
    for (uint8_t mode : {2, 1}) {
        glyphs({G{}});
        mem().u16(kState + 2, 30).u8(kState + 4, 0).u16(kState + 6, 0);
        // A speed of 16 is one row a frame, so three rows take y from 30 to 27 in three frames and
        // the fourth frame must not move it.
        mem().u8(control() + 3, mode).u16(control() + 4, 16).u8(control() + 2, 3);
        mem().fill(text::kImages + text::kImageSize, 1792, 0xFF);
        std::vector<int> ys;
        for (int f = 0; f < 3; ++f) {
            draw();
            ys.push_back(static_cast<int16_t>(mem().u16(kState + 2)));
        }
        EXPECT_EQ(ys, (std::vector<int>{29, 28, 27})) << int{mode};
        draw();
        EXPECT_EQ(mem().u16(kState + 2), 27);
        EXPECT_EQ(mem().u8(kState + 4), 0);
        EXPECT_EQ(mem().u16(kState + 6), 0);
        if (mode == 2) {
            // Mode 2 ends by clearing its row count and mode, while the glyphs and the image stay
            // as they were.
            EXPECT_EQ(mem().bytes(control(), 4), (PartBytes{0, 0, 0, 0}));
            EXPECT_EQ(mem().u8(glyph(0)), 0);
            EXPECT_EQ(mem().u8(text::kImages + text::kImageSize), 0xFF);
        } else {
            // Rows 0..2 lost this slot's bits; the line is empty, the block the default.
            for (uint32_t r = 0; r < 4; ++r)
                EXPECT_EQ(mem().u8(text::kImages + text::kImageSize + 128 * r + 9), r < 3 ? 0xCC : 0xFF) << r;
            EXPECT_EQ(mem().bytes(glyph(0), 8), (PartBytes{0xFF, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7}));
            EXPECT_EQ(mem().bytes(control(), 10), (PartBytes{0xD0, 0xD1, 0xD2, 0, 0xD4, 0xD5, 0, 0, 0xD8, 0xD9}));
            EXPECT_TRUE(commands(0xE4).empty());
        }
    }
}

TEST_F(TextParts, ScrollModeOneNeverClearsRowsOutsideRdram) {
    // An image 254 rows before the end of RDRAM and a 255-row scroll in one frame:
    // the last row would lie past the end.
    glyphs({G{}});
    // Rows are 128 bytes, so rows 0 to 253 fit and row 254 would begin exactly at 0x80800000.
    const uint32_t image = 0x80800000 - 254 * 128;
    mem().u32(kState + 0x0C, image);
    // 0xFFF0 / 16 is 4095 rows a frame, far more than the 255 asked for, so the whole scroll ends
    // in one draw.
    mem().u8(control() + 3, 1).u16(control() + 4, 0xFFF0).u8(control() + 2, 255);
    mem().fill(image, 254 * 128, 0xFF);
    testing::internal::CaptureStderr();
    draw();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mem().u8(image), 0xCC);
    // The last byte inside RDRAM has lost this slot's bits too, so the clearing goes right up to
    // the end before it stops. The position still moves by the full 255 rows.
    EXPECT_EQ(mem().u8(image + 253 * 128 + 127), 0xCC);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(kState + 2)), 30 - 255);
    EXPECT_EQ(mem().u8(control() + 3), 0);  // ended in the same frame
    EXPECT_NE(err.find("text_part_draw (0x8000919C)"), std::string::npos) << err;
}

TEST_F(TextParts, RevealWaitShowsOneMoreGlyphEveryFiveFrames) {
    // A wait holds back the glyphs after the one that carries it. Glyph 1 therefore shows at once,
    // glyph 2 joins at frame 5 and glyph 3 at frame 10.
    glyphs({G{}, G{.wait = 5}, G{.wait = 5}, G{.wait = 5}});
    std::vector<uint32_t> shown;
    for (int f = 0; f < 12; ++f) shown.push_back(drawn());
    EXPECT_EQ(shown, (std::vector<uint32_t>{2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4}));
}

TEST_F(TextParts, BlinkAndPalettePasses) {
    // The blinking glyph shows for 8 frames and is gone for the next 8. The pass 6 glyph shows
    // throughout and the pass 7 glyph is not drawn at all, so the count swings between 2 and 1.
    glyphs({G{.blink = 8}, G{.pass = 6}, G{.pass = 7}});
    std::vector<uint32_t> shown;
    for (int f = 0; f < 20; ++f) shown.push_back(drawn());
    for (int f = 0; f < 20; ++f) EXPECT_EQ(shown[f], (f / 8) % 2 == 0 ? 2u : 1u) << f;
    // Pass 6 of the odd half uses palette 1 + 12.
    const auto palettes = commands(0xFD);
    EXPECT_EQ(palettes.back(), (Cmd{0xFD100000, 0x80162DF8 + 32 * 13}));
}

TEST_F(TextParts, FadeInAfterItsDelay) {
    glyphs({G{.alpha = 0}, G{.alpha = 0x80}});
    mem().u16(control() + 6, 2).u16(control() + 8, 0x40);
    std::vector<PartBytes> alphas;
    for (int f = 0; f < 7; ++f) {
        draw();
        alphas.push_back({mem().u8(glyph(0) + 2), mem().u8(glyph(1) + 2)});
    }
    // Two frames pass in the delay, then each frame adds 0x40 to every glyph and stops at 0xFF:
    // 0xC0 + 0x40 would be 0x100. By the end the step itself is back to zero, so a finished fade
    // does not run on.
    EXPECT_EQ(alphas, (std::vector<PartBytes>{{0, 0x80}, {0, 0x80}, {0x40, 0xC0}, {0x80, 0xFF}, {0xC0, 0xFF},
                                          {0xFF, 0xFF}, {0xFF, 0xFF}}));
    EXPECT_EQ(mem().u16(control() + 8), 0);
    EXPECT_EQ(mem().u16(control() + 6), 0);
}

TEST_F(TextParts, PulseMovesAlphaEveryPass) {
    glyphs({G{.pulse = 4, .alpha = 0x80}});
    EXPECT_EQ(drawn(), 1u);
    // The alpha moves several times within one frame, by 63 (255 / 4) each time. From 0x80 two
    // moves fit, 128 + 126 = 254; a third would pass 255.
    EXPECT_EQ(mem().u8(glyph(0) + 2), 0xFE);
    // Drawn in its pass with the alpha reached so far (two passes: 0x80 + 63).
    EXPECT_EQ(commands(0xFA)[0].second, 0xBFu);
    // With the frame counter at 4 the alpha falls instead: 255 - 4 * 63 = 3.
    mem().u8(kState + 0x0A, 4).u8(glyph(0) + 2, 0xFF);
    draw();
    EXPECT_EQ(mem().u8(glyph(0) + 2), 0x03);
    // Hidden while a fade-in step is set; the alpha still moves.
    mem().u8(kState + 0x0A, 0).u8(glyph(0) + 2, 0).u16(control() + 8, 1).u16(control() + 6, 50);
    EXPECT_EQ(drawn(), 0u);
    // From 0 four moves fit, 4 * 63 = 252. The delay of 50 keeps the fade itself from adding to
    // it.
    EXPECT_EQ(mem().u8(glyph(0) + 2), 0xFC);
}

TEST_F(TextParts, LeftEdgeClampsTheRectangleAndMovesTheTexture) {
    glyphs({G{}, G{}});
    mem().u16(kState + 0, static_cast<uint16_t>(-3)).u16(kState + 2, static_cast<uint16_t>(-2));
    const auto rects = draw();
    ASSERT_EQ(rects.size(), 2u);
    // The right and bottom edges stay at -3 + 10 = 7 and -2 + 14 = 12, in quarter pixels 28 and
    // 48, while the top left corner is held at 0.
    EXPECT_EQ(rects[0], (Cmd{0xE4000000 | 28u << 12 | 48u, 0}));
    const auto halves = commands(0xE1);
    // Texture coordinates count 32 a texel, so the 3 columns and 2 rows cut off become 96 and 64.
    // Without this shift the glyph would slide instead of being clipped.
    EXPECT_EQ(halves[0].second, 96u << 16 | 64u);
    EXPECT_EQ(halves[1].second, 320u << 16 | 64u);  // the second glyph starts at x 7
    EXPECT_EQ(rects[1].second, 28u << 12);
}

TEST_F(TextParts, GlyphWalksStopAtTheEndOfRdram) {
    // Two glyph records at the very end of RDRAM and no end mark after them.
    const uint32_t records = 0x80800000 - 16;
    mem().bytes(records, {0, 0, 0x80, 0, 10, 0, 0, 0, 0, 0, 0x80, 0, 10, 0, 0, 0});
    // With no delay set, the fade adds 0x10 in this very frame, so its walk over the records meets
    // the missing end mark as well as the drawing walk does.
    mem().u32(kState + 0x18, records).u16(control() + 8, 0x10);
    testing::internal::CaptureStderr();
    EXPECT_EQ(drawn(), 2u);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mem().u8(records + 2), 0x90);  // the fade-in reached both
    EXPECT_EQ(mem().u8(records + 10), 0x90);
    EXPECT_NE(err.find("text_part_draw (0x8000919C): no end mark"), std::string::npos) << err;
}

TEST_F(TextParts, SignalIsRaisedAndTakenBackWithTheRevealWait) {
    glyphs({G{.signal = 0x35}, G{}});
    mem().u16(kState + 8, 2).u16(kSignal, 0x1234);
    draw();
    // The high nibble of 0x35 becomes the signal 0x30, replacing the old value. The glyph's byte
    // turns into 0x80, which marks the signal as raised so that a later frame can take it back.
    EXPECT_EQ(mem().u16(kSignal), 0x30);
    EXPECT_EQ(mem().u8(glyph(0) + 1), 0x80);
    EXPECT_EQ(mem().u16(kState + 8), 1);
    draw();
    EXPECT_EQ(mem().u16(kSignal), 0x30);
    EXPECT_EQ(mem().u16(kState + 8), 0);
    draw();
    // The wait reached 0 in the frame before; only the next draw clears the signal and the glyph's
    // mark.
    EXPECT_EQ(mem().u16(kSignal), 0);
    EXPECT_EQ(mem().u8(glyph(0) + 1), 0);
    // Only a low nibble: cleared, no signal.
    mem().u8(glyph(1) + 1, 0x07).u16(kSignal, 0x55);
    draw();
    EXPECT_EQ(mem().u8(glyph(1) + 1), 0);
    EXPECT_EQ(mem().u16(kSignal), 0x55);
}

// ---- Labels --------------------------------------------------------------------

class LabelParts : public TextTest {
protected:
    static constexpr uint32_t kCodes = 0x80290000;
    void SetUp() override {
        TextTest::SetUp();
        // Two sheets of glyphs and two palettes. Glyphs come in groups of 64, and groups 0 and 1
        // share the first sheet, told apart by the palette it is drawn with.
        mem().words(0x800435B4, {0x802A0000, 0x802B0000}).words(0x8004358C, {0x802C0000, 0x802C0020});
        mem().u8(kPart + 0x22, 1);
        mem().u16(kState, 10).u16(kState + 2, 20).u32(kState + 4, kCodes);
    }
    void codes(std::initializer_list<uint16_t> cs) {
        uint32_t a = kCodes;
        for (uint16_t c : cs) mem().u16(a, c), a += 2;
        mem().u16(a, 0xFFFF);
    }
};

// What a label writes before its glyph groups, and all that a hidden label writes. The filled
// rectangle spans 256 x 16 pixels from the label's corner at (10, 20).
const Words kLabelHead{0xE7000000, 0, 0xED000000, 0x004FC3BC, 0xE3000A01, 0, 0xD9D0F9FA, 0,
                       0xFCFFFFFF, 0xFFFDF6FB, 0xE200001C, 0x00504240, 0xE7000000, 0, 0xFA000000, 1,
                       0xF6000000 | 266u << 14 | 36u << 2, 10u << 14 | 20u << 2, 0xE7000000, 0,
                       0xE3000A01, 0x00200000, 0xE3000800, 0, 0xE3000F00, 0, 0xE3001001, 0x00008000,
                       0xE3000D01, 0, 0xE3000C00, 0, 0xE3001201, 0, 0xE3001402, 0x00000C00,
                       0xE2001E01, 1, 0xFCFFFFFF, 0xFFFCF279, 0xE200001C, 0, 0xF9000000, 1};

Words palette(uint32_t at) {
    return {0xFD100000, at, 0xE8000000, 0, 0xF5000100, 0x07000000, 0xE6000000, 0, 0xF0000000, 0x0703C000,
            0xE7000000, 0};
}
Words sheet(uint32_t at) {
    return {0xFD500000, at, 0xF5500000, 0x07040100, 0xE6000000, 0, 0xF3000000, 0x073FF100, 0xE7000000, 0,
            0xF5401000, 0x00040100, 0xF2000000, 0x001FC07C};
}

TEST_F(LabelParts, GlyphNumbersByRow) {
    // Four rows look their glyphs up in halfword tables indexed by the whole low byte of the code,
    // hence the 2 * 0xA4 and the like.
    mem().u16(0x8004347C + 2 * 0xA4, 0x0085).u16(0x80043504 + 2 * 0xC1, 0x00C1);
    mem().u16(0x8004353A + 2 * 0xF0, 0x0033).u16(0x80043562 + 2 * 0xF6, 0xFFFF);
    const struct {
        uint32_t code, glyph;
    } cases[] = {{0xA4A3, 2}, {0xA5A1, 64}, {0xA5E0, 127}, {0xA4E0, 63}, {0xA1A4, 0x85},
                 {0xA3C1, 0xC1}, {0xA4F0, 0x33}, {0xA5F6, 0xFFFFFFFF}, {0x1A4A3, 2}};
    // Codes in the main part of rows 0xA4 and 0xA5 are computed: 0xA4A3 gives 0xA3 - 0xA1 = 2, and
    // row 0xA5 adds 64. A table entry of 0xFFFF comes back sign-extended, and bits above the low
    // 16 of the code are ignored.
    for (const auto& c : cases) EXPECT_EQ(run(vram::label_glyph_index, c.code), c.glyph) << std::hex << c.code;
    testing::internal::CaptureStderr();
    // A stale r2 shows that an unlisted row really returns 0 and not whatever the register held.
    ctx().r2 = 0x1234;
    EXPECT_EQ(run(vram::label_glyph_index, 0xB0A1), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("label_glyph_index (0x80009F8C)"), std::string::npos);
}

TEST_F(LabelParts, OneCellWordForWord) {
    codes({0xA4A3, 0xA5A1});  // glyph 2 (group 0), glyph 64 (group 1)
    run(vram::label_part_draw, kPart);
    Words expected = kLabelHead;
    const auto add = [&](const Words& w) { expected.insert(expected.end(), w.begin(), w.end()); };
    add(palette(0x802C0000));
    add(sheet(0x802A0000));
    // Cells are 8 x 8 with inclusive far edges, so the corner is (10 + 7) * 4 = 68 and (20 + 7) *
    // 4 = 108. Column 2 starts 16 texels in, 16 * 32 = 512.
    add({0xE4000000 | 68u << 12 | 108u, 40u << 12 | 80u, 0xE1000000, 512u << 16, 0xF1000000, 0x10000400});
    add(palette(0x802C0020));
    add({0xE4000000 | 100u << 12 | 108u, 72u << 12 | 80u, 0xE1000000, 0, 0xF1000000, 0x10000400});
    // Palettes and the second sheet are loaded even though no code falls in their groups.
    add(palette(0x802C0000));
    add(sheet(0x802B0000));
    add(palette(0x802C0020));
    EXPECT_EQ(words(), expected);
}

TEST_F(LabelParts, HiddenLabelsWriteOnlyTheirModesAndCoordinatesStayUnscaled) {
    codes({0xA4A3});
    mem().u8(kPart + 0x22, 0);
    run(vram::label_part_draw, kPart);
    EXPECT_EQ(words(), kLabelHead);
    restart();
    high = true;
    mem().u8(kPart + 0x22, 1);
    run(vram::label_part_draw, kPart);
    // The scissor grows to 639 x 479 in quarter pixels, yet the glyph rectangle keeps its low
    // resolution numbers.
    EXPECT_EQ(commands(0xED)[0].second, 0x009FC77Cu);
    EXPECT_EQ(commands(0xE4)[0], (Cmd{0xE4000000 | 68u << 12 | 108u, 40u << 12 | 80u}));
}

TEST_F(LabelParts, CodeWalksStopAtTheEndOfRdram) {
    // Two codes fill the last four bytes of RDRAM, leaving no room for 0xFFFF.
    mem().u32(kState + 4, 0x80800000 - 4).u16(0x80800000 - 4, 0xA4A3).u16(0x80800000 - 2, 0xA4A4);
    testing::internal::CaptureStderr();
    run(vram::label_part_draw, kPart);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(commands(0xE4).size(), 2u);
    EXPECT_NE(err.find("label_part_draw (0x8000A06C): no end mark"), std::string::npos) << err;
}

TEST_F(LabelParts, CellsLeftOfTheScreenStartFurtherIntoTheSheet) {
    codes({0xA4B3, 0xA4B3});  // glyph 18: row 1, column 2
    mem().u16(kState, static_cast<uint16_t>(-4)).u16(kState + 2, static_cast<uint16_t>(-2));
    run(vram::label_part_draw, kPart);
    const auto rects = commands(0xE4), halves = commands(0xE1);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (Cmd{0xE4000000 | 12u << 12 | 20u, 0}));
    // S = 512 - (-16 * 0x1000 >> 7) = 1024, T = 256 - (-8 * 0x400 >> 7) = 320.
    EXPECT_EQ(halves[0].second, 1024u << 16 | 320u);
    // The second cell starts at x = -4 + 8 = 4, so its S is not shifted; only the rows above the
    // screen are still cut.
    EXPECT_EQ(rects[1], (Cmd{0xE4000000 | 44u << 12 | 20u, 16u << 12}));
    EXPECT_EQ(halves[1].second, 512u << 16 | 320u);
}

}  // namespace
