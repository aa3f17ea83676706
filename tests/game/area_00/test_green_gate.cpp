// The green gate pair of code file 13 in area 5: set-up, the wait for the
// player, the camera, the player's scripted walk and the part sequence, the
// gate gone once flag 3 is set, and its release pair.
#include "tests/game/area_00/area_00_fixture.h"

namespace green_gate_test {

using namespace gametest::area_modules;  // NOLINT

// Adds nothing to GateTest, so each test starts with a file load that answers 0, 0, 1 and with no
// sounds recorded.
class GreenGate : public GateTest {};

TEST_F(GreenGate, SetsUpWaitsForThePlayerAndPlaysItsSequenceToFlag1) {
    // The camera request's answers: two refusals, then 0, which lets the gate go on.
    requests->answers = {1, 1, 0};
    const uint32_t gate = place_gate(300);  // 30.0 in front of the player
    run(vram::main_frame);
    EXPECT_EQ(mem().u8(0x801BBD71), 1u) << "other resource requests held back";
    EXPECT_EQ(mem().u32(gate + 0x8C), a0::func_80240F0C_111387C);
    EXPECT_EQ(mem().u32(gate + 0x2C) & 0x8000, 0x8000u);
    ASSERT_GE(loads->count(), 1u);
    EXPECT_EQ(loads->calls()[0].a[0], kKindFile);
    EXPECT_EQ(loads->calls()[0].a[1], 0x3000u);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);  // the file comes on the third step, then the set-up
    ASSERT_EQ(state(gate), a0::func_80240B84_11134F4);
    EXPECT_EQ(children(gate).size(), 0u);
    ASSERT_NE(compact(gate, 1), 0u);
    EXPECT_EQ(y(gate, 0), -10.0f);
    EXPECT_EQ(y(gate, 1), -55.0f);
    const uint32_t c0 = compact(gate, 0), c1 = compact(gate, 1);
    EXPECT_EQ(mem().u32(c0 + 0x48), 0x00FF0080u);
    EXPECT_EQ(mem().u32(c1 + 0x48) & 0xFFFFFF00u, 0x00FF0000u);
    EXPECT_EQ(mem().u32(c0 + 0x30), 0xC017B7F8u);
    EXPECT_EQ(mem().u32(c1 + 0x30), 0xC017B388u);
    EXPECT_EQ(mem().u32(c0 + 0x24) & 0x100, 0x100u);
    EXPECT_EQ(mem().u32(part(gate, 1) + 0x24), 0x80000600u);
    EXPECT_TRUE(flag(4));
    // Waiting: the player 30.0 away, then 15.0 (the bound is strict), then 14.0.
    for (float z : {0.0f, 15.0f}) {
        place_player(0, 0, z, 0);
        run(vram::main_frame);
        EXPECT_EQ(state(gate), a0::func_80240B84_11134F4) << z;
    }
    place_player(0, 0, 16.0f, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(gate), a0::func_80240BE8_1113558);
    // Leaving the wait clears flag 4, the flag that keeps the barrier shape solid.
    EXPECT_FALSE(flag(4));
    // A count of 70 gives the first part step 71 frames, since the frame that finds 0 still
    // belongs to it.
    EXPECT_EQ(mem().u16(gate + 0x90), 70u);
    // The camera request, asked until it answers 0; then sound 447 and the walk once.
    const size_t before = requests->calls.size();
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    ASSERT_EQ(requests->calls.size() - before, 3u);
    const gametest::CameraRequest& r = requests->calls.back();
    EXPECT_EQ(r.owner, gate);
    EXPECT_EQ(r.kind, 0u) << "a3, the mode byte";
    EXPECT_EQ(r.mode, 2u) << "the first stack word, the motion kind: travel";
    EXPECT_EQ(r.eye_speed, 1.0f);
    EXPECT_EQ(r.eye[0], 668.0f);
    EXPECT_EQ(r.eye[1], 35.0f);
    EXPECT_EQ(r.eye[2], 179.0f);
    EXPECT_EQ(r.look_speed, 1.5f);
    // The look-at x comes from the module data, where the fixture planted 680.0.
    EXPECT_EQ(r.look[0], 680.0f);
    EXPECT_EQ(r.look[2], 249.0f);
    EXPECT_EQ(r.fov, 35.0f);
    EXPECT_EQ(r.roll, -1);
    // One sound after three requests: the refused ones play nothing.
    EXPECT_EQ(sound_ids(), (std::vector<uint32_t>{447}));
    EXPECT_EQ(mem().u16(am::script::kCode), 4u);
    EXPECT_EQ(mem().u16(am::script::kGo), 1u);
    EXPECT_EQ(mem().u32(am::script::kBlock + 0x10), 0x03480017u);
    EXPECT_EQ(mem().u16(am::script::kBlock + 0x00), 0x1000u);
    EXPECT_EQ(f32(am::script::kBlock + 0x08), 6.5f);
    // The part sequence: frames per state, then the parts' last places.
    struct Leg {
        uint32_t routine;
        uint32_t frames;
    };
    const Leg legs[] = {{a0::func_80240D00_1113670, 71}, {a0::func_80240D94_1113704, 101},
                        {a0::func_80240DF4_1113764, 101}, {a0::func_80240E7C_11137EC, 71}};
    for (const Leg& leg : legs) {
        uint32_t n = 0;
        // The cap turns a state that does not end into a failed count instead of an endless loop.
        // A leg entered in the wrong state counts 0 frames and fails too.
        while (state(gate) == leg.routine && n < 500) {
            run(vram::main_frame);
            ++n;
        }
        EXPECT_EQ(n, leg.frames) << std::hex << leg.routine;
        if (leg.routine == a0::func_80240D00_1113670) {
            // Part 1 rises 0.5 a frame, the last one included: -55.0 + 35.5 = -19.5. Steps of 0.5
            // and 0.25 are exact in binary, so the sums can be compared for equality.
            EXPECT_EQ(y(gate, 1), -55.0f + 71 * 0.5f);
            EXPECT_EQ(y(gate, 0), 1.0f);
        }
        if (leg.routine == a0::func_80240D94_1113704) {
            // Part 0 climbs from 1.0 by the planted step of 0.25 for 101 frames, to 26.25.
            EXPECT_EQ(y(gate, 0), static_cast<float>(1.0 + 101 * 0.25));
        }
    }
    EXPECT_EQ(state(gate), a0::func_80240F00_1113870);
    EXPECT_EQ(y(gate, 0), -10.0f);
    EXPECT_EQ(y(gate, 1), -60.0f);
    EXPECT_TRUE(flag(1));
    // The whole list is compared, so an extra, repeated or reordered sound fails the test.
    EXPECT_EQ(sound_ids(), (std::vector<uint32_t>{447, 448, 1714}));
}

