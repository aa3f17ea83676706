// The options screen: six rows read from the game through the getters, moved
// without wrap-around, the current row's choice written back every frame; and
// the twelve setting accessors.
#include "tests/game/scene_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace sv = game::scene_module::vram;
namespace word = game::scene_module::word;

// Indexed by row, in the same order as the getter and setter arrays below, so one row number picks
// all three. Row 3's byte lies apart from the other five, so the addresses can't be computed from
// the row.
constexpr uint32_t kSettings[6] = {0x801BBC07, 0x801BBC08, 0x801BBC09, 0x8017DCCC, 0x801BBC0B, 0x801BBC0C};
const uint32_t kGetters[6] = {sv::setting17_get, sv::setting18_get, sv::setting19_get,
                              sv::settingdcc_get, sv::setting1b_get, sv::setting1c_get};
const uint32_t kSetters[6] = {sv::setting17_set, sv::setting18_set, sv::setting19_set,
                              sv::settingdcc_set, sv::setting1b_set, sv::setting1c_set};

class OptionSettings : public SceneModuleTest {};

TEST_F(OptionSettings, AccessorsMapTheGameBytesToChoices) {
    struct Row {
        uint32_t row;
        uint8_t game, choice;            // a game byte and the getter's answer
        uint8_t stored1, stored2;        // what choices 1 and 2 store
    };
    // Reading and storing are not exact inverses: row 0 reads 7 as choice 2 but stores choice 2 as
    // 1, and row 2 reads 0 as choice 2 but stores 0xFF.
    const Row rows[] = {{0, 0, 1, 0, 1},    {0, 7, 2, 0, 1},    {1, 1, 1, 1, 0xFF}, {1, 0xFF, 2, 1, 0xFF},
                        {2, 0, 2, 1, 0xFF}, {3, 1, 2, 0, 1},    {3, 0, 1, 0, 1},    {4, 1, 1, 1, 0},
                        {4, 2, 2, 1, 0},    {5, 0, 2, 1, 0},    {5, 1, 1, 1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        mem().u8(kSettings[r.row], r.game);
        EXPECT_EQ(run(kGetters[r.row]), r.choice);
        run(kSetters[r.row], 1);
        EXPECT_EQ(mem().u8(kSettings[r.row]), r.stored1);
        run(kSetters[r.row], 2);
        EXPECT_EQ(mem().u8(kSettings[r.row]), r.stored2);
        // Choice 3 is out of range; it runs right after choice 2, so the byte must still hold what
        // choice 2 stored.
        run(kSetters[r.row], 3);
        EXPECT_EQ(mem().u8(kSettings[r.row]), r.stored2) << "any other choice changes nothing";
    }
}

class OptionsScreen : public ScreenTest {
protected:
    OptionsScreen() {
        for (uint32_t r = 0; r < 6; ++r) {
            // Two tables of six function addresses, back to back: 0x80388BD0 plus 24 bytes is
            // 0x80388BE8.
            mem().u32(0x80388BD0 + 4 * r, kGetters[r]).u32(0x80388BE8 + 4 * r, kSetters[r]);
            // Three text pointers a row, 0x10 apart, so all eighteen differ.
            mem().words(0x80388C18 + 12 * r, {0x80443000 + 0x30 * r, 0x80443010 + 0x30 * r, 0x80443020 + 0x30 * r});
        }
        // A byte of 1 does not mean choice 1 in every row: rows 0 and 3 read it as choice 2, the
        // others as choice 1.
        for (uint32_t a : kSettings) mem().u8(a, 1);
        mem().u32(menu() + 0x1C, sv::options_screen_setup);
    }
    uint8_t choice(uint32_t r) { return mem().u8(word::option_choices + r); }
    uint8_t row() { return mem().u8(menu() + 0x96); }
    // Row r's two frames: alpha, and colour 1's red (16's when chosen).
    uint8_t alpha(uint32_t r, uint32_t which) {
        uint32_t p = word(word::option_frame_part);
        // The frame parts form one list linked at +0x10, two to a row, so row 1's second frame is
        // 3 links from the head.
        for (uint32_t i = 0; i < 2 * r + which; ++i) p = mem().u32(p + 0x10);
        return mem().u8(compact(p) + 0x0B);
    }
};

TEST_F(OptionsScreen, ReadsTheSettingsAndWritesTheCurrentRowBackEveryFrame) {
    frame();
    ASSERT_EQ(state_of(menu()), sv::options_screen_run);
    EXPECT_EQ(files_->calls().back().a[1], 292u);
    EXPECT_EQ(mem().bytes(word::option_choices, 6), (std::vector<uint8_t>{2, 1, 1, 2, 1, 1}));
    EXPECT_EQ(texts().size(), 18u) << "eighteen texts from slot 2";
    EXPECT_EQ(texts().back().a[0], 19u);
    EXPECT_EQ(alpha(0, 0), 255u);
    EXPECT_EQ(alpha(1, 1), 110u);
    frame(0, 0x200);  // left on row 0: choice 2 -> 1, stored into the game as 0
    EXPECT_EQ(choice(0), 1u);
    EXPECT_EQ(mem().u8(kSettings[0]), 0u);
    EXPECT_EQ(sounds(0x300), 1u);
    frame(0, 0x200);
    EXPECT_EQ(sounds(0x300), 1u) << "left on choice 1 plays nothing";
    // Down moves to row 1, then right takes its choice from 1 to 2. With the first left these make
    // the three sounds counted below.
    frame(0, 0x400);
    frame(0, 0x100);
    EXPECT_EQ(row(), 1u);
    EXPECT_EQ(mem().u8(kSettings[1]), 0xFFu) << "row 1's second choice";
    frame(0, 0x100);
    EXPECT_EQ(sounds(0x300), 3u) << "right on choice 2 plays nothing";
    // Arrow at the current row.
    EXPECT_EQ(y_of(word(word::arrow_part)), 94);
}

TEST_F(OptionsScreen, UpOnRowZeroLetsRightChangeTheChoice) {
    // Planted before the first frame, which reads the settings: 0 gives choice 1 and leaves right
    // room to move to 2.
    mem().u8(kSettings[0], 0);
    frame();
    ASSERT_EQ(choice(0), 1u);
    frame(0, 0x800 | 0x100);
    EXPECT_EQ(row(), 0u);
    EXPECT_EQ(choice(0), 2u);
    // Five presses reach the last row; the two extra ones would show a wrap.
    for (int i = 0; i < 7; ++i) frame(0, 0x400);
    EXPECT_EQ(row(), 5u) << "no wrap";
}

TEST_F(OptionsScreen, RowsWithoutGetterOrSetterKeepTheirBytes) {
    mem().u32(0x80388BD0 + 4 * 2, 0).u32(0x80388BE8 + 4 * 2, 0);
    // The two bytes disagree on purpose: row 2's getter would turn the game's 1 into choice 1, so
    // a surviving 2 shows that no getter ran.
    mem().u8(word::option_choices + 2, 2).u8(kSettings[2], 1);
    frame();
    EXPECT_EQ(choice(2), 2u) << "the module's byte kept";
    frame(0, 0x400);
    frame(0, 0x400);
    frame(0, 0x200);
    EXPECT_EQ(choice(2), 1u);
    EXPECT_EQ(mem().u8(kSettings[2]), 1u) << "nothing written to the game";
}

TEST_F(OptionsScreen, BReturnsAndStartCloses) {
    expect_b_returns_and_start_closes(sv::options_screen_setup, 5);
}

}  // namespace
