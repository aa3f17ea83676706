// Kind 286 (code file 98): engaged below 20 (kept at 25, left beyond), the
// answer by +0x2FC modulo 3 (R from 100, the buttons from 71), the move
// awaited, ridden out up to 31 frames, A with the special of a gauge at its
// maximum, the heading requests of step 5; out of engagement Z on the sway for
// 20 frames after the foe was beyond 60, the long stick beyond 20 or on a foe
// action index of 21 or more (circling else), the half stick at a gauge at
// its maximum; the chooser with its countdown of 99 low plans; the second
// state's order; the gauge hook; the sway and the request against MIPS goldens.
#include "game/vram/encounter.h"
#include "game/vram/kind_modules.h"
#include "tests/game/kind_modules/kind286_golden.h"
#include "tests/game/kind_modules/module_frames.h"

namespace kind286_test {

namespace m286 = game::kind_modules::kind286::vram;
namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

const gametest::ModuleUnderTest k286{286, 98, 0x8038DC70, m286::func_8038CFC0_1364DA0, m286::func_8038CFF4_1364DD4,
                                     m286::func_8038D800_13655E0, m286::func_8038D97C_136575C, m286::func_8038DA0C_13657EC};
// SetUp links this record from player() + 0x5C and gives its word at +0x1C a nonzero value.
constexpr uint32_t kActor = 0x80331000;

// The fixture replaces the movement helpers, the foe's action index and the random draw, so a row
// shows which helper the driver picked without depending on what that helper computes.
class Kind286 : public gametest::ModuleFrames {
protected:
    void SetUp() override {
        load(k286);
        mem().u32(player() + 0x5C, kActor).u32(kActor + 0x1C, 0x80201234);
        // An index of 20 is the highest that still allows circling; 21 calls for the long stick.
        index_ = &fake(ev::state_routine_list_index).returns({20});
        fake(ev::ai_stick_circle_foe).does([this](uint8_t*, vuderu_context*) { idle_ = 'c'; });
        fake(ev::ai_stick_approach_retreat).does([this](uint8_t*, vuderu_context*) { idle_ = 'r'; });
        // The constant draw of 1 shows up in the expected values: the special move 10 / 1, and the
        // chooser's category or selector of 1.
        draw_ = &fake(ev::random_choice).returns({1});
    }
    // The distance, the gauge (its maximum 200 unless given) and the answer byte +0x2FC.
    void at(float dist, int16_t g = 0, uint8_t code = 0, int16_t max = 200) {
        set_distance(dist);
        set_gauge(kOpponentSide, g);
        mem().u16(kOpponentSide + 0x04, static_cast<uint16_t>(max)).u8(kOpponentSide + 0x2FC, code);
        // The index and the note are reset for each row, so nothing carries over from the row
        // before. A row that wants index 21 must set it after calling at(), or this line would
        // undo it.
        index_->returns({20});
        idle_ = 0;
    }
    // This writes the opponent's whole state word. In the rows bit 31 means that the move is
    // running, and bit 28 beside it that the move is in its second part.
    void move(uint32_t bits) { mem().u32(kOpponentSide + 0x38, bits); }
    // Like the two helpers below, this copies its argument into the returned check, which runs
    // only after the frame.
    std::function<void(uint32_t, const char*)> idled(char how) {
        return [this, how](uint32_t, const char* w) { EXPECT_EQ(idle_, how) << w; };
    }
    std::function<void(uint32_t, const char*)> counter(uint8_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x90), n) << w; };
    }
    // The count is read as signed because an unslowed frame is expected to leave -1, which would
    // read as 65535 otherwise.
    std::function<void(uint32_t, const char*)> slow(int16_t n) {
        return [this, n](uint32_t d, const char* w) { EXPECT_EQ(s16(d + 0x98), n) << w; };
    }
    Fake* index_ = nullptr;
    Fake* draw_ = nullptr;
    // Holds 'c' after circling, 'r' after approach and retreat, and 0 when neither helper was
    // called.
    char idle_ = 0;
};

