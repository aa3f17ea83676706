// Code file 14's scripted actor, opening camera cut and colour-cycling part in
// area 12, from their templates through the object pass.
#include "tests/game/area_10/area_10_fixture.h"

namespace small_objects_test {

using namespace gametest::area_modules;  // NOLINT

// The constructor plants the script word and two floats in the module's image, and SetUp then
// replaces two main-segment calls for the whole class: the resource request and the lookup of a
// kind's entry address.
class SmallObjects : public Area10Test {
protected:
    static constexpr uint32_t kScript = 0x8024732C;
    SmallObjects() {
        image_u32(kScript, 0x12340015);  // the script's end
        image_f32(0x8024A388, -60.0f);
        image_f32(0x8024A38C, -70.0f);
    }
    void SetUp() override {
        Area10Test::SetUp();
        // The first resource request is answered 0 and later ones 1, so an object that polls for
        // its files sees one frame of waiting before it can go on.
        resources = &fake(vram::request_kind_resources).returns({0, 1});
        entry_address = &fake(vram::kind_entry_address);
    }
    Fake *resources{}, *entry_address{};
};

TEST_F(SmallObjects, TheScriptedActorBecomesItsPlacementsKindAndRunsTheScriptAsCastMember0) {
    const uint32_t o = place(kScriptedActor, 0, 10, 0, 20, 77);
    run(vram::main_frame);
    EXPECT_EQ(mem().u32(o + 0x18), 0u) << "the files were not resident yet";
    // The frame above used up the 0 answer, which is why +0x18 was still clear there. These three
    // frames cover the 1 answer, the creation of the actor and its becoming ready.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);  // resident, the actor made, ready
    ASSERT_EQ(state(o), a10::func_802412F4_111CEE4);
    EXPECT_EQ(mem().u32(o + 0x18), vram::actor_routine_a);
    EXPECT_EQ(mem().u32(o + 0x20), vram::actor_routine_c);
    EXPECT_EQ(mem().u32(0x801BCC78), o) << "cast slot 0";
    EXPECT_EQ(mem().u16(o + 0x36), 77u);
    // The planted script holds nothing but its end word, so these frames run after the script is
    // over and the state must not change.
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a10::func_802412F4_111CEE4) << "the step goes on after the script's end";
}

TEST_F(SmallObjects, TheScriptedActorIsGoneWhenFlag71IsSet) {
    // The flag has to be set before the object is placed, because the object's first frame already
    // decides on it. The zero request count below shows that it leaves before asking for files.
    run(vram::event_flag_set, 71);
    const uint32_t o = place(kScriptedActor, 0, 10, 0, 20, 77);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, o));
    EXPECT_EQ(resources->count(), 0u);
}

TEST_F(SmallObjects, TheCameraCutAsksOneImmediateMoveOnItsSecondFrameAndIsGone) {
    requests->answers = {2};  // another owner: it does not matter
    const size_t before = requests->calls.size();
    const uint32_t o = place(kCameraCut, 1, 0, 0, 0, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_8024134C_111CF3C);
    run(vram::main_frame);
    // The first frame only moves the object to its next state, and that state's first frame passes
    // without a request. The request and the removal both fall on the frame after.
    EXPECT_EQ(requests->calls.size(), before);
    EXPECT_TRUE(under(area, o));
    run(vram::main_frame);
    ASSERT_EQ(requests->calls.size(), before + 1);
    const gametest::CameraRequest& r = requests->calls.back();
    EXPECT_EQ(r.owner, o);
    EXPECT_EQ(r.mode, 1u);
    EXPECT_EQ(r.kind, 0u);
    // Eye x and look x are the -60.0 and -70.0 that the fixture plants at 0x8024A388 and
    // 0x8024A38C.
    EXPECT_EQ(r.eye[0], -60.0f);
    EXPECT_EQ(r.eye[1], -74.0f);
    EXPECT_EQ(r.eye[2], -117.0f);
    EXPECT_EQ(r.look[0], -70.0f);
    EXPECT_EQ(r.look[1], -138.0f);
    EXPECT_EQ(r.look[2], -72.0f);
    EXPECT_EQ(r.fov, 50.0f);
    EXPECT_EQ(r.site, 0x8024A350u);
    EXPECT_EQ(r.number, 80u);
    EXPECT_EQ(r.eye_speed, 0.0f);
    EXPECT_EQ(r.look_speed, 0.0f);
    EXPECT_EQ(r.fov_step, 0.0f);
    EXPECT_EQ(r.roll_step, -1);
    EXPECT_EQ(r.roll, -1);
    EXPECT_FALSE(under(area, o));
    // Three more frames show that the request is not repeated once the object has left the area's
    // tree.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(requests->calls.size(), before + 1);
}

