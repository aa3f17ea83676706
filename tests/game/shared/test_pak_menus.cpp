// The load and save menus run frame by frame: the message system is the game's,
// each message a fixture script that leaves its answer (0, 1 or 2) in the
// game-state variable the menus read; pad 0 is driven by the test; the panel,
// cursor and scroll routines are fakes faithful to what the menus rely on (the
// cursor moves the row and window bytes and starts a scroll at the window's
// edge, a scroll ends on its fifth step). Also the selected entry's save and
// getters, the block clear, and the listing of these routines.
#include <string>

#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/shared/shared_callees.h"
#include "tests/game/listing_check.h"
#include "tests/game/core/message_fixture.h"

namespace {
using gametest::Fake;
using gametest::ScriptBuilder;
namespace vram = game::vram;

constexpr uint32_t kBlock = 0x801BEB80, kDirA = 0x801BEB84, kDirB = 0x801BEBAC;
constexpr uint32_t kMenuState = 0x801BEBCC, kController = 0x801BEC02, kScroll = 0x801BEC03, kWindow = 0x801BEC04,
                   kRow = 0x801BEC05, kRowB = 0x801BEC01;
constexpr uint32_t kCleared = 0x801BBBF0, kClock = 0x801BBBFA, kMarker = 0x801BBBF8, kLevel = 0x801BBC0D;
constexpr uint32_t kRecordHalf = 0x8017DC88;
constexpr uint32_t kPad0Repeat = 0x80089474 + 0x10;  // mask word, then previous, delay, interval

// Messages.
constexpr uint32_t kLoadOpen = 0x80180458, kLoadOpenB = 0x801804F8, kSaveOpen = 0x8018079C;
constexpr uint32_t kLoadConfirm = 0x80180598, kLoadEmpty = 0x80180668, kLoaded = 0x801806E4, kLoadFailed = 0x8018071C;
constexpr uint32_t kSaveConfirm = 0x801808E8, kSaved = 0x801809CC, kSaveFailed = 0x80180A04;

using Entry = std::vector<uint8_t>;  // 8 bytes

class PakMenus : public gametest::MessageTest {
protected:
    static constexpr uint32_t kMessageObject = 0x80360000;

