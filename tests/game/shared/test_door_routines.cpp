// The listed objects' door routines with code file 9 standing in: a sliding
// door through its three phases (the walk in the frame the leaves are open, a
// refused walk that keeps them moving, the camera's return on the sixth frame of
// the passage, closing or jumping back), every door row's leaves and
// movements, the event-code lift door, the four-leaf lift door's hand-over
// through the lift state byte, the event camera's wait and the phase-4 setter.
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "tests/game/shared/listed_fixture.h"

namespace door_routines_test {

using namespace game;
using gametest::bitsf;
namespace lo = game::listed;

class DoorRoutines : public gametest::ListedTest {
protected:
    DoorRoutines() {
        walks = &fake(vram::player_walk_to).does([this](uint8_t*, vuderu_context* c) { c->r2 = walk_accepted ? 1 : 0; });
        returns = &fake(vram::camera_return_start);
        mem().f32(lo::kWalkTarget, 7.0f).f32(lo::kWalkTarget + 8, 8.0f);
        // Leaves at the spawn position (10, 2, -5), heading 0: along is +x.
        for (uint32_t i = 0; i < 4; ++i) mem().f32(leaf_state(i) + 4, 10.0f).f32(leaf_state(i) + 8, 2.0f).f32(leaf_state(i) + 12, -5.0f);
        mem().u8(kObject + lo::kPhase, 1).f32(kObject + lo::kTypeCounter, 0.0f);
    }
    uint32_t frame(uint32_t routine) { return run(routine, kObject, kParts); }
    uint8_t phase() { return mem().u8(kObject + lo::kPhase); }
    gametest::Fake *walks = nullptr, *returns = nullptr;
    bool walk_accepted = true;
};

TEST_F(DoorRoutines, SlidingDoorOpensLetsThePlayerThroughAndCloses) {
    row({kPartList, 5, 3, 2.0f, 16, 4, 6, 0});
    mem().u8(kObject + lo::kFlags, lo::kCloseAfter);
    EXPECT_EQ(frame(vram::door_slide_run), 1u);
    EXPECT_EQ(bitsf(mem().u32(kRootState + 4)), 12.0f);
    EXPECT_EQ(bitsf(mem().u32(kRootState + 12)), -5.0f);
    EXPECT_EQ(walks->count(), 0u);
    walk_accepted = false;
    frame(vram::door_slide_run);
    frame(vram::door_slide_run);
    EXPECT_EQ(walks->count(), 2u) << "from 4 >= 3 on, the walk is asked every frame";
    EXPECT_EQ(walks->calls().back().f12, 7.0f);
    EXPECT_EQ(walks->calls().back().f14, 8.0f);
    EXPECT_EQ(phase(), 1);
    EXPECT_EQ(bitsf(mem().u32(kRootState + 4)), 16.0f) << "the leaf keeps moving while refused";
    walk_accepted = true;
    frame(vram::door_slide_run);
    EXPECT_EQ(phase(), 2);
    // The passage: the camera's return on the sixth frame, once; the player busy.
    pending_action = 3;
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(frame(vram::door_slide_run), 1u);
        EXPECT_EQ(returns->count(), f >= 5 ? 1u : 0u) << f;
    }
    EXPECT_EQ(returns->calls()[0].a[0], kObject);
    pending_action = 0;
    EXPECT_EQ(frame(vram::door_slide_run), 1u);
    EXPECT_EQ(requested.back().code, 1u);
    EXPECT_EQ(phase(), 3);
    // Closing: back by 2 a frame until the travel, then exactly at the spawn position.
    EXPECT_EQ(frame(vram::door_slide_run), 1u);
    EXPECT_EQ(bitsf(mem().u32(kRootState + 4)), 16.0f);
    EXPECT_EQ(frame(vram::door_slide_run), 0u);
    EXPECT_EQ(bitsf(mem().u32(kRootState + 4)), 10.0f);
    EXPECT_EQ(bitsf(mem().u32(kRootState + 12)), -5.0f);
}

TEST_F(DoorRoutines, ATravelBelowTheSpeedOpensInOneFrameAndWithoutClosingJumpsBack) {
    row({kPartList, 5, 1, 2.0f, 16, 4, 6, 0});
    EXPECT_EQ(frame(vram::door_slide_run), 1u);
    EXPECT_EQ(walks->count(), 1u);
    EXPECT_EQ(phase(), 2);
    EXPECT_EQ(frame(vram::door_slide_run), 0u) << "player idle, flag 0x01 clear";
    EXPECT_EQ(bitsf(mem().u32(kRootState + 4)), 10.0f);
    EXPECT_EQ(returns->count(), 0u);
}

TEST_F(DoorRoutines, EveryDoorMovesItsLeaves) {
    struct Case {
        uint32_t routine;
        // expected (x, y) of leaves 0..3 (0 the root) after one opening frame with speed 3
        float x[4], y[4];
    };
    // Leaf i of the parts is part i of a1 (0 is the root part's entry).
    const Case cases[] = {
        {vram::door_slide_run, {13, 10, 10, 10}, {2, 2, 2, 2}},
        {vram::door_lift_run, {10, 10, 10, 10}, {5, 2, 2, 2}},
        {vram::door_split_run, {13, 7, 10, 10}, {2, 2, 2, 2}},
        {vram::door_telescope_run, {10, 10, 10, 10}, {3, 4, 5, 2}},
        {vram::door_slide_run_direct, {13, 10, 10, 10}, {2, 2, 2, 2}},
        {vram::door_lift_code_run, {10, 10, 10, 10}, {5, 2, 2, 2}},
    };
    row({kPartList, 5, 30, 3.0f, 16, 4, 6, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.routine);
        for (uint32_t i = 0; i < 4; ++i) mem().f32(leaf_state(i) + 4, 10.0f).f32(leaf_state(i) + 8, 2.0f);
        mem().u8(kObject + lo::kPhase, 1).f32(kObject + lo::kTypeCounter, 0.0f);
        frame(c.routine);
        for (uint32_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(bitsf(mem().u32(leaf_state(i) + 4)), c.x[i]) << i;
            EXPECT_FLOAT_EQ(bitsf(mem().u32(leaf_state(i) + 8)), c.y[i]) << i;
        }
        EXPECT_EQ(bitsf(mem().u32(kObject + lo::kTypeCounter)), 3.0f);
    }
}