TEST_F(Kind286, DriverFramesOutOfEngagement) {
    // Beyond 60 the count at +0x98 is filled with 20 and one is taken off in the same frame,
    // leaving 19. A count of 5 goes to 4 at distance 30 with Z still held, so the slowing outlasts
    // the distance that began it. The sway needs that count: clock 128 turns the stick by 1024
    // when slowed and by 0 when not. When mode 1 becomes 2, the byte at +0x32 goes from 0x22 to
    // 0x20, keeping its upper half.
    run_frames({
        {"20: not engaged, circles within 20", [&](uint32_t) { at(20.0f); }, kNone, 0, kSentinel, kSentinel, 0, 0, idled('c')},
        {"19.9: engaged", [&](uint32_t) { at(19.9f); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"20, foe index 21: the long stick", [&](uint32_t) { at(20.0f); index_->returns({21}); }, 0, 80, kSentinel, kSentinel, 0, 0, idled(0)},
        {"20.5: the long stick", [&](uint32_t) { at(20.5f); }, 0, 80, kSentinel, kSentinel, 0, 0, slow(-1)},
        {"the gauge at its maximum: circles, then the half stick", [&](uint32_t) { at(20.0f, 50, 0, 50); }, 0, 40, kSentinel, kSentinel, 0, 0, idled('c')},
        {"the gauge at its maximum beyond 20: the half stick", [&](uint32_t) { at(30.0f, 50, 0, 50); }, 0, 40, kSentinel, kSentinel, 0, 0},
        {"60: not slowed", [&](uint32_t) { at(60.0f); }, 0, 80, kSentinel, kSentinel, 0, 0, slow(-1)},
        {"beyond 60: Z, the sway's half stick, 19 on", [&](uint32_t) { at(60.5f); }, 0, 40, 0x2000, kSentinel, 0, 0, slow(19)},
        {"slowed, clock 128: the sway a quarter of 1024 on", [&](uint32_t d) { at(30.0f); mem().u16(d + 0x98, 5).u32(d + 0x9C, 128); }, 1024, 40, 0x2000, kSentinel, 0, 0, slow(4)},
        {"not slowed, clock 128: no sway", [&](uint32_t d) { at(30.0f); mem().u32(d + 0x9C, 128); }, 0, 80, kSentinel, kSentinel, 0, 0},
        {"mode 1 becomes 2, taken field 2 cleared", [&](uint32_t d) { at(30.0f); mem().u8(d + 0x91, 1).u8(kOpponentSide + 0x32, 0x22); }, 0, 80, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 2u) << w; EXPECT_EQ(mem().u8(kOpponentSide + 0x32), 0x20u) << w; }},
        {"action kind 1: nothing", [&](uint32_t) { at(30.0f); set_status(kOpponentSide, 1u << 21 | 1u << 25); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"phase 9: dropped, +0x98 cleared", [&](uint32_t d) { at(10.0f); engage(d, 3); mem().u16(d + 0x98, 7).u8(enc::kPhase, 9); }, kNone, 0, kSentinel, kSentinel, 0, 0,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u16(d + 0x98), 0u) << w; mem().u8(enc::kPhase, 5); }},
    });
}

