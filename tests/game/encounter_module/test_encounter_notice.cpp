// The encounter notice: its set-up (freeze, panel, the random rows drawn
// once, rumble stopped), the status notice's rows by the first rule that
// holds, the outcome notice's rows, and the close on a new B of the player
// side's pad only.
#include <functional>

#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;
namespace ev = game::encounter::vram;

// Fixture that plants 48 rows of three recognisable words and fakes text_print, so a test can run
// one notice function on a real object and read back which row and format it printed. The tests
// run notice_begin and the two show functions directly, which lets the rules for choosing a row be
// checked without the set-up.
class NoticeTest : public ModuleTest {
protected:
    static constexpr uint32_t kRows = 0x803898E0, kPad = 0x801BBC90;
    NoticeTest() {
        // Word k of row r becomes 0x80340000 + 0x10 * r + k, so row 12 holds 0x803400C0 to
        // 0x803400C2. The step of 0x10 keeps k in the low digit, clear of the row number.
        for (uint32_t r = 0; r < 48; ++r)
            for (uint32_t k = 0; k < 3; ++k) mem().u32(kRows + 12 * r + 4 * k, 0x80340000 + 0x10 * r + k);
        print_ = &fake(gv::text_print);
    }
    // The two bytes must be planted before a notice function is run. With about 1 the status rules
    // read the opponent's side record instead of the player's.
    uint32_t notice(uint8_t about, uint8_t outcome = 0) {
        const uint32_t n = run(gv::object_create_child, player(), object_template(16, 0x70000010, 0x10));
        mem().u8(n + 0x90, about).u8(n + 0x94, outcome);
        return n;
    }
    // The row and the first line's format of the frame's three lines.
    std::pair<uint32_t, uint32_t> shown(std::size_t from) {
        // The last stack word of the first line points into the planted table: 0x803400C0 gives
        // 0xC0 / 0x10 = row 12. The division drops k, so the exact word of a row is checked on the
        // third line instead.
        const FakeCall& l1 = print_->calls()[from];
        return {(l1.stack[1] - 0x80340000) / 0x10, l1.a[3]};
    }
    Fake* print_ = nullptr;
};

TEST_F(NoticeTest, BeginFreezesDarkensDrawsTheRandomRowsOnceAndStopsTheRumble) {
    Fake& freeze = fake(gv::freeze_set);
    Fake& slot = fake(gv::open_slot_object);
    std::vector<std::vector<uint32_t>> panels;
    record_calls(em::vram::create_panel_part, panels, 11);
    Fake& gather = fake(gv::object_gather_parts);
    Fake& choice = fake(ev::random_choice).returns({6, 2});
    Fake& rumble = fake(gv::rumble_motor_stop);
    // The halfword at +4 of the opponent's side decides how many rows the first draw picks from: 7
    // from 101 up, 6 at 100. The two values sit on either side of that limit.
    for (auto [value, rows] : {std::pair{101, 7u}, {100, 6u}}) {
        mem().u16(kOpponentSide + 4, static_cast<uint16_t>(value));
        const uint32_t n = notice(1);
        // A nonzero byte is planted so that the 0 expected below proves notice_begin clears it.
        mem().u8(n + 0x91, 9);
        // Calls pile up over both rounds, so each round's two draws are found from the count taken
        // before it.
        const std::size_t c0 = choice.count();
        run(em::vram::notice_begin, n);
        EXPECT_EQ(choice.calls()[c0].a[0], rows) << value;
        EXPECT_EQ(choice.calls()[c0 + 1].a[0], 3u);
        EXPECT_EQ(mem().u8(n + 0x91), 0u);
        EXPECT_EQ(state_of(n), em::vram::notice_status_show);
    }
    EXPECT_EQ(freeze.count(), 2u);
    EXPECT_EQ(slot.calls()[0].a[0], 128u);
    ASSERT_EQ(panels.size(), 2u);
    // Of the 15 arguments, four in registers and 11 on the stack, the first two are left out of
    // the comparison.
    EXPECT_EQ((std::vector<uint32_t>(panels[0].begin() + 2, panels[0].end())),
              (std::vector<uint32_t>{0, 0, 320, 256, 32, 32, 32, 128, 0, 0, 0, 0, 0}));
    EXPECT_EQ(gather.count(), 2u);
    // Each of the two begins stops all four motors, hence 8 calls.
    ASSERT_EQ(rumble.count(), 8u);
    for (uint32_t p = 0; p < 4; ++p) EXPECT_EQ(rumble.calls()[p].a[0], p);
    const uint32_t n = notice(0, 1);
    run(em::vram::notice_begin, n);
    EXPECT_EQ(state_of(n), em::vram::notice_outcome_show);
}

