/*
 * Runs the game's own object routines and checks which objects run, in what order, and which
 * records are left. Each test starts from freshly initialised objects. A faked routine A appends
 * the object's address, which arrives in r4, to a shared list, so a pass of objects_run can be
 * read back as a sequence. Tests that change the lists during a pass install another fake at
 * kRoutines + 0x100, which the object runs after routine A. The last test builds its records by
 * hand to overflow the search's stack.
 */
#include "tests/game/kernel_fixture.h"

namespace {
using gametest::KernelTest;
namespace vram = game::vram;
namespace k = game::kernel;
namespace obj = game::kernel::obj;

class Objects : public KernelTest {
protected:
    void SetUp() override {
        init_objects();
        // One routine every object runs as routine A: it records who ran.
        fake(kRoutines).does([this](uint8_t*, vuderu_context* c) { order.push_back(static_cast<uint32_t>(c->r4)); });
    }
    // The type is 100 + n, so create(1, ...) is later found as 101. `state` is the routine run
    // after routine A; 0 leaves the object with the recorder alone.
    uint32_t create(uint32_t n, uint32_t priority, uint32_t state = 0) {
        return run(vram::object_create, object_template(n, 100 + n, priority, kRoutines, state));
    }
    uint32_t child(uint32_t parent, uint32_t n, uint32_t priority, uint32_t state = 0) {
        return run(vram::object_create_child, parent, object_template(n, 100 + n, priority, kRoutines, state));
    }
    // Grows across passes, so a test that wants a second pass by itself clears it first.
    std::vector<uint32_t> order;
};

TEST_F(Objects, SiblingsRunByDescendingPriorityFirstComeFirstAmongEquals) {
    const uint32_t parent = create(0, 1);
    // b (9) goes ahead of a (5); c ties with a and stays behind it. The parent still runs before
    // all three.
    const uint32_t a = child(parent, 1, 5), b = child(parent, 2, 9), c = child(parent, 3, 5);
    run(vram::objects_run);
    EXPECT_EQ(order, (std::vector<uint32_t>{parent, b, a, c}));
    EXPECT_EQ(field(parent, obj::child), b);
    EXPECT_EQ(field(b, obj::parent), parent);
    EXPECT_EQ(field(a, obj::user), 0u);
}

TEST_F(Objects, TopPriorityNeverGoesBeforeTheRoot) {
    // Equal priorities keep their creation order, and even the highest value is linked after the
    // root, which stays the head. The root answers to type 0, while an unknown type gives 0.
    const uint32_t a = create(0, 0xFFFFFFFF), b = create(1, 0xFFFFFFFF);
    EXPECT_EQ(field(k::kObjectRoot, obj::next), a);
    EXPECT_EQ(field(a, obj::prev), k::kObjectRoot);
    EXPECT_EQ(field(a, obj::next), b);
    EXPECT_EQ(run(vram::object_find, 0), k::kObjectRoot);
    EXPECT_EQ(run(vram::object_find, 101), b);
    EXPECT_EQ(run(vram::object_find, 999), 0u);
}

TEST_F(Objects, PriorityChangeMovesAndNeedsSiblings) {
    const uint32_t parent = create(0, 1);
    const uint32_t only = child(parent, 1, 5);
    run(0x800058F4, only, 77);
    EXPECT_EQ(field(only, obj::priority), 5u);  // no siblings: nothing changes
    const uint32_t other = child(parent, 2, 4);
    // From 4 to 6 `other` passes `only` at 5, so the parent's child pointer must change along with
    // the sibling links.
    run(0x800058F4, other, 6);
    EXPECT_EQ(field(parent, obj::child), other);
    EXPECT_EQ(field(other, obj::next), only);
    EXPECT_EQ(field(other, obj::priority), 6u);
}

TEST_F(Objects, RoutineDestroyingItsObjectSkipsTheRestAndItsChildren) {
    // Runs after the recorder, so the object is already in `order` when it destroys itself; the
    // third routine must then not be called on the freed record.
    auto& state = fake(kRoutines + 0x100).does([this](uint8_t*, vuderu_context* c) {
        run(vram::object_destroy, static_cast<uint32_t>(c->r4));
    });
    auto& routine_c = fake(kRoutines + 0x200);
    const uint32_t doomed = run(vram::object_create,
                                object_template(0, 1, 10, kRoutines, kRoutines + 0x100, kRoutines + 0x200));
    const uint32_t kid = child(doomed, 1, 1);
    const uint32_t after = create(2, 5);
    // Taken after all three creations, so the difference is just what the pass frees.
    const uint32_t free_before = run(0x80005C70);
    run(vram::objects_run);
    EXPECT_EQ(state.count(), 1u);
    EXPECT_EQ(routine_c.count(), 0u);
    EXPECT_EQ(order, (std::vector<uint32_t>{doomed, after}));
    EXPECT_EQ(run(0x80005C70), free_before + 2);  // the object and its child
    (void)kid;
}

TEST_F(Objects, ObjectCreatedBehindTheRunningOneRunsInTheSamePass) {
    const uint32_t behind = object_template(5, 55, 3, kRoutines);
    const uint32_t before = object_template(6, 66, 50, kRoutines);
    // The pass only moves forward: the priority 3 object lands behind the runner (10) and is still
    // reached, while the priority 50 one lands ahead of it and waits for the next pass.
    fake(kRoutines + 0x100).does([&](uint8_t*, vuderu_context*) {
        run(vram::object_create, behind);
        run(vram::object_create, before);
        // Clears the runner's second routine. Otherwise the second pass would create another pair
        // and the new priority 3 object would run too, giving four entries instead of three.
        run(0x800058DC, mem().u32(k::kPassCurrent), 0u);  // only once
    });
    const uint32_t runner = create(0, 10, kRoutines + 0x100);
    run(vram::objects_run);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], runner);
    EXPECT_EQ(field(order[1], obj::type), 55u);
    order.clear();
    run(vram::objects_run);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(field(order[0], obj::type), 66u);
}

