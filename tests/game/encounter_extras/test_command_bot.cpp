// The command bot from its creation by the host to its end, frame by frame per
// way of input (not facing, command list, ring, grid, reaction stick), the
// hook's answers, the grid and list positions of every move, and a bot whose
// menu word is still 0.
#include "game/encounter/encounter_records.h"
#include "game/vram/encounter.h"
#include "tests/game/encounter_extras/extras_fixture.h"

namespace command_bot_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
constexpr uint32_t kBotTemplate = 0x80248F20, kMenuFirst = 0x80237250;
constexpr uint32_t kPad = 0x80313000, kListA = 0x8038CD70;
constexpr uint32_t kMoves = 0x801842A0;

// One frame's input as left in the pad: fresh from +0x0C, pressed from +0x04, the stick from +0x06
// and +0x08. Direction steps arrive in fresh, A and B in pressed.
struct Input {
    int frame;
    uint16_t fresh, pressed;
    int16_t x, y;
    bool operator==(const Input&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Input& i) {
    return o << "{" << i.frame << ", " << std::hex << i.fresh << ", " << i.pressed << std::dec << ", " << i.x << ", " << i.y << "}";
}

class CommandBot : public gametest::ExtrasTest {
protected:
    CommandBot() {
        mem().words(kBotTemplate, {0x76000000, 0x80, gametest::ex::command_bot_clear_pad, gametest::ex::func_80242ED4_110CC34, 0});
        mem().u32(other() + 0x68, kPad);
        menu_ = run(game::vram::object_create, object_template(5, 0x70000005, 0x100));
        mem().u32(menu_ + 0x1C, kMenuFirst);
        // The hook answers through the menu's byte +0xA5 and not by a return value; the bot reads
        // it there.
        hook_ = &fake(ev::kind_module_hook_call).does([this](uint8_t*, vuderu_context*) { mem().u8(menu_ + 0xA5, answer_); });
        facing_ = &fake(ev::side_facing_within_half_tolerance).returns({1});
        idle_ = &fake(ev::host_idle_routine);
    }
    uint32_t make(uint8_t category, uint8_t move) {
        // Category and move go into the side record first because the bot takes them over at its
        // creation, into +0x3C and +0x3E. The menu word is then set by hand, as no host routine
        // has made a menu for it here.
        mem().u8(kOpponentSide + enc::side::category, category).u8(kOpponentSide + enc::side::move, move);
        bot_ = run(gametest::ex::command_bot_create, other());
        mem().u32(bot_ + 0x2C, menu_);
        return bot_;
    }
    uint32_t state() { return mem().u32(bot_ + 0x1C); }
    // True while the bot heads the combatant's child list, so a newer child would also make it
    // false.
    bool alive() { return mem().u32(other() + 0x08) == bot_; }
    // Frames of the bot (its pad cleared first, as its template's routine
    // does) until it is gone or `limit` frames; every frame with input.
    std::vector<Input> play(int limit, const std::function<void(int, const Input&)>& react = nullptr) {
        std::vector<Input> seen;
        for (int f = 1; f <= limit && alive(); ++f) {
            run(gametest::ex::command_bot_clear_pad, bot_);
            run(state(), bot_);
            const Input in{f, mem().u16(kPad + 0x0C), mem().u16(kPad + 0x04), static_cast<int16_t>(mem().u16(kPad + 0x06)),
                           static_cast<int16_t>(mem().u16(kPad + 0x08))};
            if (in.fresh || in.pressed || in.x || in.y) {
                seen.push_back(in);
                // The reaction runs after the bot's frame, so a change it makes to the menu is
                // first seen by the bot on the next one.
                if (react) react(f, in);
            }
        }
        return seen;
    }
    void set_status(uint32_t s, uint32_t bits) { mem().u32(s + 0x30, bits); }
    uint32_t menu_ = 0, bot_ = 0;
    uint8_t answer_ = 0;
    gametest::Fake *hook_ = nullptr, *facing_ = nullptr, *idle_ = nullptr;
};

TEST_F(CommandBot, TheHostsMenuSetUpMakesOneForActorRecordByteTwo) {
    for (uint8_t mode : {2, 1}) {
        mem().u8(kOtherSlot + 0x74, mode).u8(kOpponentSide + enc::side::category, 3).u8(kOpponentSide + enc::side::move, 9);
        run(ev::side_begin_a_button_action, other());
        const uint32_t first = mem().u32(other() + 0x08);  // the newest child first
        ASSERT_NE(first, 0u);
        // With byte 2 the host's routine leaves two new children: the bot, which is the newest,
        // and the menu its +0x2C points at. Both are destroyed so that the second pass is judged
        // with neither of them left.
        if (mode == 2) {
            EXPECT_EQ(mem().u32(first + 0x1C), gametest::ex::func_80242ED4_110CC34);
            EXPECT_EQ(mem().u32(first + 0x30), other());
            EXPECT_EQ(mem().u32(first + 0x34), kPad);
            EXPECT_EQ(mem().u32(first + 0x38), kOpponentSide);
            EXPECT_EQ(mem().u16(first + 0x3C), 3);
            EXPECT_EQ(mem().u16(first + 0x3E), 9);
            const uint32_t menu = mem().u32(first + 0x2C);
            EXPECT_NE(menu, 0u);
            EXPECT_EQ(mem().u32(menu + 0x0C), other());
            EXPECT_NE(menu, first);
            run(game::vram::object_destroy, first);
            run(game::vram::object_destroy, menu);
        } else {
            EXPECT_NE(mem().u32(first + 0x1C), gametest::ex::func_80242ED4_110CC34);
        }
    }
    // The player's combatant gets the player's side record.
    mem().u32(kPlayerSide + 0x00, 0);
    const uint32_t y = run(gametest::ex::command_bot_create, player());
    EXPECT_EQ(mem().u32(y + 0x38), kPlayerSide);
}

TEST_F(CommandBot, NotFacingBacksOutWithB) {
    facing_->returns({0});
    make(0, 5);
    // The sum spells out the waits before the first input, 1 + 11 + 21 = 33; the list and ring
    // tests see their first input on the same frame.
    EXPECT_EQ(play(100), (std::vector<Input>{{1 + 11 + 21, 0, 0x4000, 0, 0}}));
    EXPECT_FALSE(alive());
}

TEST_F(CommandBot, AListMoveByPageAndRow) {
    mem().u8(kListA, 8);
    // An entry is 8 bytes, starting 4 bytes into the list: a flag byte, then at +4 the address of
    // a 28-byte move record. Entry k holds move 30 + k.
    for (uint32_t k = 0; k < 8; ++k) mem().u8(kListA + 4 + 8 * k, 1).u32(kListA + 8 + 8 * k, kMoves + 28 * (30 + k));
    // A page holds five rows and pages count from 1, so index 7 gives page 7 / 5 + 1 = 2 and row 7
    // % 5 = 2.
    make(0, 37);  // index 7: page 2, row 2
    mem().u8(menu_ + 0xA1, 1).u8(menu_ + 0xA5, 0);
    int page_presses = 0;
    // This plays the menu's part, as the menu object itself is not run. It sees the state after
    // the frame: the press at 54 has already moved the bot on to the page state and counts as the
    // first, so the one at 75 is the second and turns page 1 into 2. Each down press then moves
    // the row by one, from 0 to 2.
    const auto seen = play(300, [&](int, const Input& in) {
        if (state() == gametest::ex::func_80243B4C_110D8AC && in.fresh == 0x100 && ++page_presses == 2) mem().u8(menu_ + 0xA1, 2);
        if (in.fresh == 0x400) mem().u8(menu_ + 0xA5, static_cast<uint8_t>(mem().u8(menu_ + 0xA5) + 1));
    });
    // Into the pages, the page test (row 0 is page 0: right), page 1 to 2, two rows down, A.
    const std::vector<Input> want = {{33, 0x100, 0, 0, 0},  {54, 0x100, 0, 0, 0},  {75, 0x100, 0, 0, 0},
                                     {96, 0x400, 0, 0, 0},  {107, 0x400, 0, 0, 0}, {129, 0, 0x8000, 0, 0}};
    EXPECT_EQ(seen, want);
    EXPECT_FALSE(alive());
    EXPECT_EQ(mem().u32(bot_ + 0x44), kListA);
}

TEST_F(CommandBot, ARingOfAtMostSixStepsThenTheLongWait) {
    set_status(kOpponentSide, 1u << 18);
    set_status(kPlayerSide, 1u << 23);
    answer_ = 2;  // category 14 while not in a move
    make(0, 5);
    // No reaction is passed, so the menu does not answer the steps and the bot goes on to its
    // limit of six.
    const auto seen = play(700);
    ASSERT_EQ(hook_->count(), 1u);
    EXPECT_EQ(hook_->calls()[0].a[0], menu_);
    EXPECT_EQ(hook_->calls()[0].a[1], kOpponentSide);
    EXPECT_EQ(mem().u8(kOpponentSide + enc::side::category), 14);
    EXPECT_EQ(mem().u8(menu_ + 0xA5), 0);
    // Stick (0, 50), A into the ring, six steps right toward 5 every 9 frames,
    // then the confirm waits for its counter to come round from 12.
    std::vector<Input> want = {{1 + 11 + 21, 0, 0, 0, 50}, {54, 0, 0x8000, 0, 0}};
    // Steps fall at 75, 84, 93, 102, 111 and 120, and the confirm at 75 + 54 + 255 = 384, which
    // the limit of 700 leaves room for.
    for (int s = 0; s < 6; ++s) want.push_back({75 + 9 * s, 0x100, 0, 0, 0});
    want.push_back({75 + 9 * 6 + 255, 0, 0x8000, 0, 0});
    EXPECT_EQ(seen, want);
    EXPECT_FALSE(alive());
}

TEST_F(CommandBot, TheGridAfterTheExtraDownStep) {
    // Move 25 is 5 past 20: column 5 & 3 = 1, row 5 >> 2 = 1. The right at 94 and the down at 105
    // reach it, column first.
    make(11, 25);  // column 1, row 1
    mem().u32(menu_ + 0x1C, 0x8023748C);  // the menu not reading its pad yet: the bot waits
    auto seen = play(40);
    EXPECT_TRUE(seen.empty());
    mem().u32(menu_ + 0x1C, kMenuFirst);
    // The first press comes at 21 and not 33 because the 1 + 11 frames ahead of the menu check
    // were spent in the first play.
    seen = play(400);  // counted afresh: the wait did not count
    const std::vector<Input> want = {{21, 0x200, 0, 0, 0}, {42, 0x400, 0, 0, 0}, {63, 0, 0x8000, 0, 0},
                                     {94, 0x100, 0, 0, 0}, {105, 0x400, 0, 0, 0}, {127, 0, 0x8000, 0, 0}};
    EXPECT_EQ(seen, want);
}

// One grid step by the cell of the move: a column first (3 to the right is one
// to the left), then a row, downward for 1 or 2 rows ahead (mod 5), else up.
TEST_F(CommandBot, AGridStepTakesTheShorterWayRoundTheGrid) {
    struct Case {
        uint8_t move, col, row;
        uint16_t fresh;
        uint8_t col_after, row_after;
    };
    const Case cases[] = {
        {4, 0, 0, 0x200, 3, 0},  // column 3: left
        {3, 0, 0, 0x100, 1, 0},  // column 2: right
        {9, 0, 0, 0x400, 0, 1},  // two rows down: down
        {13, 0, 0, 0x800, 0, 4}, // three rows down: up
        {5, 0, 4, 0x400, 0, 0},  // row 1 from row 4 (two ahead): down, wrapping
    };
    make(11, 1);
    for (const Case& c : cases) {
        mem().u32(bot_ + 0x1C, gametest::ex::func_802436A4_110D404);
        // A count of 30 makes the step due on this very frame. Setting it back to 20 leaves the
        // shorter wait seen between 94 and 105 in the test above, 11 frames.
        mem().u16(bot_ + 0x3E, c.move).u8(bot_ + 0x40, c.col).u8(bot_ + 0x41, c.row).u8(bot_ + 0x42, 30);
        run(gametest::ex::command_bot_clear_pad, bot_);
        run(gametest::ex::func_802436A4_110D404, bot_);
        EXPECT_EQ(mem().u16(kPad + 0x0C), c.fresh) << int(c.move);
        EXPECT_EQ(mem().u8(bot_ + 0x40), c.col_after) << int(c.move);
        EXPECT_EQ(mem().u8(bot_ + 0x41), c.row_after) << int(c.move);
        EXPECT_EQ(mem().u8(bot_ + 0x42), 20u) << "the counter set back to 20";
    }
}

// The page cursor's list, page and next state by category: on its page a
// step right and the next state, before it down.
TEST_F(CommandBot, ThePageCursorChoosesTheListAndPageByCategory) {
    struct Case {
        uint16_t category;
        uint32_t list;
        uint8_t page;
        uint32_t next;
    };
    const Case cases[] = {
        {0, 0x8038CD70, 0, gametest::ex::func_80243B4C_110D8AC},  {3, 0x8038CD70, 0, gametest::ex::func_80243B4C_110D8AC},
        {11, 0x8038CD70, 0, gametest::ex::func_80243B4C_110D8AC}, {1, 0x8038CE18, 1, gametest::ex::func_80243B4C_110D8AC},
        {2, 0x8038CEC0, 0, gametest::ex::func_80243B4C_110D8AC},  {8, 0x8038CEC0, 0, gametest::ex::func_80243B4C_110D8AC},
        {4, 0x8038CEC0, 1, gametest::ex::func_80243B4C_110D8AC},  {7, 0x8038CEC0, 1, gametest::ex::func_80243B4C_110D8AC},
        {9, 0x8038CD70, 2, gametest::ex::func_80243C3C_110D99C},  {10, 0x8038CD70, 2, gametest::ex::func_80243C3C_110D99C},
    };
    make(0, 0);
    for (const Case& c : cases)
        for (bool before : {false, true}) {
            // Page 0 has no row before it, and c.page - 1 would wrap to 255.
            if (before && c.page == 0) continue;
            mem().u32(bot_ + 0x1C, gametest::ex::func_80243920_110D680).u16(bot_ + 0x3C, c.category).u8(bot_ + 0x42, 20);
            // The cursor byte is put on the page's row or one short of it. One short, the down
            // press leaves the bot in the same state to look again.
            mem().u8(menu_ + 0xA5, static_cast<uint8_t>(before ? c.page - 1 : c.page));
            run(gametest::ex::command_bot_clear_pad, bot_);
            run(gametest::ex::func_80243920_110D680, bot_);
            EXPECT_EQ(mem().u32(bot_ + 0x44), c.list) << c.category;
            EXPECT_EQ(mem().u16(kPad + 0x0C), before ? 0x400u : 0x100u) << c.category << " before " << before;
            EXPECT_EQ(state(), before ? gametest::ex::func_80243920_110D680 : c.next) << c.category;
        }
}

TEST_F(CommandBot, ReactionAnswersByHookAndMoveState) {
    struct Case {
        uint8_t answer;
        bool moving;
        uint8_t stance;
        int category;  // -1: kept, the move descriptor set
    };
    // While moving, answers 0, 1 and 2 give 18, 16 and 17; standing still they give 13 (14 with
    // the stance bit), 15 and 14. Answers 3 and 4 keep category 7, and 5 and 200 fall to 13.
    const Case cases[] = {{0, true, 0, 18}, {0, false, 0, 13}, {0, false, 1, 14}, {1, true, 0, 16}, {1, false, 0, 15},
                          {2, true, 0, 17}, {2, false, 0, 14}, {3, false, 0, -1}, {4, true, 0, -1}, {5, true, 0, 13},
                          {200, false, 0, 13}};
    for (const Case& c : cases) {
        set_status(kOpponentSide, (1u << 18) | (uint32_t{c.stance} << 19));
        set_status(kPlayerSide, 1u << 23);
        // The top bit of +0x38 stands for being in a move. The descriptor is zeroed so that a
        // value found later was written in this case.
        mem().u32(kOpponentSide + 0x38, c.moving ? 0x80000000u : 0).u32(kOpponentSide + 0x2D4, 0);
        answer_ = c.answer;
        make(7, 3);
        run(state(), bot_);
        EXPECT_EQ(state(), gametest::ex::func_8024308C_110CDEC) << int(c.answer);
        EXPECT_EQ(mem().u8(kOpponentSide + enc::side::category), c.category < 0 ? 7 : c.category) << int(c.answer);
        EXPECT_EQ(mem().u32(kOpponentSide + 0x2D4), c.category < 0 ? kMoves + 28 * 3 : 0u) << int(c.answer);
        run(game::vram::object_destroy, bot_);
    }
}

TEST_F(CommandBot, EndsAtOnceWhenTheFoeNeitherActsNorMarks) {
    set_status(kOpponentSide, 1u << 18);
    set_status(kPlayerSide, 1u << 16);  // the foe acts: the bot stays
    make(0, 0);
    run(state(), bot_);
    EXPECT_EQ(state(), gametest::ex::func_80242ED4_110CC34);
    set_status(kPlayerSide, 0);
    // With neither bit set the bot goes to its end state without asking the hook, and that state
    // destroys it without touching the pad.
    run(state(), bot_);
    EXPECT_EQ(state(), gametest::ex::func_80243E2C_110DB8C);
    EXPECT_TRUE(play(5).empty());
    EXPECT_FALSE(alive());
    EXPECT_EQ(hook_->count(), 0u);
}

TEST_F(CommandBot, AMenuWordStillZeroIsReportedAndTheBotWaits) {
    set_status(kOpponentSide, 1u << 18);
    set_status(kPlayerSide, 1u << 23);
    make(0, 0);
    mem().u32(bot_ + 0x2C, 0);
    for (int f = 0; f < 3; ++f) run(state(), bot_);
    EXPECT_EQ(state(), gametest::ex::func_80242ED4_110CC34);
    EXPECT_EQ(hook_->count(), 0u);
    EXPECT_TRUE(alive());
}

// Every state that reads the menu waits with its word at 0, however long: no
// input and no step on, whatever its frame count.
TEST_F(CommandBot, EveryMenuReadingStateWaitsForTheMenuWord) {
    set_status(kOpponentSide, 1u << 18);
    set_status(kPlayerSide, 1u << 23);
    make(0, 0);
    mem().u32(bot_ + 0x2C, 0);
    for (uint32_t st : {gametest::ex::func_80242ED4_110CC34, gametest::ex::func_8024334C_110D0AC, gametest::ex::func_80243454_110D1B4,
                        gametest::ex::func_802438A4_110D604, gametest::ex::func_80243920_110D680, gametest::ex::func_80243B4C_110D8AC,
                        gametest::ex::func_80243C3C_110D99C, gametest::ex::func_80243CF4_110DA54}) {
        mem().u32(bot_ + 0x1C, st);
        mem().u16(kPad + 0x04, 0).u16(kPad + 0x0C, 0);
        // Forty frames outlast the 21-frame waits seen above. The pad is not cleared between them,
        // so a press on an early frame would still be found after the loop.
        for (int f = 0; f < 40; ++f) run(st, bot_);
        EXPECT_EQ(state(), st) << std::hex << st;
        EXPECT_EQ(mem().u16(kPad + 0x04), 0u) << std::hex << st;
        EXPECT_EQ(mem().u16(kPad + 0x0C), 0u) << std::hex << st;
    }
    EXPECT_TRUE(alive());
}

TEST_F(CommandBot, GridCellsOfEveryMove) {
    const uint32_t at = 0x80314000;
    auto cell = [&](uint32_t m) {
        run(gametest::ex::move_grid_cell, m, at, at + 1);
        return std::pair<int, int>{mem().u8(at), mem().u8(at + 1)};
    };
    // Moves 1 to 15 and 20 to 29 fill rows of four from the top. Moves 30 to 32 start row 3, 33
    // and 34 take the two cells left in row 2 after 29 at (1, 2), and 16 to 19 and 35 to 37 lie in
    // row 4. Move 0 and moves 38 to 44 give (0, 0).
    for (uint32_t m = 0; m < 45; ++m) {
        std::pair<int, int> want{0, 0};
        if (m >= 1 && m <= 15) want = {int((m - 1) & 3), int((m - 1) >> 2)};
        if (m >= 16 && m <= 19) want = {int(m - 16), 4};
        if (m >= 20 && m <= 29) want = {int((m - 20) & 3), int((m - 20) >> 2)};
        if (m >= 30 && m <= 32) want = {int(m - 30), 3};
        if (m == 33 || m == 34) want = {int(m - 31), 2};
        if (m >= 35 && m <= 37) want = {int(m - 35), 4};
        EXPECT_EQ(cell(m), want) << m;
    }
    EXPECT_EQ(cell(15), (std::pair<int, int>{2, 3}));
    EXPECT_EQ(cell(34), (std::pair<int, int>{3, 2}));
}

TEST_F(CommandBot, ListPositionsFoundMissingAndFlagless) {
    const uint32_t list = 0x80315000, at = 0x80314000;
    auto position = [&](uint32_t m) {
        run(gametest::ex::move_list_position, list, m, at, at + 1);
        return std::pair<int, int>{mem().u8(at), mem().u8(at + 1)};
    };
    mem().u8(list, 12);
    // Twelve entries hold moves 40 to 51; entry 6, move 46, has flag 0 and is passed over though
    // it is listed. Move 45 is index 5: page 5 / 5 + 1 = 2, row 0.
    for (uint32_t k = 0; k < 12; ++k) mem().u8(list + 4 + 8 * k, k == 6 ? 0 : 1).u32(list + 8 + 8 * k, kMoves + 28 * (40 + k));
    EXPECT_EQ(position(40), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(position(44), (std::pair<int, int>{1, 4}));
    EXPECT_EQ(position(45), (std::pair<int, int>{2, 0}));
    EXPECT_EQ(position(51), (std::pair<int, int>{3, 1}));
    EXPECT_EQ(position(46), (std::pair<int, int>{1, 0}));  // flag 0, the first entry's is not
    EXPECT_EQ(position(99), (std::pair<int, int>{1, 0}));  // not listed
    // A move that is not found falls back to the first entry while that one's flag is set. With
    // the flag cleared the index is the count instead: page 12 / 5 + 1 = 3, row 12 % 5 = 2.
    mem().u8(list + 4, 0);
    EXPECT_EQ(position(46), (std::pair<int, int>{3, 2}));  // index n = 12
    EXPECT_EQ(position(99), (std::pair<int, int>{3, 2}));
}

}  // namespace command_bot_test
