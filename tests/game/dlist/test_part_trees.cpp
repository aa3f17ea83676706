// Model part trees: building from a part list, the subtree walks, the blend-time
// reset and the eight play-flag setters.
#include "tests/game/anim_fixture.h"

namespace {

using namespace game;
using gametest::AnimTest;
namespace a = game::anim;

// The walks in these tests follow links inside a part: the word at +0x00 is the next sibling (in
// the free pool, the next free part), +0x08 the first child, +0x0C the parent and +0x10 the next
// part of the same owner. A link of 0 ends a list.
class PartTrees : public AnimTest {
protected:
    // Leaves `n` parts in the kernel's part pool.
    void leave_parts(uint32_t n) {
        // Collects the whole free list first, because which part becomes the new head depends on
        // the length of the list.
        std::vector<uint32_t> free;
        for (uint32_t p = mem().u32(kernel::kPartFreeHead); p != 0; p = mem().u32(p)) free.push_back(p);
        ASSERT_GE(free.size(), n);
        // Moves the head forward so that the last n parts remain: with 8 free and n = 5 the new
        // head is free[3]. An n of 0 needs its own case, since free[free.size()] would lie past
        // the end.
        mem().u32(kernel::kPartFreeHead, n == 0 ? 0 : free[free.size() - n]);
    }
    // Follows the owner's list from +0x24. The tests index the result by entry number, so they
    // also rely on the list being in the order the parts were built.
    std::vector<uint32_t> owned(uint32_t owner) {
        std::vector<uint32_t> out;
        for (uint32_t p = mem().u32(owner + 0x24); p != 0; p = mem().u32(p + 0x10)) out.push_back(p);
        return out;
    }
};

TEST_F(PartTrees, BuildMakesEachEntryUnderItsParent) {
    build_model(1, {0, 0, 0});
    const uint32_t first = mem().u32(0x8008DA88);
    EXPECT_EQ(mem().u16(kPartList), 1u);
    EXPECT_EQ(mem().u32(first + 0x08), 0u) << "only the root";

    // The second model needs a fresh fixture, not the memory and pool the first build has changed.
    // Tearing down before setting up keeps the calls paired, as the framework makes the last
    // TearDown itself.
    TearDown();
    SetUp();
    const uint32_t owner = build_model(4, {0, 0, 0});
    const auto parts = owned(owner);
    // Must be an ASSERT: the lines below index up to parts[3], which a shorter list would not
    // have.
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(mem().u32(parts[1] + 0x0C), parts[0]) << "entry 1 under the root";
    EXPECT_EQ(mem().u32(parts[2] + 0x0C), parts[1]) << "entry 2 under entry 1";
    EXPECT_EQ(mem().u32(parts[3] + 0x0C), parts[1]);

}

// The pool runs out at entry 5 of 10: five parts stay, entries 6-9 are not tried.
TEST_F(PartTrees, PoolRunningOutLeavesThePartsMade) {
    const uint32_t owner = run(vram::object_create, object_template(2, 0x4F424A32, 0x100));
    // Ten entries in a chain; five parts in the pool.
    for (uint32_t e = 0; e < 10; ++e) {
        const uint32_t tmpl = part_template(e, 0x60 + e, 0x100, 4, 6, kParams);
        // An entry is eight bytes: the parent's index in the first halfword and the template's
        // address at +4. Entry 0 is the root and has no parent; its halfword holds the entry count
        // instead, so the loop must not write there.
        if (e != 0) mem().u16(kPartList + 8 * e, static_cast<uint16_t>(e - 1));
        mem().u32(kPartList + 8 * e + 4, tmpl);
    }
    mem().fill(kParams, 0x40, 0);
    mem().u16(kPartList, 10);
    leave_parts(5);
    const uint64_t sp_before = ctx().r29;
    // The return value tells the outcomes apart: 1 when the pool runs out, 0 when every entry was
    // built, as in the 103-entry test.
    EXPECT_EQ(run(vram::model_build_parts, owner, kPartList), 1u);
    EXPECT_EQ(owned(owner).size(), 5u);
    EXPECT_EQ(mem().u32(kernel::kPartFreeHead), 0u);
    EXPECT_EQ(ctx().r29, sp_before) << "the local table is given back";
}

// More than 100 entries: the local table runs on into the caller's frame on the
// emulated stack, as in the game; nothing outside RDRAM is touched.
TEST_F(PartTrees, AListLongerThanTheLocalTableStaysOnTheEmulatedStack) {
    const uint32_t owner = run(vram::object_create, object_template(2, 0x4F424A32, 0x100));
    mem().fill(kParams, 0x40, 0);
    for (uint32_t e = 0; e < 103; ++e) {
        const uint32_t tmpl = part_template(e % 8, 0x60, 0x100, 4, 6, kParams);
        // Entries 1 to 101 hang from the root, so building them needs only slot 0. Entry 102 names
        // 101 as its parent, which forces a slot beyond the table to be read back after it was
        // written.
        if (e != 0) mem().u16(kPartList + 8 * e, static_cast<uint16_t>(e == 102 ? 101 : 0));
        mem().u32(kPartList + 8 * e + 4, tmpl);
    }
    mem().u16(kPartList, 103);
    const uint64_t sp_before = ctx().r29;
    EXPECT_EQ(run(vram::model_build_parts, owner, kPartList), 0u);
    EXPECT_EQ(owned(owner).size(), 103u);
    EXPECT_EQ(ctx().r29, sp_before);
    // Entry 102 hangs from entry 101, whose slot lay past the 100 entries.
    const auto parts = owned(owner);
    EXPECT_EQ(mem().u32(parts[102] + 0x0C), parts[101]);
}

// part_set_state_flags takes the start part, the value, the mode and whether to include the start
// part's following siblings. Modes 1, 2 and 3 set, clear and toggle bits; 0 and 7 assign the
// value.
TEST_F(PartTrees, SubtreeWalksReachDescendantsAndSiblingsOnlyWhenAsked) {
    build_model(6, {0, 0, 0});  // root -> body -> parts 2..5
    const auto flags = [&] {
        std::vector<uint16_t> out;
        for (uint32_t i = 0; i < 6; ++i) out.push_back(flags_of(i));
        return out;
    };
    const auto reset = [&] {
        // 0x0F0F has both set and clear bits in each byte, so the modes give different results:
        // setting 0x00F0 gives 0x0FFF, clearing 0x0101 gives 0x0E0E, toggling 0x0003 gives 0x0F0C.
        for (uint32_t i = 0; i < 6; ++i) mem().u16(state(i) + 0x62, 0x0F0F);
    };
    reset();
    run(vram::part_set_state_flags, part(1), 0x00F0, 1, 0);  // set on the body's subtree
    EXPECT_EQ(flags(), (std::vector<uint16_t>{0x0F0F, 0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF}));
    reset();
    run(vram::part_set_state_flags, part(0), 0x0101, 2, 0);  // clear everywhere
    EXPECT_EQ(flags(), std::vector<uint16_t>(6, 0x0E0E));
    reset();
    run(vram::part_set_state_flags, part(0), 0x0003, 3, 0x100);  // toggle; the byte of a3 is 0
    EXPECT_EQ(flags(), std::vector<uint16_t>(6, 0x0F0C));
    reset();
    run(vram::part_set_state_flags, part(0), 0x1234, 0, 0);  // mode 0 assigns
    EXPECT_EQ(flags(), std::vector<uint16_t>(6, 0x1234));

    // The body's first child with and without its following siblings.
    const uint32_t first = mem().u32(part(1) + 0x08);
    reset();
    run(vram::part_set_state_flags, first, 0x2000, 7, 0);
    uint32_t changed = 0;
    // Counts matches instead of naming an index, so the check does not depend on which of parts 2
    // to 5 is linked first.
    for (uint32_t i = 0; i < 6; ++i) changed += flags_of(i) == 0x2000;
    EXPECT_EQ(changed, 1u);
    reset();
    run(vram::part_set_state_flags, first, 0x2000, 7, 1);
    EXPECT_EQ(flags(), (std::vector<uint16_t>{0x0F0F, 0x0F0F, 0x2000, 0x2000, 0x2000, 0x2000}));

    // References and speeds reach the same parts.
    run_args(vram::part_tree_set_anim_ref, {part(1), 0x00030009, 0x00040110, f32_bits(0.5f), 0});
    // The walk began at the body, so the root above it must keep its empty reference.
    EXPECT_EQ(ref_at(state(0) + 0x5C).id, 0u);
    for (uint32_t i = 1; i < 6; ++i) {
        EXPECT_EQ(ref_at(state(i) + 0x5C).id, 0x00030009u);
        // Just the low half of the argument 0x00040110 arrives in the flags.
        EXPECT_EQ(ref_at(state(i) + 0x5C).flags, 0x0110u);
    }
    run(vram::part_tree_set_anim_speed, part(0), f32_bits(3.0f), 0);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(f32(state(i) + 0x64), 3.0f);
}

TEST_F(PartTrees, ResetTimeClearsEveryBlendTimeAndArmsTheResetByte) {
    build_model(4, {0, 0, 0});
    for (uint32_t i = 0; i < 4; ++i) mem().f32(state(i) + 0x50, 7.0f);
    run(vram::model_anim_reset_time, kTable, kModel);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(f32(state(i) + 0x50), 0.0f);
    EXPECT_EQ(mem().u8(kModel + 0x76), 1u);
    // The byte must go back to 0 here, or the 1 left by the first run would satisfy the last check
    // by itself.
    mem().u16(kModel + 0x0C, 0).u8(kModel + 0x76, 0);
    run(vram::model_anim_reset_time, kTable, kModel);
    EXPECT_EQ(mem().u8(kModel + 0x76), 1u) << "also with no parts";
}

// The cases come in pairs per routine. In the first the model's halfword has to change and the
// parts follow. In the second it is already as wanted, and the parts hold a value the routine
// would alter if it walked them, so an unchanged tree proves that the walk was skipped.
TEST_F(PartTrees, FlagSetters) {
    // Planted in v0 before the call; finding it afterwards shows that the routine sets no return
    // value. The routines that do return one give 1 for a change and 0 for none.
    constexpr uint32_t kNone = 0xDEAD;
    struct Case {
        uint32_t routine;
        uint16_t model_before, model_after;
        uint16_t tree_before, tree_after;
        uint32_t v0;
    };
    const Case cases[] = {
        {vram::model_anim_set_loop, 0x0202, 0x0102, 0x0203, 0x0103, kNone},
        {vram::model_anim_set_loop, 0x0100, 0x0100, 0x0002, 0x0002, kNone},
        {vram::model_anim_clear_repeat, 0x0311, 0x0011, 0x0311, 0x0011, 1},
        {vram::model_anim_clear_repeat, 0x0011, 0x0011, 0x0311, 0x0311, 0},
        {vram::model_anim_set_backward, 0x0201, 0x0003, 0x0300, 0x0102, kNone},
        {vram::model_anim_set_backward, 0x0002, 0x0002, 0x0000, 0x0000, kNone},
        {vram::model_anim_set_forward, 0x0003, 0x0001, 0x0202, 0x0200, 1},
        {vram::model_anim_set_forward, 0x0001, 0x0001, 0x0002, 0x0002, 0},
        {vram::model_anim_hold, 0x0100, 0x0101, 0x0000, 0x0001, kNone},
        {vram::model_anim_hold, 0x0001, 0x0001, 0x0000, 0x0000, kNone},
        {vram::model_anim_resume, 0x0101, 0x0100, 0x0011, 0x0010, 1},
        {vram::model_anim_resume, 0x0100, 0x0100, 0x0001, 0x0001, 0},
        {vram::model_anim_set_mirror, 0x0000, 0x0010, 0x0100, 0x0110, kNone},
        {vram::model_anim_set_mirror, 0x0010, 0x0010, 0x0000, 0x0000, kNone},
        {vram::model_anim_clear_mirror, 0x0013, 0x0003, 0x0010, 0x0000, 1},
        {vram::model_anim_clear_mirror, 0x0003, 0x0003, 0x0010, 0x0010, 0},
    };
    build_model(4, {0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine << " on 0x" << c.model_before);
        mem().u16(kModel + 0x22, c.model_before);
        for (uint32_t i = 0; i < 4; ++i) mem().u16(state(i) + 0x62, c.tree_before);
        ctx().r2 = kNone;
        // The second argument is the address of the flag halfword itself, unlike
        // model_anim_reset_time, which takes the model.
        run(c.routine, kTable, kModel + 0x22);
        EXPECT_EQ(mem().u16(kModel + 0x22), c.model_after);
        for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(flags_of(i), c.tree_after) << i;
        EXPECT_EQ(static_cast<uint32_t>(ctx().r2), c.v0);
    }
}

using PartTreesDeathTest = PartTrees;

// The loop lies among the body's children, below the start part, so it is met even though the
// siblings of the start part are not asked for. EXPECT_DEATH runs the call in a child process, so
// the abort does not end the other tests.
TEST_F(PartTreesDeathTest, ACycleOfLinksIsReportedNotWalkedForEver) {
    build_model(4, {0, 0, 0});
    const uint32_t first = mem().u32(part(1) + 0x08);
    mem().u32(first, first);  // its next sibling is itself
    EXPECT_DEATH(run(vram::part_set_state_flags, part(0), 1, 1, 0), "part_set_state_flags \\(0x8000F2B8\\).*does not end");
}

}  // namespace
