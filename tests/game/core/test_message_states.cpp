// Message window states: reveal and button waits, page ends, scrolls, windows
// opening and closing, the choice cursor, and the text-box layer.
#include "tests/game/core/message_fixture.h"

namespace {
using gametest::MessageTest;
using gametest::ScriptBuilder;
namespace vram = game::vram;
namespace msg = game::message;
namespace text = game::text;

class MessageStates : public MessageTest {
protected:
    static constexpr uint32_t kObject = 0x80360000;
    void SetUp() override {
        MessageTest::SetUp();
        run(vram::message_start, 0);
        run(vram::message_text_word, 0xFC00F000);
        run(vram::message_line_begin, 0);
    }
    uint32_t installed() { return mem().u32(kObject + 0x1C); }
    // Installs the routine before running it, as the object pass would find it. A state that wants
    // to stay leaves the word alone, so the checks can tell staying from moving on. This call
    // already counts as the state's first frame.
    void state(uint32_t routine) {
        mem().u32(kObject + 0x1C, routine);
        run(routine, kObject);
    }
    // Runs whatever the last state installed, so it follows a change of state just as the next
    // frame would.
    void step() { run(installed(), kObject); }
    void letters(uint32_t w) { run(vram::message_text_word, w); }
};

// The junk script address shows that init clears it; the run state that follows then finds the
// system idle.
TEST_F(MessageStates, InitStartsNoScriptAndRuns) {
    mem().u32(msg::kScript, 0x80123456);
    state(vram::message_window_init_state);
    EXPECT_EQ(mem().u32(msg::kScript), 0u);
    EXPECT_EQ(installed(), vram::message_window_run_state);
}

// Both pads are merged: 0x0800 | 0x0020 gives 0x0820. Only a value of 0x1000 or more answers, so
// these two are recorded but the wait goes on. B then ends the wait, shows the whole page and sets
// the cancel word.
TEST_F(MessageStates, RevealWaitEndsWithTheRevealOrAButton) {
    letters(0xA3C1A3C2);
    press(0x0800, 0, kPad0);
    press(0x0020, 0, kPad1);
    state(vram::message_wait_reveal_state);
    EXPECT_EQ(mem().u16(msg::kPressed), 0x0820u);
    EXPECT_EQ(installed(), vram::message_wait_reveal_state);  // below 0x1000: no answer
    press(0x4000);
    step();
    EXPECT_EQ(installed(), vram::message_window_run_state);
    EXPECT_EQ(mem().u16(msg::kCancel), 1u);
    EXPECT_EQ(run(vram::message_page_busy), 0u);
    // Not busy: at once.
    release();
    // With nothing left to reveal the state hands back in its first frame and needs no button.
    state(vram::message_wait_reveal_state);
    EXPECT_EQ(installed(), vram::message_window_run_state);
}

// B alone gives cancel 1. A gives 0, and so does A with B (0xC000), so A wins when both are down.
// 0x1000 also answers, with cancel 0.
TEST_F(MessageStates, PromptAnsweredWithBOrA) {
    for (const auto& [button, cancel] : {std::pair<uint16_t, uint16_t>{0x4000, 1}, {0x8000, 0}, {0xC000, 0}, {0x1000, 0}}) {
        // The buttons are let go first because the state's first frame should only raise the
        // prompt; the press comes in the frame after.
        release();
        state(vram::message_wait_button_state);
        EXPECT_EQ(mem().u8(msg::kPrompt), 1u);
        EXPECT_EQ(run(vram::message_is_prompting), 1u);
        press(button);
        step();
        EXPECT_EQ(mem().u16(msg::kCancel), cancel) << std::hex << button;
        EXPECT_EQ(mem().u8(msg::kPrompt), 0u);
        EXPECT_EQ(run(vram::message_was_advanced), 1u);
        EXPECT_EQ(installed(), vram::message_advance_state);
        // The advance state lasts one frame. It lowers the flag and returns to the run state, so a
        // caller has to ask message_was_advanced every frame or miss it.
        step();
        EXPECT_EQ(run(vram::message_was_advanced), 0u);
        EXPECT_EQ(installed(), vram::message_window_run_state);
    }
}

// One press can't both finish the page and answer its prompt. While the page is busy it is spent
// on the reveal, and the prompt waits for the next frame.
TEST_F(MessageStates, APressDuringTheRevealShowsThePageFirst) {
    letters(0xA3C1A3C2);
    press(0x8000);
    state(vram::message_wait_button_state);
    EXPECT_EQ(mem().u8(msg::kPrompt), 0u);
    EXPECT_EQ(run(vram::message_page_busy), 0u);  // revealed
    EXPECT_EQ(installed(), vram::message_wait_button_state);
    release();
    step();
    EXPECT_EQ(mem().u8(msg::kPrompt), 1u);  // the prompt comes up on the next frame
}

// With the lock on, a press still updates the cancel word, 1 for B and 0 for A, but neither
// reveals the page nor ends the wait. Code that reads the cancel word can't take it as proof that
// the page was answered.
TEST_F(MessageStates, SkipLockHoldsThePromptBack) {
    mem().u16(msg::kSkipLock, 1);
    letters(0xA3C1A3C2);
    press(0x4000);
    state(vram::message_wait_button_state);
    EXPECT_EQ(mem().u16(msg::kCancel), 1u);
    EXPECT_EQ(run(vram::message_page_busy), 1u);
    EXPECT_EQ(mem().u8(msg::kPrompt), 0u);
    press(0x8000);
    state(vram::message_wait_reveal_state);
    EXPECT_EQ(installed(), vram::message_wait_reveal_state);
    EXPECT_EQ(mem().u16(msg::kCancel), 0u);
    // The text part ends the waits by itself: then the prompt comes up.
    for (uint32_t i = 0; i < 2; ++i) mem().u8(slot(0) + 18 + 8 * i + 5, 0);
    release();
    state(vram::message_wait_button_state);
    EXPECT_EQ(mem().u8(msg::kPrompt), 1u);
}

TEST_F(MessageStates, PageEndClearsTheWindowOnceShown) {
    letters(0xA3C1F300);
    letters(0xA3C2F800);
    state(vram::message_page_end_state);
    EXPECT_EQ(installed(), vram::message_page_end_state);
    run(vram::message_reveal_all);
    step();
    EXPECT_EQ(installed(), vram::message_window_run_state);
    EXPECT_EQ(mem().u8(slot(1) + text::slot::visible), 0u);
    EXPECT_EQ(mem().u8(slot(0) + text::slot::visible), 1u);  // begun again
    EXPECT_EQ(glyph_count(0), 0u);
    EXPECT_EQ(mem().u16(slot(0) + text::slot::y), 172u);
}

// Four lines fill the window at y 172, 188, 204 and 220. The scroll state only hands out the work:
// it sets a mode for each line and waits for the text parts to clear it.
TEST_F(MessageStates, ScrollHandsModesToTheTextPartsAndWaits) {
    for (int i = 0; i < 3; ++i) letters(0xA3C1F300);
    letters(0xA3C1F900);
    run(vram::message_reveal_all);
    state(vram::message_scroll_begin_state);
    EXPECT_EQ(installed(), vram::message_scroll_state);
    // Mode 1 is for the line that leaves, mode 2 for those that move up. The slots in mode 2
    // already get the y they will end at, 16 less than before, while slot 0 keeps its own.
    EXPECT_EQ(mem().u8(slot(0) + 8 + 3), 1u);  // the top line scrolls out
    EXPECT_EQ(mem().u8(slot(0) + 8 + 2), 16u);
    EXPECT_EQ(mem().u16(slot(0) + text::slot::y), 172u);
    for (uint32_t s = 1; s < 4; ++s) {
        EXPECT_EQ(mem().u8(slot(s) + 8 + 3), 2u);
        EXPECT_EQ(mem().u8(slot(s) + 8 + 2), 16u);
        EXPECT_EQ(mem().u16(slot(s) + text::slot::y), 172u + 16 * (s - 1));
    }
    EXPECT_EQ(record(3, 1)[0], 0xFFu);
    step();
    EXPECT_EQ(installed(), vram::message_scroll_state);
    // No text part runs here, so the modes are cleared by hand. Until then the state stays, as the
    // step before shows.
    for (uint32_t s = 0; s < 4; ++s) mem().u8(slot(s) + 8 + 3, 0);
    step();
    EXPECT_EQ(installed(), vram::message_window_run_state);
    EXPECT_EQ(mem().u8(msg::kLine), 0u);  // the ring's next line
    EXPECT_EQ(mem().u16(slot(0) + text::slot::y), 220u);
    EXPECT_EQ(mem().u8(slot(0) + text::slot::visible), 1u);
}

// Red to b are the six bytes stored from offset 6 of the box; g and h go to the window at 0x10 and
// 0x11, which the grow state uses as the size to reach. Kind 7 lies past the last kind and is
// taken as 1.
TEST_F(MessageStates, WindowKinds) {
    struct Kind {
        uint8_t red, green, blue, alpha, a, b, g, h;
    };
    const Kind kinds[] = {{0, 0, 0, 0, 0, 0, 96, 96},        {0, 0, 0, 0, 0, 0, 0, 0},
                          {0, 0, 128, 0, 128, 0, 96, 96},    {0, 0, 0, 192, 192, 192, 240, 192},
                          {64, 64, 64, 192, 192, 192, 128, 192}, {0, 0, 0, 0, 0, 0, 128, 128},
                          {0, 0, 0, 0, 0, 0, 1, 1},          {0, 0, 0, 0, 0, 0, 0, 0}};  // 7: drawn as 1
    mem().u16(msg::kWindowX, 30).u16(msg::kWindowY, 171);
    letters(0xFC00F000);
    for (uint32_t k = 0; k < 8; ++k) {
        // Instant 1 writes the full position, size and colours into the box while opening, which
        // is why they can be read before the grow state has run.
        mem().u16(msg::kWindowKind, static_cast<uint16_t>(k)).u16(msg::kInstant, 1);
        state(vram::message_window_open_state);
        EXPECT_EQ(installed(), vram::message_window_grow_state);
        const Kind& e = kinds[k];
        EXPECT_EQ(mem().u8(window() + 0x10), e.g) << k;
        EXPECT_EQ(mem().u8(window() + 0x11), e.h) << k;
        // Instant 1's key: px py sx sy sf wr wg wb wa fr fg.
        EXPECT_EQ(mem().u16(box(0) + text::box::x), 30u);
        EXPECT_EQ(mem().u16(box(0) + text::box::width), 260u);
        EXPECT_EQ(mem().u16(box(0) + text::box::height), 50u);
        EXPECT_EQ(mem().u16(box(0) + text::box::third), 2u);
        EXPECT_EQ(mem().bytes(box(0) + 6, 6), (std::vector<uint8_t>{e.red, e.green, e.blue, e.alpha, e.a, e.b})) << k;
    }
    // Position mode 1 and others.
    mem().u16(msg::kPositionMode, 1);
    state(vram::message_window_open_state);
    EXPECT_EQ(mem().u16(window() + 0x16), 1u);
    // Mode 2 takes no new width: 99 is in the style word, but the window keeps the 260 of the
    // opening before.
    mem().u16(msg::kPositionMode, 2).u16(msg::kWindowWidth, 99);
    state(vram::message_window_open_state);
    EXPECT_EQ(mem().u16(window() + 0x12), 260u);
    // Instant flags above 1 leave the box alone.
    mem().u16(msg::kInstant, 2).u16(box(0) + text::box::x, 5);
    state(vram::message_window_open_state);
    EXPECT_EQ(mem().u16(box(0) + text::box::x), 5u);
}

// The counter at 0x1C gains 16 a frame up to 160, and the box gets that share of its target. For
// width 10 the first frame gives 10 * 16 / 160 = 1; for height 5 it gives 0.5, cut to 0.
TEST_F(MessageStates, GrowInTenFramesAndShrink) {
    mem().u8(window() + 0x10, 10).u8(window() + 0x11, 5);
    state(vram::message_window_grow_state);
    EXPECT_EQ(mem().u16(window() + 0x1C), 16u);
    EXPECT_EQ(mem().u16(window() + 0x1E), 8u);
    EXPECT_EQ(mem().u16(box(0) + text::box::width), 1u);
    EXPECT_EQ(mem().u16(box(0) + text::box::height), 0u);
    // Counting starts at 2 because state() already ran the first frame. After frame 9 the width is
    // 9, and one more frame reaches the target and returns to the run state.
    for (int f = 2; f < 10; ++f) {
        step();
        EXPECT_EQ(installed(), vram::message_window_grow_state) << f;
    }
    EXPECT_EQ(mem().u16(box(0) + text::box::width), 9u);
    step();  // the tenth frame
    EXPECT_EQ(mem().u16(window() + 0x1C), 160u);
    EXPECT_EQ(mem().u16(box(0) + text::box::width), 10u);
    EXPECT_EQ(mem().u16(box(0) + text::box::height), 5u);
    EXPECT_EQ(installed(), vram::message_window_run_state);

    // Nothing is being revealed, so closing passes straight on to the shrink state. The box itself
    // starts shrinking only in the next frame, from 160 down by 16.
    state(vram::message_window_close_state);
    EXPECT_EQ(installed(), vram::message_window_shrink_state);
    step();
    EXPECT_EQ(mem().u16(box(0) + text::box::width), 9u);
    for (int f = 2; f < 10; ++f) step();
    EXPECT_EQ(installed(), vram::message_window_shrink_state);
    // A value planted just before the last frame shows that the end of the shrink also clears the
    // word at 0x20.
    mem().u16(window() + 0x20, 7);
    step();
    EXPECT_EQ(installed(), vram::message_window_run_state);
    EXPECT_EQ(mem().u16(box(0) + text::box::width), 0u);
    EXPECT_EQ(mem().u16(window() + 0x1C), 0u);
    EXPECT_EQ(mem().u16(window() + 0x20), 0u);
}

TEST_F(MessageStates, InstantFlagsOpenAtOnceOrNever) {
    mem().u16(msg::kInstant, 1);
    state(vram::message_window_grow_state);
    EXPECT_EQ(installed(), vram::message_window_run_state);
    mem().u16(msg::kInstant, 2);
    state(vram::message_window_grow_state);
    // Twenty frames are twice what a normal opening takes.
    for (int f = 0; f < 20; ++f) step();
    EXPECT_EQ(installed(), vram::message_window_grow_state);  // never finishes opening
    state(vram::message_window_shrink_state);
    EXPECT_EQ(installed(), vram::message_window_shrink_state);
    // The flag is read again on each frame, so changing it from 2 to 1 in the middle of a shrink
    // ends the shrink on the next step.
    mem().u16(msg::kInstant, 1).u16(box(0) + text::box::width, 9);
    step();
    EXPECT_EQ(installed(), vram::message_window_run_state);
    EXPECT_EQ(mem().u16(box(0) + text::box::width), 0u);
}

// Closing waits for the reveal, then hides the text before the box begins to shrink, so no letters
// are left standing without a box.
TEST_F(MessageStates, CloseWaitsForTheRevealThenClears) {
    letters(0xA3C1A3C2);
    state(vram::message_window_close_state);
    EXPECT_EQ(installed(), vram::message_window_close_state);
    run(vram::message_reveal_all);
    step();
    EXPECT_EQ(mem().u8(slot(0) + text::slot::visible), 0u);
    EXPECT_EQ(installed(), vram::message_window_shrink_state);
}

class MessageChoices : public MessageStates {
protected:
    // Choices a, b, c: on one line (or on three lines), then the cursor's states.
    ScriptBuilder script_of(bool one_line) {
        ScriptBuilder s;
        s.begin_choices();
        for (const char* name : {"a", "b", "c"}) {
            std::vector<uint16_t> codes = ScriptBuilder::letters("AB");
            // 0xF300 puts each choice on a line of its own. 0xFF00 has to come last, because it
            // sends the interpreter on to the choice op in the same frame.
            if (!one_line) codes.push_back(0xF300);
            codes.push_back(0xFF00);
            s.text(codes).choice_or_jump(name);
        }
        s.end_choices().label("a").end().label("b").end().label("c").end();
        return s;
    }
    void open(const ScriptBuilder& s) {
        run(vram::message_start, plant(s));
        run(vram::message_text_word, 0xFC00F000);
        run(vram::message_line_begin, 0);
        state(vram::message_window_run_state);
        ASSERT_EQ(installed(), vram::message_choice_init_state);
        // No text part is drawn here, so the reveal is finished by hand before the choice init
        // state runs.
        run(vram::message_reveal_all);
        step();
        ASSERT_EQ(installed(), vram::message_choice_state);
    }
    uint32_t cursor() { return mem().u8(msg::kCursor); }
    // Released after one step, so one call is at most one move of the cursor.
    void move(uint16_t direction) {
        press(0, direction);
        step();
        release();
    }
};

// Choices that share a line answer to left and right only. Cursor path: 0, right 1, right 2, right
// wraps to 0, left wraps to 2, which A then selects as "c".
TEST_F(MessageChoices, OneLineWalksLeftAndRightAndWraps) {
    auto& render = fake(vram::glyph_render);
    const ScriptBuilder s = script_of(true);
    open(s);
    EXPECT_EQ(cursor(), 0u);
    const std::size_t base = render.count();
    EXPECT_EQ(render.calls()[base - 1].a[1], 0u);  // the mark at choice 0
    move(msg::kDown);  // not on one line
    EXPECT_EQ(cursor(), 0u);
    // An ignored direction also draws nothing, so the mark stays where it is.
    EXPECT_EQ(render.count(), base);
    move(msg::kRight);
    EXPECT_EQ(cursor(), 1u);
    // A move costs two draws: a space over the old mark, then the mark at the new x. "AB" is two
    // glyphs of 8 pixels, so choice 1 sits at 16.
    ASSERT_EQ(render.count(), base + 2);
    EXPECT_EQ(render.calls()[base].a[1], 0u);       // the space over the old place
    EXPECT_EQ(render.calls()[base + 1].a[1], 16u);  // the mark at the second choice
    move(msg::kRight);
    move(msg::kRight);
    EXPECT_EQ(cursor(), 0u);  // wrapped to the first
    move(msg::kLeft);
    EXPECT_EQ(cursor(), 2u);
    press(0x8000);
    step();
    EXPECT_EQ(installed(), vram::message_window_run_state);
    EXPECT_EQ(mem().u32(msg::kScript), s.address(kScripts, "c"));
    EXPECT_EQ(mem().u16(msg::kCancel), 0u);
}

// Choices on lines of their own answer to up and down only: up from 0 wraps to 2, then down goes
// to 0 and 1. B selects just as A does, and the script follows "b" either way; the cancel word
// alone tells them apart.
TEST_F(MessageChoices, OnePerLineWalksUpAndDownAndBSelectsWithCancel) {
    fake(vram::glyph_render);
    const ScriptBuilder s = script_of(false);
    open(s);
    EXPECT_EQ(mem().u8(choice(1) + 2), 1u);
    move(msg::kRight);
    EXPECT_EQ(cursor(), 0u);
    move(msg::kUp);
    EXPECT_EQ(cursor(), 2u);
    move(msg::kDown);
    move(msg::kDown);
    EXPECT_EQ(cursor(), 1u);
    press(0x4000);
    step();
    EXPECT_EQ(mem().u32(msg::kScript), s.address(kScripts, "b"));
    EXPECT_EQ(mem().u16(msg::kCancel), 1u);
}

// Runs the text-box layer alone, without a message, so boxes are set directly with text_box_set.
class TextBoxLayer : public MessageTest {
protected:
    static constexpr uint32_t kGathered = 0x8008DA88;
    void SetUp() override {
        MessageTest::SetUp();
        init_objects(10, 40, 4, 20, 4);
        for (uint32_t i = 0; i < 10; ++i)
            mem().u32(msg::kBoxTemplates + 4 * i, part_template(i, 0x200 + i, 10, 0x0100, 8, 0x80370000));
        // The fake puts its answer in r2, the MIPS return register, and reads the member high at
        // each call, so a case can change the answer between two frames.
        fake(0x801302CC).does([this](uint8_t*, vuderu_context* c) { c->r2 = high ? 1 : 0; });
    }
    // Follows the gathered pointer to the part and its word at 0x2C to the part's state. It holds
    // only while the last gather was the layer's.
    uint32_t part_state(uint32_t i) { return mem().u32(mem().u32(kGathered + 4 * i) + 0x2C); }
    bool high = false;
};

TEST_F(TextBoxLayer, BoxesReachTheirPartsAndTheFramePartShows) {
    const uint32_t layer = run(vram::object_create, object_template(0, 0x424F5845, 3));
    mem().u16(box(4) + text::box::x, 77);
    run(vram::text_box_layer_init_state, layer);
    EXPECT_EQ(mem().u32(layer + 0x1C), vram::text_box_layer_state);
    EXPECT_EQ(mem().u16(box(4) + text::box::x), 0u);  // cleared
    // Ten boxes and one frame part make 11. The frame part is therefore entry 10, at kGathered +
    // 40, and shares template 3 with a box.
    EXPECT_EQ(run(vram::object_gather_parts, layer), 11u);
    EXPECT_EQ(mem().u16(mem().u32(kGathered + 40) + 0x20), 0x203u);  // the frame part: template 3

    // The string names the fields and the values follow in the same order: y 40, size 100 by 30, 9
    // for sf, then single colour bytes. An x of 2000 is no position but asks for the box to be
    // centred on 320 pixels.
    run_args(vram::text_box_set, {2, str("px py sx sy sf wr wa fb"), 2000, 40, 100, 30, 9, 1, 2, 3});
    run_args(vram::text_box_set, {5, str("px sx"), 60, 50});
    run(vram::text_box_layer_state, layer, kGathered);
    const uint32_t s = part_state(2);
    EXPECT_EQ(mem().u16(s + 0x0), 110u);  // (320 - 100) / 2
    EXPECT_EQ(mem().u16(s + 0x2), 40u);
    EXPECT_EQ(mem().bytes(s + 4, 8), (std::vector<uint8_t>{1, 0, 0, 2, 0, 0, 3, 0}));
    EXPECT_EQ(mem().u16(s + 0xC), 100u);
    EXPECT_EQ(mem().u16(s + 0xE), 30u);
    EXPECT_EQ(mem().u16(s + 0x10), 9u);
    EXPECT_EQ(mem().u16(part_state(5) + 0x0), 60u);
    // The first byte of a box marks it as changed, and copying clears it. The next pass skips the
    // box, so the 1 planted in the part survives.
    EXPECT_EQ(mem().u8(box(2)), 0u);
    // Unchanged boxes are not copied again.
    mem().u16(s + 0x2, 1);
    run(vram::text_box_layer_state, layer, kGathered);
    EXPECT_EQ(mem().u16(s + 0x2), 1u);
    // A width above 320 centres to the left (toward zero).
    run_args(vram::text_box_set, {2, str("px sx"), 2000, 323});
    run(vram::text_box_layer_state, layer, kGathered);
    // (320 - 323) / 2 is -1.5. Cut toward zero that is -1, stored as 0xFFFF; an arithmetic shift
    // would give -2.
    EXPECT_EQ(mem().u16(s + 0x0), 0xFFFFu);

    // The frame part is always there, and byte 7, its alpha, shows or hides it. It follows the
    // byte at 0x39E of the game state: 96 when set, 0 when clear. The faked routine chooses
    // between two places, so x goes from 197 to 241 and the width from 80 to 60.
    const uint32_t f = part_state(10);
    EXPECT_EQ(mem().u8(f + 7), 0u);
    mem().u8(gs_at(0x39E), 1);
    run(vram::text_box_layer_state, layer, kGathered);
    EXPECT_EQ(mem().u16(f + 0x0), 197u);
    EXPECT_EQ(mem().u16(f + 0x2), 143u);
    EXPECT_EQ(mem().u16(f + 0xC), 80u);
    EXPECT_EQ(mem().u16(f + 0xE), 80u);
    EXPECT_EQ(mem().u8(f + 7), 96u);
    high = true;
    run(vram::text_box_layer_state, layer, kGathered);
    EXPECT_EQ(mem().u16(f + 0x0), 241u);
    EXPECT_EQ(mem().u16(f + 0x2), 136u);
    EXPECT_EQ(mem().u16(f + 0xC), 60u);
    mem().u8(gs_at(0x39E), 0);
    run(vram::text_box_layer_state, layer, kGathered);
    EXPECT_EQ(mem().u8(f + 7), 0u);
}

}  // namespace
