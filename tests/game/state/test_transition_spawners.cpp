// The template spawners: the eight prepared objects at a position and scale,
// the panel group and the two pairs with the fields they write, class limits
// honoured object by object; and the leaving-effect selector by its value.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>

#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/vram/core.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"

namespace gametest {
namespace {

using namespace game;

// Runs the spawner routines on planted memory and checks the objects they leave behind. SetUp
// plants templates whose first words differ, so the word at +0x10 of a new object tells which
// template made it. New objects become children of parents.class346, the list the tests read,
// count and empty between rounds. Limits are reached by filling a class, by lowering its limit, or
// by a class lookup that answers 0 on chosen calls. The selector test goes through
// start_transition_effect and tells the effects apart by object count, fade calls and fields.
constexpr uint32_t kPrepared = 0x80175BA0;
constexpr uint32_t kSpawnerDisplayHold = 0x80089354;

class TransitionSpawners : public MainTest {
protected:
    // Filled by plant_area in SetUp: parents.area is the first argument of the spawners,
    // parents.class346 the list where their objects appear.
    Parents parents{};
    void SetUp() override {
        parents = plant_area(200, 120);
        fake(kernel::kPartKinds[12].setup);
        mem().words(0x80164F40, {0x50494354, 1, 0x8000000C, 0});  // the compact part of the spawners with a part
        // Templates lie 20 bytes apart, so index 3 is at 0x80175BDC and makes objects of type
        // 0x50520003.
        for (uint32_t i = 0; i < 8; ++i) mem().words(kPrepared + 20 * i, {0x50520000 + i, 4, 0, 0, 0});
        mem().words(0x80178C10, {0x534C4944, 4, 0, 0, 0});
        mem().words(0x80178CB4, {0x534E4150, 4, 0, 0, 0});
        mem().words(0x80178CC8, {0x53545250, 4, 0, 0, 0});
    }
    // Keeps the list order, which the tests depend on when they compare a spawner's result with
    // the last object found.
    std::vector<uint32_t> of_type(uint32_t type) {
        std::vector<uint32_t> v;
        for (uint32_t k : children(parents.class346))
            if (mem().u32(k + 0x10) == type) v.push_back(k);
        return v;
    }
    // The argument list holds integer words, so floats are passed and compared as their raw bits.
    static constexpr auto* bits = &game::f32_bits;
    // `object_list_for_class` answering as the class table does, except that the
    // listed calls (1-based) find the class full.
    void refuse_calls(std::vector<int> full) {
        // The count is shared because the fake outlives this method and must keep one count
        // between calls; each use of refuse_calls starts again from 0.
        auto n = std::make_shared<int>(0);
        const uint32_t parent = parents.class346;
        fake(vram::object_list_for_class).does([n, full, parent](uint8_t*, vuderu_context* c) {
            ++*n;
            // A 0 in r2 means refused. With {3}, calls 1 and 2 get the parent, call 3 gets 0, and
            // later calls get the parent again.
            c->r2 = std::find(full.begin(), full.end(), *n) != full.end() ? 0 : parent;
        });
    }
};

TEST_F(TransitionSpawners, PreparedObjectsByIndexWithTheirClassPriorityAndScale) {
    // The limit must exceed the six class-4 objects this loop leaves alive, or the later indexes
    // would be refused.
    mem().u32(gs(game::gs::class4_limit), 100);
    for (uint32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const uint32_t o = run_args(vram::func_8012A0F0_10228C0,
                                    {parents.area, bits(1.5f), bits(-2.0f), bits(3.25f), bits(0.75f), i});
        ASSERT_NE(o, 0u);
        EXPECT_EQ(mem().u32(o + 0x10), 0x50520000 + i);
        // Indexes 3 and 7 go to class 6, the others to class 4; the limits test relies on the same
        // split.
        EXPECT_EQ(mem().u8(o + 0x34), i == 3 || i == 7 ? 6u : 4u);
        // The object leads to its part at +0x24 and the part to its record at +0x30, which holds
        // the position and three equal scale words.
        const uint32_t part = mem().u32(o + 0x24), rec = mem().u32(part + 0x30);
        EXPECT_EQ(mem().u32(part + 0x24), 0x80000300u);
        for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(mem().u32(rec + 0x18 + 4 * k), bits(0.75f));
        EXPECT_EQ(mem().u32(rec + 4), bits(1.5f));
        EXPECT_EQ(mem().u32(rec + 0xC), bits(3.25f));
    }
    const std::size_t before = children(parents.class346).size();
    // The last two values are negative when read as signed, so a signed test for below 8 would let
    // them through.
    for (uint32_t bad : {8u, 9u, 0xFFFFFFFFu, 0x80000000u})
        EXPECT_EQ(run_args(vram::func_8012A0F0_10228C0, {parents.area, 0, 0, 0, 0, bad}), 0u) << bad;
    EXPECT_EQ(children(parents.class346).size(), before);
}

TEST_F(TransitionSpawners, PreparedObjectsHonourTheirClassLimits) {
    // Class 6 holds up to 31 (more than 30 refuses); class 4 follows +0x22C.
    for (int i = 0; i < 31; ++i) child_in_class(parents.class346, 6);
    mem().u32(gs(game::gs::class4_limit), 100);
    EXPECT_EQ(run_args(vram::func_8012A0F0_10228C0, {parents.area, 0, 0, 0, 0, 3}), 0u);
    EXPECT_EQ(run_args(vram::func_8012A0F0_10228C0, {parents.area, 0, 0, 0, 0, 7}), 0u);
    // Index 2 still succeeds while class 6 is full, so the classes are counted apart. The object
    // it leaves is the one that exceeds the limit of 0 set next.
    EXPECT_NE(run_args(vram::func_8012A0F0_10228C0, {parents.area, 0, 0, 0, 0, 2}), 0u);
    mem().u32(gs(game::gs::class4_limit), 0);
    EXPECT_EQ(run_args(vram::func_8012A0F0_10228C0, {parents.area, 0, 0, 0, 0, 2}), 0u) << "one class-4 object exists";
}

TEST_F(TransitionSpawners, PanelGroupWritesDirectionsAndTheReportFlag) {
    for (uint32_t mode : {0u, 1u}) {
        // Objects of the previous mode must go first, or the count of five would include them.
        for (uint32_t k : children(parents.class346)) run(vram::object_destroy, k);
        const uint32_t last = run(vram::spawn_effect_group, parents.area, mode);
        const auto group = of_type(0x534C4944);
        ASSERT_EQ(group.size(), 5u);
        EXPECT_EQ(last, group.back());
        for (uint32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(mem().u16(group[i] + 0x98), i);
            // Mode 0 writes 1 and mode 1 writes 0; the selector test uses this to recognise the
            // mode.
            EXPECT_EQ(mem().u16(group[i] + 0x92), mode == 0 ? 1u : 0u);
            EXPECT_EQ(mem().u8(group[i] + 0x34), 3u);
        }
    }
    for (uint32_t k : children(parents.class346)) run(vram::object_destroy, k);
    EXPECT_EQ(run(vram::spawn_effect_group, parents.area, 2), 0u);
    EXPECT_TRUE(of_type(0x534C4944).empty());
}

TEST_F(TransitionSpawners, ARefusedObjectIsSkippedAndTheOthersKeepTheirDirections) {
    refuse_calls({3});
    EXPECT_NE(run(vram::spawn_effect_group, parents.area, 1), 0u);
    std::vector<uint16_t> directions;
    for (uint32_t o : of_type(0x534C4944)) directions.push_back(mem().u16(o + 0x98));
    // Direction 2 is missing and 3 and 4 do not move down: the value follows the loop position,
    // not the number of objects made.
    EXPECT_EQ(directions, (std::vector<uint16_t>{0, 1, 3, 4}));
    // The last refused: the result is 0 though four were made.
    for (uint32_t k : children(parents.class346)) run(vram::object_destroy, k);
    // A new fake is needed because the earlier one has already counted five calls.
    refuse_calls({5});
    EXPECT_EQ(run(vram::spawn_effect_group, parents.area, 1), 0u);
    EXPECT_EQ(of_type(0x534C4944).size(), 4u);
}

TEST_F(TransitionSpawners, PairsTakeTheModeThenTwo) {
    struct Case {
        uint32_t routine, type;
    } cases[] = {{vram::spawn_effect_pair_a, 0x534E4150}, {vram::spawn_effect_pair_b, 0x53545250}};
    for (const Case& c : cases) {
        for (uint32_t mode : {0u, 1u}) {
            for (uint32_t k : children(parents.class346)) run(vram::object_destroy, k);
            // The result is the second object of the pair; the first gets the mode at +0x90 and
            // the second gets 2.
            const uint32_t second = run(c.routine, parents.area, mode);
            const auto pair = of_type(c.type);
            ASSERT_EQ(pair.size(), 2u);
            EXPECT_EQ(second, pair[1]);
            EXPECT_EQ(mem().u8(pair[0] + 0x90), mode);
            EXPECT_EQ(mem().u8(pair[1] + 0x90), 2u);
        }
        for (uint32_t k : children(parents.class346)) run(vram::object_destroy, k);
        EXPECT_EQ(run(c.routine, parents.area, 2), 0u);
        EXPECT_TRUE(of_type(c.type).empty());
        refuse_calls({2});
        EXPECT_EQ(run(c.routine, parents.area, 1), 0u) << "the second refused";
        // The first object stays in the list although the result is 0, so a 0 does not mean that
        // nothing was made.
        EXPECT_EQ(of_type(c.type).size(), 1u);
        // Replaces the counting fake with one that accepts every call before the next routine is
        // tried.
        fake(vram::object_list_for_class).does([this](uint8_t*, vuderu_context* ctx) { ctx->r2 = parents.class346; });
    }
}

TEST_F(TransitionSpawners, SelectorTable) {
    auto& fade = fake(vram::screen_fade_begin);
    struct Case {
        uint8_t selector;
        uint32_t result, hold, fades, objects;
        uint8_t colour;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},   {1, 1, 0, 1, 0, 0},  {2, 1, 0, 1, 0, 255}, {3, 1, 0, 0, 5, 0},
        {4, 1, 0, 0, 2, 0},   {5, 1, 0, 0, 2, 0},  {6, 0, 2, 0, 0, 0},   {7, 0, 7, 0, 0, 0},
        {255, 0, 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.selector));
        for (uint32_t k : children(parents.class346)) run(vram::object_destroy, k);
        // The fake keeps its calls across cases, so only the difference belongs to this selector.
        const std::size_t fades = fade.count();
        // The hold starts at 7, so a 7 afterwards means it was not written: selectors 0 to 5 clear
        // it, 6 writes 2, and 7 and 255 leave it alone.
        mem().u8(gs(game::gs::leaving_effect), c.selector).u16(kSpawnerDisplayHold, 7);
        // Starting from 9 makes the clearing to 0 visible in the cases that fade.
        mem().u8(gs(game::gs::transition_running), 9).u8(gs(game::gs::fade_control), 9);
        EXPECT_EQ(run(vram::start_transition_effect, parents.area), c.result);
        EXPECT_EQ(mem().u16(kSpawnerDisplayHold), c.hold);
        ASSERT_EQ(fade.count() - fades, c.fades);
        if (c.fades != 0) {
            const FakeCall& f = fade.calls().back();
            EXPECT_EQ(f.a[0], parents.area);
            EXPECT_EQ(f.a[1], c.colour);
            EXPECT_EQ(f.a[3], c.colour);
            EXPECT_EQ(f.stack[0], 15u);
            EXPECT_EQ(f.stack[1], 0u);
            EXPECT_EQ(f.stack[2], 1u);
            EXPECT_EQ(f.stack[3], 0u);
            EXPECT_EQ(mem().u8(gs(game::gs::transition_running)), 0u);
            EXPECT_EQ(mem().u8(gs(game::gs::fade_control)), 0u);
        }
        // Five objects are the panel group of selector 3; two are a pair, for selectors 4 and 5.
        EXPECT_EQ(children(parents.class346).size(), c.objects);
        for (uint32_t o : children(parents.class346)) {
            if (c.selector == 3) {
                EXPECT_EQ(mem().u16(o + 0x92), 0u) << "mode 1 reports done";
            } else {
                // Mode 0 would have left 0 in the first object of the pair, so a nonzero value in
                // both rules it out.
                EXPECT_NE(mem().u8(o + 0x90), 0u) << "modes 1 and 2";
            }
        }
    }
}

}  // namespace
}  // namespace gametest