// Each row places the driver in a step with engage() and runs one frame, so the last two numbers
// show whether the step was kept or where it led.
TEST_F(Kind286, DriverFramesEngaged) {
    // The status word is big-endian, so bit 24 is the lowest bit of its first byte, at +0x30. The
    // OR keeps the other status bits of that byte.
    const auto bit24 = [&] { mem().u8(kOpponentSide + 0x30, mem().u8(kOpponentSide + 0x30) | 1); };
    // Besides the category and move, this checks that the A of step 4 puts the mode at +0x91 back
    // to 0, which one row starts at 1.
    const auto special = [&](uint8_t category, uint8_t move_no) {
        return [this, category, move_no](uint32_t d, const char* w) {
            EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), category) << w;
            EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), move_no) << w;
            EXPECT_EQ(mem().u8(d + 0x91), 0u) << w;
        };
    };
    // Step 5 writes 3 to +0x328 and counts one up at +0x90 in each of its rows, whichever step
    // follows. The heading sent with the request is checked in the last test.
    const auto request = [&](uint8_t n) {
        return [this, n](uint32_t d, const char* w) {
            EXPECT_EQ(mem().u8(kOpponentSide + 0x328), 3u) << w;
            EXPECT_EQ(mem().u8(d + 0x90), n) << w;
        };
    };
    // In step 1 the remainder of the code at +0x2FC by 3 picks the answer. Codes 0 and 3 give
    // remainder 0: the buttons at 71, circling at 70. Codes 1 and 4 give 1: R and step 3 at 100,
    // approach and retreat at 99. Codes 2 and 5 give 2: R and step 5 at 100, circling at 99. In
    // step 2 the low half of +0x32 decides: 1 waits, 2 goes to step 4 and 0 back to step 1. Step 3
    // counts 30 to 31 and stays, but from 31 goes to step 4 with the counter at 0.
    run_frames({
        {"engaged at 25: kept", [&](uint32_t d) { at(25.0f); engage(d, 2); mem().u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 1, 2},
        {"engaged beyond 25: left", [&](uint32_t d) { at(25.5f); engage(d, 2); }, kNone, 0, kSentinel, kSentinel, 0, 0},
        {"the foe's stance at +0x312 11, full: A", [&](uint32_t d) { at(10.0f, 100); engage(d, 1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 11); }, kNone, 0, kSentinel, 0x8000, 1, 1},
        {"at +0x312 10 not open: the answer's buttons", [&](uint32_t d) { at(10.0f, 100); engage(d, 1); set_status(kPlayerSide, 1u << 19); mem().u16(kPlayerSide + 0x312, 10); }, kNone, 0, 0x21, kSentinel, 1, 2},
        {"the foe's kind 2 at 99: no A", [&](uint32_t d) { at(10.0f, 99); engage(d, 1); set_status(kPlayerSide, 2u << 25); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 1, code 0 at 71: the buttons, mode 1", [&](uint32_t d) { at(10.0f, 71, 0); engage(d, 1); }, kNone, 0, 0x21, kSentinel, 1, 2,
         [&](uint32_t d, const char* w) { EXPECT_EQ(mem().u8(d + 0x91), 1u) << w; }},
        {"step 1, code 3 at 70: circles", [&](uint32_t d) { at(10.0f, 70, 3); engage(d, 1); }, kNone, 0, kSentinel, kSentinel, 1, 1, idled('c')},
        {"step 1, code 1 at 99: approach and retreat", [&](uint32_t d) { at(10.0f, 99, 1); engage(d, 1); }, kNone, 0, kSentinel, kSentinel, 1, 1, idled('r')},
        {"step 1, code 4 at 100: R, step 3", [&](uint32_t d) { at(10.0f, 100, 4); engage(d, 1); }, kNone, 0, kSentinel, 0x0010, 1, 3},
        {"step 1, code 5 at 100: R, step 5", [&](uint32_t d) { at(10.0f, 100, 5); engage(d, 1); }, kNone, 0, kSentinel, 0x0010, 1, 5},
        {"step 1, code 2 at 99: circles", [&](uint32_t d) { at(10.0f, 99, 2); engage(d, 1); }, kNone, 0, kSentinel, kSentinel, 1, 1, idled('c')},
        {"step 1 in its move: step 4, the counter 0", [&](uint32_t d) { at(10.0f, 100); engage(d, 1); move(1u << 31); mem().u8(d + 0x90, 7); }, kNone, 0, kSentinel, kSentinel, 1, 4, counter(0)},
        {"mode 2: step 4, circles at 99", [&](uint32_t d) { at(10.0f, 99); engage(d, 1); mem().u8(d + 0x91, 2); }, kNone, 0, kSentinel, kSentinel, 1, 4, idled('c')},
        {"step 2 in its move: step 3, the counter 0", [&](uint32_t d) { at(10.0f); engage(d, 2); move(1u << 31); mem().u8(d + 0x90, 7).u8(kOpponentSide + 0x32, 0x21); }, kNone, 0, kSentinel, kSentinel, 1, 3, counter(0)},
        {"step 2, taken 2: step 4", [&](uint32_t d) { at(10.0f); engage(d, 2); mem().u8(kOpponentSide + 0x32, 0x22); }, kNone, 0, kSentinel, kSentinel, 1, 4},
        {"step 2, taken 0: step 1", [&](uint32_t d) { at(10.0f); engage(d, 2); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 3 in its move at 30: 31", [&](uint32_t d) { at(10.0f); engage(d, 3); move(1u << 31); mem().u8(d + 0x90, 30); }, kNone, 0, kSentinel, kSentinel, 1, 3, counter(31)},
        {"step 3 in its move at 31: step 4", [&](uint32_t d) { at(10.0f); engage(d, 3); move(1u << 31); mem().u8(d + 0x90, 31); }, kNone, 0, kSentinel, kSentinel, 1, 4, counter(0)},
        {"step 3 out of it with status bit 24: kept", [&](uint32_t d) { at(10.0f); engage(d, 3); bit24(); }, kNone, 0, kSentinel, kSentinel, 1, 3},
        {"step 3 out of it: step 1", [&](uint32_t d) { at(10.0f); engage(d, 3); }, kNone, 0, kSentinel, kSentinel, 1, 1},
        {"step 4, full, facing: A, mode 0", [&](uint32_t d) { at(10.0f, 100); engage(d, 4); facing(true); mem().u8(d + 0x91, 1); }, kNone, 0, kSentinel, 0x8000, 1, 4, special(0, 3)},
        {"step 4 at its maximum: A and the special 10 / the draw", [&](uint32_t d) { at(10.0f, 100, 0, 100); engage(d, 4); facing(true); }, kNone, 0, kSentinel, 0x8000, 1, 4, special(10, 1)},
        {"step 4, 99: circles", [&](uint32_t d) { at(10.0f, 99); engage(d, 4); facing(true); }, kNone, 0, kSentinel, kSentinel, 1, 4, idled('c')},
        {"step 5 out of its move: the request, step 1", [&](uint32_t d) { at(10.0f); engage(d, 5); mem().u8(d + 0x90, 4); }, kNone, 0, kSentinel, kSentinel, 1, 1, request(5)},
        {"step 5, bits 31 and 28: step 4", [&](uint32_t d) { at(10.0f); engage(d, 5); move(1u << 31 | 1u << 28); }, kNone, 0, kSentinel, kSentinel, 1, 4, request(1)},
        {"step 5, bit 31: kept", [&](uint32_t d) { at(10.0f); engage(d, 5); move(1u << 31); }, kNone, 0, kSentinel, kSentinel, 1, 5, request(1)},
    });
}

TEST_F(Kind286, TheChooserTestsItsOwnMoveBeforeTheLowPlan) {
    // Both choosers are faked and write no move, so an expected move of 3 is the value that was
    // there before, except in the low plan, which is 11 / 3 by itself.
    Fake& host = fake(ev::ai_choose_move);
    Fake& random_move = fake(ev::ai_choose_random_move);
    // The inputs come first, down to the distance. The expected countdown, flags and helper calls
    // follow, and the category and move are also compared with the planner's copies at +0xA1 and
    // +0xA2.
    struct Case {
        const char* what;
        uint32_t own_state, foe_status;
        int16_t vitality;
        uint8_t countdown;
        float dist;
        uint8_t category, move, countdown_after;
        uint16_t flags;
        int selector;  // of the host's chooser (-1: not called)
        bool random;
    };
    // Low means under a fifth of the vitality maximum: of 100, 19 is low and 20 is not. The first
    // row has 10, which is low too, but its countdown stays at 5, so the running move is tested
    // first. A low plan takes one from the countdown, and at 0 the ordinary plan 19 / 1 is made
    // instead. From the starting 0x40, a running move adds 2 and the low plan 0x20, while the
    // random list leaves only 8.
    const Case cases[] = {
        {"in its move: category 2, the drawn selector", 1u << 31, 0, 10, 5, 30.0f, 2, 3, 5, 0x42, 1, false},
        {"low (19 < 20), countdown 99: 11 / 3", 0, 0, 19, 99, 30.0f, 11, 3, 98, 0x60, -1, false},
        {"at a fifth (20): not low", 0, 0, 20, 99, 30.0f, 19, 1, 99, 0x40, -1, false},
        {"low, the countdown spent", 0, 0, 19, 0, 30.0f, 19, 1, 0, 0x40, -1, false},
        {"the foe's stance: the random list, flags 8", 0, 1u << 20, 100, 99, 30.0f, 0, 3, 99, 0x08, -1, true},
        {"at 20: the category drawn, the host's selector 1", 0, 0, 100, 99, 20.0f, 1, 3, 99, 0x40, 1, false},
    };
    for (const Case& c : cases) {
        clean();
        move(c.own_state);
        set_status(kPlayerSide, c.foe_status);
        set_vitality(kOpponentSide, 100, c.vitality);
        set_distance(c.dist);
        mem().u8(planner_ + 0xA0, c.countdown).u16(planner_ + 0x9A, 0x40);
        // The fakes count calls over the whole test, so each case compares against the count taken
        // before its run.
        const std::size_t hosts = host.count(), randoms = random_move.count();
        run(k286.chooser, planner_, kOpponentSide, kPlayerSide);
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), c.category) << c.what;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x2D9), c.move) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0xA0), c.countdown_after) << c.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), c.flags) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0xA1), c.category) << c.what;
        EXPECT_EQ(mem().u8(planner_ + 0xA2), c.move) << c.what;
        // This one is fatal because the next check reads the last recorded call. Without a new
        // call it would read an earlier case's, or an empty list.
        ASSERT_EQ(host.count() - hosts, c.selector < 0 ? 0u : 1u) << c.what;
        if (c.selector >= 0) {
            EXPECT_EQ(host.calls().back().a[2], static_cast<uint32_t>(c.selector)) << c.what;
        }
        EXPECT_EQ(random_move.count() - randoms, c.random ? 1u : 0u) << c.what;
    }
    // The second entry: the countdown of 99, the first choice, then the second state.
    clean();
    set_vitality(kOpponentSide, 100, 10);
    // Starting from 0 shows that the entry sets the 99 itself: with nothing left the low plan
    // would be refused, and 11 would not appear below.
    mem().u8(planner_ + 0xA0, 0);
    run(k286.second_entry, planner_);
    EXPECT_EQ(mem().u8(planner_ + 0xA0), 98u) << "99, one low plan taken at once";
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2D8), 11u);
    EXPECT_EQ(state_of(planner_), k286.second);
}

