// The pak menus over the port's pak emulation, with the game's message system
// running fixture scripts: the save menu writes the game into a slot of
// controller 1's pak and its entry into the note's header, the load menu brings
// it back after the images were reloaded from disk; the Controller Pak screen's
// delete reaches the pak through its message's system call and removes only
// the note the player confirmed.
#include "game/collision/startup_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/shared/shared_callees.h"
#include "tests/game/pak_fixture.h"
#include "tests/game/core/message_fixture.h"

namespace {
using gametest::ScriptBuilder;
using MenuBytes = std::vector<uint8_t>;
namespace vram = game::vram;
namespace msg = game::message;

constexpr uint32_t kSaveTemplate = 0x80037790;
constexpr uint32_t kMenuIdEmpty = 0x80181480, kMenuIdCheck = 0x80181490, kMenuIdBuilt = 0x801814A0;
constexpr uint32_t kMenuRecord0 = 0x8017DC40, kMenuEventFlags = 0x8008DC20, kActorRecords = 0x801BED38;
constexpr uint32_t kGameState = 0x801BBBF0;
constexpr uint32_t kMenuHeap = 0x80200000, kMenuBuf = 0x80250000;
constexpr uint32_t kMessageObject = 0x80360000;

class PakMenuRuns : public gametest::PakOn<gametest::MessageTest> {
protected:
    void SetUp() override {
        MessageTest::SetUp();
        // The kernel's note name and the save header's identities.
        mem().u32(kSaveTemplate + 4, 0x4E435645).u16(kSaveTemplate + 8, 0x3334);
        mem().bytes(kSaveTemplate + 10, {0x00, 0x01, 0x02, 0x03});
        for (uint32_t i = 0; i < 16; ++i) mem().u8(kSaveTemplate + 14 + i, static_cast<uint8_t>(0x20 + i));
        for (uint32_t i = 0; i < 13; ++i)
            mem().u8(kMenuIdEmpty + i, static_cast<uint8_t>('a' + i))
                .u8(kMenuIdCheck + i, static_cast<uint8_t>('a' + i))
                .u8(kMenuIdBuilt + i, static_cast<uint8_t>('a' + i));
        run(vram::pak_open, 0);  // a new pak answers 2 once
    }

    // A message that leaves `a` as its answer and ends.
    void answers(uint32_t m, uint16_t a) { plant(ScriptBuilder().var(0, kVarAnswer, a).end(), m); }