    void SetUp() override {
        MessageTest::SetUp();
        for (uint32_t m : {kLoadOpen, kLoadOpenB, kSaveOpen, kLoadConfirm, kLoadEmpty, kLoaded, kLoadFailed,
                           kSaveConfirm, kSaved, kSaveFailed, 0x80180280u})
            answers(m, 0);
        layout_load = &logged(vram::pak_layout_load, "layout_load");
        layout_save = &logged(vram::pak_layout_save, "layout_save");
        panel = &logged(vram::pak_list_panel_draw, "panel");
        highlight = &logged(vram::pak_row_highlight, "highlight");
        boxes_reset = &logged(vram::pak_row_boxes_reset, "boxes_reset");
        scroll_step = &fake(vram::pak_scroll_step).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = ++scroll_steps_ == 5 ? 1 : 0;
        });
        cursor = &fake(vram::pak_list_cursor_a).does([this](uint8_t*, vuderu_context* c) { move_cursor(c); });
        header_read = &fake(vram::pak_header_read).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t dir = static_cast<uint32_t>(c->r5);
            for (uint32_t i = 0; i < 4; ++i) mem().bytes(dir + 8 * i, pak_entries_[i]);
            (void)r;
            c->r2 = header_status_;
        });
        slot_load = &fake(vram::pak_slot_load).returns({0});
        slot_save = &fake(vram::pak_slot_save).returns({0});
        header_write = &fake(vram::pak_header_write).returns({0});
        place = &fake(vram::marked_object_digit_pair).returns({0x0A05});
        rumble = &fake(vram::rumble_init).returns({1});
        mem().u16(kRecordHalf, 0x1234).u16(kClock, 0x0C8F).u16(kMarker, 0x0107).u8(kLevel, 2);
    }

    // Message m, when it runs, leaves the answer `a` and ends.
    void answers(uint32_t m, uint16_t a) {
        plant(ScriptBuilder().var(0, kVarAnswer, a).end(), m);
    }

    Fake& logged(uint32_t at, const std::string& name) {
        return fake(at).does([this, name](uint8_t*, vuderu_context* c) {
            log_.push_back(name);
            c->r2 = 0;
        });
    }

    // Panel A's cursor as the menus see it: up and down move the row within
    // the four; at the window's edge the row scrolls (flag set).
    void move_cursor(vuderu_context* c) {
        const uint16_t d = mem().u16(kPad0 + 0xC);
        const uint32_t count = static_cast<uint32_t>(c->r5);
        uint8_t row = mem().u8(kRow), window = mem().u8(kWindow);
        if ((d & 0x800) && row > 0) {
            --row;
            if (window == 1) window = 0;
            else mem().u8(kScroll, 1);
        }
        if ((d & 0x400) && row + 1u < count) {
            ++row;
            if (window == 0) window = 1;
            else mem().u8(kScroll, 1);
        }
        if (mem().u8(kScroll) == 1) scroll_steps_ = 0;
        mem().u8(kRow, row).u8(kWindow, window);
    }

    // One frame: the message window runs its script, then the menu's step with
    // pad 0's presses; a message the step started is noted.
    uint32_t frame(uint32_t step, uint16_t pressed = 0, uint16_t entered = 0) {
        press(pressed, entered);
        run(vram::message_window_run_state, kMessageObject);
        const bool idle = script() == 0;
        const uint32_t r = run(step);
        if (idle && script() != 0) shown.push_back(script());
        return r;
    }
    void open(uint32_t opener) {
        run(opener);
        shown.push_back(script());
    }

    // Frames until the step answers (pressing A whenever the menu shows its
    // list): the answer, or 0 after `max` frames.
    uint32_t play(uint32_t step, uint32_t list_state, int max = 16) {
        for (int i = 0; i < max; ++i) {
            const bool list = mem().u8(kMenuState) == list_state && run(vram::message_is_idle) == 1;
            if (const uint32_t r = frame(step, list ? 0x8000 : 0); r != 0) return r;
        }
        return 0;
    }

    uint32_t repeat_mask() { return mem().u32(kPad0Repeat); }
    Entry entry(uint32_t dir, uint32_t i) { return mem().bytes(dir + 8 * i, 8); }

    std::vector<std::string> log_;
    std::vector<uint32_t> shown;
    Entry pak_entries_[4] = {{1, 1, 7, 9, 0, 0x41, 3, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0xFF, 2, 1, 2, 3, 2},
                             {0, 0, 0, 0, 0, 0, 0, 0}};
    uint32_t header_status_ = 0;
    int scroll_steps_ = 0;
    Fake *layout_load = nullptr, *layout_save = nullptr, *panel = nullptr, *highlight = nullptr,
         *boxes_reset = nullptr, *scroll_step = nullptr, *cursor = nullptr, *header_read = nullptr,
         *slot_load = nullptr, *slot_save = nullptr, *header_write = nullptr, *place = nullptr, *rumble = nullptr;
};

// The four openers: the block and panel A emptied (the entries' level bytes
// kept), the controller byte, pad 0's auto-repeat, the message, the layout and
// an empty panel, in this order.
TEST_F(PakMenus, Openers) {
    struct Case {
        uint32_t opener, message;
        const char* layout;
        uint8_t controller_after, cleared_after;
    };
    const Case cases[] = {{vram::pak_load_menu_open, kLoadOpen, "layout_load", 1, 1},
                          {vram::pak_load_menu_open_b, kLoadOpenB, "layout_load", 1, 1},
                          {vram::pak_save_menu_open, kSaveOpen, "layout_save", 1, 0},
                          {vram::pak_menu_open_b, kLoadOpen, "layout_save", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.opener);
        for (uint32_t a = kBlock; a < kBlock + 0x24; ++a) mem().u8(a, 0x5A);
        mem().u8(kMenuState, 7).u8(kScroll, 1).u8(kController, 2).u8(kWindow, 1).u8(kRow, 3).u8(kCleared, 1);
        mem().u32(kPad0Repeat, 0).u8(0x80089474 + 0x1C, 1);
        mem().u32(gametest::msg::kScript, 0);
        log_.clear();
        const std::size_t panels = panel->count();
        run(c.opener);
        EXPECT_EQ(mem().u8(kMenuState), 0);
        EXPECT_EQ(mem().u8(kScroll), 0);
        EXPECT_EQ(mem().u8(kController), c.controller_after);
        EXPECT_EQ(mem().u8(kWindow), 0);
        EXPECT_EQ(mem().u8(kRow), 0);
        EXPECT_EQ(mem().u8(kCleared), c.cleared_after);
        EXPECT_EQ(mem().bytes(kBlock, 4), (Entry{0, 0, 0, 0x5A}));
        for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(entry(kDirA, i), (Entry{0, 0, 0, 0, 0, 0, 0, 0x5A})) << i;
        EXPECT_EQ(repeat_mask(), 0x0C000C0Cu);
        EXPECT_EQ(mem().u16(kPad0Repeat + 8), 10u);
        EXPECT_EQ(mem().u16(kPad0Repeat + 10), 2u);
        EXPECT_EQ(mem().u8(0x80089474 + 0x1C), 0) << "the repeat state cleared";
        EXPECT_EQ(script(), c.message);
        EXPECT_EQ(log_, (std::vector<std::string>{c.layout, "panel"}));
        ASSERT_EQ(panel->count(), panels + 1);
        EXPECT_EQ(panel->calls().back().a[0], 0u);
        EXPECT_EQ(panel->calls().back().a[1], 255u);
        EXPECT_EQ(panel->calls().back().a[2], kDirA);
    }
}