TEST_F(Kind286, TheSecondStateChecksInItsOwnOrder) {
    // With the chooser faked, a choice is only counted, and the flags read afterwards are those
    // the second state left.
    Fake& chooser = fake(k286.chooser);
    Fake& mask = fake(ev::ai_direction_mask_changed).returns({0});
    // The mask is what the faked direction check answers, with 0 for no change; chosen is the
    // number of choices expected from one run.
    struct Step {
        const char* what;
        uint32_t own_state, foe_status;
        int16_t vitality;
        uint16_t flags, flags_after;
        uint32_t mask;
        std::size_t chosen;
    };
    // Several conditions are set at once to show which is tested first. With flag 8 and the stance
    // over, full vitality clears all flags, as 0x28 to 0, but at 19 the flag 8 survives, so the
    // low plan comes before that test. The flag 4 of a finished move is handled earlier still: at
    // 19 it goes from 4 to 0, and the chooser is called once, not twice.
    const Step steps[] = {
        {"out of its move with flag 4: cleared, chosen", 0, 0, 100, 0x24, 0, 0, 1},
        {"out of its move, flag 0x20 only: on", 0, 0, 100, 0x20, 0x20, 0, 0},
        {"in its move without flag 2", 1u << 31, 0, 100, 0x04, 0x04, 0, 1},
        {"in its second part without flag 4", 1u << 31 | 1u << 28, 0, 100, 0x02, 0x02, 0, 1},
        {"in its move with flag 2: on", 1u << 31, 0, 100, 0x02, 0x02, 0, 0},
        {"low, no flag 0x20: chosen", 0, 1u << 19, 19, 0, 0, 0, 1},
        {"low out of its move with flag 4: the flags cleared first", 0, 0, 19, 0x04, 0, 0, 1},
        {"low with flag 8, the stance over: the low plan first", 0, 0, 19, 0x08, 0x08, 0, 1},
        {"low with flag 0x20: the stance answered", 0, 1u << 19, 19, 0x20, 0x20, 0, 1},
        {"the stance with flag 8: on to the mask", 0, 1u << 19, 100, 0x08, 0x08, 0, 0},
        {"the stance over with flag 8: all cleared", 0, 0, 100, 0x28, 0, 0, 1},
        {"a new mask: +0x91 cleared, chosen", 0, 0, 100, 0, 0, 1, 1},
    };
    for (const Step& k : steps) {
        clean();
        move(k.own_state);
        set_status(kPlayerSide, k.foe_status);
        set_vitality(kOpponentSide, 100, k.vitality);
        mask.returns({k.mask});
        // The 0 at +0xA8 keeps the opening from asking for a choice of its own, the 99 leaves low
        // plans available, and the 7 at +0x91 shows whether a new mask cleared it.
        mem().u16(planner_ + 0x9A, k.flags).u8(planner_ + 0xA8, 0).u8(planner_ + 0xA0, 99).u8(planner_ + 0x91, 7);
        const std::size_t before = chooser.count();
        run(k286.second, planner_);
        EXPECT_EQ(chooser.count() - before, k.chosen) << k.what;
        EXPECT_EQ(mem().u16(planner_ + 0x9A), k.flags_after) << k.what;
        EXPECT_EQ(mem().u8(planner_ + 0x91), k.mask ? 0u : 7u) << k.what;
    }
    // The opening: a choice asked for, held while acting, parked in phase 7 with both words.
    clean();
    // A nonzero +0xA8 asks for a choice: the 2 is used up and becomes 0. If the side is acting,
    // the byte becomes 1, so the request waits for a later run.
    mem().u8(planner_ + 0xA8, 2);
    std::size_t before = chooser.count();
    run(k286.second, planner_);
    EXPECT_EQ(chooser.count() - before, 1u);
    EXPECT_EQ(mem().u8(planner_ + 0xA8), 0u);
    set_status(kOpponentSide, 1u << 21 | 1u << 16);
    run(k286.second, planner_);
    EXPECT_EQ(mem().u8(planner_ + 0xA8), 1u) << "acting: asked for later";
    set_status(kOpponentSide, 1u << 21);
    // The acting run left a 1 at +0xA8, so it is cleared to let phase 7 alone decide this run.
    mem().u8(planner_ + 0xA8, 0).u8(enc::kPhase, 7);
    run(k286.second, planner_);
    EXPECT_EQ(state_of(planner_), ev::planner_wait_for_turn);
    // Parking replaces the planner's state, and the second state leaves its own address in both
    // words.
    EXPECT_EQ(mem().u32(planner_ + 0xAC), k286.second);
    EXPECT_EQ(mem().u32(planner_ + 0xB0), k286.second);
    mem().u8(enc::kPhase, 5);
}