TEST_F(Objects, SuspendedRoutineWordIsNotCalled) {
    const uint32_t o = create(0, 1);
    // With bit 0x00800000 set in the routine word the object stays linked but its routine is not
    // called; storing the plain address resumes it.
    run(0x800058E4, o, kRoutines | 0x00800000);
    run(vram::objects_run);
    EXPECT_TRUE(order.empty());
    run(0x800058E4, o, kRoutines);
    run(vram::objects_run);
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(Objects, FrozenObjectsAreSkippedButTheirChildrenVisited) {
    const uint32_t parent = create(0, 2);
    const uint32_t kid = child(parent, 1, 1);
    run(0x8001F74C, parent);  // freezable
    run(0x8001F6E4);          // freeze
    run(vram::objects_run);
    EXPECT_EQ(order, (std::vector<uint32_t>{kid}));
}

TEST_F(Objects, PoolExhaustionAndCounts) {
    EXPECT_EQ(run(0x80005BF8), 20u);
    for (int i = 0; i < 20; ++i) ASSERT_NE(create(i % 8, 1), 0u);
    EXPECT_EQ(create(9, 1), 0u);
    // The word at the root is the first top-level object, used here as the parent: children come
    // out of the same pool and fail with 0 as well.
    EXPECT_EQ(run(vram::object_create_child, mem().u32(k::kObjectRoot), object_template(9, 1, 1)), 0u);
    EXPECT_EQ(run(0x80005C24), 20u);
    EXPECT_EQ(run(0x80005C70), 0u);
    const uint32_t first = field(k::kObjectRoot, obj::next);
    // Succeeds with a full pool because the old object is released before the new one takes a
    // record.
    EXPECT_EQ(run(0x800057DC, first, object_template(10, 42, 7)), first);  // the freed record again
    EXPECT_EQ(field(first, obj::type), 42u);
}

TEST_F(Objects, CountsAreZeroBeforeInitialisation) {
    mem().u32(k::kObjectsMark, 0);
    EXPECT_EQ(run(0x80005BF8), 0u);
    EXPECT_EQ(run(0x80005C24), 0u);
    EXPECT_EQ(run(0x80005C70), 0u);
}

TEST_F(Objects, AnotherObjectStoredAsCurrentContinuesThePassFromIt) {
    // As the area-change dispatcher does: destroy the runner, create a new
    // top-level object and make it the current one.
    const uint32_t fresh = object_template(7, 77, 50, kRoutines);  // placed before `next`
    // The new object (50) is linked at the front, ahead of `next` (5). Making it current moves the
    // pass on to what follows it, so the walk does not depend on the destroyed runner's links.
    fake(kRoutines + 0x100).does([&](uint8_t*, vuderu_context* c) {
        run(vram::object_destroy, static_cast<uint32_t>(c->r4));
        mem().u32(k::kPassCurrent, run(vram::object_create, fresh));
    });
    create(0, 10, kRoutines + 0x100);
    const uint32_t next = create(1, 5);
    run(vram::objects_run);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], next);  // the new object counts as having run
}

using ObjectsDeathTest = Objects;

TEST_F(ObjectsDeathTest, SearchDeeperThanItsStackEndsWithAMessage) {
    // 102 levels, each record with a child and a next sibling, built by hand.
    const uint32_t base = 0x80500000;
    // The search asks for 2 and the records hold 1, so no match ends it early. Levels 0 to 100
    // have both a child to enter and a sibling to return to: 101, one more than the 100 entries.
    for (uint32_t i = 0; i < 102; ++i) {
        const uint32_t node = base + i * 0x200, sibling = node + 0x100;
        mem().words(node, {sibling, 0, i + 1 < 102 ? node + 0x200 : 0, 0, 1});
        mem().words(sibling, {0, node, 0, 0, 1});
    }
    EXPECT_EXIT(run(vram::object_find_from, 2, base), ::testing::ExitedWithCode(3),
                "object_find_from: table at 0x8008D768 holds only 100 entries");
}

}  // namespace
