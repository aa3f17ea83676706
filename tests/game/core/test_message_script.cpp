// The message script interpreter: starting scripts, the getters, the style
// presets, the variables and tests, and the ops run frame by frame.
#include "tests/game/core/message_fixture.h"

namespace {
using gametest::MessageTest;
using gametest::ScriptBuilder;
namespace vram = game::vram;
namespace msg = game::message;
namespace text = game::text;

// No object is created: kObject is plain memory standing in for the window object, and the state
// word at 0x1C is the field looked at here. frame() calls the run state whatever is installed, so
// a state that a script installs is seen but not run.
class MessageScript : public MessageTest {
protected:
    static constexpr uint32_t kObject = 0x80360000;
    uint32_t installed() { return mem().u32(kObject + 0x1C); }
    void frame() { run(vram::message_window_run_state, kObject); }
};

// Boxes, slots, style and script words are filled with junk first, so each zero or default read
// afterwards must have been written by the start.
TEST_F(MessageScript, StartResetsBoxesLinesStateAndStyle) {
    for (uint32_t b = 0; b < 8; ++b) mem().u16(box(b) + text::box::width, 77);
    for (uint32_t s = 0; s < 28; ++s) mem().u8(slot(s) + text::slot::visible, 1);
    // The range holds 25 halfwords: the first ten must come back as 0 and the other fifteen as the
    // defaults listed below.
    for (uint32_t a = 0x8008EBC0; a < 0x8008EBF2; a += 2) mem().u16(a, 0x5555);
    mem().u32(msg::kReturn, 0x80123456).u32(msg::kCursor, 0x01020304);
    mem().u16(gs_at(0x34E), 9).u16(gs_at(0x350), 0x70);
    run(vram::message_start, 0x80340000);
    for (uint32_t b = 0; b < 7; ++b) EXPECT_EQ(mem().u16(box(b) + text::box::width), 0u) << b;
    // The reset covers boxes 0 to 6. Box 7 keeps its 77, so its owner can count on a new message
    // leaving it alone.
    EXPECT_EQ(mem().u16(box(7) + text::box::width), 77u);
    for (uint32_t s = 0; s < 28; ++s) EXPECT_EQ(mem().u8(slot(s) + text::slot::visible), 0u) << s;
    EXPECT_EQ(script(), 0x80340000u);
    EXPECT_EQ(mem().u32(msg::kReturn), 0u);
    // The cursor is a byte, but the whole word it begins is cleared, which the four different
    // planted bytes show.
    EXPECT_EQ(mem().u32(msg::kCursor), 0u);
    for (uint32_t a = 0x8008EBC0; a < 0x8008EBD4; a += 2) EXPECT_EQ(mem().u16(a), 0u) << std::hex << a;
    const std::pair<uint32_t, uint16_t> defaults[] = {
        {0x8008EBD4, 30}, {0x8008EBD6, 171}, {0x8008EBD8, 260}, {0x8008EBDA, 50}, {0x8008EBDC, 4},
        {0x8008EBDE, 32}, {0x8008EBE0, 172}, {0x8008EBE2, 0},   {0x8008EBE4, 16}, {0x8008EBE6, 4},
        {0x8008EBE8, 0},  {0x8008EBEA, 1},   {0x8008EBEC, 0},   {0x8008EBEE, 2},  {0x8008EBF0, 0}};
    for (const auto& [at, v] : defaults) EXPECT_EQ(mem().u16(at), v) << std::hex << at;
    EXPECT_EQ(mem().u16(gs_at(0x34E)), 0u);
    EXPECT_EQ(mem().u16(gs_at(0x350)), 0u);
}

// A script address of 0 is the idle state itself. The run state then returns without touching the
// object, so the planted 0xAAAA stays installed.
TEST_F(MessageScript, NoScriptLeavesTheSystemIdle) {
    run(vram::message_start, 0);
    EXPECT_EQ(run(vram::message_is_idle), 1u);
    mem().u32(kObject + 0x1C, 0xAAAA);
    frame();
    EXPECT_EQ(installed(), 0xAAAAu);
    EXPECT_EQ(run(vram::message_is_idle), 1u);
}

TEST_F(MessageScript, StartIfIdleAndTheTaggedStarts) {
    run(vram::message_start, 0x80340000);
    // A font other than the default 4 marks the style: it tells a start that resets the style from
    // one that keeps it.
    mem().u16(msg::kFont, 2);
    run(vram::message_start_if_idle, 0x80341000);  // running: nothing changes
    EXPECT_EQ(script(), 0x80340000u);
    // The tag is stored even though the script is refused, so after this call a tag does not prove
    // that its script is running.
    run_args(vram::message_start_if_idle_tagged, {0x80342000, 0x1234});
    EXPECT_EQ(script(), 0x80340000u);
    EXPECT_EQ(mem().u32(msg::kTag), 0x1234u);
    mem().u32(msg::kScript, 0);
    run(vram::message_start_if_idle, 0x80341000);  // idle: taken, the style stays
    EXPECT_EQ(script(), 0x80341000u);
    EXPECT_EQ(mem().u16(msg::kFont), 2u);
    EXPECT_EQ(run(vram::message_is_idle), 0u);
    // This start asks for no idleness: it replaces the running script and resets the style, which
    // brings the font back to 4.
    run_args(vram::message_start_tagged, {0x80343000, 0x4321});
    EXPECT_EQ(script(), 0x80343000u);
    EXPECT_EQ(mem().u32(msg::kTag), 0x4321u);
    EXPECT_EQ(mem().u16(msg::kFont), 4u);
}

// Both prompting getters answer from the same byte, and the advanced getter from its own. The pair
// check compares two halfwords of the game state, at 0x352 and 0x354.
TEST_F(MessageScript, GettersAnswerFromTheirBytes) {
    mem().u8(msg::kPrompt, 1).u8(msg::kAdvance, 0);
    EXPECT_EQ(run(vram::message_is_prompting), 1u);
    EXPECT_EQ(run(vram::message_is_prompting_b), 1u);
    EXPECT_EQ(run(vram::message_was_advanced), 0u);
    mem().u8(msg::kPrompt, 0).u8(msg::kAdvance, 1);
    EXPECT_EQ(run(vram::message_is_prompting), 0u);
    EXPECT_EQ(run(vram::message_was_advanced), 1u);
    mem().u16(gs_at(0x352), 3).u16(gs_at(0x354), 3);
    EXPECT_EQ(run(vram::state_pair_equal), 1u);
    mem().u16(gs_at(0x354), 4);
    EXPECT_EQ(run(vram::state_pair_equal), 0u);
}

// The words are not stored in address order: word 4 goes to 0x8008EBDE, and 0x8008EBDC gets word
// 6. Different values for all nine words make a swapped pair show.
TEST_F(MessageScript, StylePresetsFillTheNineWords) {
    run(vram::message_start, 0);
    run(vram::message_set_window_style, 2);
    // Preset words 0..8 are 300..308 in the fixture.
    const std::pair<uint32_t, uint16_t> expect[] = {{0x8008EBD4, 300}, {0x8008EBD6, 301}, {0x8008EBD8, 302},
                                                    {0x8008EBDA, 303}, {0x8008EBDE, 304}, {0x8008EBE0, 305},
                                                    {0x8008EBDC, 306}, {0x8008EBE2, 307}, {0x8008EBE6, 308}};
    for (const auto& [at, v] : expect) EXPECT_EQ(mem().u16(at), v) << std::hex << at;
    // The scroll speed is not one of the nine, so a preset leaves it at 16.
    EXPECT_EQ(mem().u16(msg::kScrollSpeed), 16u);
}

// Packs one script word: value in the high half, variable in bits 8 to 15, kind in bits 4 to 7, op
// in the low four. For example word(1, 20, 2, 3) is 0x00021413.
uint32_t word(uint32_t kind, uint32_t v, uint32_t n, uint32_t op) { return n << 16 | v << 8 | kind << 4 | op; }

TEST_F(MessageScript, VariableOperationsWrapAtSixteenBits) {
    struct Case {
        uint32_t kind;
        uint16_t a, b;  // var 20 and var 21 before
        uint32_t n;     // the value field (21 names var 21 for kinds 3..5)
        uint16_t want;
    };
    // Kinds 0 to 2 set, add and subtract the value itself; kinds 3 to 5 do the same with the
    // variable that the value names. Results keep 16 bits: 0xFFFF + 2 gives 1, 0 - 1 gives 0xFFFF,
    // and 1 - 3 gives 0xFFFE. Kinds 6 and 15 change nothing.
    const Case cases[] = {
        {0, 7, 0, 0xBEEF, 0xBEEF}, {1, 0xFFFF, 0, 2, 1},       {2, 0, 0, 1, 0xFFFF},       {3, 7, 0x1234, 21, 0x1234},
        {4, 0xFFFF, 3, 21, 2},     {5, 1, 3, 21, 0xFFFE},      {6, 7, 0, 5, 7},            {15, 7, 0, 5, 7},
    };
    for (const Case& c : cases) {
        set_var(20, c.a);
        set_var(21, c.b);
        run(vram::message_var_op, word(c.kind, 20, c.n, 3));
        EXPECT_EQ(var(20), c.want) << "kind " << c.kind;
        // The second variable is only read, whichever kind runs.
        EXPECT_EQ(var(21), c.b);
    }
    // Together with 6 and 15 above, this covers the rest of the four-bit kind field: an unused
    // kind leaves the variable as it was.
    for (uint32_t kind = 7; kind < 15; ++kind) {
        set_var(20, 9);
        run(vram::message_var_op, word(kind, 20, 1, 3));
        EXPECT_EQ(var(20), 9u) << kind;
    }
}

// A result of 1 means skip the op that follows. That op therefore runs for A == n (kind 0), !=
// (1), <= (2), >= (3), < (4) and > (5). Kinds 6 to 11 repeat these against a second variable, and
// 12 to 15 always skip. With A = 5 and n = 4, kind 2 skips because 5 <= 4 is false.
TEST_F(MessageScript, VariableTestsSkipAsTheirKindSays) {
    // A = var 20 = 5; n = 4 (below), 5 (equal), 6 (above); var 21 holds the same for kinds 6..11.
    const bool skip[16][3] = {
        {true, false, true},  {false, true, false}, {true, false, false}, {false, false, true},
        {true, true, false},  {false, true, true},  {true, false, true},  {false, true, false},
        {true, false, false}, {false, false, true}, {true, true, false},  {false, true, true},
        {true, true, true},   {true, true, true},   {true, true, true},   {true, true, true}};
    set_var(20, 5);
    for (uint32_t kind = 0; kind < 16; ++kind)
        for (uint32_t i = 0; i < 3; ++i) {
            const uint16_t b = static_cast<uint16_t>(4 + i);
            set_var(21, b);
            // For kinds 6 to 11 the value field is a variable number, so it must be 21 and not the
            // number to compare with.
            const uint32_t n = kind >= 6 && kind < 12 ? 21 : b;
            EXPECT_EQ(run(vram::message_var_test, word(kind, 20, n, 4)), skip[kind][i] ? 1u : 0u)
                << "kind " << kind << " n " << b;
            // In a script: the jump that follows the test is taken exactly when it is not skipped.
            ScriptBuilder s;
            s.test(kind, 20, n).jump("taken").end().label("taken").end();
            run(vram::message_start, plant(s));
            frame();
            // A skipped jump falls into the end word, which leaves the script at 0. A taken one
            // ends the frame with the script standing at "taken", whose own end word has not run
            // yet.
            EXPECT_EQ(script(), skip[kind][i] ? 0u : s.address(kScripts, "taken")) << "kind " << kind;
        }
    // Unsigned: 0xFFFF is above 1.
    set_var(20, 0xFFFF);
    // Read as signed, 0xFFFF would be -1 and both answers would turn round.
    EXPECT_EQ(run(vram::message_var_test, word(3, 20, 1, 4)), 0u);
    EXPECT_EQ(run(vram::message_var_test, word(2, 20, 1, 4)), 1u);
}

TEST_F(MessageScript, SecondVariablePastTheTableIsReadOnThroughRdram) {
    // Entry 40 lies past the 32 pointers: the game reads it from what follows.
    mem().u32(msg::kVariables + 4 * 40, kScratch + 0x100);
    mem().u16(kScratch + 0x100, 0x4242);
    // The pointer planted at entry 40, 160 bytes into the table, is followed like one of the 32,
    // and kind 3 copies the 0x4242 it leads to.
    run(vram::message_var_op, word(3, 20, 40, 3));
    EXPECT_EQ(var(20), 0x4242u);
}

using MessageScriptDeathTest = MessageScript;
// The access ends the process, so it has to run inside EXPECT_DEATH, which also matches the
// message on stderr. GoogleTest runs suites whose names end in DeathTest before the others, hence
// the alias.
TEST_F(MessageScriptDeathTest, AVariablePointerOfZeroIsReportedNotDereferenced) {
    mem().u32(msg::kVariables + 4 * 41, 0);
    EXPECT_DEATH(run(vram::message_var_op, word(4, 20, 41, 3)), "access at 0x00000000 lies outside RDRAM");
}

// Ops 9 and 15 both end a message. The halfword at 0x34E is set after the start, because the start
// clears it too and would hide whether the end word does.
TEST_F(MessageScript, OneEndWordEndsTheMessage) {
    for (uint32_t op : {9u, 15u}) {
        ScriptBuilder s;
        s.end(op);
        run(vram::message_start, plant(s));
        mem().u16(gs_at(0x34E), 5);
        frame();
        EXPECT_EQ(script(), 0u);
        EXPECT_EQ(mem().u16(gs_at(0x34E)), 0u);
        EXPECT_EQ(run(vram::message_is_idle), 1u);
    }
}

// The end word has two meanings. With a return address set it goes back behind the call, so
// variable 20 is still written in the same frame; with none it would end the message. The return
// word is back at 0 afterwards, so the next end is a real one.
TEST_F(MessageScript, CallAndReturnInOneFrame) {
    ScriptBuilder s;
    s.call("sub").var(0, 20, 2).yield(2).end().label("sub").var(0, 21, 1).end();
    run(vram::message_start, plant(s));
    frame();
    EXPECT_EQ(var(21), 1u);
    EXPECT_EQ(var(20), 2u);
    EXPECT_EQ(mem().u32(msg::kReturn), 0u);
    EXPECT_EQ(script(), kScripts + 16);  // after the yield
}

// The yield mode decides where the next frame starts. Mode 1 steps back to the word before the
// yield, so variable 20 counts up once a frame while the script stays at kScripts. Mode 5 just
// ends the frame behind itself.
TEST_F(MessageScript, JumpAndYieldModes) {
    ScriptBuilder s;
    s.var(1, 20, 1).yield(1).label("next").var(1, 21, 1).yield(5).jump("next").end();
    set_var(20, 0);
    set_var(21, 0);
    run(vram::message_start, plant(s));
    frame();  // mode 1: the word before the yield runs again next frame
    EXPECT_EQ(var(20), 1u);
    EXPECT_EQ(script(), kScripts);
    frame();
    EXPECT_EQ(var(20), 2u);
    set_var(20, 0);
    // Writes mode 5 over the planted yield by hand, so the same script can go on past it to
    // "next".
    mem().u32(kScripts + 4, 5 << 8 | 7);  // other modes: nothing moves
    run(vram::message_start, kScripts);
    frame();
    EXPECT_EQ(script(), kScripts + 8);
    frame();  // var 21 + 1, then mode 5 again
    EXPECT_EQ(var(21), 1u);
    frame();  // mode 0: to "next", and the frame ends
    // A jump ends the frame as well: the script stands at "next", but the add there has not run,
    // so variable 21 is still 1.
    EXPECT_EQ(script(), s.address(kScripts, "next"));
    EXPECT_EQ(var(21), 1u);
}

// Each held frame takes one off the counter and runs no op, including the frame that brings it to
// 0. A count of 2 therefore delays the script by two whole frames.
TEST_F(MessageScript, WaitCounterHoldsTheRun) {
    ScriptBuilder s;
    s.var(1, 20, 1).yield(1);
    run(vram::message_start, plant(s));
    set_var(20, 0);
    mem().u16(msg::kWaitCounter, 2);
    frame();
    frame();
    EXPECT_EQ(var(20), 0u);
    EXPECT_EQ(mem().u16(msg::kWaitCounter), 0u);
    frame();
    EXPECT_EQ(var(20), 1u);
}

// A choice entry holds the previous index in byte 0, the next in byte 1, the line in byte 2, the
// pen x at 4 and the target address at 8. Closing the list ties the ends together, so the cursor
// can follow the links without knowing the count.
TEST_F(MessageScript, ThreeChoicesFormARing) {
    ScriptBuilder s;
    s.begin_choices();
    for (const char* name : {"a", "b", "c"}) s.text({0xA3C1, 0xFF00}).choice_or_jump(name);
    s.end_choices().label("a").end().label("b").end().label("c").end();
    run(vram::message_start, plant(s));
    mem().u16(msg::kChoiceLineX, 48);
    frame();
    EXPECT_EQ(installed(), vram::message_choice_init_state);
    EXPECT_EQ(mem().u8(choice(0) + 0), 2u);  // the first's previous is the last
    EXPECT_EQ(mem().u8(choice(0) + 1), 1u);
    EXPECT_EQ(mem().u8(choice(1) + 0), 0u);
    EXPECT_EQ(mem().u8(choice(1) + 1), 2u);
    EXPECT_EQ(mem().u8(choice(2) + 0), 1u);
    EXPECT_EQ(mem().u8(choice(2) + 1), 0u);  // the last's next is the first
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(mem().u32(choice(i) + 8), s.address(kScripts, std::string(1, static_cast<char>('a' + i))));
        EXPECT_EQ(mem().u8(choice(i) + 2), 0u);  // all on line 0
        // The x counts from the start of the line, not from the screen's edge: one glyph of 8
        // pixels stands before choice 1 and two before choice 2, giving 0, 8 and 16.
        EXPECT_EQ(mem().u16(choice(i) + 4), 8 * i);  // the pen at each choice (font 4: 8 pixels)
    }
    // The window's line start is back to the style word.
    EXPECT_EQ(mem().u16(window() + msg::window::line_x), 32u);
    EXPECT_EQ(mem().u16(window() + msg::window::next_x), 32u);
    // The line began at the choice list's x.
    EXPECT_EQ(mem().u16(slot(0) + text::slot::x), 48u);
}