// The answer is 2 from a gauge of 100 and 0 below it. The -1 checks the sign: read as unsigned it
// would be 65535 and count as full.
TEST_F(Kind286, TheHookReportsOnlyAFullGauge) {
    constexpr uint32_t kMenu = 0x80330000;
    for (const auto& [g, answer] : {std::pair{99, 0u}, std::pair{100, 2u}, std::pair{-1, 0u}}) {
        // The planted 9 shows that an answer of 0 is really written.
        mem().u8(kMenu + 0xA5, 9).u8(kOpponentSide + 0x333, 1);
        set_gauge(kOpponentSide, static_cast<int16_t>(g));
        run(ev::kind_module_hook_call, kMenu, kOpponentSide);
        EXPECT_EQ(mem().u8(kMenu + 0xA5), answer) << g;
        EXPECT_EQ(mem().u8(kOpponentSide + 0x333), 1u) << "the counter untouched";
    }
}

// Each golden row is one driver frame with the angle to the foe and the view heading given. The
// sway is compared as stick x and y, the request as a heading.
TEST_F(Kind286, TheSwayAndTheRequestAgainstTheGoldens) {
    namespace g = kind286_golden;
    uint32_t foe = 0;
    // The fake returns its answer in r2, the MIPS result register. It holds foe by reference, so
    // setting foe in a loop is enough to change the next answer.
    fake(ev::side_angle_to_foe).does([&](uint8_t*, vuderu_context* c) { c->r2 = foe; });
    for (const g::SwayRow& k : g::kSways) {
        clean();
        at(30.0f);
        foe = k.foe;
        // The row's view is stored as its difference from 0x2800; a view of 0x800 gives a heading
        // of 0x2000.
        mem().u16(enc::kViewHeading, static_cast<uint16_t>(0x2800 - k.view));
        // A count of 1 still gives a slowed frame, and without it the clock would have no effect.
        // Distance 30 is not beyond 60, so the count is not refilled.
        mem().u16(driver_ + 0x98, 1).u32(driver_ + 0x9C, k.clock);
        run(k286.main, driver_);
        EXPECT_EQ(pad_s16(kPad, 6), k.x) << k.clock << " " << k.foe << " " << k.view;
        EXPECT_EQ(pad_s16(kPad, 8), k.y) << k.clock << " " << k.foe << " " << k.view;
    }
    for (const g::RequestRow& k : g::kRequests) {
        clean();
        at(10.0f);
        foe = k.foe;
        mem().u16(enc::kViewHeading, static_cast<uint16_t>(0x2800 - k.view));
        // Step 5 sends its request even when no move is running, as here, before it returns to
        // step 1. Distance 10 keeps the engagement, which that step needs.
        engage(driver_, 5);
        run(k286.main, driver_);
        EXPECT_EQ(mem().u16(kOpponentSide + 0x32A), k.request) << k.foe << " " << k.view;
    }
}

}  // namespace kind286_test
