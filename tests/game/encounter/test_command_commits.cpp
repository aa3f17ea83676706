// The command menu's commits: the move list's entry by page and cursor, the
// 32-frame wait, the sequence and category finishes, the done and closing
// screens, the 15-frame fade and the message object made once.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/encounter/encounter_fixture.h"

namespace command_commits_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;

// Commits a choice of the command menu to a combatant's side record and then takes the menu off
// the screen. The tests build a menu object that points to a combatant and a side record, plant
// page, cursor and frame counter in it, and call the state functions directly. A commit writes the
// move's row, category and number at 0x2D4 to 0x2D9 of the side record and leads to the done
// state, which marks the side ready and closes the menu. The fade then dims the parts and passes
// to the last state, which restores the fight phase and destroys the menu.
constexpr uint32_t kLists = 0x80360000, kFrames = 0xAC;

class CommandCommits : public gametest::EncounterTest {
protected:
    // Builds a list of 20 entries, four pages of five, whose pointers lead to move rows 40 to 59.
    // Byte 10 of each row holds 100 plus the entry, so a test can tell from the committed number
    // which entry was read.
    CommandCommits() {
        menu_ = run(game::vram::object_create, object_template(2, 0x70600000, 0x100));
        mem().u32(menu_ + 0x90, player()).u32(menu_ + 0x98, kPlayerSide).u8(kPlayerSlot + 0x74, 0).u8(kOtherSlot + 0x74, 1);
        mem().u32(kPlayerSide + 0xB0, kLists);
        for (uint32_t e = 0; e < 20; ++e) {
            const uint32_t row = enc::kMoveRows + enc::kMoveRowSize * (40 + e);
            mem().u32(kLists + 0x808 + 8 * e, row).u8(row + 10, static_cast<uint8_t>(100 + e));
        }
        sequence_ = &fake(game::vram::move_sequence_start);
        texts_ = &fake(game::vram::clear_text_slots_before);
    }
    // Sets the menu's frame counter directly, so a test can stand at either side of the 32-frame
    // limit without running the frames before it.
    void counted(uint16_t n) { mem().u16(menu_ + kFrames, n); }
    uint32_t menu_ = 0;
    gametest::Fake* sequence_ = nullptr;
    gametest::Fake* texts_ = nullptr;
};

TEST_F(CommandCommits, TheListsEntryByPageAndCursor) {
    struct Case {
        uint8_t page;
        int8_t cursor;
        uint32_t entry;
    };
    // The entry is (page - 1) * 5 + cursor, with pages counted from 1 and cursors from 0: page 4
    // with cursor 2 gives 15 + 2 = 17.
    const Case cases[] = {{1, 0, 0}, {1, 4, 4}, {2, 3, 8}, {3, 0, 10}, {4, 2, 17}};
    for (const Case& k : cases) {
        mem().u8(menu_ + 0xA1, k.page).u8(menu_ + 0xA5, static_cast<uint8_t>(k.cursor)).u8(enc::kMenuMode, 0);
        // The commit leaves the done state behind, so the word is cleared to make the check in the
        // next pass meaningful.
        mem().u32(menu_ + game::kernel::obj::state, 0);
        counted(32);
        run(ev::list_move_commit_state, menu_, 0);
        EXPECT_EQ(mem().u32(kPlayerSide + 0x2D4), enc::kMoveRows + enc::kMoveRowSize * (40 + k.entry)) << int(k.page) << " " << int(k.cursor);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 9u);
        EXPECT_EQ(mem().u8(kPlayerSide + 0x2D9), 100u + k.entry);
        EXPECT_EQ(mem().u8(enc::kMenuMode), 2u);
        EXPECT_EQ(state_of(menu_), ev::command_done_state);
    }
    // The byte rises by one with each commit and is not reset in between, so it ends at the number
    // of cases.
    EXPECT_EQ(mem().u8(0x8023E3AC), std::size(cases));
    EXPECT_EQ(sequence_->count(), 0u) << "mode 0: no sequence";
}