// Several cases also plant the condition of a later rule, so the expected row proves the order:
// +0x19E wins over region 2BA, 2C2 over +0xA0, +0xA0 over the negative state, and that over the
// status field. Moving a rule breaks the case that pairs it with the next.
TEST_F(NoticeTest, TheStatusRowIsTheFirstRuleThatHolds) {
    struct Case {
        const char* what;
        uint8_t about;
        std::function<void()> plant;
        uint32_t row, format;
    };
    // The whole word is written, so a second call for the same side replaces the first one's bits.
    const auto status = [this](uint32_t side_record, uint32_t v) { mem().u32(side_record + 0x30, v); };
    const Case cases[] = {
        {"foe marked", 0, [&] { status(kOpponentSide, 0x80); }, 12, 0x8038C87C},
        {"foe marked in a stance", 0, [&] { status(kOpponentSide, 0x80 | 1u << 19); }, 4, 0x8038C984},
        {"own marked", 0, [&] { status(kPlayerSide, 0x80); }, 11, 0x8038C894},
        {"opponent's notice: no rows 11, 12", 1, [&] { status(kPlayerSide, 0x80); status(kOpponentSide, 0x80); }, 4, 0x8038C984},
        {"+0x19E", 0, [&] { mem().u16(kPlayerSide + 0x19E, 1).u16(kPlayerSide + 0x2BA, 0x8000); }, 14, 0x8038C8AC},
        {"region 2BA", 0, [&] { mem().u16(kPlayerSide + 0x2BA, 0x8000).u16(kPlayerSide + 0x2C2, 0x8000); }, 15, 0x8038C8C4},
        {"region 2BC", 1, [&] { mem().u16(kOpponentSide + 0x2BC, 0xFFFF); }, 16, 0x8038C8DC},
        {"region 2BE", 0, [&] { mem().u16(kPlayerSide + 0x2BE, 0xFFFF); }, 17, 0x8038C8F4},
        {"region 2C0", 0, [&] { mem().u16(kPlayerSide + 0x2C0, 0xFFFF); }, 18, 0x8038C90C},
        {"region 2C2", 0, [&] { mem().u16(kPlayerSide + 0x2C2, 0xFFFF).u16(kPlayerSide + 0xA0, 1); }, 19, 0x8038C924},
        {"+0xA0", 0, [&] { mem().u16(kPlayerSide + 0xA0, 1).u32(kPlayerSide + 0x38, 0x80000000); }, 13, 0x8038C93C},
        {"state negative", 0, [&] { mem().u32(kPlayerSide + 0x38, 0x80000000).u32(kPlayerSide + 0x30, 4u << 25); }, 9, 0x8038C954},
        {"status field", 0, [&] { status(kPlayerSide, 4u << 25); }, 10, 0x8038C96C},
        {"otherwise", 0, [] {}, 4, 0x8038C984},
    };
    for (const Case& c : cases) {
        // Both side records are cleared so that one case's plant cannot satisfy a rule in the
        // next, and the pad is idle so that the notice stays open.
        mem().fill(kPlayerSide, 0x39C, 0).fill(kOpponentSide, 0x39C, 0).u16(kPad, 0);
        c.plant();
        const uint32_t n = notice(c.about);
        // Row 4, expected where no rule holds, is the value planted here at +0x92.
        mem().u8(n + 0x92, 4).u8(n + 0x93, 2);
        const std::size_t from = print_->count();
        run(em::vram::notice_status_show, n);
        // One frame prints three lines and then the prompt.
        ASSERT_EQ(print_->count(), from + 4) << c.what;
        EXPECT_EQ(shown(from), (std::pair<uint32_t, uint32_t>{c.row, c.format})) << c.what;
        const FakeCall& l3 = print_->calls()[from + 2];
        EXPECT_EQ(l3.a[0], 18u);
        EXPECT_EQ(l3.a[1], 28u);
        EXPECT_EQ(l3.a[2], 186u);
        EXPECT_EQ(l3.a[3], c.format + 0x10);
        EXPECT_EQ(l3.stack[0], 4u);
        EXPECT_EQ(l3.stack[1], 0x80340000 + 0x10 * c.row + 2);
        const FakeCall& prompt = print_->calls()[from + 3];
        EXPECT_EQ((std::vector<uint32_t>{prompt.a[0], prompt.a[1], prompt.a[2], prompt.a[3], prompt.stack[0], prompt.stack[1]}),
                  (std::vector<uint32_t>{19, 170, 200, 0x8038C99C, 2, 0}));
        EXPECT_EQ(state_of(n), 0u);
    }
}

TEST_F(NoticeTest, TheOutcomeRowFollowsTheOutcomeAndAKnockedOutPlayersFirst) {
    struct Case {
        uint32_t code, state, row;
    } cases[] = {{0, 0, 19}, {1, 0, 20}, {1, 0x80000000, 41}, {2, 0x80000000, 21}};
    for (const Case& c : cases) {
        // The faked status code and the sign bit of +0x38 are the only inputs that vary. The sign
        // bit turns row 20 into 41 for code 1 but leaves code 2 at row 21.
        fake(ev::encounter_menu_status).returns({c.code});
        mem().u32(kPlayerSide + 0x38, c.state);
        const uint32_t n = notice(0, 1);
        const std::size_t from = print_->count();
        run(em::vram::notice_outcome_show, n);
        EXPECT_EQ(shown(from), (std::pair<uint32_t, uint32_t>{c.row, 0x8038C9B0})) << c.code;
        EXPECT_EQ(print_->calls()[from + 1].a[3], 0x8038C9B8u);
        EXPECT_EQ(print_->calls()[from + 3].a[3], 0x8038C9C8u);
    }
}

TEST_F(NoticeTest, OnlyANewBOnThePlayerSidesPadClosesIt) {
    const uint32_t n = notice(0);
    mem().u16(kPad, 0x8000);  // A: not the close
    run(em::vram::notice_status_show, n);
    EXPECT_EQ(state_of(n), 0u);
    // The same notice is run again, so the A press before it must have left it open.
    mem().u16(kPad, 0x4000);
    run(em::vram::notice_status_show, n);
    EXPECT_EQ(state_of(n), em::vram::notice_close);
}

}  // namespace