    // One frame: the message window's script, then `step` with pad 0's press.
    uint32_t frame(uint32_t step, uint16_t pressed = 0) {
        press(pressed);
        run(vram::message_window_run_state, kMessageObject);
        const uint32_t r = run(step);
        if (mem().u32(msg::kScript) != 0) shown_last = mem().u32(msg::kScript);
        return r;
    }
    uint32_t shown_last = 0;  // the last message a step started
    // Frames until the step answers, pressing A on each frame in `list_state`
    // without a message.
    uint32_t play(uint32_t step, uint32_t list_state) {
        for (int i = 0; i < 20; ++i) {
            const bool list = mem().u8(game::pak_menu::kState) == list_state && run(vram::message_is_idle) == 1;
            if (const uint32_t r = frame(step, list ? 0x8000 : 0); r != 0) return r;
        }
        return 0;
    }
};

// Save into slot 2 of controller 1's pak through the save menu, reload the pak
// images from disk, wipe the game and load it back through the load menu.
TEST_F(PakMenuRuns, SaveMenuThenLoadMenuOverThePak) {
    run(vram::heap_init, kMenuHeap, 0x8000);
    fake(vram::save_field_actors);
    fake(vram::save_sound_players);
    for (uint32_t r : {vram::pak_layout_load, vram::pak_layout_save, vram::pak_list_panel_draw, vram::pak_row_highlight,
                       vram::pak_row_boxes_reset, vram::rumble_init})
        fake(r);
    // The cursor goes to row 2 of the list.
    fake(vram::pak_list_cursor_a).does([this](uint8_t*, vuderu_context*) {
        mem().u8(game::pak_menu::kPanelARow, 2).u8(game::pak_menu::kPanelAWindow, 1);
    });
    fake(vram::marked_object_digit_pair).returns({0x0306});
    for (uint32_t m : {0x8018079Cu, 0x801808E8u, 0x801809CCu, 0x80180A04u, 0x80180458u, 0x80180598u, 0x801806E4u,
                       0x8018071Cu, 0x80180668u})
        answers(m, 0);
    ASSERT_EQ(run(vram::pak_note_create, 1), 0u);

    for (uint32_t i = 0; i < 158; ++i) mem().u8(kMenuRecord0 + i, static_cast<uint8_t>(i * 7 + 3));
    for (uint32_t i = 0; i < 100; ++i) mem().u8(kMenuEventFlags + i, static_cast<uint8_t>(0xC0 ^ i));
    for (uint32_t i = 0; i < 512; ++i) mem().u8(kActorRecords + i, static_cast<uint8_t>(i * 5));
    mem().u16(kGameState + 0x04, 0x0123).u16(kGameState + 0x0A, 0x0C8F).u16(kGameState + 0x08, 0x0042);
    mem().u8(kGameState + 0x1D, 1);
    const MenuBytes record = mem().bytes(kMenuRecord0, 158), flags = mem().bytes(kMenuEventFlags, 100),
                actors = mem().bytes(kActorRecords, 512);

    run(vram::pak_save_menu_open);
    ASSERT_EQ(play(vram::pak_save_menu_step, 1), 1u);
    EXPECT_EQ(shown_last, 0x801809CCu) << "the saved message";

    // On disk: the header's entry 2 (bytes 32..39) and slot 2 at 256 + 2 * 3328.
    reload_paks();
    run(vram::pak_open, 0);
    ASSERT_EQ(run_args(vram::save_file_read, {0, 0, 0, 256, kMenuBuf}), 0u);
    EXPECT_EQ(mem().bytes(kMenuBuf + 32, 8), (MenuBytes{1, 1, 0x06, static_cast<uint8_t>(record[0x49]), 0x0C, 0x8F, 0x42, 1}));
    for (uint32_t i : {0u, 1u, 3u}) EXPECT_EQ(mem().bytes(kMenuBuf + 16 + 8 * i, 8), MenuBytes(8, 0)) << i;
    ASSERT_EQ(run_args(vram::save_file_read, {0, 0, 256 + 2 * 3328, 3328, kMenuBuf}), 0u);
    EXPECT_EQ(mem().bytes(kMenuBuf + 768, 100), flags);
    EXPECT_EQ(mem().bytes(kMenuBuf + 868, 512), actors);

    mem().fill(kMenuRecord0, 158, 0).fill(kMenuEventFlags, 100, 0).fill(kActorRecords, 512, 0);
    mem().u16(kGameState + 0x04, 0);
    mem().u32(msg::kScript, 0);
    run(vram::pak_load_menu_open);
    ASSERT_EQ(play(vram::pak_load_menu_step, 2), 1u);
    EXPECT_EQ(mem().bytes(kMenuRecord0, 158), record);
    EXPECT_EQ(mem().bytes(kMenuEventFlags, 100), flags);
    EXPECT_EQ(mem().bytes(kActorRecords, 512), actors);
    EXPECT_EQ(mem().u16(kGameState + 0x04), 0x0123u);
}

// A failed save (no pak in the port) still ends the menu with 1, shows the
// failure and leaves the entries as they were.
TEST_F(PakMenuRuns, AFailedSaveEndsTheMenuAndKeepsTheEntries) {
    run(vram::heap_init, kMenuHeap, 0x8000);
    fake(vram::save_field_actors);
    fake(vram::save_sound_players);
    for (uint32_t r : {vram::pak_layout_save, vram::pak_list_panel_draw, vram::pak_row_highlight,
                       vram::pak_row_boxes_reset, vram::pak_list_cursor_a, vram::rumble_init})
        fake(r);
    for (uint32_t m : {0x8018079Cu, 0x801808E8u, 0x801809CCu, 0x80180A04u}) answers(m, 0);
    run(vram::pak_save_menu_open);
    mem().u8(game::pak_menu::kController, 2);  // the second port holds no pak
    const MenuBytes old{1, 1, 3, 3, 3, 3, 3, 1};
    mem().bytes(game::pak_menu::kDirectoryB, old);
    ASSERT_EQ(play(vram::pak_save_menu_step, 1), 1u);
    EXPECT_EQ(shown_last, 0x80180A04u) << "the failure's message";
    EXPECT_EQ(mem().bytes(game::pak_menu::kDirectoryB, 8), old);
}

class PakScreenDelete : public PakMenuRuns {
protected:
    static constexpr uint32_t kDirectory = 0x801BB610;

