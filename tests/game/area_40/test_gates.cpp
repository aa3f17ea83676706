// The sliding gates of areas 40-49 (eight members of one set-up form, three
// copies of the states), placed in area 41 and run by the object pass: the
// members' constants, the arriving player's start, the room's light, the exit
// door made through the real spawner, the crossing within 3.0 of the 21
// points, the 46-frame close snapped exactly, the wait for the player's action
// and the 31 counted frames of the door's enable flag outside encounters.
#include <bit>
#include <cmath>
#include <vector>

#include "game/area_40/gates.h"
#include "game/vram/field_control.h"
#include "tests/game/area_40/area_40_fixture.h"
#include "tests/game/trig_tables.h"

namespace gates_test {

using namespace gametest::area_modules;  // NOLINT
namespace gt = game::area_40::gate;
namespace fcv = game::field_control::vram;

// Drives single gates state by state over planted image data and faked player and resource calls.
// The constructor plants three templates and their floats, SetUp installs the fakes and runs a
// frame, and gate() places a member and runs one more frame for its set-up. From there the tests
// call state functions directly on the object and read the results back from emulated memory. An
// event flag meant for the set-up must be raised before gate(), because the set-up has already run
// when gate() returns.
class Gates : public Area40Test {
protected:
    static constexpr uint32_t kGateB1 = 0x8024A700, kGateA4 = 0x8024A714, kGateC2 = 0x8024A728;
    Gates() {
        image_template(kGateB1, 0x47423120, a40::gate_b1_init);
        image_template(kGateA4, 0x47413420, a40::gate_a4_init);
        image_template(kGateC2, 0x47433220, a40::gate_c2_init);
        image_f32(0x8025C91C, -300.0f);
        image_f32(0x8025C920, -310.0f);
        image_f32(0x8025CB60, -462.0f);
    }
    void SetUp() override {
        Area40Test::SetUp();
        plant_trig_tables(mem());
        // The fakes go in before the frame below, which already runs game code. The defaults
        // describe a willing, idle player: requests can be taken, are accepted, and no action is
        // pending.
        fake(vram::request_kind_resources).returns({1});
        can_take = &fake(fcv::player_can_take_request).returns({1});
        actions = &fake(fcv::player_request_action).returns({1});
        pending = &fake(fcv::player_action_get).returns({0});
        fake(vram::kind_entry_pointer).returns({0x80392500});
        run(vram::main_frame);  // the field's player made
    }
    // The frame after placing runs the set-up state, so callers get a gate that has already chosen
    // its next state.
    uint32_t gate(uint32_t tmpl) {
        const uint32_t o = place(tmpl, 1, 0, 0, 0, 0x30A);
        run(vram::main_frame);
        return o;
    }
    // Kept so that a test can change an answer midway or count the requests; SetUp fills them anew
    // for each test.
    Fake *can_take{}, *actions{}, *pending{};
};

TEST_F(Gates, TheMembersRowsHoldTheirConstants) {
    struct Row {
        const gt::Member* m;
        const gt::GateCopy* copy;
        uint16_t arrival, heading, theta, door_heading, used, on_use, enable, area;
    };
    // In each row on_use equals arrival and door_heading equals heading. Theta differs from the
    // heading only in A4, C1 and C2, so those rows show a mix-up of the two. Arrival flags repeat
    // between copies (296 serves A1, B1 and C1), so a flag alone does not identify a member.
    const Row rows[] = {
        {&gt::kA1, &gt::kCopyA, 296, 0x2AA, 0x2AA, 0x2AA, 280, 296, 276, 42},
        {&gt::kA2, &gt::kCopyA, 297, 0x1D55, 0x1D55, 0x1D55, 281, 297, 277, 42},
        {&gt::kA3, &gt::kCopyA, 298, 0x12AA, 0x12AA, 0x12AA, 282, 298, 278, 42},
        {&gt::kA4, &gt::kCopyA, 299, 0xAAA, 0xD55, 0xAAA, 283, 299, 279, 42},
        {&gt::kB1, &gt::kCopyB, 296, 0, 0, 0, 288, 296, 286, 44},
        {&gt::kB2, &gt::kCopyB, 297, 0x1000, 0x1000, 0x1000, 289, 297, 287, 44},
        {&gt::kC1, &gt::kCopyC, 296, 0x1C00, 0, 0x1C00, 294, 296, 292, 46},
        {&gt::kC2, &gt::kCopyC, 297, 0xC00, 0x1000, 0xC00, 295, 297, 293, 46},
    };
    for (const Row& r : rows) {
        // The sum is unique per row, for example 296 + 280 = 576 for A1 and 296 + 288 = 584 for
        // B1, so a failure names its member.
        SCOPED_TRACE(r.arrival + r.used);
        EXPECT_EQ(r.m->copy, r.copy);
        EXPECT_EQ(r.m->arrival, r.arrival);
        EXPECT_EQ(r.m->start_heading, r.heading);
        EXPECT_EQ(r.m->theta, r.theta);
        EXPECT_EQ(r.m->door_heading, r.door_heading);
        EXPECT_EQ(r.m->used, r.used);
        EXPECT_EQ(r.m->on_use, r.on_use);
        EXPECT_EQ(r.m->enable, r.enable);
        EXPECT_EQ(r.m->area, r.area);
    }
    EXPECT_EQ(gt::kCopyC.turn, 0x1F1Du);
    EXPECT_EQ(gt::kCopyA.turn, gt::kCopyB.turn);
}

TEST_F(Gates, TheSetUpPlacesTheArrivingPlayerLightsTheRoomAndMakesTheExitDoor) {
    run(vram::event_flag_set, 296);
    // Four distinct bytes, so that the word saved at +0x4C proves both the byte order and that the
    // set-up saved the colour before writing the room's own over it.
    mem().u8(0x801BCB22, 9).u8(0x801BCB23, 8).u8(0x801BCB24, 7).u8(0x801BCB25, 6);
    const uint32_t o = gate(kGateB1);
    EXPECT_EQ(state(o), a40::gate_b_wait_crossing);
    EXPECT_FALSE(flag(296)) << "the arrival flag cleared";
    EXPECT_EQ(fx(0x801BBD8C), -100.0f);
    EXPECT_EQ(fx(0x801BBD90), 520.0f);
    EXPECT_EQ(mem().u8(0x801BCB10), 0x0Au);
    EXPECT_EQ(mem().u8(0x801BCB1E), 0xD8u);
    EXPECT_EQ(mem().bytes(0x801BCB22, 4), (std::vector<uint8_t>{0x01, 0x01, 0x01, 0xA0}));
    EXPECT_EQ(fx(0x801BBE90), 200.0f);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x4C), 0x09080706u) << "the colour as it was before the light";
    EXPECT_EQ(fx(c + 4), 46.0f) << "x0 + cos(0) x 46";
    EXPECT_EQ(fx(c + 12), 402.0f);
    const uint32_t door = mem().u32(gt::kCopyB.door_word);
    ASSERT_NE(door, 0u);
    EXPECT_EQ(fx(door + 0x98), 529.0f);
    // The flags and area here are those of the B1 row above: used 288, enable 286, area 44.
    EXPECT_EQ(mem().u16(door + 0x9E), 288u);
    EXPECT_EQ(mem().u16(door + 0xA2), 286u);
    EXPECT_EQ(mem().u16(door + 0xA4), 44u);
}

