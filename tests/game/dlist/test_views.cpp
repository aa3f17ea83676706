/*
 * Runs the set-up and draw routines of view parts and checks the state, the calls and the display
 * list commands they leave. Set-up copies the parameters into the part's state and draw works from
 * that state, so each test runs them in that order, with the screen option faked beforehand. The
 * last two groups check that every part kind's routines are listed in the boot segment's table,
 * and that commands stop short of the end of a frame area.
 */
#include <set>

#include "game/boot_section.h"
#include "game/kernel/part_kinds.h"
#include "tests/game/dlist_fixture.h"

namespace {
using gametest::DlistTest;
using gametest::Words;

constexpr uint32_t kP = 0x80300000, kV = 0x80300040, kW = 0x80300080;

class Views : public DlistTest {
protected:
    void SetUp() override {
        DlistTest::SetUp();
        fake(0x8000671C).returns({kP, kV});
        fake(0x80006754).returns({kW});
        // Writes a known halfword through its second argument, so it can be recognised in the
        // 0xDB0E0000 command.
        fake(0x80029220).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u16(r, static_cast<uint32_t>(c->r5), 0x1234);  // the normaliser
        });
        // Each viewport table gets its own run of bytes, so the first word of a copy tells which
        // table it came from: 0xA0A1A2A3 is the one at 0x800433A0.
        for (uint32_t i = 0; i < 16; ++i) mem().u8(0x800433A0 + i, static_cast<uint8_t>(0xA0 + i));
        for (uint32_t i = 0; i < 16; ++i) mem().u8(0x800433C0 + i, static_cast<uint8_t>(0xC0 + i));
        for (uint32_t i = 0; i < 16; ++i) mem().u8(0x800433D0 + i, static_cast<uint8_t>(0xD0 + i));
    }
    void option(uint32_t clear, uint32_t set) {
        fake(0x80130290).returns({clear});
        fake(0x801302CC).returns({set});
    }
};

TEST_F(Views, PerspectiveLookAtOpensTheLayerWithItsNineCommands) {
    option(0, 0);
    // Each parameter holds its own number, so a misplaced field shows which one it took. The
    // fourteen floats fill the state from 0x1C to 0x50.
    for (uint32_t i = 0; i < 14; ++i) mem().f32(kParams + 4 * i, static_cast<float>(i + 1));
    run(0x80007BD0, kPart, kParams);
    EXPECT_EQ(mem().u8(kPart + 0x22), 1);
    EXPECT_EQ(mem().u32(kState + 0x1C), 0x3F800000u);  // fovy 1.0
    EXPECT_EQ(mem().u32(kState + 0x50), 0x41600000u);  // up z 14.0
    auto& look = fake(0x8002A2C8);
    run(0x80007DE4, kPart);
    // Matrices are given by physical address, the viewport by its address as it stands. The
    // scissor runs from (16, 8) to (304, 232) in quarter pixels.
    EXPECT_EQ(words(), (Words{0xE7000000, 0, 0xDC080008, kW, 0xD9C0F9FA, 0, 0xD7000000, 0, 0xDB0E0000, 0x1234,
                              0xDA380007, kP - 0x80000000, 0xDA380005, kV - 0x80000000, 0xED040020, 0x004C03A0,
                              0xDE000000, 0x800433E0}));
    EXPECT_EQ(mem().u32(kW), 0xA0A1A2A3u);
    EXPECT_EQ(mem().u32(kW + 12), 0xACADAEAFu);
    EXPECT_EQ(mem().u32(kPart + 0x1C), kP);
    EXPECT_EQ(mem().u32(kKernelState + 0x1B0), kPart);
    EXPECT_EQ(mem().u16(kKernelState + 0x1B8), 304);
    ASSERT_EQ(look.count(), 1u);
    EXPECT_EQ(look.calls()[0].a[0], kV);
    // The first argument is an integer, so the floats after it travel as raw bits in integer
    // registers and on the stack.
    EXPECT_EQ(look.calls()[0].a[1], 0x40C00000u);      // eye x = parameter 6
    EXPECT_EQ(look.calls()[0].stack[2], 0x41300000u);  // look-at z = parameter 11
}

TEST_F(Views, ScreenOptionOnePicksTheWideRectangleForPerspectiveOnly) {
    high = true;
    option(0, 1);
    // Both runs see the same option and differ only in the set-up routine, so the rectangle and
    // the viewport table depend on the kind of view.
    run(0x800080D4, kPart, kParams);
    EXPECT_EQ(mem().u16(kState + 2), 90);
    EXPECT_EQ(mem().u16(kState + 6), 390);
    EXPECT_EQ(mem().u32(kState + 8), 0xC0C1C2C3u);
    run(0x80008A0C, kPart, kParams);
    EXPECT_EQ(mem().u16(kState + 2), 16);
    EXPECT_EQ(mem().u16(kState + 6), 464);
    EXPECT_EQ(mem().u32(kState + 8), 0xD0D1D2D3u);
}

