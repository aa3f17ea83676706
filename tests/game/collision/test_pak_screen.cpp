// The Controller Pak screen: set-up, cursor, confirm, polling, re-reading and
// the drawing per pak status.
#include "game/collision/startup_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;
using namespace game::startup;
namespace obj = kernel::obj;

constexpr uint32_t kDirectory = 0x801BB610;

class PakScreen : public gametest::MainTest {
protected:
    void SetUp() override {
        init_objects();
        screen = run(vram::object_create, object_template(1, 0x60, 1, 0, vram::pak_screen_step));
        print = &fake(vram::text_print);
        box = &fake(vram::text_box_set);
        message = &fake(vram::message_start_if_idle);
        open = &fake(vram::pak_open).returns({0});
        read = &fake(vram::save_list_build);
        for (uint32_t i = 0; i < 16; ++i) {
            mem().bytes(kDirectory + 0x202 + 33 * i, {'N', static_cast<uint8_t>('A' + i), 0});
            mem().bytes(kDirectory + 0x412 + 9 * i, {'C', static_cast<uint8_t>('a' + i), 'x'});
            mem().u8(kDirectory + 0x4A2 + i, static_cast<uint8_t>(i * 3));
        }
        mem().u8(kDirectory + 0x201, 77);
        mem().u8(kFrames, 1);  // off the polling frames unless a test asks
    }
    void press(uint16_t buttons, uint16_t directions = 0) {
        mem().u16(0x80089478, buttons).u16(0x80089480, directions);
    }
    void step() { run(vram::pak_screen_step, screen, 0x8008DA88); }
    uint32_t state() { return mem().u32(screen + obj::state); }
    uint32_t screen = 0;
    gametest::Fake *print = nullptr, *box = nullptr, *message = nullptr, *open = nullptr, *read = nullptr;
};

TEST_F(PakScreen, Init) {
    auto& child = fake(vram::object_create_child);
    auto& repeat = fake(vram::pad_set_repeat);
    mem().u8(kSelected, 5).u8(kChoice, 1).u8(kFrames, 9);
    run(vram::pak_screen_init, screen, 0x8008DA88);
    ASSERT_EQ(child.count(), 3u);
    const uint32_t templates[] = {0x80044420, 0x80044220, 0x80044090};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(child.calls()[i].a[0], screen);
        EXPECT_EQ(child.calls()[i].a[1], templates[i]);
    }
    EXPECT_EQ(mem().bytes(kRedraw, 5), (std::vector<uint8_t>{1, 1, 0, 0, 0}));
    ASSERT_EQ(repeat.count(), 1u);
    EXPECT_EQ(repeat.calls()[0].a[0], 0x0C000C0Cu);
    EXPECT_EQ(repeat.calls()[0].a[1], 10u);
    EXPECT_EQ(repeat.calls()[0].a[2], 2u);
    EXPECT_EQ(repeat.calls()[0].a[3], 0u);
    EXPECT_EQ(state(), vram::pak_screen_step);
}

// Up on note 0 gives 15, down on 15 gives 0; left and right both toggle the choice.
TEST_F(PakScreen, CursorWraps) {
    struct Case {
        uint16_t dir;
        uint8_t selected, choice, want_selected, want_choice;
    };
    const Case cases[] = {{0x800, 0, 0, 15, 0}, {0x400, 15, 0, 0, 0}, {0x200, 3, 0, 3, 1},
                          {0x200, 3, 1, 3, 0},  {0x100, 3, 0, 3, 1}, {0x100, 3, 1, 3, 0}};
    for (const Case& c : cases) {
        mem().u8(kSelected, c.selected).u8(kChoice, c.choice).u8(kRedraw, 0).u8(kReread, 0).u8(kFrames, 1);
        press(0, c.dir);
        const std::size_t draws = box->count();
        step();
        EXPECT_EQ(mem().u8(kSelected), c.want_selected) << c.dir;
        EXPECT_EQ(mem().u8(kChoice), c.want_choice) << c.dir;
        EXPECT_EQ(box->count(), draws + 1) << "the move is drawn in the same frame";
    }
}