TEST_F(CommandCommits, CommitsWaitFor32FramesAndTheFollowUpPreparesItsSequence) {
    // 0xEE is no category used here, so finding it unchanged proves that the commit wrote nothing
    // while waiting. Menu mode 1 is what makes it start a sequence, unlike mode 0 above.
    mem().u8(menu_ + 0xA1, 1).u8(menu_ + 0xA5, 1).u8(enc::kMenuMode, 1).u8(kPlayerSide + 0x2D8, 0xEE);
    for (uint16_t n = 0; n < 32; ++n) {
        counted(n);
        run(ev::list_move_commit_state, menu_, 0);
    }
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 0xEEu) << "31 frames: nothing";
    // The loop leaves the counter at 31, and this call brings it to 32, the first value at which
    // the commit acts.
    run(ev::command_frame_count, menu_, 0);
    run(ev::list_move_commit_state, menu_, 0);
    ASSERT_EQ(sequence_->count(), 1u);
    EXPECT_EQ(sequence_->calls()[0].a[0], kPlayerSide);
    EXPECT_EQ(sequence_->calls()[0].a[1], 0u);
    EXPECT_EQ(sequence_->calls()[0].a[2], 1u);
    // The action commit: the opponent's combatant codes the opponent side record.
    mem().u32(menu_ + 0x90, other()).u8(menu_ + 0xA5, 2);
    counted(31);
    run(ev::list_action_commit_state, menu_, 0);
    // The menu's own side pointer at 0x98 still names the player, yet the result goes to the
    // opponent's record: the side is found through the combatant at 0x90.
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2DB), 0u);
    counted(32);
    run(ev::list_action_commit_state, menu_, 0);
    EXPECT_EQ(mem().u8(kOpponentSide + 0x2DB), 10u);
    EXPECT_EQ(sequence_->calls().back().a[0], kOpponentSide);
    EXPECT_EQ(sequence_->calls().back().a[1], 2u);
}

// The steps share one side record and one menu, so their order matters: the first must find the
// ready byte at 0x801BCC25 still 0, before the second sets it.
TEST_F(CommandCommits, TheCategoryFinishByTheActionCategory) {
    // 12 with category 13 in the deciding record: closed without marking it ready.
    mem().u8(kPlayerSide + 0x2DB, 12).u8(kPlayerSide + 0x2D8, 13).u8(kPlayerSide + 0x31, 0x05);
    run(ev::command_category_finish_state, menu_, 0);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x31), 0x05u);
    EXPECT_EQ(mem().u8(0x801BCC25), 0u);
    EXPECT_EQ(state_of(menu_), ev::command_menu_close_state);
    // 11 with category 11: held and marked ready.
    mem().u8(kPlayerSide + 0x2DB, 11).u8(kPlayerSide + 0x2D8, 11);
    run(ev::command_category_finish_state, menu_, 0);
    // The earlier 0x05 is gone: marking a side ready clears the low bits as well as setting bit 7.
    EXPECT_EQ(mem().u8(kPlayerSide + 0x31), 0x80u);
    EXPECT_EQ(mem().u8(0x801BCC25), 1u);
    // 10: the move's sequence; other: the move's row.
    mem().u8(kPlayerSide + 0x2DB, 10).u8(kPlayerSide + 0x2D9, 6);
    run(ev::command_category_finish_state, menu_, 0);
    EXPECT_EQ(sequence_->calls().back().a[1], 6u);
    EXPECT_EQ(state_of(menu_), ev::command_done_state);
    mem().u8(kPlayerSide + 0x2DB, 3).u8(kPlayerSide + 0x2D9, 7);
    run(ev::command_category_finish_state, menu_, 0);
    // Rows are 28 bytes apart, so number 7 lies 196 bytes after the table's start. No sequence is
    // involved in this branch.
    EXPECT_EQ(mem().u32(kPlayerSide + 0x2D4), 0x801842A0u + 28 * 7);
}

TEST_F(CommandCommits, DoneMarksTheSideReadyAndClosesTheMenu) {
    mem().u8(kPlayerSide + 0x31, 0x07);
    run(ev::command_done_state, menu_, 0);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x31), 0x80u);
    EXPECT_EQ(texts_->calls().at(0).a[0], 10u);
    EXPECT_EQ(state_of(menu_), ev::command_menu_close_state);
    // The list's choice: record, category 14, the cursor.
    mem().u32(menu_ + 0xB0, 0x8038CD70).u8(menu_ + 0xA5, 4);
    // The record comes straight from the menu's word at 0xB0, not from the page and cursor; the
    // cursor is stored just as the number, beside category 14.
    run(ev::list_choice_commit_state, menu_, 0);
    EXPECT_EQ(mem().u32(kPlayerSide + 0x2D4), 0x8038CD70u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D8), 14u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x2D9), 4u);
    auto& cut = fake(game::vram::move_sequence_cut);
    run(ev::coded_side_commit_state, menu_, 0);
    EXPECT_EQ(cut.calls().at(0).a[0], kPlayerSide);
}

