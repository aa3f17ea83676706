// The steps the update routines share, each on its own: the hit test, the
// contact launch with its scene damage, the wall probe and the break with its
// drop; and the parts check.
#include "game/field_objects/moving_object_steps.h"
#include "tests/game/field_objects/update_fixture.h"

namespace moving_object_steps_test {

using namespace gametest;
namespace u = game::field_objects::update;

// The constructor gives the object a velocity of 1.25, 0 and -0.75 at 0x40, 0x44 and 0x48, so a
// test can tell a step that stops the object from one that leaves it alone. The two short
// accessors supply the memory and context arguments that every step takes first.
class MovingObjectSteps : public UpdateTest {
protected:
    MovingObjectSteps() { mem().f32(object + 0x40, 1.25f).f32(object + 0x44, 0.0f).f32(object + 0x48, -0.75f); }
    uint8_t* r() { return rdram(); }
    vuderu_context* c() { return &ctx(); }
};

// Each row runs the hit test once and checks the remaining points, the reaction, the release and
// the velocity together. Only states 2 and 4 appear here as states that accept a shot.
TEST_F(MovingObjectSteps, AShotTakesOneHitPointStopsTheObjectAndIsReleasedAfterTheReaction) {
    struct Row {
        uint8_t state, hp;
        uint32_t shot;
        bool hit;
        uint8_t left;
    } rows[] = {
        {2, 3, 0x80360000, true, 2},   // a hit that leaves points
        {4, 1, 0x80360000, true, 0},   // the last one
        {2, 0, 0x80360000, true, 255}, // a byte: 0 wraps to 255
        {7, 3, 0x80360000, false, 3},  // breaking: the shot is not consumed
        {0, 3, 0x80360000, false, 3},  // dormant
        {2, 3, 0, false, 3},           // nothing reached it
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int{row.state} << " hp " << int{row.hp});
        // The velocity is written again for every row because a hit zeroes x and z. Without this,
        // the breaking row would start from the 0 left by the rows before it and its check for
        // 1.25 would fail.
        mem().u8(object + 0x90, row.state).u8(object + 0xB0, row.hp).f32(object + 0x40, 1.25f).f32(object + 0x48, -0.75f);
        shot = row.shot;
        events.clear();
        const size_t asked = shots->count(), released = releases->count();
        // The reaction receives a byte, so -1 can only mean that it never ran. Starting from 0
        // would look the same as a last hit that leaves no points.
        int reacted = -1;
        const bool hit = u::hit_test(r(), c(), object, {0, 7}, [&](uint8_t left) {
            reacted = left;
            // The 9 marks the reaction in the shared event list, where the release shows up as 2.
            // This makes the order of the two checkable.
            events.push_back(9);
        });
        EXPECT_EQ(hit, row.hit);
        EXPECT_EQ(mem().u8(object + 0xB0), row.left);
        // The query for a shot is made exactly once in every row, including the breaking and
        // dormant ones. The state decides whether the shot counts, not whether the question is
        // asked.
        EXPECT_EQ(shots->count() - asked, 1u);
        EXPECT_EQ(releases->count() - released, row.hit ? 1u : 0u);
        if (row.hit) {
            EXPECT_EQ(reacted, row.left);
            EXPECT_EQ(events, (std::vector<uint32_t>{9, 2})) << "released after the reaction";
            EXPECT_EQ(releases->calls().back().a[0], row.shot);
            EXPECT_EQ(f32(object + 0x40), 0.0f);
            EXPECT_EQ(f32(object + 0x48), 0.0f);
        } else {
            EXPECT_EQ(reacted, -1);
            EXPECT_EQ(f32(object + 0x40), 1.25f);
        }
    }
}