    void SetUp() override {
        PakMenuRuns::SetUp();
        init_objects();
        screen = run(vram::object_create, object_template(1, 0x60, 1, 0, vram::pak_screen_step));
        mem().u8(game::startup::kRedraw, 1).u8(game::startup::kReread, 1).u8(game::startup::kFrames, 1);
        // The delete message: port 0, the note the screen stored, the delete call.
        plant(ScriptBuilder()
                  .var(0, kVarSystemResult, 0)
                  .var(3, kVarSystemValue, kVarNote)
                  .system(3)
                  .end(),
              0x80163390);
        // Three notes of the game's name, slots 0, 1 and 2 (file numbers 0, 1, 2).
        for (uint32_t slot = 0; slot < 3; ++slot) ASSERT_EQ(run(vram::save_file_create, 0, slot, 256), 0u) << slot;
    }
    void screen_frame(uint16_t pressed = 0, uint16_t entered = 0) {
        press(pressed, entered);
        run(vram::message_window_run_state, kMessageObject);
        run(vram::objects_run);
    }
    bool note_present(uint32_t slot) {
        const uint32_t out = kMenuBuf;
        return run(vram::save_file_find, 0, slot, out) == 0;
    }
    uint32_t screen = 0;
};

TEST_F(PakScreenDelete, OnlyTheConfirmedNoteIsDeleted) {
    screen_frame();  // read and drawn
    EXPECT_EQ(mem().u8(kDirectory + 0x200), 0);
    EXPECT_EQ(mem().u8(kDirectory + 0x4A2 + 1), 1) << "note 1 listed with its one page";
    screen_frame(0, 0x400);  // note 1
    screen_frame(0x8000);    // delete it?
    EXPECT_EQ(mem().u16(gs_at(0x354)), 1u);
    EXPECT_EQ(mem().u32(screen + 0x1C), vram::menu_wait_message_idle);
    screen_frame();  // the message deletes note 1 and ends; the screen comes back
    EXPECT_EQ(mem().u16(msg::kSystemResult), 0u) << "the delete's status";
    EXPECT_EQ(mem().u32(screen + 0x1C), vram::pak_screen_step);
    screen_frame();  // read again
    EXPECT_TRUE(note_present(0));
    EXPECT_FALSE(note_present(1));
    EXPECT_TRUE(note_present(2));
    EXPECT_EQ(mem().u8(kDirectory + 0x4A2 + 1), 0) << "the list no longer shows it";
    EXPECT_EQ(mem().u8(kDirectory + 0x4A2 + 2), 1);

    // The deletion reached the image on disk.
    reload_paks();
    run(vram::pak_open, 0);
    EXPECT_TRUE(note_present(0));
    EXPECT_FALSE(note_present(1));
    EXPECT_TRUE(note_present(2));
}

// The note index reaches the kernel from a message variable: an index of 16
// or more is refused with a status, and every note stays.
TEST_F(PakScreenDelete, TheKernelRefusesANoteIndexPastSixteen) {
    for (uint16_t note : {16, 0x20, 0x110, 0xFF}) {
        SCOPED_TRACE(note);
        mem().u16(gs_at(0x354), note);
        run(vram::message_start, 0x80163390);
        run(vram::message_window_run_state, kMessageObject);
        EXPECT_EQ(mem().u16(msg::kSystemResult), 9u) << "refused as a note not found";
        for (uint32_t slot = 0; slot < 3; ++slot) EXPECT_TRUE(note_present(slot)) << slot;
    }
}

}  // namespace