// 255 is what 0 - 1 gives in a byte, as 2 is 3 - 1 in the ring of three.
TEST_F(MessageScript, AChoiceListClosedEmptyLeaves255) {
    ScriptBuilder s;
    s.begin_choices().end_choices();
    run(vram::message_start, plant(s));
    frame();
    EXPECT_EQ(mem().u8(choice(0) + 0), 255u);
}

// The op that records a target inside a list jumps at once outside one. Unlike the plain jump it
// does not end the frame, so variable 21 is already 7 after one.
TEST_F(MessageScript, JumpOutsideAChoiceList) {
    ScriptBuilder s;
    s.choice_or_jump("there").var(0, 20, 1).label("there").var(0, 21, 7).yield(2);
    set_var(20, 0);
    run(vram::message_start, plant(s));
    frame();
    EXPECT_EQ(var(20), 0u);
    EXPECT_EQ(var(21), 7u);
}

TEST_F(MessageScript, TextResultsInstallTheirStates) {
    const std::pair<uint16_t, uint32_t> rows[] = {
        {0xF800, vram::message_page_end_state},     {0xF900, vram::message_scroll_begin_state},
        {0xFA00, vram::message_wait_button_state},  {0xFB00, vram::message_wait_button_state},
        {0xFC00, vram::message_window_open_state},  {0xFD00, vram::message_window_close_state},
        {0xFE00, vram::message_wait_reveal_state}};
    for (const auto& [code, state] : rows) {
        ScriptBuilder s;
        s.text({0xF000, code}).end();
        run(vram::message_start, plant(s));
        run(vram::message_line_begin, 0);
        frame();
        EXPECT_EQ(installed(), state) << std::hex << code;
        // The script word already stands behind the text, so when the installed state hands back
        // to the run state, reading goes on at the next op.
        EXPECT_EQ(script(), kScripts + 8);
    }
    // 0xFFxx goes on with the next op in the same frame.
    ScriptBuilder s;
    s.text({0xFF00}).end();
    run(vram::message_start, plant(s));
    frame();
    EXPECT_EQ(script(), 0u);
}

