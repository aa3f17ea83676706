// The spit shot (its trail, the contact that comes before the wall, the splat)
// and the burst puff (grow, the two puffs sent up, the shrink that ends it).
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace spit_shot_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// Feeds the shot's real update with chosen answers for room bounds, contact, launch and wall, and
// checks which of them it asks for and what it leaves behind. The order within a frame is fixed:
// leaving the room ends it at once, then come the trail and the player, and the wall is tried only
// if the player was not hit. A result of 0 means the shot is finished. BurstPuff below covers a
// separate object with its own update, driven by a scale that grows and shrinks.
class SpitShot : public UpdateTest {
protected:
    SpitShot() {
        init(fov::spit_shot_setup);
        mem().u8(object + 0x91, 2).f32(0x8021A9F0, 0.75f).f32(0x8021A9F4, 0.0625f);
        mem().f32(object + 0x40, 0.5f).f32(object + 0x44, -0.25f).f32(object + 0x48, 1.0f);
        // The point the wall test reports, set well apart from the shot's own position so the
        // splat's place can be told from it.
        mem().f32(0x801BBF70, 4.0f).f32(0x801BBF74, 5.0f).f32(0x801BBF78, 6.0f);
        scene = 23;
        level = 2.0f;
    }
    uint32_t frame() { return run(fov::spit_shot_update, object, kTable); }
};

TEST_F(SpitShot, EachFrameItLeavesATrailTestsThePlayerThenTheWall) {
    // The first four fields are the answers fed in, the rest is what must come out. Rows that say
    // yes to several tests at once show which one wins.
    struct Row {
        uint32_t out, engaged, launch, wall;
        uint32_t result;
        std::vector<uint32_t> subtypes, sounds, kinds;
        bool tested_wall;
    } rows[] = {
        {1, 0, 1, 1, 0, {}, {}, {}, false},              // left the room: nothing else
        {0, 0, 0, 0, 1, {3}, {}, {}, true},              // flies on with its trail
        {0, 1, 0, 0, 1, {}, {}, {}, true},               // engaged: no trail, still flies
        {0, 0, 1, 1, 0, {3}, {974}, {1}, false},         // player and wall: bursts at the player
        {0, 1, 1, 0, 0, {}, {974}, {1}, false},          // engaged: no trail, still hurts
        {0, 0, 0, 1, 0, {3, 5}, {974}, {}, true},        // the wall: a splat
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.out << row.engaged << row.launch << row.wall);
        out_of_bounds->returns({row.out});
        blocked->returns({row.engaged});
        launched = row.launch;
        ground->returns({row.wall});
        children.clear(), heard.clear(), effect_kinds.clear(), param_words.clear();
        // The fakes count on through the rows, so the checks below use differences.
        const size_t launches_before = launches->count(), walls_before = ground->count();
        EXPECT_EQ(frame(), row.result);
        std::vector<uint32_t> subtypes;
        for (const Child& c : children) subtypes.push_back(c.subtype);
        EXPECT_EQ(subtypes, row.subtypes);
        EXPECT_EQ(heard, row.sounds);
        EXPECT_EQ(effect_kinds, row.kinds);
        EXPECT_EQ(ground->count() - walls_before, row.tested_wall ? 1u : 0u);
        // Contact is tried on each frame that stays in the room, engaged or not.
        EXPECT_EQ(launches->count() - launches_before, row.out ? 0u : 1u);
        EXPECT_EQ(param_words.size(), row.launch && !row.out ? 1u : 0u);
    }
}

TEST_F(SpitShot, ItsChildrenItsDamageAndItsSegmentCarryTheShotsValues) {
    mem().u16(object + 0xA0, 0x101).u16(object + 0xA2, 0x202).u16(object + 0xA4, 0x303);
    ground->returns({1});
    EXPECT_EQ(frame(), 0u);
    ASSERT_EQ(children.size(), 2u);
    const Child& trail = children[0];
    EXPECT_EQ(trail.x, 1.5f);
    EXPECT_EQ(trail.y, 2.5f);
    EXPECT_EQ(trail.z, 3.5f);
    EXPECT_EQ(trail.a, 0x101u);
    EXPECT_EQ(trail.b, 0x202u);
    EXPECT_EQ(trail.c, 0x303u);
    const Child& splat = children[1];
    EXPECT_EQ(splat.x, 4.0f) << "at the hit point";
    EXPECT_EQ(splat.y, 5.0f);
    EXPECT_EQ(splat.z, 6.0f);
    // 6144 is 0x1800, three quarters of a 0x2000 turn.
    EXPECT_EQ(splat.a, 6144u);
    EXPECT_EQ(splat.b, 0u);
    EXPECT_EQ(attaches->count(), 2u);
    const FakeCall& l = launches->calls().back();
    EXPECT_EQ(l.a[3], std::bit_cast<uint32_t>(1.5f));
    EXPECT_EQ(l.stack[0], 0x202u);
    EXPECT_EQ(l.stack[1], std::bit_cast<uint32_t>(0.75f));
    EXPECT_EQ(l.stack[2], std::bit_cast<uint32_t>(0.5f));
    EXPECT_EQ(l.stack[3], 50u) << "(2 x 10 + 5) x 2.0";
    const FakeCall& w = ground->calls().back();
    // 1.5 + 0.5, 2.5 - 0.25 and 3.5 + 1.0: the segment covers just this frame's step.
    EXPECT_EQ(w.a[3], std::bit_cast<uint32_t>(2.0f)) << "to the position plus the velocity";
    EXPECT_EQ(w.stack[0], std::bit_cast<uint32_t>(2.25f));
    EXPECT_EQ(w.stack[1], std::bit_cast<uint32_t>(4.5f));
    // The contact's param object.
    launched = 1;
    param_words.clear();
    EXPECT_EQ(frame(), 0u);
    ASSERT_EQ(param_words.size(), 1u);
    // The whole list of 18 words is compared, so a shifted field fails too. 0.0625 is the constant
    // written at 0x8021A9F4, and 0xFFFFFFFE is -2 as a signed word.
    const std::vector<uint32_t> expected = {std::bit_cast<uint32_t>(1.5f), std::bit_cast<uint32_t>(2.5f),
                                            std::bit_cast<uint32_t>(3.5f), 0, 0, 0, 0, 212, 212, 212, 128, 128, 128, 160,
                                            0xFFFFFFFEu, std::bit_cast<uint32_t>(0.0625f), 4, 0};
    EXPECT_EQ(param_words[0], expected);
}