TEST_F(Gates, AMemberWhoseDoorWasUsedGoesStraightToDone) {
    // 288 is B1's used flag. It only changes the state chosen at the end; the door and the light
    // must not depend on it.
    run(vram::event_flag_set, 288);
    const uint32_t o = gate(kGateB1);
    EXPECT_EQ(state(o), a40::gate_b_done);
    EXPECT_NE(mem().u32(gt::kCopyB.door_word), 0u) << "the door made all the same";
    EXPECT_EQ(fx(0x801BBE90), 200.0f) << "and the room lit";
    // The same bit that a finished close sets, as the A4 test below checks; a gate that skips the
    // crossing and the close leaves it clear.
    EXPECT_EQ(mem().u32(o + 0x2C) & 0x800, 0u) << "no shape";
}

TEST_F(Gates, TheCrossingCatchesThePlayerWithinThreeOfTheTwentyOnePoints) {
    struct Case {
        float dx, dz;  // from the line centre (0, 408), the line along x for theta 0
        bool caught;
    };
    // The limit is inclusive: (43, 0) and (40, 3) both lie exactly 3.0 from the end point at x =
    // 40 and are caught, while (44, 0) is 4.0 away and is not.
    const Case cases[] = {{2.9f, 0.0f, true},  {-2.9f, 0.0f, true}, {0.0f, 2.9f, true},  {40.0f, 3.0f, true},
                          {44.0f, 0.0f, false}, {0.0f, 3.5f, false}, {2.0f, 3.5f, false}, {43.0f, 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx * 100 + c.dz);
        const uint32_t o = gate(kGateB1);
        ASSERT_EQ(state(o), a40::gate_b_wait_crossing);
        place_player(c.dx, -100.0f, 408.0f + c.dz, 0);
        run(a40::gate_b_wait_crossing, o, 0);
        EXPECT_EQ(state(o) == a40::gate_b_close, c.caught);
        // A caught gate has left its wait state, so each case needs a fresh one, and the old one
        // must not run in the next case's frame.
        run(vram::object_destroy, o);
    }
}