TEST_F(Views, AnglesFormUsesTheStateViewportAndTheNegatedCamera) {
    option(0, 0);
    high = false;
    for (uint32_t i = 0; i < 10; ++i) mem().f32(kParams + 4 * i, static_cast<float>(i + 1));
    // Three signed 16-bit angles follow the ten floats, at 4 * 10 = 0x28.
    mem().u16(kParams + 0x28, 100).u16(kParams + 0x2A, static_cast<uint16_t>(-200)).u16(kParams + 0x2C, 0);
    run(0x80008A0C, kPart, kParams);  // kind 4
    auto& ortho = fake(0x80031F84);
    auto& rot = fake(0x80014B2C);
    run(0x80008B9C, kPart);
    const auto w = words();
    ASSERT_EQ(w.size(), 16u);  // eight commands: no normaliser, no viewport copy
    EXPECT_EQ(w[2], 0xDC080008u);
    EXPECT_EQ(w[3], kState + 8);
    EXPECT_EQ(w[8], 0xDA380007u);
    ASSERT_EQ(ortho.count(), 1u);
    EXPECT_EQ(ortho.calls()[0].a[1], 0x3F800000u);  // left 1.0
    ASSERT_EQ(rot.count(), 1u);
    EXPECT_EQ(rot.calls()[0].a[1], 0xC1000000u);  // -8.0: position x is parameter 8
    // Angles are sign-extended before they are negated: 100 becomes -100 and -200 becomes 200.
    EXPECT_EQ(rot.calls()[0].stack[0], static_cast<uint32_t>(-100));
    EXPECT_EQ(rot.calls()[0].stack[1], 200u);
    EXPECT_EQ(rot.calls()[0].stack[2], 0u);
}

TEST_F(Views, TwoDViewModesChooseTheirListsAndTheTableViewport) {
    // Modes 0 and 4 share a list, as do 1 and 3; mode 5 calls none and so writes one command less.
    const struct {
        uint32_t mode;
        bool high;
        uint32_t viewport;
        uint32_t list;  // 0: none
    } cases[] = {{0, false, 0x800433A0, 0x80043430}, {1, false, 0x800433A0, 0x80043510},
                 {2, true, 0x800433C0, 0x800434A0},  {3, false, 0x800433A0, 0x80043510},
                 {4, false, 0x800433A0, 0x80043430}, {5, true, 0x800433C0, 0}};
    for (const auto& c : cases) {
        high = c.high;
        mem().u32(kParams, c.mode);
        run(0x80008E60, kPart, kParams);
        restart();
        run(0x80008F30, kPart);
        const auto w = words();
        ASSERT_EQ(w.size(), c.list ? 12u : 10u) << c.mode;
        // The table's own address is used; no copy is made.
        EXPECT_EQ(w[3], c.viewport) << c.mode;
        EXPECT_EQ(w[8], c.high ? 0xED080040u : 0xED040020u) << c.mode;
        if (c.list) {
            EXPECT_EQ(w[11], c.list) << c.mode;
        }
        EXPECT_EQ(mem().u32(kPart + 0x1C), 0u);
    }
}

}  // namespace

namespace {
// The kind tables' routines of every kind are rows of the boot segment's table.
TEST(PartKindTables, EveryKindResolvesToListedRoutines) {
    std::set<uint32_t> listed;
    // Rows hold offsets into the segment, so the base is added to match the full addresses in the
    // kind table.
    for (const auto& row : game::boot_section_routines()) listed.insert(game::kBootVram + row.offset);
    for (uint32_t kind = 1; kind <= 13; ++kind) {
        EXPECT_TRUE(listed.count(game::kernel::kPartKinds[kind].setup)) << kind;
        EXPECT_TRUE(listed.count(game::kernel::kPartKinds[kind].draw)) << kind;
    }
}
}  // namespace

namespace {
using gametest::DlistTest;

// A full frame area drops the builder's commands, keeping 16 bytes for the
// kernel's closing pair; the second record's area ends where the kernel block starts.
class FrameArea : public DlistTest {};

TEST_F(FrameArea, CommandsStopShortOfTheAreaEnd) {
    const struct {
        // Each start leaves 24 bytes before the limit, room for three of the six 8-byte commands.
        uint32_t start, limit;
    } cases[] = {{0x800692B0 + 0x10000 - 16 - 24, 0x800692B0 + 0x10000 - 16},
                 {0x800892B0 - 16 - 24, 0x800892B0 - 16}};
    for (const auto& c : cases) {
        // The marker sits just where a fourth command would land.
        mem().u32(kWritePointer, c.start).u32(c.limit, 0x5A5A5A5A);
        // Set-up is not run here, so the state draw reads is written directly.
        mem().u32(kState + 8, 0);
        run(0x80008F30, kPart);  // a 2D view: six commands
        EXPECT_EQ(mem().u32(kWritePointer), c.limit) << std::hex << c.start;
        EXPECT_EQ(mem().u32(c.limit), 0x5A5A5A5Au);
    }
}
}  // namespace
