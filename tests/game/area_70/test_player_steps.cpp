// File 20's scripted player steps: the walk members wait while the player
// cannot take a request, the animation members while an action is pending,
// the pose member like the walks; each sends its record once and installs
// its successor in the same frame.
#include "game/area_70/room.h"
#include "tests/game/area_70/area_70_fixture.h"

namespace file20_player_steps_test {

using namespace gametest::area_modules;  // NOLINT

// The tests call a state routine directly through step instead of running a frame, so only the
// object under test moves and the test decides when the player's side changes.
class File20Steps : public File20Test {
protected:
    // The barrier walk takes its target from these two image floats, so -12.5 and 33.25 must come
    // back as x and z in kWalks.
    File20Steps() {
        image_f32(0x80246A58, -12.5f);
        image_f32(0x80246A5C, 33.25f);
    }
    // An object whose state is `routine`, stepped once through the lookup.
    uint32_t object_in(uint32_t routine) {
        // The scroll object serves only as a carrier: its own state is replaced before any frame
        // runs it.
        const uint32_t o = place(kScroll, 3, 0, 0, 0, 0);
        run(vram::object_set_state, o, routine);
        return o;
    }
    // state(o) is read anew at each call, so once a step has installed a successor, the next step
    // runs that successor.
    void step(uint32_t o) { run(state(o), o, am::kGatheredParts); }
};

struct WalkRow {
    uint32_t routine;
    float x, z, speed;
    uint16_t frames, heading;
    uint32_t next;
};
// Only the exit differs in speed and length, 1.0 and 150 against 1.5 and 90, and it alone leads to
// no pose.
const WalkRow kWalks[] = {
    {a70::file20_barrier_walk, -12.5f, 33.25f, 1.5f, 90, 0x15A2, a70::file20_barrier_pose},
    {a70::file20_switch_a_walk, -180.0f, -90.0f, 1.5f, 90, 0x1800, a70::file20_switch_a_pose},
    {a70::file20_switch_b_walk, -180.0f, 100.0f, 1.5f, 90, 0x1800, a70::file20_switch_b_pose},
    {a70::file20_exit_walk, -42.0f, 272.0f, 1.0f, 150, 0x1C00, a70::file20_exit_change_area},
};

TEST_F(File20Steps, EachWalkStaysWhileThePlayerCannotTakeARequestThenSendsItsWalkOnce) {
    for (const WalkRow& w : kWalks) {
        SCOPED_TRACE(testing::Message() << std::hex << w.routine);
        mem().u16(gs::at(gs::field_mode), 1).u16(gs::at(gs::field_sub_mode), 2);
        // Clears the code 6 left by the row before; otherwise the check for 0 below would see the
        // old request.
        player_done();
        const uint32_t o = object_in(w.routine);
        for (int i = 0; i < 3; ++i) step(o);
        EXPECT_EQ(state(o), w.routine);
        EXPECT_EQ(action_code(), 0u) << "nothing sent while the field mode is below 2";
        field_held();
        step(o);
        EXPECT_EQ(state(o), w.next);
        EXPECT_EQ(action_code(), 6u);
        EXPECT_EQ(action_f32(0x00), w.x);
        EXPECT_EQ(action_f32(0x04), w.z);
        EXPECT_EQ(action_f32(0x08), 0.0f);
        EXPECT_EQ(action_u16(0x0C), 0x1100u);
        EXPECT_EQ(action_u32(0x10), 0x0168003Eu);
        EXPECT_EQ(action_f32(0x14), w.speed);
        EXPECT_EQ(action_u16(0x18), 0u);
        EXPECT_EQ(action_u16(0x1A), w.frames);
        EXPECT_EQ(action_u16(0x1C), w.heading);
    }
}

struct AnimationRow {
    uint32_t routine, animation;
    uint16_t blend;
    bool sounds;
    uint32_t next;
};
const AnimationRow kAnimations[] = {
    {a70::file20_barrier_pose, 0x0168002D, 15, false, a70::file20_barrier_pose_sound},
    {a70::file20_switch_a_pose, 0x0168002D, 15, false, a70::file20_switch_a_press},
    {a70::file20_switch_b_pose, 0x0168002D, 15, false, a70::file20_switch_b_press},
    {a70::file20_barrier_pose_sound, 0x01680041, 20, true, a70::file20_barrier_fade},
};

TEST_F(File20Steps, EachAnimationWaitsForTheWholeActionBeforeItsRequest) {
    // With the field held from the start, the pending action code is all that keeps these routines
    // waiting.
    field_held();
    for (const AnimationRow& a : kAnimations) {
        SCOPED_TRACE(testing::Message() << std::hex << a.routine);
        // The recorder counts across all rows, so the sounds of this row are measured from here.
        const size_t heard = sounds->count();
        const uint32_t o = object_in(a.routine);
        // 77 is a marker in the halfword at 0x3C: the row with sounds sets it to 0, the others
        // leave it alone.
        mem().u16(o + 0x3C, 77);
        mem().u16(gs::at(gs::player_action_code), 6);  // the walk still running
        for (int i = 0; i < 4; ++i) step(o);
        EXPECT_EQ(state(o), a.routine);
        EXPECT_EQ(action_code(), 6u);
        player_done();
        step(o);
        EXPECT_EQ(state(o), a.next);
        EXPECT_EQ(action_code(), 5u);
        EXPECT_EQ(action_u16(0x00), 0x1000u);
        EXPECT_EQ(action_u32(0x04), a.animation);
        EXPECT_EQ(action_f32(0x08), 3.0f);
        EXPECT_EQ(action_u16(0x0C), a.blend);
        if (a.sounds) {
            ASSERT_EQ(sounds->count(), heard + 2);
            EXPECT_EQ(sounds->calls()[heard].a[0], 0x153u);
            EXPECT_EQ(sounds->calls()[heard + 1].a[0], 0x154u);
            EXPECT_EQ(mem().u16(o + 0x3C), 0u);
        } else {
            EXPECT_EQ(sounds->count(), heard);
            EXPECT_EQ(mem().u16(o + 0x3C), 77u);
        }
    }
}

TEST_F(File20Steps, TheLiftsPoseWaitsLikeTheWalksAndSendsCode4) {
    // Field mode 1, as for the walks: code 0 after the first step shows that the field holds the
    // pose back and not a running action.
    mem().u16(gs::at(gs::field_mode), 1).u16(gs::at(gs::field_sub_mode), 2);
    const uint32_t o = object_in(a70::file20_lift_pose);
    step(o);
    EXPECT_EQ(state(o), a70::file20_lift_pose);
    EXPECT_EQ(action_code(), 0u);
    field_held();
    step(o);
    EXPECT_EQ(state(o), a70::file20_lift_ride);
    EXPECT_EQ(action_code(), 4u);
    EXPECT_EQ(action_u16(0x00), 0x1100u);
    EXPECT_EQ(action_u32(0x04), 0x01680041u);
    EXPECT_EQ(action_f32(0x08), 2.0f);
}

}  // namespace file20_player_steps_test