// Nothing happens while a message shows: the step answers 0 and reads neither
// the pak nor the pad.
TEST_F(PakMenus, NothingWhileAMessageShows) {
    for (uint32_t step : {vram::pak_load_menu_step, vram::pak_load_menu_step_b, vram::pak_save_menu_step}) {
        mem().u32(gametest::msg::kScript, kLoadOpen).u8(kMenuState, 0).u8(kScroll, 1);
        press(0x8000, 0x400);
        EXPECT_EQ(run(step), 0u);
        mem().u8(kMenuState, 1);  // a finishing state
        EXPECT_EQ(run(step), 0u);
    }
    EXPECT_EQ(header_read->count(), 0u);
    EXPECT_EQ(cursor->count(), 0u);
    EXPECT_EQ(scroll_step->count(), 0u);
}

// The load menu from its first message to its end, as a table of answers.
TEST_F(PakMenus, LoadMenuByAnswers) {
    struct Case {
        const char* name;
        bool variant;
        uint16_t first, confirm;
        uint32_t load_status;
        uint32_t result;  // 0: still running after the frames
        std::vector<uint32_t> messages;
        std::size_t loads, reads;
    };
    // 16 frames at most; the list is chosen at its row 0, a saved game.
    const std::vector<Case> cases = {
        {"loaded", false, 0, 0, 0, 1, {kLoadOpen, kLoadConfirm, kLoaded}, 1, 1},
        {"load failed", false, 0, 0, 14, 2, {kLoadOpen, kLoadConfirm, kLoadFailed}, 1, 1},
        {"confirm refused", false, 0, 2, 0, 2, {kLoadOpen, kLoadConfirm}, 0, 1},
        {"confirm answered 1 waits", false, 0, 1, 0, 0, {kLoadOpen, kLoadConfirm}, 0, 1},
        {"left at once", false, 2, 0, 0, 2, {kLoadOpen}, 0, 0},
        {"first answer 1 waits", false, 1, 0, 0, 0, {kLoadOpen}, 0, 0},
        {"variant loaded", true, 0, 0, 0, 1, {kLoadOpenB, kLoadConfirm, kLoaded}, 1, 1},
        {"variant ends with 1 unloaded", true, 1, 0, 0, 1, {kLoadOpenB}, 0, 1},
        {"variant left", true, 2, 0, 0, 2, {kLoadOpenB}, 0, 1},
        {"variant reads every frame it waits", true, 3, 0, 0, 0, {kLoadOpenB}, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        const std::size_t loads = slot_load->count(), reads = header_read->count();
        slot_load->returns({c.load_status});
        answers(c.variant ? kLoadOpenB : kLoadOpen, c.first);
        answers(kLoadConfirm, c.confirm);
        open(c.variant ? vram::pak_load_menu_open_b : vram::pak_load_menu_open);
        EXPECT_EQ(repeat_mask(), 0x0C000C0Cu);
        const uint32_t r = play(c.variant ? vram::pak_load_menu_step_b : vram::pak_load_menu_step, 2);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(shown, c.messages);
        ASSERT_EQ(slot_load->count() - loads, c.loads);
        if (c.loads) {
            EXPECT_EQ(slot_load->calls().back().a[0], 1u);
            EXPECT_EQ(slot_load->calls().back().a[1], 0u);
        }
        EXPECT_EQ(repeat_mask(), c.result != 0 ? 0u : 0x0C000C0Cu) << "reset by the finishing states";
        // The pak is read when the list opens; the variant reads it on every
        // frame of its first state.
        EXPECT_EQ(header_read->count() - reads, c.reads);
        mem().u32(gametest::msg::kScript, 0);
    }
}

// The list shows the status the pak's header read answered.
TEST_F(PakMenus, ListShowsThePakStatus) {
    header_status_ = 14;
    answers(kLoadOpen, 0);
    open(vram::pak_load_menu_open);
    frame(vram::pak_load_menu_step);
    ASSERT_EQ(header_read->count(), 1u);
    EXPECT_EQ(header_read->calls()[0].a[0], 1u);
    EXPECT_EQ(header_read->calls()[0].a[1], kDirA);
    EXPECT_EQ(panel->calls().back().a[0], 0u);
    EXPECT_EQ(panel->calls().back().a[1], 14u);
    EXPECT_EQ(panel->calls().back().a[2], kDirA);
    EXPECT_EQ(mem().u8(kMenuState), 2);
}

// The load list: choosing an empty slot shows its message and keeps the list;
// the cursor and the highlight run every frame; choosing a saved game asks.
TEST_F(PakMenus, LoadListEmptySlotCursorAndChoice) {
    answers(kLoadOpen, 0);
    open(vram::pak_load_menu_open);
    frame(vram::pak_load_menu_step);
    shown.clear();
    ASSERT_EQ(mem().u8(kMenuState), 2);
    const std::size_t cursors = cursor->count();
    frame(vram::pak_load_menu_step, 0, 0x400);  // down to the empty row 1
    EXPECT_EQ(mem().u8(kRow), 1);
    EXPECT_EQ(highlight->calls().back().a[1], 1u) << "the window position after the move";
    frame(vram::pak_load_menu_step, 0x2000);  // Z on the empty slot
    EXPECT_EQ(shown, (std::vector<uint32_t>{kLoadEmpty}));
    EXPECT_EQ(mem().u8(kMenuState), 2);
    frame(vram::pak_load_menu_step, 0, 0x400);  // the message ends; down to row 2, a scroll
    EXPECT_EQ(mem().u8(kRow), 2);
    EXPECT_EQ(mem().u8(kScroll), 1);
    EXPECT_EQ(cursor->count() - cursors, 3u);
    for (const auto& c : cursor->calls()) {
        EXPECT_EQ(c.a[0], 0u);
        EXPECT_EQ(c.a[1], 4u);
        EXPECT_EQ(c.a[2], kDirA);
    }
    // While the rows scroll, presses do nothing: five frames of box resets and steps.
    const std::size_t resets = boxes_reset->count();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(mem().u8(kScroll), 1) << i;
        frame(vram::pak_load_menu_step, 0x1000, 0x800);
    }
    EXPECT_EQ(mem().u8(kScroll), 0);
    EXPECT_EQ(boxes_reset->count() - resets, 5u);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(mem().u8(kRow), 2);
    frame(vram::pak_load_menu_step, 0x1000);  // Start on the saved game of row 2
    EXPECT_EQ(shown.back(), kLoadConfirm);
    EXPECT_EQ(mem().u8(kMenuState), 3);
    frame(vram::pak_load_menu_step);  // answered 0
    EXPECT_EQ(frame(vram::pak_load_menu_step), 0u);
    EXPECT_EQ(slot_load->calls().back().a[1], 2u);
    EXPECT_EQ(frame(vram::pak_load_menu_step), 1u);
}

