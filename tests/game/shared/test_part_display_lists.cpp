// Display-list overrides of a model's parts: the selected parts' render modes
// saved, overridden and restored (the mode's display list and the colour reset
// faked), and display lists attached by part index.
#include "game/shared/shared_callees.h"
#include "game/vram/dlist.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

// Drives the routines that save, override, restore and attach display lists on a model's parts.
// The fixture links four parts to one object and numbers their state words by part, so a wrong
// write shows which part it hit. The first test runs save, override and restore in that order, as
// each step works on what the one before left; the second runs a table of attach routines over the
// same chain.
constexpr uint32_t kDlObject = 0x80470000, kDlSlot = 0x80470200, kDlDescription = 0x80470300;
constexpr uint32_t kDlSaved = 0x801BEC98, kDlTable = 0x801816B0, kDlDefault = 0x8017B768, kDlBit = 0x40000000;
uint32_t part(uint32_t i) { return 0x80510000 + 0x100 * i; }
uint32_t state(uint32_t i) { return 0x80520000 + 0x100 * i; }

class PartDisplayLists : public MainTest {
protected:
    // Parts hang from the object at +0x24 and link through +0x10; the slot record at +0x5C holds
    // the description and the part count. Each state record has its render mode at +0x24, display
    // list at +0x30 and attached list at +0x34.
    void SetUp() override {
        mem().fill(kDlObject, 0x100, 0).u32(kDlObject + 0x24, part(0)).u32(kDlObject + 0x5C, kDlSlot);
        mem().u32(kDlSlot + 0x04, kDlDescription).u16(kDlSlot + 0x0C, 4);
        mem().words(kDlDescription, {0, 7, 0xFFFFFFFF, 0});  // part 2 is left alone
        for (uint32_t i = 0; i < 4; ++i) {
            mem().fill(state(i), 0x40, 0).u32(part(i) + 0x2C, state(i)).u32(part(i) + 0x10, i < 3 ? part(i + 1) : 0);
            mem().u32(state(i) + 0x24, 0x11 + i).u32(state(i) + 0x30, 0xD0 + i).u32(state(i) + 0x34, 0xA0 + i);
        }
        mem().fill(kDlSaved, 16, 0xEE).words(kDlTable, {0x80171000, 0x80171100, 0x80171200});
    }
    std::vector<uint32_t> words(uint32_t offset) {
        std::vector<uint32_t> out;
        for (uint32_t i = 0; i < 4; ++i) out.push_back(mem().u32(state(i) + offset));
        return out;
    }
};

TEST_F(PartDisplayLists, RenderModesAreSavedOverriddenAndRestored) {
    run(vram::save_part_render_modes, kDlObject);
    EXPECT_EQ(mem().u32(kDlSaved), 0x11u);
    EXPECT_EQ(mem().u32(kDlSaved + 4), 0x12u);
    EXPECT_EQ(mem().u32(kDlSaved + 8), 0xEEEEEEEEu) << "part 2 is not selected";
    // Saved modes sit at the part's own index, not packed: part 3 lands at +12 and part 2 leaves a
    // gap.
    EXPECT_EQ(mem().u32(kDlSaved + 12), 0x14u);
    run(vram::override_part_display_lists, kDlObject, 0x80123000);
    EXPECT_EQ(words(0x24), (std::vector<uint32_t>{0x111, 0x112, 0x13, 0x114}));
    EXPECT_EQ(words(0x30), (std::vector<uint32_t>{0x80123000, 0x80123000, 0xD2, 0x80123000}));
    Fake& mode_list = fake(vram::part_mode_display_list).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t s = vuderu::load_u32(r, static_cast<uint32_t>(c->r4) + 0x2C);
        // The low byte of the mode ties each returned list to its part: mode 0x14 gives
        // 0x80170014.
        c->r2 = 0x80170000 + (vuderu::load_u32(r, s + 0x24) & 0xFF);
    });
    Fake& colour = fake(game::vram::set_object_parts_color1);
    run(vram::restore_part_display_lists, kDlObject);
    EXPECT_EQ(words(0x24), (std::vector<uint32_t>{0x11, 0x12, 0x13, 0x14}));
    // Part 1, whose description word is 7, gets the extra bit; parts 0 and 3, with word 0, do not.
    EXPECT_EQ(words(0x30), (std::vector<uint32_t>{0x80170011, 0x80170012 | kDlBit, 0xD2, 0x80170014}));
    EXPECT_EQ(mode_list.count(), 3u);
    ASSERT_EQ(colour.count(), 1u);
    const FakeCall& c = colour.calls()[0];
    EXPECT_EQ(c.a[0], kDlObject);
    // AND needs the low eight bits set in all four values and OR allows no higher bit, so together
    // they pin each value to exactly 255.
    EXPECT_EQ(c.a[1] & c.a[2] & c.a[3] & c.stack[0], 255u);
    EXPECT_EQ(c.a[1] | c.a[2] | c.a[3] | c.stack[0], 255u);
}

TEST_F(PartDisplayLists, AttachedListsByPartIndex) {
    struct Case {
        uint32_t routine, a1, a2, a3;
        std::vector<uint32_t> attached;
    };
    // In the first row, table entry 2 goes to part 0 and the default list to part 3. When both
    // indices name part 2 the default list is what remains, and an index beyond the chain, such as
    // 9, attaches nothing.
    const std::vector<Case> cases = {
        {vram::attach_part_display_lists, 2, 0, 3, {0x80171200 | kDlBit, 0xA1, 0xA2, kDlDefault | kDlBit}},
        {vram::attach_part_display_lists, 0x101, 2, 2, {0xA0, 0xA1, kDlDefault | kDlBit, 0xA3}},
        {vram::attach_part_display_lists, 1, 1, 9, {0xA0, 0x80171100 | kDlBit, 0xA2, 0xA3}},
        {vram::attach_part_display_lists, 1, 0x104, 0x105, {0xA0, 0xA1, 0xA2, 0xA3}},
        {vram::attach_end_part_display_lists, 0x100, 0, 0, {0x80171000 | kDlBit, 0xA1, 0xA2, kDlDefault | kDlBit}},
        {vram::attach_default_display_lists, 1, 2, 0, {0xA0, kDlDefault | kDlBit, kDlDefault | kDlBit, 0xA3}},
        {vram::clear_parts_state_34, 0, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.a1 << " " << c.a2);
        for (uint32_t i = 0; i < 4; ++i) mem().u32(state(i) + 0x34, 0xA0 + i);
        EXPECT_EQ(run(c.routine, kDlObject, c.a1, c.a2, c.a3), 1u);
        EXPECT_EQ(words(0x34), c.attached);
        EXPECT_EQ(run(c.routine, 0, c.a1, c.a2, c.a3), 0u) << "no object";
    }
    // The last part by the slot record's count.
    mem().u16(kDlSlot + 0x0C, 2);
    for (uint32_t i = 0; i < 4; ++i) mem().u32(state(i) + 0x34, 0);
    run(vram::attach_end_part_display_lists, kDlObject, 0);
    // With a count of 2 the last part is index 1, although the chain still links four.
    EXPECT_EQ(words(0x34), (std::vector<uint32_t>{0x80171000 | kDlBit, kDlDefault | kDlBit, 0, 0}));
}

}  // namespace