// The list drawn for a ready pak: box, title, choice line with the free pages,
// heading, and one line per note with the selected one set apart.
TEST_F(PakScreen, DrawsTheNotes) {
    mem().u8(kRedraw, 1).u8(kSelected, 2).u8(kChoice, 1);
    step();
    ASSERT_EQ(box->count(), 1u);
    EXPECT_EQ(box->calls()[0].a[1], 0x80185620u);
    EXPECT_EQ(box->calls()[0].a[2], 36u);
    EXPECT_EQ(box->calls()[0].stack[0], 248u);
    ASSERT_EQ(print->count(), 3u + 16);
    EXPECT_EQ(print->calls()[0].a[3], 0x80185648u);
    EXPECT_EQ(print->calls()[1].a[3], 0x801856B8u) << "choice 1";
    EXPECT_EQ(print->calls()[1].stack[3], 77u) << "free pages";
    EXPECT_EQ(print->calls()[2].a[3], 0x801856FCu);
    for (uint32_t i = 0; i < 16; ++i) {
        const auto& c = print->calls()[3 + i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.a[0], 4 + i);
        EXPECT_EQ(c.a[1], 40u);
        EXPECT_EQ(c.a[2], 50 + 10 * i);
        EXPECT_EQ(c.a[3], i == 2 ? 0x80185700u : 0x8018571Cu);
        EXPECT_EQ(c.stack[0], i == 2 ? 0u : 6u);
        EXPECT_EQ(c.stack[1], i + 1);
        EXPECT_EQ(c.stack[2], kDirectory + 0x202 + 33 * i);
        EXPECT_EQ(mem().u8(kRedraw), 0);
    }
    EXPECT_EQ(state(), vram::pak_screen_step);
}

// The code string handed to the note's line: its two code bytes and a 0.
TEST_F(PakScreen, NoteCodeIsATwoCharacterString) {
    std::vector<std::vector<uint8_t>> codes;
    print->does([&](uint8_t* r, vuderu_context* c) {
        if (static_cast<uint32_t>(c->r4) >= 4) {
            const uint32_t s = vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x1C);
            codes.push_back({vuderu::load_u8(r, s), vuderu::load_u8(r, s + 1), vuderu::load_u8(r, s + 2)});
        }
    });
    mem().u8(kRedraw, 1);
    step();
    ASSERT_EQ(codes.size(), 16u);
    EXPECT_EQ(codes[0], (std::vector<uint8_t>{'C', 'a', 0}));
    EXPECT_EQ(codes[15], (std::vector<uint8_t>{'C', 'p', 0}));
}