// The system op passes its whole word on: the call number 10 in the high half, the op 2 in the low
// bits. The fake records the argument in place of the real routine.
TEST_F(MessageScript, SystemCallsReachTheirOp) {
    auto& sys = fake(vram::func_800183D0_18FD0);
    ScriptBuilder s;
    s.system(10).yield(2);
    run(vram::message_start, plant(s));
    frame();
    ASSERT_EQ(sys.count(), 1u);
    EXPECT_EQ(sys.calls()[0].a[0], 10u << 16 | 2);
}

// The loop holds no yield, so the run state itself has to stop after a bounded number of ops,
// report the script on stderr and keep it for the next frame.
TEST_F(MessageScript, AScriptThatNeverYieldsGivesTheFrameBack) {
    ScriptBuilder s;
    s.label("loop").var(1, 20, 1).choice_or_jump("loop");
    run(vram::message_start, plant(s));
    set_var(20, 0);
    // Capture has to begin before the frame that logs; fetching the text ends it.
    testing::internal::CaptureStderr();
    frame();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("message_window_run_state (0x80017BB8): the script at 0x80340000"), std::string::npos) << log;
    EXPECT_EQ(run(vram::message_is_idle), 0u);
    // Only "not 0" is asked, so the number of ops allowed in a frame can change without breaking
    // this.
    EXPECT_NE(var(20), 0u);
    frame();  // still alive, and still running
    EXPECT_EQ(run(vram::message_is_idle), 0u);
}

}  // namespace
