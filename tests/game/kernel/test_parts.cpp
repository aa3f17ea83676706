/*
 * Creates, finds, replaces and destroys parts in small pools and reads the resulting links
 * straight from emulated memory. A part hangs in two lists at once: its owner's, whose first entry
 * sits at +0x24 of the object, and one that starts at the part root and follows priority. Tests
 * build a template, run a kernel routine on it and compare the links it leaves. Set-up routines
 * are faked, and the fakes are kept so that a test can inspect their arguments.
 */
#include "game/kernel/part_kinds.h"
#include "tests/game/kernel_fixture.h"

namespace {
using gametest::KernelTest;
namespace vram = game::vram;
namespace k = game::kernel;
namespace part = game::kernel::part;

class Parts : public KernelTest {
protected:
    void SetUp() override {
        // Eight parts but three state records: parts of kind 6 run out of state records first,
        // which the exhaustion test relies on.
        init_objects(10, 8, 4, 3, 2);
        owner = run(vram::object_create, object_template(0, 1, 1));
        // Set-up routines of the kinds used here, faithful in what the kernel relies on:
        // they make the part visible.
        for (uint32_t kind : {1u, 5u, 6u, 12u})
            setups[kind] = &fake(k::kPartKinds[kind].setup).does([](uint8_t* r, vuderu_context* c) {
                vuderu::store_u8(r, (static_cast<uint32_t>(c->r4) + 0x22), 1);
            });
    }
    uint32_t create(uint32_t n, uint32_t priority, uint16_t kind = 6) {
        // The low half of the id word becomes the part's 16-bit id, so an id word of 0x10005 reads
        // back as 5. The parameter word reaches the set-up routine as its second argument.
        return run(vram::part_create, owner, part_template(n, 0x10000 + n, priority, 0x8000, kind, 0x80310000 + n));
    }
    uint32_t owner = 0;
    // Indexed by kind; entries other than 1, 5, 6 and 12 stay null.
    gametest::Fake* setups[14] = {};
};

TEST_F(Parts, KindChoosesTheStateRecord) {
    const uint32_t compact = create(0, 1, 12);
    EXPECT_EQ(field(compact, part::state), 0u);
    EXPECT_EQ(field(compact, part::compact), mem().u32(k::kCompactPool));
    const uint32_t view = create(1, 1, 5);
    EXPECT_EQ(field(view, part::compact), 0u);
    EXPECT_EQ(field(view, part::state), mem().u32(k::kStatePool));
    EXPECT_EQ(mem().u16(view + part::id), 1);
    EXPECT_EQ(mem().u16(view + part::kind), 5);
    ASSERT_EQ(setups[5]->count(), 1u);
    EXPECT_EQ(setups[5]->calls()[0].a[0], view);
    EXPECT_EQ(setups[5]->calls()[0].a[1], 0x80310001u);
    EXPECT_EQ(mem().u8(view + part::visible), 1);
}

TEST_F(Parts, OwnerListSurvivesDestroyingItsMiddleAndFirst) {
    const uint32_t a = create(0, 3), b = create(1, 2), c = create(2, 1);
    run(vram::part_destroy, b);
    EXPECT_EQ(field(owner, 0x24), a);
    EXPECT_EQ(field(a, part::owner_next), c);
    EXPECT_EQ(field(c, part::owner_prev), a);
    run(vram::part_destroy, a);
    EXPECT_EQ(field(owner, 0x24), c);
    EXPECT_EQ(field(c, part::owner_prev), 0u);
}

// The new part takes the old one's place in the owner's list: between its
// neighbours, as the owner's first part, or as its only part (the owner's
// other words untouched).
TEST_F(Parts, AReplacementTakesTheOldPlaceInTheOwnersList) {
    const uint32_t a = create(0, 3), b = create(1, 2), c = create(2, 1);
    // a, b and c hold all three state records, so the replacement can be created only once b's
    // record is free again.
    const uint32_t n = run(vram::part_replace, b, part_template(5, 0x10005, 2, 0x8000, 6, 0x80310005));
    ASSERT_NE(n, 0u);
    EXPECT_EQ(mem().u16(n + part::id), 5);
    EXPECT_EQ(field(owner, 0x24), a);
    EXPECT_EQ(field(a, part::owner_next), n);
    EXPECT_EQ(field(n, part::owner_prev), a);
    EXPECT_EQ(field(n, part::owner_next), c);
    EXPECT_EQ(field(c, part::owner_prev), n);
    EXPECT_EQ(field(c, part::owner_next), 0u);

    const uint32_t m = run(vram::part_replace, a, part_template(6, 0x10006, 3, 0x8000, 6, 0x80310006));
    EXPECT_EQ(field(owner, 0x24), m);
    EXPECT_EQ(field(m, part::owner_prev), 0u);
    EXPECT_EQ(field(m, part::owner_next), n);
    EXPECT_EQ(field(n, part::owner_prev), m);
    EXPECT_EQ(field(c, part::owner_next), 0u);
}

TEST_F(Parts, ReplacingTheOnlyPartLeavesTheOwnerAsItWas) {
    const uint32_t a = create(0, 3);
    mem().u32(owner + 0x20, 0x801234AB);  // the routine word before the first-part word
    // Covers +0x00 to +0x23, everything ahead of the first-part word, with a nonzero value planted
    // at +0x20 so that a stray write shows.
    const std::vector<uint8_t> before = mem().bytes(owner, 0x24);
    const uint32_t n = run(vram::part_replace, a, part_template(5, 0x10005, 2, 0x8000, 6, 0x80310005));
    ASSERT_NE(n, 0u);
    EXPECT_EQ(field(owner, 0x24), n);
    EXPECT_EQ(field(n, part::owner_prev), 0u);
    EXPECT_EQ(field(n, part::owner_next), 0u);
    EXPECT_EQ(mem().bytes(owner, 0x24), before) << "only the first-part word changes";
}

TEST_F(Parts, GatheringWithoutPartsLeavesTheTable) {
    create(0, 1);
    EXPECT_EQ(run(vram::object_gather_parts, owner), 1u);
    const uint32_t lonely = run(vram::object_create, object_template(1, 2, 1));
    // An object without parts gives 0 and leaves the first object's entry in place, so a caller
    // must go by the returned count and not by the table.
    EXPECT_EQ(run(vram::object_gather_parts, lonely), 0u);
    EXPECT_EQ(mem().u32(k::kGatheredParts), field(owner, 0x24));
}

TEST_F(Parts, FindAndPriorityPlacement) {
    EXPECT_EQ(run(0x800062D4, 0), k::kPartRoot);
    const uint32_t low = create(0, 3);
    const uint32_t placed =
        run(vram::part_create_at_priority, owner, part_template(1, 0x2A, 3, 0x8000, 6), 7);
    EXPECT_EQ(field(k::kPartRoot, part::next), placed);
    EXPECT_EQ(field(placed, part::next), low);
    EXPECT_EQ(field(placed, part::priority), 3u);
    EXPECT_EQ(run(0x800062D4, 0x2A), placed);
}

TEST_F(Parts, ReleasedRecordIsHandedOutFirstAndExhaustionReturnsZero) {
    const uint32_t a = create(0, 1), b = create(1, 1), c = create(2, 1);
    EXPECT_EQ(create(3, 1), 0u);  // three state records only
    EXPECT_EQ(mem().u32(k::kPartFreeHead) != 0, true);  // the part went back to the pool
    // Read before the destroy, as the part's fields can't be relied on afterwards.
    const uint32_t record_a = field(a, part::state);
    run(vram::part_destroy, a);
    const uint32_t d = create(4, 1);
    EXPECT_EQ(field(d, part::state), record_a);
    (void)b;
    (void)c;
}

TEST_F(Parts, ChildrenAndDestroyingASubtree) {
    const uint32_t parent = create(0, 1);
    const uint32_t kid = run(vram::part_create_child, owner, parent, part_template(1, 5, 1, 0x8000, 6));
    EXPECT_EQ(field(kid, part::parent), parent);
    EXPECT_EQ(field(parent, part::child), kid);
    const uint32_t kid2 = run(vram::part_create_child, owner, parent, part_template(2, 6, 4, 0x8000, 6));
    EXPECT_EQ(field(parent, part::child), kid2);
    run(vram::part_destroy, parent);
    EXPECT_EQ(field(owner, 0x24), 0u);
    // One in-use byte per state record; all three being 0 means the two children were released
    // with their parent.
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u8(mem().u32(k::kStateInUse) + i), 0) << i;
}

TEST_F(Parts, ReplaceKeepsThePlaceInTheOwnersList) {
    const uint32_t a = create(0, 3), b = create(1, 2), c = create(2, 1);
    // The template's priority 5 beats a's 3 and c's 1, so the new part leads the root list while
    // it stays between a and c in the owner's list.
    const uint32_t fresh = run(0x80006148, b, part_template(3, 9, 5, 0x8000, 6));
    ASSERT_NE(fresh, 0u);
    EXPECT_EQ(field(a, part::owner_next), fresh);
    EXPECT_EQ(field(fresh, part::owner_next), c);
    EXPECT_EQ(field(c, part::owner_prev), fresh);
    EXPECT_EQ(field(c, part::owner_next), 0u);
    EXPECT_EQ(field(k::kPartRoot, part::next), fresh);  // placed by its template's priority
}

TEST_F(Parts, ObjectDestroyTakesItsPartsAlong) {
    create(0, 1);
    create(1, 1);
    run(vram::object_destroy, owner);
    EXPECT_EQ(field(k::kPartRoot, part::next), 0u);
}

}  // namespace