// Damage is the scene's tens times mul, plus add, then scaled by the level and truncated. Scene 47
// gives 4 x 10 + 5 = 45, and a level of 1.5 makes that 67.
TEST_F(MovingObjectSteps, TheContactLaunchTakesItsDamageFromTheLevelAndTheSceneInTens) {
    struct Row {
        uint32_t scene;
        float level;
        uint32_t mul, add;
        int32_t damage;
    } rows[] = {
        {47, 1.5f, 10, 5, 67},     // 45 x 1.5 = 67.5, truncated
        {9, 1.5f, 10, 5, 7},       // scene 9: 0 tens
        {40, 2.0f, 10, 10, 100},   // the walker's 10 x k + 10
        {59, -1.5f, 10, 5, -82},   // -82.5 truncates toward zero
        {0x10032, 1.0f, 10, 5, 55}, // the scene is a halfword: 0x32 = 50
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        scene = row.scene;
        level = row.level;
        // The subtype byte at 0x91 must come back as the first argument of the level lookup, which
        // is checked at the end of the row.
        mem().u8(object + 0x91, 13);
        launched = 1;
        EXPECT_EQ(u::contact_launch(r(), c(), object, false, {1.0f, 2.0f, 3.0f}, 1.5f, 0x1234, 2.0f, 0.5f, row.mul, row.add), 1u);
        // The arguments follow the MIPS o32 convention: the first two floats travel in f12 and
        // f14, the next two as raw bits in a2 and a3, and the rest on the stack. That is why the
        // later floats are compared through bit_cast.
        const FakeCall& l = launches->calls().back();
        EXPECT_EQ(l.f12, 1.0f);
        EXPECT_EQ(l.f14, 2.0f);
        EXPECT_EQ(l.a[2], std::bit_cast<uint32_t>(3.0f));
        EXPECT_EQ(l.a[3], std::bit_cast<uint32_t>(1.5f));
        EXPECT_EQ(l.stack[0], 0x1234u);
        EXPECT_EQ(l.stack[1], std::bit_cast<uint32_t>(2.0f));
        EXPECT_EQ(l.stack[2], std::bit_cast<uint32_t>(0.5f));
        // The stack slot is an unsigned word, so it is cast back to signed before comparing;
        // otherwise the -82 row could not match.
        EXPECT_EQ(static_cast<int32_t>(l.stack[3]), row.damage);
        EXPECT_EQ(levels->calls().back().a[0], 13u) << "the subtype's row";
    }
    // Guarded: nothing while the engaged flag is set, not even the scene.
    blocked->returns({1});
    // Counts are taken just before the guarded call, since the rows above have already launched
    // and read the scene.
    const size_t n = launches->count(), s = scenes->count();
    EXPECT_EQ(u::contact_launch(r(), c(), object, true, {1.0f, 2.0f, 3.0f}, 1.5f, 0, 2.0f, 0.5f, 10, 5), 0u);
    EXPECT_EQ(launches->count(), n);
    EXPECT_EQ(scenes->count(), s);
    // The same call with the flag clear launches and returns 1, so it was the engaged flag that
    // held the earlier one back, not the guard argument alone.
    blocked->returns({0});
    EXPECT_EQ(u::contact_launch(r(), c(), object, true, {1.0f, 2.0f, 3.0f}, 1.5f, 0, 2.0f, 0.5f, 10, 5), 1u);
}