// Per status: the heading, the text of every list line, the message and the wait.
TEST_F(PakScreen, StatusViews) {
    struct Case {
        uint8_t status;
        uint32_t heading, line, message;
        bool centred;
    };
    const Case cases[] = {{1, 0x80185738, 0x8018577C, 0, true},       {3, 0x80185780, 0x80185784, 0x80163004, false},
                          {4, 0x801857F4, 0x801857F8, 0x801630D0, false}, {5, 0x801857F4, 0x801857F8, 0x801630D0, false},
                          {7, 0x80185788, 0x801857BC, 0, true},       {15, 0x801857C0, 0x801857F0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        mem().u32(screen + obj::state, vram::pak_screen_step);
        mem().u8(kDirectory + 0x200, c.status).u8(kRedraw, 1).u8(kSelected, 9).u8(kFrames, 1);
        const std::size_t p0 = print->count(), m0 = message->count();
        step();
        ASSERT_EQ(print->count(), p0 + 3 + 16);
        const auto& h = print->calls()[p0 + 2];
        EXPECT_EQ(h.a[0], 3u);
        EXPECT_EQ(h.a[3], c.heading);
        EXPECT_EQ(h.a[1], c.centred ? 2000u : 0u);
        EXPECT_EQ(h.a[2], c.centred ? 120u : 0u);
        for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(print->calls()[p0 + 3 + i].a[3], c.line);
        EXPECT_EQ(mem().u8(kSelected), 0);
        EXPECT_EQ(message->count(), m0 + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(message->calls().back().a[0], c.message);
        }
        EXPECT_EQ(state(), c.message ? vram::menu_wait_message_idle : vram::pak_screen_step);
    }
    // A status the table does not list: box, title and choice line only.
    mem().u8(kDirectory + 0x200, 6).u8(kRedraw, 1).u8(kSelected, 9);
    mem().u32(screen + obj::state, vram::pak_screen_step);
    const std::size_t p0 = print->count();
    step();
    EXPECT_EQ(print->count(), p0 + 2);
    EXPECT_EQ(mem().u8(kSelected), 9);
}

// Confirm with choice 0 on a ready pak asks for the delete and waits for the
// message; afterwards the directory is read again.
TEST_F(PakScreen, ConfirmDelete) {
    fake(vram::message_is_idle).returns({0, 1});
    mem().u8(kSelected, 6).u8(kChoice, 0).u16(gs(gs::pak_delete_flag), 9);
    press(0x8000);
    step();
    EXPECT_EQ(mem().u16(gs(gs::pak_delete_flag)), 0);
    EXPECT_EQ(mem().u16(gs(gs::pak_delete_note)), 6);
    ASSERT_EQ(message->count(), 1u);
    EXPECT_EQ(message->calls()[0].a[0], 0x80163390u);
    EXPECT_EQ(state(), vram::menu_wait_message_idle);
    EXPECT_EQ(box->count(), 0u) << "nothing else in the confirming frame";
    EXPECT_EQ(mem().u8(kFrames), 2) << "the frame still counts";
    press(0);
    run(vram::objects_run);  // the message still shows
    EXPECT_EQ(state(), vram::menu_wait_message_idle);
    run(vram::objects_run);  // gone: back to the step routine with both flags
    EXPECT_EQ(state(), vram::pak_screen_step);
    step();
    EXPECT_EQ(read->count(), 1u);
    EXPECT_EQ(read->calls()[0].a[0], 0u);
    EXPECT_EQ(read->calls()[0].a[1], kDirectory);
    EXPECT_EQ(box->count(), 1u);
}

// A confirm press while a redraw or re-read is pending is ignored, and not kept;
// confirm with choice 0 on an unusable pak does nothing; choice 1 leaves.
TEST_F(PakScreen, ConfirmIgnoredOrLeaving) {
    mem().u8(kRedraw, 1);
    press(0x1000);
    step();
    EXPECT_EQ(message->count(), 0u);
    EXPECT_EQ(state(), vram::pak_screen_step);
    step();  // the press is still in the pad record, but nothing is pending now
    EXPECT_EQ(message->count(), 1u);
    mem().u32(screen + obj::state, vram::pak_screen_step);
    mem().u8(kDirectory + 0x200, 2).u8(kRedraw, 0).u8(kReread, 0);
    press(0x2000);
    step();
    EXPECT_EQ(message->count(), 1u);
    EXPECT_EQ(state(), vram::pak_screen_step);
    mem().u8(kChoice, 1);
    step();
    EXPECT_EQ(state(), vram::pak_screen_exit);
}

// Polling on frames 0, 16, 32 ...: an unusable pak (2 asks once more) sets both
// flags; the counter wraps at 256.
TEST_F(PakScreen, PollingEverySixteenFrames) {
    open->returns({2});
    mem().u8(kFrames, 250);
    press(0);
    std::vector<uint32_t> polled_at;
    for (int i = 0; i < 40; ++i) {
        const uint8_t frame = mem().u8(kFrames);
        const std::size_t before = open->count();
        step();
        if (open->count() != before && frame % 16 == 0) polled_at.push_back(frame);
    }
    EXPECT_EQ(polled_at, (std::vector<uint32_t>{0, 16, 32}));
    EXPECT_EQ(mem().u8(kFrames), static_cast<uint8_t>(250 + 40));
    // Each poll: two opens for the poll, two more for the re-read it asks for.
    EXPECT_EQ(open->count(), 12u);
    EXPECT_EQ(read->count(), 3u);
}

TEST_F(PakScreen, Exit) {
    auto& reset = fake(vram::pad_reset_repeat);
    mem().words(kFollowingTemplate, {0x41, 1, 0, 0, 0});
    run(vram::pak_screen_exit, screen, 0x8008DA88);
    ASSERT_EQ(reset.count(), 1u);
    EXPECT_EQ(reset.calls()[0].a[0], 0u);
    EXPECT_EQ(run(vram::object_find, 0x60), 0u);
    EXPECT_NE(run(vram::object_find, 0x41), 0u);
}

}  // namespace
