// Message text layout: text words and their control codes, glyph records with
// reveal waits, fades and letter signals, line breaks in the window's ring, and
// the page routines.
#include "tests/game/core/message_fixture.h"

namespace {
using gametest::MessageTest;
namespace vram = game::vram;
namespace msg = game::message;
namespace text = game::text;

class MessageText : public MessageTest {
protected:
    // A started message with window 0 opened as code 0xFC does, and its first line begun.
    void SetUp() override {
        MessageTest::SetUp();
        run(vram::message_start, 0);
        EXPECT_EQ(word(0xFC00F000), 5u);
        run(vram::message_line_begin, 0);
    }
    uint32_t word(uint32_t w) { return run(vram::message_text_word, w); }
    uint32_t line() { return mem().u8(msg::kLine); }
    uint32_t pen() { return mem().u16(msg::kPenX); }
};

TEST_F(MessageText, EveryHighByteOfAControlCode) {
    struct Row {
        uint16_t code;
        uint32_t result;
        bool timing_reset;
    };
    const Row rows[] = {{0xF000, 0, false}, {0xF105, 0, false}, {0xF201, 0, false}, {0xF300, 0, false},
                        {0xF407, 0, false}, {0xF500, 0, false}, {0xF600, 0, false}, {0xF700, 0, false},
                        {0xF800, 1, true},  {0xF900, 2, true},  {0xFA00, 3, true},  {0xFB00, 4, true},
                        {0xFC00, 5, true},  {0xFD00, 6, true},  {0xFE00, 7, true},  {0xFF00, 8, false},
                        {0xA3C1, 0, false}};
    for (const Row& r : rows) {
        SetUp();
        mem().u16(msg::kWaitSum, 9).u16(msg::kFadeSum, 9);
        const uint32_t write = mem().u32(msg::kWrite);
        EXPECT_EQ(word(uint32_t{r.code} << 16 | 0xA3C2), r.result) << std::hex << r.code;
        EXPECT_EQ(mem().u16(msg::kFadeSum) == 0, r.timing_reset) << std::hex << r.code;
        // A result ends the word: the low half is not placed.
        const uint32_t placed = (mem().u32(msg::kWrite) - write) / 8;
        const uint32_t expect_placed = r.result != 0 ? 0 : (r.code >= 0xF500 && r.code < 0xF800) || r.code < 0xF000 ? 2 : 1;
        if (r.code != 0xF300) {
            EXPECT_EQ(placed, expect_placed) << std::hex << r.code;
        }
    }
    SetUp();
    word(0xF105F201);
    EXPECT_EQ(mem().u8(msg::kPass), 5u);
    EXPECT_EQ(mem().u8(msg::kPulse), 2u);  // the pulse period word
    word(0xF200F40B);
    EXPECT_EQ(mem().u8(msg::kPulse), 0u);
    EXPECT_EQ(mem().u8(msg::kSignalOffset), 11u);
}

TEST_F(MessageText, HighHalfControlCodeMakesTheLowHalfPadding) {
    EXPECT_EQ(word(0xFF000000), 8u);
    EXPECT_EQ(glyph_count(0), 0u);
    EXPECT_EQ(word(0xA3C1F000), 0u);
    EXPECT_EQ(glyph_count(0), 1u);
    EXPECT_EQ(pen(), 8u);
}

TEST_F(MessageText, GlyphRecordsCarryTheirAttributes) {
    mem().u16(msg::kRevealWait, 3);
    word(0xF105F201);
    word(0xF402A3C3);  // 'C': letter signal 0x30, plus the offset 2
    const auto r = record(0, 0);
    EXPECT_EQ(r[0], 4u);      // font
    EXPECT_EQ(r[1], 0x32u);   // signal
    EXPECT_EQ(r[2], 255u);    // alpha: no fade
    EXPECT_EQ(r[3], 5u);      // palette pass
    EXPECT_EQ(r[4], 8u);      // width
    EXPECT_EQ(r[5], 3u);      // reveal wait
    EXPECT_EQ(r[7], 2u);      // pulse
    EXPECT_EQ(record(0, 1)[0], 0xFFu);  // the end template follows
    EXPECT_EQ(mem().u16(msg::kWaitSum), 3u);
    // The control block's spacing and scroll speed follow the style words.
    mem().u16(msg::kLineSpacing, 2).u16(msg::kScrollSpeed, 24);
    word(0xA3C1F000);
    EXPECT_EQ(mem().u8(slot(0) + 8 + 1), 2u);
    EXPECT_EQ(mem().u16(slot(0) + 8 + 4), 24u);
    // With a fade step the glyphs start transparent; without the reveal wait no letter signal.
    mem().u16(msg::kFadeStep, 16).u16(msg::kRevealWait, 0);
    word(0xA3C3F000);
    EXPECT_EQ(record(0, 2)[1], 2u);
    EXPECT_EQ(record(0, 2)[2], 0u);
}

TEST_F(MessageText, PalettePassLastsToTheLineBreak) {
    word(0xF105A3C1);
    EXPECT_EQ(record(0, 0)[3], 5u);
    word(0xF300A3C1);
    EXPECT_EQ(line(), 1u);
    EXPECT_EQ(record(1, 0)[3], 0u);
    EXPECT_EQ(record(0, 1)[0], 0xFFu);  // the line ends with the end-of-line record
}

TEST_F(MessageText, RevealWaitsChainAcrossLines) {
    for (int i = 0; i < 5; ++i) word(0xA3C1A3C2);
    EXPECT_EQ(record(0, 9)[5], 1u);
    word(0xF300F000);
    EXPECT_EQ(mem().u16(slot(1) + text::slot::reveal_wait), 10u);
    word(0xA3C1A3C2);
    word(0xF300F000);
    EXPECT_EQ(mem().u16(slot(2) + text::slot::reveal_wait), 12u);
    // A prompt resets the sum: the next line starts at once.
    word(0xFA00F000);
    word(0xF300F000);
    EXPECT_EQ(mem().u16(slot(3) + text::slot::reveal_wait), 0u);
}

TEST_F(MessageText, LinesFollowTheWindowAndItsRing) {
    // Four lines: y 172, 188, 204, 220; the fifth break returns to slot 0 and y stays.
    const uint32_t ys[] = {172, 188, 204, 220};
    EXPECT_EQ(mem().u16(slot(0) + text::slot::y), 172u);
    EXPECT_EQ(mem().u16(slot(0) + text::slot::x), 32u);
    for (uint32_t i = 1; i < 4; ++i) {
        word(0xF300F000);
        EXPECT_EQ(line(), i);
        EXPECT_EQ(mem().u16(slot(i) + text::slot::y), ys[i]);
    }
    word(0xF300F000);
    EXPECT_EQ(line(), 0u);
    EXPECT_EQ(mem().u16(slot(0) + text::slot::y), 220u);
    EXPECT_EQ(mem().u8(window() + msg::window::used), 3u);
    // The page end starts the window over.
    EXPECT_EQ(word(0xF800F000), 1u);
    EXPECT_EQ(line(), 0u);
    EXPECT_EQ(mem().u8(window() + msg::window::used), 0u);
    EXPECT_EQ(mem().u16(window() + msg::window::next_y), 172u);
}

TEST_F(MessageText, NewWindowTakesTheStyleWords) {
    mem().u16(msg::kWindowIndex, 2);
    mem().u16(msg::kWindowX, 11).u16(msg::kWindowY, 12).u16(msg::kLineX, 13).u16(msg::kLineY, 14).u16(msg::kLines, 0x103);
    EXPECT_EQ(word(0xFC00F000), 5u);
    const uint32_t w = window(2);
    EXPECT_EQ(line(), 8u);
    EXPECT_EQ(mem().u16(w + msg::window::x), 11u);
    EXPECT_EQ(mem().u16(w + msg::window::y), 12u);
    EXPECT_EQ(mem().u16(w + msg::window::line_x), 13u);
    EXPECT_EQ(mem().u16(w + msg::window::first_y), 14u);
    EXPECT_EQ(mem().u8(w + msg::window::lines), 3u);
    EXPECT_EQ(mem().u16(w + msg::window::next_x), 13u);
    EXPECT_EQ(mem().u16(w + msg::window::next_y), 14u);
}

TEST_F(MessageText, FadeInsChainLineAfterLine) {
    mem().u16(msg::kFadeStep, 32);
    run(vram::message_line_begin, 0);
    EXPECT_EQ(mem().u16(slot(0) + 8 + 6), 0u);
    EXPECT_EQ(mem().u16(slot(0) + 8 + 8), 32u);
    word(0xF300F000);
    EXPECT_EQ(mem().u16(slot(1) + 8 + 6), 8u);  // 256 / 32
    word(0xF300F000);
    EXPECT_EQ(mem().u16(slot(2) + 8 + 6), 16u);
}

TEST_F(MessageText, PromptMarkStaysAtThePen) {
    word(0xA3C1F000);
    word(0xFA00F000);
    const auto r = record(0, 1);
    EXPECT_EQ(r[1], 0u);
    EXPECT_EQ(r[7], 16u);
    EXPECT_EQ(record(0, 2)[6], 7u);  // the prompt's end template
    EXPECT_EQ(pen(), 8u);
    EXPECT_EQ(mem().u32(msg::kWrite), slot(0) + 18 + 8);
    word(0xA3C2F000);  // the next text overwrites the mark
    EXPECT_EQ(record(0, 1)[7], 0u);
}

TEST_F(MessageText, LetterSignals) {
    EXPECT_EQ(run(vram::message_letter_adjust, 0xA3C1, 1), 0x10u);
    EXPECT_EQ(run(vram::message_letter_adjust, 0xA3E1, 1), 0x10u);
    EXPECT_EQ(run(vram::message_letter_adjust, 0xA3DA, 1), mem().u8(msg::kLetterSignals + 25));
    EXPECT_EQ(run(vram::message_letter_adjust, 0xA3FA, 1), mem().u8(msg::kLetterSignals + 25));
    EXPECT_EQ(run(vram::message_letter_adjust, 0xA3C1, 0), 0u);
    EXPECT_EQ(run(vram::message_letter_adjust, 0xA3DB, 1), 0u);
    EXPECT_EQ(run(vram::message_letter_adjust, 0xA4A2, 1), 0u);
}

TEST_F(MessageText, PageBusyRevealAllAndClear) {
    EXPECT_EQ(run(vram::message_page_busy), 0u);  // end markers only, no fade
    word(0xA3C1A3C2);
    word(0xF300A3C3);
    EXPECT_EQ(run(vram::message_page_busy), 1u);
    mem().u16(gs_at(0x350), 0x30);
    run(vram::message_reveal_all);
    EXPECT_EQ(run(vram::message_page_busy), 0u);
    EXPECT_EQ(record(0, 0)[1], 0u);
    EXPECT_EQ(record(0, 0)[2], 255u);
    EXPECT_EQ(mem().u16(slot(1) + text::slot::reveal_wait), 0u);
    EXPECT_EQ(mem().u16(gs_at(0x350)), 0u);
    // A fading line is busy until its step is 0.
    mem().u16(slot(3) + 8 + 8, 4);
    EXPECT_EQ(run(vram::message_page_busy), 1u);
    run(vram::message_reveal_all);
    EXPECT_EQ(mem().u16(slot(3) + 8 + 8), 0u);
    // Lines of other windows do not count.
    mem().u8(slot(4) + 18 + 5, 1);
    EXPECT_EQ(run(vram::message_page_busy), 0u);
    mem().u8(slot(4) + 18, 4);
    run(vram::message_page_clear);
    for (uint32_t s = 0; s < 4; ++s) {
        EXPECT_EQ(mem().u8(slot(s) + text::slot::visible), 0u);
        EXPECT_EQ(mem().u8(slot(s) + text::slot::changed), 1u);
        EXPECT_EQ(record(s, 0)[0], 0xFFu);
    }
    EXPECT_EQ(record(4, 0)[0], 4u);
}

TEST_F(MessageText, GlyphsPastTheSlotStayInRdram) {
    // No bound on glyphs per line: records run on into the next slot, as in the game.
    for (int i = 0; i < 20; ++i) word(0xA3C1A3C2);
    EXPECT_EQ(pen(), 320u);
    EXPECT_EQ(mem().u32(msg::kWrite), slot(0) + 18 + 8 * 40);
}

}  // namespace