// The probe starts at the object's position and is as long as the speed or the given least length,
// whichever is greater. The result is -1 without a hit, and otherwise a bearing taken from the
// face that was hit.
TEST_F(MovingObjectSteps, TheWallProbeRunsAlongTheVelocityAtLeastItsLeastLength) {
    struct Row {
        float vx, vy, vz;
        uint32_t hit;
        bool probed;
        float length;
        int32_t result;
    } rows[] = {
        {0.0f, 0.0f, 2.0f, 1, false, 0, -1},   // only vz: skipped, as the game does
        {-0.0f, 0.0f, 2.0f, 1, false, 0, -1},  // -0.0 counts as 0
        {6.0f, 0.0f, 8.0f, 0, true, 10.0f, -1}, // the speed's length, no hit
        {0.5f, 0.0f, 0.0f, 1, true, 6.0f, 0x444},  // raised to the least length, a hit
        {0.0f, 1.0f, 0.0f, 1, true, 6.0f, 0x444},  // vy alone still probes
    };
    // These two words hold the normal of the hit face. The 0.7 is looked for again below as the
    // first argument of the second arctangent.
    mem().f32(0x801BBF4C, 0.7f).f32(0x801BBF54, -0.7f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.vx);
        mem().f32(object + 0x40, row.vx).f32(object + 0x44, row.vy).f32(object + 0x48, row.vz);
        walls->returns({row.hit});
        // Two different bearings tell the two arctangent calls apart: the first belongs to the
        // velocity, the second to the face. A result of 0x444 therefore proves that the face's
        // bearing is returned.
        bearings = {0x111, 0x444};
        const size_t n = walls->count();
        EXPECT_EQ(u::wall_probe(r(), c(), object, 6.0f, game::vram::segment_hit_test), row.result);
        // This has to be an ASSERT, because the checks below read the last recorded call and would
        // otherwise look at one from an earlier row.
        ASSERT_EQ(walls->count() - n, row.probed ? 1u : 0u);
        if (!row.probed) continue;
        const FakeCall& w = walls->calls().back();
        EXPECT_EQ(w.f12, 1.5f);
        // The end point moves x by half the length and z by a quarter. A length of 10 ends at x
        // 6.5 and z 6.0, while the least length of 6 ends at 4.5 and 5.0.
        EXPECT_EQ(w.a[3], std::bit_cast<uint32_t>(1.5f + row.length * 0.5f));
        EXPECT_EQ(w.stack[0], std::bit_cast<uint32_t>(2.5f)) << "level";
        EXPECT_EQ(w.stack[1], std::bit_cast<uint32_t>(3.5f + row.length * 0.25f));
        // The velocity's arctangent is the last call when nothing was hit, but the one before last
        // after a hit, when the face's call follows it.
        EXPECT_EQ(atan->calls()[atan->count() - (row.hit ? 2 : 1)].f12, row.vx);
        if (row.hit) {
            EXPECT_EQ(atan->calls().back().f12, 0.7f) << "the hit face's normal";
        }
    }
}

// The frame counter at 0x3C drives the whole break. Sound and effect belong to counter 0, and the
// step reports the end once the counter it finds has reached the last frame.
TEST_F(MovingObjectSteps, ABreakSoundsOnItsFirstFrameAndEndsFromItsLastThenDrops) {
    mem().u16(object + 0x3C, 0).u8(object + 0x90, 7);
    std::vector<bool> ends;
    // With a last frame of 4, the calls find counters 0 to 5, so the fifth and sixth return true.
    // Running one call past the end shows that the answer stays true and that sound and effect are
    // not repeated.
    for (int i = 0; i < 6; ++i) ends.push_back(u::break_step(r(), c(), object, 18, 2.0f, 4));
    EXPECT_EQ(ends, (std::vector<bool>{false, false, false, false, true, true}));
    EXPECT_EQ(heard, (std::vector<uint32_t>{278}));
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{18}));
    EXPECT_EQ(effect_y[0], 4.5f) << "2.5 raised by 2.0";
    EXPECT_EQ(events, (std::vector<uint32_t>{0, 1})) << "the sound, then the effect";
    EXPECT_EQ(mem().u16(object + 0x3C), 6u);
    // Reporting the end does not drop the object; the caller does that as a separate step. The
    // single drop counted below covers the whole test, so the six break steps requested none
    // themselves.
    u::drop(r(), c(), object);
    EXPECT_EQ(mem().u8(object + 0x90), 0u);
    ASSERT_EQ(drops->count(), 1u);
    EXPECT_EQ(drops->calls()[0].a[0], object);
}

TEST_F(MovingObjectSteps, APartWordOfZeroIsFoundAndTheOthersPass) {
    // The zero is the third word. A count of 2 stops short of it and passes, while a count of 3
    // includes it and fails.
    mem().u32(kParams, 0x80361000).u32(kParams + 4, 0x80361100).u32(kParams + 8, 0);
    EXPECT_TRUE(u::parts_present(r(), kParams, 2, 0x80200000));
    EXPECT_FALSE(u::parts_present(r(), kParams, 3, 0x80200000));
    EXPECT_FALSE(u::parts_present(r(), kParams, 3, 0x80200000)) << "told once, found every time";
}

}  // namespace moving_object_steps_test