// The x scale of the first part drives the puff: state 2 adds to it up to full size, state 4 takes
// from it until the puff is gone.
class BurstPuff : public UpdateTest {
protected:
    BurstPuff() {
        init(fov::red_puff_setup);
        put_f64(0x8021AA00, 0.25);  // growth
        put_f64(0x8021AA08, 1.0);   // full size
        put_f64(0x8021AA10, 2.0);
        put_f64(0x8021AA20, 3.0);
        put_f64(0x8021AA30, 0.125);  // shrink
        put_f64(0x8021AA38, 0.5);    // gone
        // Two pairs of floats, one for each puff sent up. All four differ, so a swapped pair
        // shows.
        mem().f32(0x8021AA18, 0.1f).f32(0x8021AA1C, 0.2f).f32(0x8021AA28, 0.3f).f32(0x8021AA2C, 0.4f);
        // The y scale starts at 9.0, out of step with x, so that the copy from x can be seen.
        mem().u8(object + 0x90, 2).f32(rec(0) + 0x18, 0.5f).f32(rec(0) + 0x1C, 9.0f);
    }
    uint32_t frame() { return run(fov::burst_puff_update, object, kTable); }
};

TEST_F(BurstPuff, ItGrowsSendsUpAPuffShrinksSendsTheSecondOnItsFifthFrameAndEnds) {
    // 0.5 + 0.25 = 0.75 here; the next frame reaches 1.0, which changes the state and sends the
    // first puff.
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(f32(rec(0) + 0x18), 0.75f);
    EXPECT_EQ(f32(rec(0) + 0x1C), 0.75f) << "y follows x";
    EXPECT_TRUE(param_words.empty());
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u8(object + 0x90), 4u) << "full size reached";
    ASSERT_EQ(param_words.size(), 1u);
    EXPECT_EQ(param_words[0][1], std::bit_cast<uint32_t>(4.5f)) << "2.5 + 2.0";
    EXPECT_EQ(param_words[0][4], std::bit_cast<uint32_t>(0.1f));
    EXPECT_EQ(param_words[0][15], std::bit_cast<uint32_t>(0.2f));
    EXPECT_EQ(param_words[0][13], 140u);
    EXPECT_EQ(param_words[0][16], 8u);
    // Shrinking from 1.0 by 0.125: 0.875 ... 0.5 on the fourth frame ends it.
    std::vector<uint32_t> results;
    for (int i = 0; i < 4; ++i) results.push_back(frame());
    EXPECT_EQ(results, (std::vector<uint32_t>{1, 1, 1, 0}));
    EXPECT_EQ(param_words.size(), 1u) << "the second puff comes on the fifth frame";
    // A longer shrink reaches it: counter 4 gives 5 and the puff.
    mem().u16(object + 0x3C, 4).f32(rec(0) + 0x18, 5.0f);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u16(object + 0x3C), 5u);
    ASSERT_EQ(param_words.size(), 2u);
    EXPECT_EQ(param_words[1][1], std::bit_cast<uint32_t>(5.5f));
    EXPECT_EQ(param_words[1][4], std::bit_cast<uint32_t>(0.3f));
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u16(object + 0x3C), 6u);
    EXPECT_EQ(param_words.size(), 2u);
}

TEST_F(BurstPuff, InAnotherStateItStaysAsItIs) {
    // 3 is neither growing (2) nor shrinking (4), so the frames return 1 and the scale stays put.
    mem().u8(object + 0x90, 3);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(f32(rec(0) + 0x18), 0.5f);
    EXPECT_TRUE(param_words.empty());
}

}  // namespace spit_shot_test