namespace {

// The save copy screen over controller 1's pak image: answer 1 (within that
// pak), slot 0 copied onto slot 3; after the images were reloaded from disk
// slot 3 holds slot 0's bytes and the screen ended with 1.
TEST_F(PakMenuRuns, CopyScreenCopiesASlotOnThePakOnDisk) {
    run(vram::heap_init, kMenuHeap, 0x8000);
    for (uint32_t r : {vram::pak_layout_copy, vram::pak_list_panel_draw, vram::pak_row_highlight, vram::pak_list_rows_draw,
                       vram::text_box_set})
        fake(r);
    fake(vram::pak_list_cursor_a).does([this](uint8_t*, vuderu_context*) { mem().u8(game::pak_menu::kPanelARow, 0); });
    fake(vram::pak_list_cursor_b).does([this](uint8_t*, vuderu_context*) {
        mem().u8(game::pak_menu::kPanelBRow, 3).u8(game::pak_menu::kPanels[1].window, 1);
    });
    answers(0x80180B54, 1);  // controller 2 absent: the one-pak question, answered "within controller 1's pak"
    for (uint32_t m : {0x80180B38u, 0x80180F28u, 0x80180F94u, 0x80181010u, 0x801810D4u, 0x8018110Cu}) answers(m, 0);
    mem().words(0x801812E8, {game::pak_menu::kDirectoryA, game::pak_menu::kDirectoryB});
    ASSERT_EQ(run(vram::pak_note_create, 1), 0u);
    for (uint32_t i = 0; i < 3328; ++i) mem().u8(kMenuBuf + i, static_cast<uint8_t>(i * 13 + 1));
    const MenuBytes slot0 = mem().bytes(kMenuBuf, 3328);
    ASSERT_EQ(run_args(vram::save_file_write, {0, 0, 256, 3328, kMenuBuf}), 0u);

    run(vram::pak_copy_menu_open);
    mem().u16(0x801BBF46, 0);
    uint32_t r = 0;
    for (int i = 0; i < 40 && r == 0; ++i) {
        const uint8_t s = mem().u8(game::pak_menu::kState);
        const bool choose = (s == 5 || s == 6) && run(vram::message_is_idle) == 1;
        r = frame(vram::pak_copy_menu_step, choose ? 0x8000 : 0);
    }
    ASSERT_EQ(r, 1u);
    EXPECT_EQ(shown_last, 0x801810D4u) << "the copied message";

    reload_paks();
    run(vram::pak_open, 0);
    mem().fill(kMenuBuf, 3328, 0);
    ASSERT_EQ(run_args(vram::save_file_read, {0, 0, 256 + 3 * 3328, 3328, kMenuBuf}), 0u);
    EXPECT_EQ(mem().bytes(kMenuBuf, 3328), slot0);
}

}  // namespace

namespace {

// The save copy screen with controller 2 connected, answer 3 (both paks picked):
// controller 1's slot 0 onto slot 1 of controller 2's pak. The emulation gives
// only the first controller port an accessory, so controller 2's port answers
// an empty slot even with an image of its own on disk: the copy fails with the
// failure message, the screen still ends with 1, and neither image changes.
TEST_F(PakMenuRuns, CopyScreenToController2sPakFailsAsItsPortHasNoPak) {
    run(vram::heap_init, kMenuHeap, 0x8000);
    for (uint32_t r : {vram::pak_layout_copy, vram::pak_list_panel_draw, vram::pak_row_highlight, vram::pak_list_rows_draw,
                       vram::text_box_set})
        fake(r);
    // Panel A's cursor stays on row 0 (controller 1, slot 0), panel B's goes to
    // row 1 (controller 2, slot 1).
    fake(vram::pak_list_cursor_a).does([this](uint8_t*, vuderu_context*) { mem().u8(game::pak_menu::kPanelARow, 0); });
    fake(vram::pak_list_cursor_b).does([this](uint8_t*, vuderu_context*) { mem().u8(game::pak_menu::kPanelBRow, 1); });
    answers(0x80180BA8, 3);  // controller 2 connected: the two-pak question, answered "pick both paks"
    for (uint32_t m : {0x80180B38u, 0x80180DD8u, 0x80180E80u, 0x80180F28u, 0x80180F94u, 0x80181010u, 0x801810D4u, 0x8018110Cu})
        answers(m, 0);
    mem().words(0x801812E8, {game::pak_menu::kDirectoryA, game::pak_menu::kDirectoryB});
    ASSERT_EQ(run(vram::pak_note_create, 1), 0u);
    for (uint32_t i = 0; i < 3328; ++i) mem().u8(kMenuBuf + i, static_cast<uint8_t>(i * 7 + 3));
    ASSERT_EQ(run_args(vram::save_file_write, {0, 0, 256, 3328, kMenuBuf}), 0u);
    // Controller 2's image on disk: a copy of controller 1's, note and all.
    reload_paks();
    const std::string pak1 = cvtest::read_file(cv::pak_image_path(0));
    ASSERT_EQ(pak1.size(), cv::kPakImageSize);
    cvtest::write_file(cv::pak_image_path(1), pak1);
    EXPECT_EQ(run(vram::pak_open, 0), 0u);
    EXPECT_EQ(run(vram::pak_open, 1), 1u) << "no pak in controller 2's port";

    mem().u16(0x80089474 + 32, 1);  // controller 2 connected
    run(vram::pak_copy_menu_open);
    mem().u16(0x801BBF46, 0);
    uint32_t r = 0;
    for (int i = 0; i < 40 && r == 0; ++i) {
        const uint8_t st = mem().u8(game::pak_menu::kState);
        const bool choose = (st == 2 || st == 3 || st == 5 || st == 6) && run(vram::message_is_idle) == 1;
        r = frame(vram::pak_copy_menu_step, choose ? 0x8000 : 0);
    }
    ASSERT_EQ(r, 1u);
    EXPECT_EQ(shown_last, 0x8018110Cu) << "the copy failed";
    reload_paks();
    EXPECT_EQ(cvtest::read_file(cv::pak_image_path(1)), pak1) << "controller 2's image untouched";
    EXPECT_EQ(cvtest::read_file(cv::pak_image_path(0)), pak1) << "controller 1's image untouched";
}

}  // namespace