// The save menu from its first message to its end, as a table of answers.
TEST_F(PakMenus, SaveMenuByAnswers) {
    struct Case {
        const char* name;
        uint16_t first, confirm;
        uint32_t save_status;
        uint32_t result;
        std::vector<uint32_t> messages;
        std::size_t saves;
    };
    const std::vector<Case> cases = {
        {"saved", 0, 0, 0, 1, {kSaveOpen, kSaveConfirm, kSaved}, 1},
        {"save failed", 0, 0, 10, 1, {kSaveOpen, kSaveConfirm, kSaveFailed}, 1},
        {"confirm refused", 0, 2, 0, 1, {kSaveOpen, kSaveConfirm}, 0},
        {"confirm answered 1", 0, 1, 0, 1, {kSaveOpen, kSaveConfirm}, 0},
        {"left at once", 2, 0, 0, 1, {kSaveOpen}, 0},
        {"first answer 1 waits", 1, 0, 0, 0, {kSaveOpen}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        const std::size_t saves = slot_save->count(), rumbles = rumble->count(), reads = header_read->count();
        slot_save->returns({c.save_status});
        answers(kSaveOpen, c.first);
        answers(kSaveConfirm, c.confirm);
        open(vram::pak_save_menu_open);
        const uint32_t r = play(vram::pak_save_menu_step, 1);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(slot_save->count() - saves, c.saves);
        EXPECT_EQ(header_read->count() - reads, c.first == 0 ? 1u : 0u);
        EXPECT_EQ(rumble->count() - rumbles, c.result != 0 ? 1u : 0u);
        if (c.result != 0) {
            EXPECT_EQ(rumble->calls().back().a[0], 0u);
        }
        EXPECT_EQ(repeat_mask(), c.result != 0 ? 0u : 0x0C000C0Cu);
        // The chosen row 0 holds the new entry only after a save that worked.
        EXPECT_EQ(entry(kDirA, 0)[2], c.saves && c.save_status == 0 ? 5u : c.first == 0 ? 7u : 0u);
        mem().u32(gametest::msg::kScript, 0);
    }
}

// Saving into the selected slot: the entry filled from the game state, the
// header written, the panel redrawn from its upper visible row; a failed
// write keeps the slot's previous entry and draws nothing.
TEST_F(PakMenus, SaveSelected) {
    struct Case {
        const char* name;
        uint8_t controller, row, window, cleared;
        uint32_t save_status, header_status;
        uint32_t result;
        Entry want;  // the entry afterwards
        bool header_written, redrawn;
    };
    const Entry old{1, 1, 3, 3, 3, 3, 3, 1};
    const Entry fresh{1, 1, 0x05, 0x34, 0x0C, 0x8F, 0x07, 2};
    const std::vector<Case> cases = {
        {"controller 1", 1, 2, 1, 0, 0, 0, 0, fresh, true, true},
        {"cleared game", 1, 3, 0, 1, 0, 0, 0, {1, 1, 0xFF, 0x34, 0x0C, 0x8F, 0x07, 2}, true, true},
        {"controller 2", 2, 1, 1, 0, 0, 0, 0, fresh, true, true},
        {"slot write failed", 1, 2, 1, 0, 1, 0, 1, old, false, false},
        {"header write failed", 2, 0, 0, 0, 0, 3, 3, fresh, true, false},
        {"controller 0", 0, 1, 0, 0, 0, 0, 0, old, false, false},
        {"controller 3", 3, 1, 0, 0, 0, 0, 0, old, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t i = 0; i < 4; ++i) mem().bytes(kDirA + 8 * i, old).bytes(kDirB + 8 * i, old);
        mem().u8(kController, c.controller).u8(kRow, c.row).u8(kWindow, c.window).u8(kCleared, c.cleared);
        mem().u8(kRowB, 3 - c.row);  // panel B's row plays no part
        slot_save->returns({c.save_status});
        header_write->returns({c.header_status});
        const std::size_t saves = slot_save->count(), writes = header_write->count(), draws = panel->count(),
                          places = place->count();
        EXPECT_EQ(run(vram::pak_save_selected), c.result);
        const uint32_t dir = c.controller == 2 ? kDirB : kDirA;
        EXPECT_EQ(entry(dir, c.row), c.want);
        for (uint32_t i = 0; i < 4; ++i)
            if (i != c.row) {
                EXPECT_EQ(entry(dir, i), old) << i;
            }
        const bool known = c.controller == 1 || c.controller == 2;
        ASSERT_EQ(slot_save->count() - saves, known ? 1u : 0u);
        if (known) {
            EXPECT_EQ(slot_save->calls().back().a[0], c.controller);
            EXPECT_EQ(slot_save->calls().back().a[1], c.row);
        }
        ASSERT_EQ(header_write->count() - writes, c.header_written ? 1u : 0u);
        if (c.header_written) {
            EXPECT_EQ(header_write->calls().back().a[0], c.controller);
            EXPECT_EQ(header_write->calls().back().a[1], dir);
        }
        EXPECT_EQ(place->count() - places, c.header_written && c.cleared == 0 ? 1u : 0u);
        ASSERT_EQ(panel->count() - draws, c.redrawn ? 1u : 0u);
        if (c.redrawn) {
            EXPECT_EQ(panel->calls().back().a[0], 0u);
            EXPECT_EQ(panel->calls().back().a[1], 0u);
            EXPECT_EQ(panel->calls().back().a[2], dir + 8u * (c.row - c.window));
        }
    }
}

// The getters on the selected entry: the location of a saved game, else 0;
// empty unless the entry holds a saved game; a load only of a saved game.
TEST_F(PakMenus, EntryGetters) {
    mem().bytes(kDirA + 8, {1, 1, 0x33, 0, 0, 0, 0, 0}).bytes(kDirA + 16, {2, 1, 0x44, 0, 0, 0, 0, 0});
    mem().bytes(kDirB + 24, {1, 1, 0x55, 0, 0, 0, 0, 0}).bytes(kDirB + 8, {0, 1, 0x66, 0, 0, 0, 0, 0});
    struct Case {
        uint8_t controller, row, row_b;
        uint32_t value_a, value_b, empty;
    };
    const Case cases[] = {{1, 1, 3, 0x33, 0x55, 0}, {1, 2, 1, 0, 0, 1}, {1, 0, 0, 0, 0, 1},
                          {2, 3, 3, 0, 0x55, 0},    {2, 1, 1, 0x33, 0, 1}, {0, 1, 3, 0x33, 0x55, 1},
                          {3, 1, 3, 0x33, 0x55, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.controller) << " row " << int(c.row));
        mem().u8(kController, c.controller).u8(kRow, c.row).u8(kRowB, c.row_b);
        EXPECT_EQ(run(vram::pak_entry_value_a), c.value_a);
        EXPECT_EQ(run(vram::pak_entry_location), c.value_a);
        EXPECT_EQ(run(vram::pak_entry_value_b), c.value_b);
        EXPECT_EQ(run(vram::pak_entry_is_empty), c.empty);
        const std::size_t loads = slot_load->count();
        slot_load->returns({14});
        EXPECT_EQ(run(vram::pak_load_selected), c.empty ? 1u : 14u);
        ASSERT_EQ(slot_load->count() - loads, c.empty ? 0u : 1u);
        if (!c.empty) {
            EXPECT_EQ(slot_load->calls().back().a[0], c.controller);
            EXPECT_EQ(slot_load->calls().back().a[1], c.row);
        }
    }
}