TEST_F(CommandCommits, TheFadeTakes15FramesFrom255ThenTheFightGoesOn) {
    constexpr uint32_t kStrips = 0x80318200, kLabels = 0x80318220, kArea = 0x80341000;
    for (uint32_t i = 0; i < 6; ++i) {
        // The six parts are 0x80 bytes apart: two strips, two labels and two arrows. Each points
        // at 0x30 to a block inside itself whose byte 0x0B is the opacity, and the byte at 0x22 is
        // its visible flag.
        const uint32_t p = kArea + 0x80 * i;
        mem().fill(p, 0x80, 0).u32(p + 0x30, p + 0x40).u8(p + 0x40 + 0x0B, 255).u8(p + 0x22, 1);
    }
    mem().u32(kStrips, kArea).u32(kStrips + 4, kArea + 0x80).u32(kLabels, kArea + 0x100).u32(kLabels + 4, kArea + 0x180);
    mem().u32(0x8024086C, kStrips).u32(0x80240870, kLabels);
    constexpr uint32_t kTable = 0x80318300;
    mem().u32(kTable, kArea + 0x200).u32(kTable + 4, kArea + 0x280);
    // The number of entries limits the walk through the strip and label tables; the arrows come
    // from the table passed as the last argument.
    mem().u8(menu_ + 0xA4, 2);
    auto& destroy = fake(game::vram::object_destroy);
    fake(game::vram::pads_reset_repeat);
    int frames = 0;
    while (state_of(menu_) != ev::command_menu_close_fight_state && frames < 40) {
        run(ev::command_menu_fade_state, menu_, kTable);
        ++frames;
    }
    // Each frame takes 16 off the opacity, and 255 - 15 * 16 leaves 15. One more step would go
    // below zero, so the fade ends with 15 still there.
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(mem().u8(kArea + 0x40 + 0x0B), 15u);
    // The second label is the last part that fades, so checking it with the first strip covers
    // both ends of the two tables.
    EXPECT_EQ(mem().u8(kArea + 0x180 + 0x40 + 0x0B), 15u);
    EXPECT_EQ(mem().u8(kArea + 0x200 + 0x22), 0u) << "arrows hidden";
    mem().u8(enc::kPhase, 7).u8(kPlayerSide + 0x31, 0x87).u8(enc::kMenuActive, 1);
    run(ev::command_menu_close_fight_state, menu_, kTable);
    EXPECT_EQ(mem().u8(enc::kPhase), 5u);
    EXPECT_EQ(mem().u8(kPlayerSide + 0x31), 0x80u);
    EXPECT_EQ(mem().u8(enc::kMenuActive), 0u);
    EXPECT_EQ(destroy.calls().at(0).a[0], menu_);
}

// An entry whose part is missing (0 in its table) is skipped; the others fade.
TEST_F(CommandCommits, TheFadeSkipsAMissingEntryPart) {
    constexpr uint32_t kStrips = 0x80318200, kLabels = 0x80318220, kArea = 0x80341000, kTable = 0x80318300;
    mem().fill(kArea, 0x80, 0).u32(kArea + 0x30, kArea + 0x40).u8(kArea + 0x40 + 0x0B, 255);
    mem().u32(kStrips, kArea).u32(kLabels, 0).u32(0x8024086C, kStrips).u32(0x80240870, kLabels);
    // Both arrow pointers are 0 too, so a single frame meets a missing label and missing arrows
    // and must still dim the one strip, from 255 to 239.
    mem().u32(kTable, 0).u32(kTable + 4, 0);
    mem().u8(menu_ + 0xA4, 1);
    run(ev::command_menu_fade_state, menu_, kTable);
    EXPECT_EQ(mem().u8(kArea + 0x40 + 0x0B), 239u);
    EXPECT_EQ(state_of(menu_) == ev::command_menu_close_fight_state, false);
}

TEST_F(CommandCommits, TheMessageObjectIsMadeOnce) {
    auto& spawn = fake(game::vram::spawn_object_in_class).returns({0x80370000});
    // The first word is the parent handed to the spawn call, and the five words are the template,
    // whose first word arrives as the next argument.
    mem().u32(0x801BBC2C, 0x80370100).words(0x8023E530, {1, 2, 3, 4, 5});
    EXPECT_EQ(run(ev::message_object_spawn_once), 1u);
    // The new object is kept in the word right after the template, 0x14 bytes on. A second call
    // finds it there, returns 0 and spawns nothing.
    EXPECT_EQ(mem().u32(0x8023E544), 0x80370000u);
    EXPECT_EQ(spawn.calls()[0].a[0], 0x80370100u);
    EXPECT_EQ(spawn.calls()[0].a[1], 1u);
    EXPECT_EQ(spawn.calls()[0].stack[2], 8u) << "class 8";
    EXPECT_EQ(run(ev::message_object_spawn_once), 0u);
    EXPECT_EQ(spawn.count(), 1u);
}

}  // namespace command_commits_test
