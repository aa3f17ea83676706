// The second actor's close attack and far answers in area 50: the face
// close (a 5-frame blend, then turns of 64 into the swipe with sound 1645),
// the swipe's throw from point 12 on every frame within 40 and its end on
// part 6's cue, the 64-frame rest; the far turns and roars (twins with their
// own levels and next states), the stalk into a charge within 108 or the
// volley on its timer, the approach back into the watch within 162.
#include "game/area_50/second_actor.h"
#include "tests/game/area_50/area_50_fixture.h"

namespace arena_close_and_far_test {

using namespace gametest::area_modules;  // NOLINT
namespace sa = game::area_50::second_actor;

// Drives the close attack and the far answers one state at a time with a fixed random draw of 5.
// Most tests set a heading and a player distance on either side of a limit, run single frames and
// check which state follows, with what timer, sound level and blend counter.
class ArenaCloseAndFar : public ArenaTest {
protected:
    ArenaCloseAndFar() {
        // Four different levels, 0.125, 0.25, 0.375 and 0.5, at consecutive words, so a level
        // heard in a test names the word it was read from.
        for (uint32_t i = 0; i < 4; ++i) image_f32(0x8025C5B0 + 4 * i, 0.125f * static_cast<float>(i + 1));
    }
    void SetUp() override {
        ArenaTest::SetUp();
        randoms = &fake(vram::random_number).returns({5});
        // The volley's first state is a fake here: the stalk test only checks that it is entered.
        volley = &fake(sa::kVolleyAim);
    }
    uint32_t actor_in(uint32_t st, int16_t heading) { return second_actor_in(st, 0.0f, 0.0f, heading); }
    void frame(uint32_t o) { state_frame(o); }
    float level_of_last() { return std::bit_cast<float>(sounds_at->calls().back().stack[0]); }
    Fake *randoms{}, *volley{};
};

TEST_F(ArenaCloseAndFar, TheFaceCloseBlendsFiveFramesTurnsBy64AndSwipesWithSound1645) {
    const uint32_t o = actor_in(a50::file18_second_actor_face_close, 128);
    hold_player(0.0f, 0.0f, 40.0f);  // heading 0
    // A blend counter of 1 asks for the blend, and the heading must hold still until the blend is
    // done.
    mem().u16(slot(o) + 0x78, 1).u32(arena::marker_enable, 1);
    for (int i = 0; i < 5; ++i) frame(o);
    EXPECT_EQ(heading(o), 128u) << "five frames of blending";
    EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
    frame(o);
    EXPECT_EQ(heading(o), 64u);
    EXPECT_EQ(state(o), a50::file18_second_actor_face_close);
    // From 128 the turns give 64 and then 0. Arriving still counts as turning, so the swipe begins
    // one frame later.
    frame(o);
    EXPECT_EQ(heading(o), 0u);
    EXPECT_EQ(state(o), a50::file18_second_actor_face_close) << "the turn that arrives still answers a turn";
    frame(o);
    ASSERT_EQ(state(o), a50::file18_second_actor_swipe);
    ASSERT_FALSE(sounds_at->calls().empty());
    EXPECT_EQ(sounds_at->calls().back().a[3], 1645u);
    EXPECT_EQ(level_of_last(), 0.375f) << "its level at 0x8025C5B8";
    EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u);
}

TEST_F(ArenaCloseAndFar, TheSwipeThrowsEveryFrameWithinFortyOfPoint12AndEndsOnPart6sCue) {
    // The distance is the sum of the absolute differences on the three axes. From (10, 20, 30) the
    // second row gives 10 + 10 + 19.9 = 39.9 and throws; the third gives 40 and does not, though
    // its straight-line distance is only about 24.5.
    points[12] = {10.0f, 20.0f, 30.0f};
    const uint32_t o = actor_in(a50::file18_second_actor_swipe, 100);
    mem().u32(arena::second_actor_launch_word, 300);
    struct Case {
        float x, y, z;
        bool thrown;
    };
    for (const Case& c : {Case{10.0f, 20.0f, 30.0f, true}, Case{20.0f, 30.0f, 49.9f, true},
                          Case{20.0f, 30.0f, 50.0f, false}, Case{-10.0f, 20.0f, 30.0f, true}, Case{-30.0f, 20.0f, 30.0f, false}}) {
        hold_player(c.x, c.y, c.z);
        const size_t before = launches->count();
        frame(o);
        EXPECT_EQ(launches->count() - before, c.thrown ? 1u : 0u) << c.x << " " << c.z;
        if (c.thrown) {
            // The launch angle is the actor's heading of 100 plus 2048; the contact throw uses the
            // heading unchanged.
            EXPECT_EQ(launches->calls().back().a[0] & 0xFFFF, 2148u) << "a quarter turn off the heading";
            EXPECT_EQ(launches->calls().back().a[3] & 0xFFFF, 300u);
        }
    }
    EXPECT_EQ(state(o), a50::file18_second_actor_swipe);
    // Out of reach, so the frames that follow test only what ends the swipe.
    hold_player(300.0f, 0.0f, 300.0f);
    for (int i = 0; i < 20; ++i) frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_swipe) << "the animation's end does not end it";
    // The cue is the byte at 0x6A of part 6's state. Without it the swipe goes on however long its
    // animation has been over.
    mem().u8(mem().u32(part(o, 6) + 0x2C) + 0x6A, 1);
    frame(o);
    ASSERT_EQ(state(o), a50::file18_second_actor_swipe_rest);
    EXPECT_EQ(timer(o), 64);
    EXPECT_EQ(sounds_at->calls().back().a[3], 1640u);
    // The rest counts 64 down to -1, which takes 65 frames, after the 10 of the blend.
    EXPECT_EQ(frames_in(o, a50::file18_second_actor_swipe_rest), 10u + 65u) << "a blend, then 65 frames";
    EXPECT_EQ(state(o), sa::kWatch);
}