TEST_F(PakMenus, BlockClearKeepsTheLevelBytesAndTheMessageCalls) {
    for (uint32_t a = 0x80250000; a < 0x80250030; ++a) mem().u8(a, 0xEE);
    run(vram::pak_menu_block_clear, 0x80250000);
    EXPECT_EQ(mem().bytes(0x80250000, 4), (Entry{0, 0, 0, 0xEE}));
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(entry(0x80250004, i), (Entry{0, 0, 0, 0, 0, 0, 0, 0xEE})) << i;
    EXPECT_EQ(mem().u8(0x80250024), 0xEE);

    EXPECT_EQ(run(vram::pak_message_done), 1u);
    run(vram::pak_message_start);
    EXPECT_EQ(script(), 0x80180280u);
    EXPECT_EQ(run(vram::pak_message_done), 0u);
    run(vram::message_window_run_state, kMessageObject);
    EXPECT_EQ(run(vram::pak_message_done), 1u);
}

// Every routine of the menus and of the Controller Pak screen at its address,
// registered once in code file 8.
TEST(PakMenusListing, RoutinesAtTheirAddresses) {
    constexpr gametest::Listed kListed[] = {
        LISTED(area_group_screen_start, 0x801079B0), LISTED(pak_screen_init, 0x80107AC0),
        LISTED(pak_screen_step, 0x80107B60),      LISTED(menu_wait_message_idle, 0x801081F8),
        LISTED(pak_screen_exit, 0x80108244),
        LISTED(pak_menu_block_clear, 0x8013E700), LISTED(pak_message_start, 0x8013E770),
        LISTED(pak_message_done, 0x8013E794),     LISTED(pak_load_menu_open, 0x8013E7C0),
        LISTED(pak_load_menu_step, 0x8013E850),   LISTED(pak_entry_location, 0x8013EA54),
        LISTED(pak_save_menu_open, 0x8013EA94),   LISTED(pak_save_menu_step, 0x8013EB2C),
        LISTED(pak_entry_value_a, 0x80140274),    LISTED(pak_entry_value_b, 0x801402AC),
        LISTED(pak_menu_open_b, 0x801402E4),      LISTED(pak_load_menu_open_b, 0x80140368),
        LISTED(pak_load_menu_step_b, 0x801403F8), LISTED(pak_list_redraw_a, 0x80141108),
        LISTED(pak_entry_is_empty, 0x8014115C),   LISTED(pak_load_selected, 0x801411D0),
        LISTED(pak_save_selected, 0x80141268),
    };
    gametest::expect_registered_once(game::kMainFile, kListed);
    gametest::expect_in_main_section(kListed);
}

}  // namespace