TEST_F(DoorRoutines, PassageWaitsByRow) {
    row({kPartList, 5, 30, 3.0f, 16, 4, 6, 0});
    // The direct door: no count and no camera return; the player alone decides.
    mem().u8(kObject + lo::kPhase, 2);
    pending_action = 1;
    for (int f = 0; f < 8; ++f) frame(vram::door_slide_run_direct);
    EXPECT_EQ(returns->count(), 0u);
    EXPECT_EQ(bitsf(mem().u32(kObject + lo::kTypeCounter)), 0.0f);
    // The event-code lift door: any other code is consumed; 4 lets it go on.
    pending_action = 0;
    mem().u16(kEventCode, 2);
    EXPECT_EQ(frame(vram::door_lift_code_run), 1u);
    EXPECT_EQ(mem().u16(kEventCode), 0);
    EXPECT_EQ(phase(), 2);
    mem().u16(kEventCode, 4);
    EXPECT_EQ(frame(vram::door_lift_code_run), 0u);
    EXPECT_EQ(bitsf(mem().u32(kRootState + 8)), 2.0f) << "put back in y";
    // Other phases: busy.
    mem().u8(kObject + lo::kPhase, 9);
    EXPECT_EQ(frame(vram::door_split_run), 1u);
}

TEST_F(DoorRoutines, LiftDoorHandsOverThroughTheLiftStateByte) {
    auto& sounds = fake(vram::sound_play);
    row({kPartList, 5, 4, 2.0f, 16, 4, 6, 77});
    mem().u32(kObject + lo::kSavedEntry, 0xAB);
    int frames = 0;
    while (phase() == 1 && frames < 20) {
        EXPECT_EQ(frame(vram::lift_door_run), 1u);
        ++frames;
    }
    EXPECT_EQ(frames, 5) << "travel + 6.0 at 2 a frame";
    EXPECT_EQ(mem().u8(lo::kLiftState), 3);
    EXPECT_FLOAT_EQ(bitsf(mem().u32(leaf_state(0) + 4)), 20.0f) << "inner leaves travel + 6";
    EXPECT_FLOAT_EQ(bitsf(mem().u32(leaf_state(1) + 4)), 0.0f);
    EXPECT_FLOAT_EQ(bitsf(mem().u32(leaf_state(2) + 4)), 14.0f) << "outer leaves from 6.0 on";
    EXPECT_FLOAT_EQ(bitsf(mem().u32(leaf_state(3) + 4)), 6.0f);
    frame(vram::lift_door_run);
    EXPECT_EQ(phase(), 2) << "3 stays waiting";
    mem().u8(lo::kLiftState, 4);
    frame(vram::lift_door_run);
    EXPECT_EQ(mem().u8(lo::kLiftState), 5);
    EXPECT_EQ(phase(), 3);
    EXPECT_EQ(mem().u32(kObject + lo::kEntry), 0xABu);
    EXPECT_EQ(sounds.calls().back().a[0], 77u);
    frames = 0;
    uint32_t v = 1;
    while (v == 1 && frames < 20) {
        v = frame(vram::lift_door_run);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(mem().u8(lo::kLiftState), 0);
    EXPECT_EQ(phase(), 4);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(bitsf(mem().u32(leaf_state(i) + 4)), 10.0f) << i;
    frame(vram::lift_door_run);
    EXPECT_EQ(phase(), 4);
    mem().u8(lo::kLiftState, 1);
    frame(vram::lift_door_run);
    EXPECT_EQ(mem().u8(lo::kLiftState), 2);
    EXPECT_EQ(phase(), 1);
    EXPECT_EQ(mem().u32(kObject + lo::kEntry), 0u);
    EXPECT_EQ(sounds.count(), 2u);
}

TEST_F(DoorRoutines, EventCameraRunWaitsForTheCameraAndPhaseFour) {
    auto& start = fake(vram::event_camera_start);
    mem().f32(kObject + lo::kTypeCounter, 0.0f).u32(lo::kEventCamera, 1).u8(kObject + lo::kPhase, 0);
    EXPECT_EQ(frame(vram::event_camera_run), 1u);
    EXPECT_EQ(start.count(), 1u);
    EXPECT_EQ(frame(vram::event_camera_run), 1u);
    EXPECT_EQ(start.count(), 1u);
    mem().u32(lo::kEventCamera, 0);
    EXPECT_EQ(frame(vram::event_camera_run), 0u);
    EXPECT_EQ(phase(), 1);
    EXPECT_EQ(bitsf(mem().u32(kObject + lo::kTypeCounter)), 0.0f);
    EXPECT_NE(frame(vram::set_phase_4), 0u);
    EXPECT_EQ(phase(), 4);
}

}  // namespace door_routines_test