TEST_F(ArenaCloseAndFar, TheFarTurnsRoarIntoTheStalkOrTheApproachWithTheirOwnLevels) {
    struct Case {
        uint32_t turn, roar, next;
        float level;
    };
    for (const Case& c : {Case{a50::file18_second_actor_turn_far_a, a50::file18_second_actor_roar_far_a,
                               a50::file18_second_actor_stalk, 0.125f},
                          Case{a50::file18_second_actor_turn_far_b, a50::file18_second_actor_roar_far_b,
                               a50::file18_second_actor_approach, 0.25f}}) {
        const uint32_t o = actor_in(c.turn, 600);
        hold_player(0.0f, 0.0f, 700.0f);
        mem().u32(arena::marker_enable, 1);
        // Facing is judged on the heading the frame starts with: 600 turns to 536, 536 still turns
        // to 472, and the third frame finds 472 inside the window and roars.
        frame(o);
        EXPECT_EQ(heading(o), 536u);
        EXPECT_EQ(mem().u32(arena::marker_enable), 0u);
        EXPECT_EQ(state(o), c.turn);
        frame(o);
        EXPECT_EQ(state(o), c.turn) << "536 is outside the window";
        frame(o);
        ASSERT_EQ(state(o), c.roar) << "facing at 472";
        EXPECT_EQ(sounds_at->calls().back().a[3], 1642u);
        EXPECT_EQ(level_of_last(), c.level);
        // A fresh hit is set so that a roar copying it into the previous word would be noticed.
        mem().u32(o + sa::kHits, 0x40).u32(o + sa::kPreviousHits, 0);
        EXPECT_EQ(frames_in(o, c.roar), 10u + animation_frames);
        EXPECT_EQ(state(o), c.next);
        EXPECT_EQ(mem().u32(o + sa::kPreviousHits), 0u) << "only the opening run's roars keep the hit word";
        // 64 plus the draw of 5. The approach's roar sets it too, although the approach has no
        // timer to end it.
        EXPECT_EQ(timer(o), 69);
        EXPECT_NE(mem().u32(o + 0x2C) & 0x80, 0u);
        // The next row places its own actor, so this one has to go first.
        destroy(o);
    }
}

TEST_F(ArenaCloseAndFar, TheStalkChargesWithin108AndVolleysOnItsTimerWithoutABlend) {
    const uint32_t o = actor_in(a50::file18_second_actor_stalk, 1000);
    mem().u16(o + sa::kTimer, 2);
    // 108 is not within 108, so the stalk runs its timer out: 1, 0, then -1 and the volley, with
    // the blend counter left at 0.
    hold_player(0.0f, 0.0f, 108.0f);
    frame(o);
    EXPECT_EQ(heading(o), 872u) << "turns of 128";
    EXPECT_EQ(timer(o), 1);
    frame(o);
    EXPECT_EQ(timer(o), 0);
    frame(o);
    EXPECT_EQ(state(o), sa::kVolleyAim);
    EXPECT_EQ(timer(o), -1);
    EXPECT_EQ(mem().u16(slot(o) + 0x78), 0u);
    run(vram::object_set_state, o, a50::file18_second_actor_stalk);
    mem().u16(o + sa::kTimer, 50);
    hold_player(0.0f, 0.0f, 107.0f);
    // At 107 it goes straight into the charge, past the charge's start state, so the stalk draws
    // the timer itself: 128 + 5 = 133.
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_charge);
    EXPECT_EQ(randoms->calls().back().a[0], 128u);
    EXPECT_EQ(timer(o), 133);
    EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u);
}

TEST_F(ArenaCloseAndFar, TheApproachWalksUntilThePlayerIsWithin162AndTurnsTheMarkerOn) {
    const uint32_t o = actor_in(a50::file18_second_actor_approach, 0);
    // The limit is strict: 162 keeps it walking for all 30 frames, 161 ends the approach.
    hold_player(0.0f, 0.0f, 162.0f);
    for (int i = 0; i < 30; ++i) frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_approach) << "no timer";
    hold_player(0.0f, 0.0f, 161.0f);
    frame(o);
    EXPECT_EQ(state(o), a50::file18_second_actor_watch);
    EXPECT_EQ(mem().u32(arena::marker_enable), 1u);
    EXPECT_EQ(mem().u16(slot(o) + 0x78), 1u);
}

}  // namespace arena_close_and_far_test