TEST_F(Gates, TheGateShutsOver46FramesSnapsExactlyAndWaitsForTheFlag) {
    const uint32_t o = gate(kGateA4);
    ASSERT_EQ(state(o), a40::gate_a_wait_crossing);
    const uint32_t c = compact(o, 0);
    // A4 is used because its theta and heading differ; with B1, where both are 0, swapping them
    // would go unnoticed.
    EXPECT_EQ(mem().u16(c + 0x12), 0xD55u) << "theta, not the start heading";
    EXPECT_EQ(mem().u16(mem().u32(gt::kCopyA.door_word) + 0x9C), 0xAAAu) << "the door's heading";
    EXPECT_EQ(fx(o + 0x98), -300.0f);
    // Across its line at (205, -310).
    place_player(205.0f, 0.0f, -310.0f, 0);
    const size_t views = requests->calls.size();
    run(a40::gate_a_wait_crossing, o, 0);
    ASSERT_EQ(state(o), a40::gate_a_close);
    EXPECT_EQ(requests->calls.size(), views + 1);
    EXPECT_EQ(requests->calls.back().number, 551u);
    EXPECT_EQ(requests->calls.back().look[1], 15.0f);
    EXPECT_EQ(ids(sounds).back(), 303u);
    // The first two asks are refused, so the close has to keep asking, yet request the step aside
    // only once after it is allowed.
    can_take->returns({0, 0, 1});
    uint32_t frames = 0;
    // The bound of 100 ends the loop if the gate never finishes closing.
    while (state(o) == a40::gate_a_close && frames < 100) {
        // The state is called outside the object pass, so the parts it receives as its second
        // argument have to be gathered by hand before each call.
        run(vram::object_gather_parts, o);
        run(a40::gate_a_close, o, am::kGatheredParts);
        ++frames;
    }
    EXPECT_EQ(frames, 46u);
    // EXPECT_EQ compares floats exactly, so a position that merely adds up to nearly 201.0 fails.
    EXPECT_EQ(fx(c + 4), 201.0f) << "snapped onto x0";
    EXPECT_EQ(fx(c + 12), -300.0f);
    ASSERT_EQ(actions->count(), 2u) << "the step aside once it could be asked, then the last action";
    EXPECT_EQ(actions->calls()[0].a[0], 4u);
    EXPECT_EQ(actions->calls()[1].a[0], 3u);
    EXPECT_EQ(mem().u32(o + 0x2C), 0x800u);
    EXPECT_EQ(mem().u16(o + 0x86), 0xD55u);
    EXPECT_EQ(requests->calls.back().kind, 2u) << "the current view again with a3 = 2";
    // The action still running, then over.
    pending->returns({1});
    run(a40::gate_a_wait_action, o, 0);
    EXPECT_EQ(state(o), a40::gate_a_wait_action);
    pending->returns({0});
    run(a40::gate_a_wait_action, o, 0);
    ASSERT_EQ(state(o), a40::gate_a_wait_flag);
    // The enable flag (279): counted only while set and outside encounters.
    for (int i = 0; i < 10; ++i) run(a40::gate_a_wait_flag, o, 0);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
    run(vram::event_flag_set, 279);
    // The count goes 20 here, stays 20 through the encounter and through the call with the flag
    // clear, reaches 30 with the ten calls further down, and the single call after them makes 31.
    for (int i = 0; i < 20; ++i) run(a40::gate_a_wait_flag, o, 0);
    encounter = 1;
    for (int i = 0; i < 20; ++i) run(a40::gate_a_wait_flag, o, 0);
    encounter = 0;
    run(vram::event_flag_clear, 279);
    run(a40::gate_a_wait_flag, o, 0);
    EXPECT_EQ(mem().u16(o + 0x3C), 20u) << "not reset while the flag is clear";
    run(vram::event_flag_set, 279);
    for (int i = 0; i < 10; ++i) run(a40::gate_a_wait_flag, o, 0);
    EXPECT_EQ(state(o), a40::gate_a_wait_flag);
    run(a40::gate_a_wait_flag, o, 0);
    EXPECT_EQ(state(o), a40::gate_a_done) << "the 31st counted frame";
}