TEST_F(GreenGate, WithFlag3SetItIsDestroyedOnItsFirstFrameAndMakesNothing) {
    run(vram::event_flag_set, 3);
    const uint32_t gate = place_gate(300);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, gate));
    EXPECT_EQ(loads->count(), 0u);
    // An ordinary first frame sets this byte to 1, so 0 shows that the gate ended before holding
    // back other requests.
    EXPECT_EQ(mem().u8(0x801BBD71), 0u);
}

TEST_F(GreenGate, WithoutAPlayerRootPartItNeitherMarksItselfNorAsksForItsFile) {
    const uint32_t gate = place_gate(300);
    mem().u32(gs::at(gs::player_root_part), 0);
    // Called directly instead of through the object pass, so the zeroed player word is what the
    // routine reads and nothing else runs in between.
    run(a0::func_802408F0_1113260, gate, am::kGatheredParts);
    EXPECT_EQ(loads->count(), 0u);
    EXPECT_EQ(mem().u32(gate + 0x8C), 0u);
    EXPECT_EQ(mem().u32(gate + 0x2C), 0u);
}

TEST_F(GreenGate, TheReleasePairHidesThePartsAndEndsTheObjectOnTheSixthLaterCall) {
    const uint32_t gate = place_gate(300);
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    ASSERT_EQ(state(gate), a0::func_80240B84_11134F4);
    // Cleared first, so that the 1 read below must come from the release routine.
    mem().u8(0x801BBD76, 0);
    // Runs whatever routine the object itself has stored at 0x8C. That first half hides the parts
    // and stores the second half in the same word.
    run(mem().u32(gate + 0x8C), gate, am::kGatheredParts);
    EXPECT_EQ(mem().u8(0x801BBD76), 1u);
    EXPECT_EQ(mem().u32(gate + 0x2C), 0x8000u);
    EXPECT_EQ(mem().u8(part(gate, 0) + 0x22), 0u);
    EXPECT_EQ(mem().u8(part(gate, 1) + 0x22), 0u);
    ASSERT_EQ(mem().u32(gate + 0x8C), a0::func_80240F4C_11138BC);
    // The second half answers 1 while it is still waiting. Five calls leave the object in place
    // and the file held; the sixth answers 0, removes the object and releases file 300.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(run(a0::func_80240F4C_11138BC, gate, am::kGatheredParts), 1u) << i;
        EXPECT_TRUE(under(area, gate)) << i;
    }
    EXPECT_EQ(releases->count(), 0u);
    EXPECT_EQ(run(a0::func_80240F4C_11138BC, gate, am::kGatheredParts), 0u);
    EXPECT_FALSE(under(area, gate));
    ASSERT_EQ(releases->count(), 1u);
    EXPECT_EQ(releases->calls()[0].a[0], kKindFile);
}

TEST_F(GreenGate, AStepOfAnObjectWithoutItsPartsSkipsThePartAndStillCountsDown) {
    const uint32_t gate = place_gate(300);
    // No frame has run, so the gate has no parts yet. With the count at 1, the first call only
    // lowers it to 0; the second finds 0, plays sound 448, sets the next count to 100 and changes
    // state. A count of n therefore lasts n + 1 calls.
    mem().u16(gate + 0x90, 1);
    run(a0::func_80240D00_1113670, gate, am::kGatheredParts);  // no parts: skipped
    EXPECT_EQ(mem().u16(gate + 0x90), 0u);
    run(a0::func_80240D00_1113670, gate, am::kGatheredParts);
    EXPECT_EQ(mem().u16(gate + 0x90), 100u);
    EXPECT_EQ(state(gate), a0::func_80240D94_1113704);
    EXPECT_EQ(sound_ids(), (std::vector<uint32_t>{448}));
}

}  // namespace green_gate_test
