// Scene tests, text slots blanked, a screen object's texts and parts cleared,
// an actor's attachment point, the files-requested flag, the halt and the
// bracket object.
#include <bit>

#include "game/records/game_state.h"
#include "game/vram/core.h"
#include "game/vram/state.h"
#include "tests/game/shared/panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;

// Checks small scene routines by their return values, the memory they change and the arguments
// they pass to faked calls. The text tests compare the recorded print calls with an expected list
// of slot and format pairs. The bracket tests add a parent object, spawn children under it and
// call their set-up and idle routines by hand, following the routine address that the object
// stores for its next step.
class SceneServices : public PanelTest {
protected:
    // Reduces the recorded calls to (slot, format) pairs in call order. The OR of the two
    // coordinates is 0 only when both are 0.
    std::vector<std::pair<uint32_t, uint32_t>> printed(const Fake& f) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (const FakeCall& c : f.calls()) {
            EXPECT_EQ(c.a[1] | c.a[2], 0u) << "printed at (0, 0)";
            out.emplace_back(c.a[0], c.a[3]);
        }
        return out;
    }
    // The expected pairs for slots first to end - 1; the list is empty when first is not below
    // end.
    static std::vector<std::pair<uint32_t, uint32_t>> slots(uint32_t first, uint32_t end, uint32_t format) {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        for (uint32_t i = first; i < end; ++i) out.emplace_back(i, format);
        return out;
    }
};

// 0x10A has 10 as its low byte, so its two zeros show that the whole halfword is compared.
TEST_F(SceneServices, SceneTests) {
    struct Case {
        uint16_t scene;
        uint32_t ten_or_eleven, seventeen;
    };
    for (const Case& c : {Case{10, 1, 0}, Case{11, 1, 0}, Case{12, 0, 0}, Case{17, 0, 1}, Case{0x10A, 0, 0}}) {
        mem().u16(gs(game::gs::scene_id), c.scene);
        EXPECT_EQ(run(vram::scene_is_10_or_11), c.ten_or_eleven) << c.scene;
        EXPECT_EQ(run(vram::scene_is_17), c.seventeen) << c.scene;
    }
}

// The slot number counts as a byte, so 0x103 clears only slots 0 to 2. There are 28 slots:
// starting from 28 or 30 prints nothing. The two routines print different format strings.
TEST_F(SceneServices, TextSlotsBlankedBeforeOrFrom) {
    struct Case {
        uint32_t routine, n;
        std::vector<std::pair<uint32_t, uint32_t>> want;
    };
    const Case cases[] = {
        {vram::clear_text_slots_before, 0, {}},
        {vram::clear_text_slots_before, 28, slots(0, 28, 0x8018F9A0)},
        {vram::clear_text_slots_before, 0x103, slots(0, 3, 0x8018F9A0)},
        {vram::clear_text_slots_from, 30, {}},
        {vram::clear_text_slots_from, 28, {}},
        {vram::clear_text_slots_from, 0, slots(0, 28, 0x8018F9A4)},
        {vram::clear_text_slots_from, 25, slots(25, 28, 0x8018F9A4)},
    };
    for (const Case& c : cases) {
        // A new fake for each case starts with no recorded calls, so earlier prints do not mix
        // into the comparison.
        Fake& print = fake(vram::text_print);
        run(c.routine, c.n);
        EXPECT_EQ(printed(print), c.want) << std::hex << c.routine << " " << c.n;
    }
    // Texts and parts: all 28 slots, then the parts; 0 for an object without parts.
    Fake& print = fake(vram::text_print);
    make_rect(0x80490000, 0, 0);
    EXPECT_EQ(run(vram::clear_texts_and_parts, owner()), 1u);
    EXPECT_EQ(printed(print), slots(0, 28, 0x8018F9A0));
    EXPECT_TRUE(parts().empty());
    // The part is already gone, so the result is 0, yet the 28 slots are printed again, which
    // makes 56 calls.
    EXPECT_EQ(run(vram::clear_texts_and_parts, owner()), 0u);
    EXPECT_EQ(print.count(), 56u);
}

TEST_F(SceneServices, ActorPointPositionAndTheFilesFlag) {
    constexpr uint32_t kActor = 0x80490200, kDest = 0x80490300;
    mem().fill(kActor, 0x100, 0).u32(kActor + 0x5C, 0x80490400).fill(kDest, 12, 0xAA);
    // Stands in for the model routine: it writes three floats through the pointer in the first
    // argument and returns that pointer.
    Fake& point = fake(vram::model_point_world_position).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t out = static_cast<uint32_t>(c->r4);
        vuderu::store_f32(r, out, 1.5f);
        vuderu::store_f32(r, out + 4, -2.0f);
        vuderu::store_f32(r, out + 8, 1e9f);
        c->r2 = c->r4;
    });
    run(vram::actor_point_position, kDest, kActor, 0x10007);
    ASSERT_EQ(point.count(), 1u);
    EXPECT_EQ(point.calls()[0].a[1], kGathered);
    EXPECT_EQ(point.calls()[0].a[2], 0x80490400u);
    EXPECT_EQ(point.calls()[0].a[3], 7u);
    EXPECT_NE(point.calls()[0].a[0], kDest) << "a local vector, copied afterwards";
    EXPECT_EQ(mem().u32(kDest), std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(mem().u32(kDest + 4), std::bit_cast<uint32_t>(-2.0f));
    EXPECT_EQ(mem().u32(kDest + 8), std::bit_cast<uint32_t>(1e9f));

    // The query gives the opposite of the flag: 0 means a request is pending, while 0x201 stores 1
    // and ends it.
    run(vram::set_files_requested_flag, 0);
    EXPECT_EQ(run(vram::files_request_pending), 1u);
    run(vram::set_files_requested_flag, 0x201);
    EXPECT_EQ(mem().u8(0x80181D58), 1u);
    EXPECT_EQ(run(vram::files_request_pending), 0u);
    run(vram::halt_if_null, 1, 0, 0);  // returns
    run(vram::empty_routine_3);
}