// The gates' done states and the hover object's last state are empty: each
// keeps its two arguments in the caller's argument slots, nothing more.
TEST_F(Gates, TheDoneStatesKeepTheirArgumentsInTheCallersSlots) {
    for (const uint32_t done : {a40::gate_a_done, a40::gate_b_done, a40::gate_c_done, a40::hover_object_done}) {
        SCOPED_TRACE(done);
        // In the MIPS O32 convention the caller reserves stack slots for the register arguments,
        // the first at sp and the second at sp + 4.
        const uint32_t sp = static_cast<uint32_t>(ctx().r29);
        // The two slots get a marker that neither argument equals, so a missing store shows; the
        // third word detects a store that goes too far.
        mem().u32(sp, 0xDEADBEEF).u32(sp + 4, 0xDEADBEEF).u32(sp + 8, 0x12345678);
        run(done, 0x80300000 + (done & 0xFFF), 0x8008DA88);
        EXPECT_EQ(mem().u32(sp), 0x80300000 + (done & 0xFFF));
        EXPECT_EQ(mem().u32(sp + 4), 0x8008DA88u);
        EXPECT_EQ(mem().u32(sp + 8), 0x12345678u) << "nothing past the two slots";
    }
}

TEST_F(Gates, WithoutItsExitDoorTheWaitFlagStateWaits) {
    const uint32_t o = gate(kGateC2);
    ASSERT_EQ(state(o), a40::gate_c_wait_crossing);
    // C2's theta; its start heading is 0xC00.
    EXPECT_EQ(mem().u16(compact(o, 0) + 0x12), 0x1000u);
    mem().u32(gt::kCopyC.door_word, 0);  // the spawn class was full
    // Writing the state word directly skips the crossing and the close, which this test does not
    // need.
    mem().u32(o + 0x1C, a40::gate_c_wait_flag);
    for (int i = 0; i < 40; ++i) run(a40::gate_c_wait_flag, o, 0);
    EXPECT_EQ(state(o), a40::gate_c_wait_flag);
    EXPECT_EQ(mem().u16(o + 0x3C), 0u);
}

}  // namespace gates_test