namespace {

// The two-controller load screen over the paks: player 1 loads slot 2 of the
// pak in controller 1 into the first set of progress records; controller 2's
// port holds no pak, so player 2 is told so and gives up; the screen ends with 1.
TEST_F(PakMenuRuns, PairLoadScreenLoadsPlayer1sSlotFromThePak) {
    run(vram::heap_init, kMenuHeap, 0x8000);
    fake(vram::save_field_actors);
    fake(vram::save_sound_players);
    for (uint32_t r : {vram::pak_layout_pair, vram::pak_list_panel_draw, vram::pak_row_highlight, vram::text_print,
                       vram::pak_list_cursor_b})
        fake(r);
    fake(vram::pak_list_cursor_a).does([this](uint8_t*, vuderu_context*) {
        mem().u8(game::pak_menu::kPanelARow, 2).u8(game::pak_menu::kPanelAWindow, 1);
    });
    for (uint32_t m : {0x801812A0u, 0x801812D8u}) answers(m, 0);
    mem().words(0x80181468, {game::pak_menu::kState, game::pak_menu::kStateB});
    mem().words(0x80181470, {0x80470010, 0x80470011}).words(0x80181478, {0x80470020, 0x80470021});
    mem().words(0x801812E8, {game::pak_menu::kDirectoryA, game::pak_menu::kDirectoryB});
    // Slot 2 saved from the present game, its entry marked in the header.
    ASSERT_EQ(run(vram::pak_note_create, 1), 0u);
    for (uint32_t i = 0; i < 158; ++i) mem().u8(kMenuRecord0 + i, static_cast<uint8_t>(i * 11 + 5));
    const MenuBytes record = mem().bytes(kMenuRecord0, 158);
    ASSERT_EQ(run(vram::pak_port_slot_save, 0, 2), 0u);
    ASSERT_EQ(run(vram::pak_header_read, 1, game::pak_menu::kDirectoryA), 0u);
    mem().bytes(game::pak_menu::kDirectoryA + 16, {1, 1, 6, 0x33, 0, 0, 0, 0});
    ASSERT_EQ(run(vram::pak_port_header_write, 0, game::pak_menu::kDirectoryA), 0u);
    reload_paks();
    mem().fill(kMenuRecord0, 158, 0);

    mem().u16(0x80089474 + 32, 1);  // controller 2 connected
    run(vram::pak_pair_load_open);
    uint32_t r = 0;
    for (int i = 0; i < 60 && r == 0; ++i) {
        // Each player presses on every other frame (their pads are read separately).
        const uint16_t a = (i & 1) ? 0x8000 : 0;
        mem().u16(0x80089474 + 32 + 4, a);
        r = frame(vram::func_8013EFF0_10377C0, a);
    }
    ASSERT_EQ(r, 1u);
    EXPECT_EQ(mem().bytes(kMenuRecord0, 158), record) << "player 1's slot in the first set";
    EXPECT_EQ(mem().u8(0x80470011), 1u) << "panel B's status: no pak in controller 2's port";
}

}  // namespace