using SceneServicesDeathTest = SceneServices;
// The call must end the process with exit code 1 and print the routine's name and address; a
// nonzero first argument simply returns, as tested above.
TEST_F(SceneServicesDeathTest, HaltIfNullStopsTheGameWithOneReport) {
    EXPECT_EXIT(run(vram::halt_if_null, 0, 5, 6), testing::ExitedWithCode(1), "halt_if_null \\(0x801477F8\\)");
}

// Both globals name the same parent, so the object lands under parent_ whichever of them a routine
// reads. The object template carries the set-up routine's address, and the part template's last
// word points to a zeroed block.
class BracketObject : public SceneServices {
protected:
    void SetUp() override {
        SceneServices::SetUp();
        parent_ = run(vram::object_create, object_template(3, 0x70000003, 0x800));
        mem().u32(gs(game::gs::parent_area), parent_).u32(gs(game::gs::parent_class346), parent_);
        mem().words(0x80181A70, {0x00000009, 0x500, 0, vram::bracket_object_setup, 0});
        mem().words(0x80164F40, {0x33, 0x12345, 0x0001000D, 0x80490800}).fill(0x80490800, 0x40, 0);
    }
    uint32_t parent_ = 0;
};

// The spawn argument is kept at +0x90 and becomes the middle of the two part priorities: 0x4000
// gives 0x4001 and 0x3FFF. The routine address at +0x1C moves from set-up to idle once set-up has
// run.
TEST_F(BracketObject, TwoPartsAroundThePriorityThenIdle) {
    ASSERT_EQ(run(vram::bracket_object_spawn, 0x4000), 1u);
    const std::vector<uint32_t> made = children(parent_);
    ASSERT_EQ(made.size(), 1u);
    const uint32_t o = made[0];
    EXPECT_EQ(mem().u32(o + 0x90), 0x4000u);
    EXPECT_EQ(mem().u32(o + 0x10), 1u);
    EXPECT_EQ(mem().u8(o + 0x34), 3u);
    EXPECT_EQ(mem().u32(o + 0x1C), vram::bracket_object_setup);
    run(vram::bracket_object_setup, o, kGathered);
    const std::vector<uint32_t> ps = parts_of(o);
    ASSERT_EQ(ps.size(), 2u);
    EXPECT_EQ(mem().u32(ps[0] + 0x24), 0x4001u);
    EXPECT_EQ(mem().u32(ps[1] + 0x24), 0x3FFFu);
    EXPECT_EQ(mem().u32(compact(ps[0]) + 0x30), 0x801815F0u);
    EXPECT_EQ(mem().u32(compact(ps[1]) + 0x30), 0x8017B768u);
    EXPECT_EQ(mem().u32(0x80164F44), 0x12345u) << "the template is copied, not changed";
    EXPECT_EQ(mem().u32(o + 0x1C), vram::bracket_object_idle);
    run(vram::bracket_object_idle, o, kGathered);
}

TEST_F(BracketObject, SetupWithAFullPoolWritesIntoNoPart) {
    ASSERT_EQ(run(vram::bracket_object_spawn, 0x4000), 1u);
    const uint32_t o = children(parent_)[0];
    // Creates parts until the call returns nonzero, which means the pool is full. The object was
    // spawned beforehand, so only its set-up meets the shortage.
    while (run_args(vram::create_part_from_args2, {owner(), 0x80490000, 0, 0, 1, 1, 0, 0, 0, 0, 0}) == 0) {}
    const uint32_t stale = parts()[0];
    // Both gathered entries name a part of another owner. Set-up creates none of its own here, so
    // a write through either entry would change that part's word at +0x30.
    mem().u32(kGathered, stale).u32(kGathered + 4, stale);
    const uint32_t before = mem().u32(compact(stale) + 0x30);
    run(vram::bracket_object_setup, o, kGathered);
    EXPECT_TRUE(parts_of(o).empty());
    EXPECT_EQ(mem().u32(compact(stale) + 0x30), before) << "the stale gathered entry is left alone";
    EXPECT_EQ(mem().u32(o + 0x1C), vram::bracket_object_idle);
}

// One object goes per call, the earlier child first, and the result is 1 while there was one to
// remove and 0 once none is left.
TEST_F(BracketObject, RemovalTakesTheFirstInDepthFirstOrder) {
    EXPECT_EQ(run(vram::bracket_object_remove), 0u);
    ASSERT_EQ(run(vram::bracket_object_spawn, 1), 1u);
    ASSERT_EQ(run(vram::bracket_object_spawn, 2), 1u);
    const std::vector<uint32_t> both = children(parent_);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(run(vram::bracket_object_remove), 1u);
    const std::vector<uint32_t> left = children(parent_);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], both[1]);
    EXPECT_EQ(run(vram::bracket_object_remove), 1u);
    EXPECT_EQ(run(vram::bracket_object_remove), 0u);
}

}  // namespace