TEST_F(SmallObjects, TheColourPartStepsItsFirstByteDownEverySecondFrameFromItsFirst) {
    const uint32_t o = place(kColourPart, 2, 0, 0, 0, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a10::func_80241534_111D124);
    const uint32_t c = compact(o, 0);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x80000C00u) << "the template's priority replaced";
    EXPECT_EQ(mem().u32(c + 0x30), 0xC0248318u);
    EXPECT_EQ(mem().u32(c + 0x24) & 0x4000, 0x4000u);
    // The first byte starts at 0, so the first step down wraps it to 255, the first value in the
    // list below.
    EXPECT_EQ(mem().u32(c + 0x4C), 0x0000FFFFu);
    ASSERT_EQ(entry_address->count(), 1u);
    EXPECT_EQ(entry_address->calls()[0].a[1], c + 0x40);
    EXPECT_EQ(entry_address->calls()[0].a[2], 568u);
    EXPECT_EQ(entry_address->calls()[0].a[3], 4u);
    ASSERT_EQ(animations->count(), 1u);
    EXPECT_EQ(animations->calls()[0].a[2], 568u);
    EXPECT_EQ(animations->calls()[0].a[3], 3u);
    std::vector<uint32_t> bytes;
    for (int i = 0; i < 6; ++i) {
        run(vram::main_frame);
        bytes.push_back(mem().u8(c + 0x4C));
    }
    EXPECT_EQ(bytes, (std::vector<uint32_t>{255, 255, 254, 254, 253, 253}));
    // With the six frames above this makes 512. Steps fall on frames 1, 3, 5 up to 511, which is
    // 256 steps, and 256 steps down from 0 wrap back to 0.
    for (int i = 0; i < 506; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u8(c + 0x4C), 0u) << "a full cycle in 512 frames";
}

}  // namespace small_objects_test

namespace small_objects_test {

// File 14's routines that go through part 0 without a creation test: with no
// part they skip it (reported once per routine) and do the rest.
class MissingParts14 : public SmallObjects {};

TEST_F(MissingParts14, RoutinesOfAnObjectWithoutItsPartSkipThePartAndGoOn) {
    struct Case {
        uint32_t routine;
        uint32_t counter;  // the halfword counted (0: none)
        uint16_t before, after;
    };
    const Case cases[] = {
        {a10::func_80240E38_111CA28, 0x94, 2, 1},   // the flag-71 lift's move
        {a10::func_8024118C_111CD7C, 0x94, 2, 1},   // the sinking lift's descent
        {a10::func_80241534_111D124, 0x3C, 0, 1},   // the colour step
        {a10::func_80241D64_111D954, 0x3C, 3, 4},   // the fall
        {a10::func_802420B0_111DCA0, 0x3C, 2, 3},   // the smoke
    };
    requests->moves_view = true;
    for (const Case& c : cases) {
        const uint32_t o = place(kCameraCut, 5, 0, 0, 0, 0);
        // The camera-cut template serves only as a carrier. Clearing +0x1C leaves the object no
        // state routine, so the routine under test runs only through the direct calls below.
        mem().u32(o + 0x1C, 0).u16(o + c.counter, c.before);
        for (int i = 0; i < 2; ++i) {  // the report is made once; the second call is quiet
            // Restoring the counter before each call makes the final check measure one step: 2
            // goes to 1, is set back to 2, and goes to 1 again.
            mem().u16(o + c.counter, c.before);
            // The routine takes the gathered part list as its second argument, so the list is
            // rebuilt for this object before each call.
            run(vram::object_gather_parts, o);
            run(c.routine, o, am::kGatheredParts);
        }
        // The first-part pointer must still be null, which shows that the routine did not create a
        // part to work on.
        EXPECT_EQ(mem().u32(o + 0x24), 0u) << std::hex << c.routine;
        EXPECT_EQ(mem().u16(o + c.counter), c.after) << std::hex << c.routine;
    }
}

}  // namespace small_objects_test
