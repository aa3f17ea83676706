// The fuse walker: contact and notice light the fuse, the explosion at 30
// (launch, drop, scorch at 32), the walk, peck, turn and fall, the stagger and
// the defeat, and the end below y -2000. Made by its real init routine; the
// angle services answer from the test's values, the ground and the way ahead
// as the test says.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace fuse_walker_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// The player is reached through two pointers: 0x801BBCD0 holds the root, and the root at 0x2C
// holds the state record with position and heading.
constexpr uint32_t kPlayerRoot = 0x80305000, kPlayerState = 0x80305100;

// Tests write state, timer, heading and hits straight into the object, run one frame and read the
// result back. The state byte is at 0x90 and the timer at 0x3C; the timer counts down in a walk or
// turn and up in a peck or the burning fuse.
class FuseWalker : public UpdateTest {
protected:
    FuseWalker() {
        // The values are exact in binary, so products such as 3.0 x sine can be compared with
        // plain equality.
        for (const auto& [a, v] : {std::pair{0x8021A970u, 0.5}, {0x8021A978u, 1.0}, {0x8021A980u, 2.0}, {0x8021A988u, 0.25},
                                   {0x8021A990u, 1.0}, {0x8021A998u, 3.0}, {0x8021A9A0u, 4.0}, {0x8021A9A8u, 1.0},
                                   {0x8021A9B0u, 0.5}, {0x8021A9B8u, 0.75}, {0x8021A9C0u, 1.25}, {0x8021A9D0u, 1.5}})
            put_f64(a, v);
        mem().f32(0x8021A9C8, 1.75f).u32(0x80217C68, 0x01010102).u32(0x80217C6C, 0x01030000);
        // Halfword pairs packed into words: 0x0201, 0x0202 and 0x0203 are the explosion's three
        // sounds, as 0x0101 to 0x0103 in the line above are the notice's.
        mem().u32(0x80217C70, 0x02010202).u32(0x80217C74, 0x02030000).u8(0x80217CA8, 4);
        // The room colour starts at 0x801BCB22, which is not word-aligned, so it is written as the
        // low half of the word before it and a halfword after it. Together they read as
        // 0xA1B2C3D4.
        mem().u32(0x801BCB22 - 2, 0x0000A1B2).u16(0x801BCB24, 0xC3D4);
        // Ground under it, the way ahead open, unless the test says.
        walls->does([this](uint8_t*, vuderu_context* c) {
            // One fake answers two probes. The end height is the float at stack offset 0x10 and
            // the start height is in f14; an end below the start means the look for the ground,
            // anything else the look ahead.
            const bool down = std::bit_cast<float>(static_cast<uint32_t>(vuderu::load_u32(rdram(), static_cast<uint32_t>(c->r29) + 0x10))) < c->f14.fl;
            c->r2 = down ? on_ground : ahead_blocked;
        });
        priorities = &fake(game::vram::part_set_priority);
        mem().u32(0x801BBCD0, kPlayerRoot).u32(kPlayerRoot + 0x2C, kPlayerState);
        player_at(1.5f, 2.5f, 60.0f, 0);
        init(fov::fuse_walker_setup);
        // Written after init, so these values stand whatever the set-up left: three hits, walking,
        // 20 frames to go, heading 0.
        mem().u8(object + 0xB0, 3).u8(object + 0x90, 2).u8(object + 0x91, 7).u16(object + 0x3C, 20).u16(object + 0xA2, 0);
        // A full turn is 8192, so 4096 is directly behind and the walker notices nobody by
        // accident.
        bearings = {4096};  // the player behind it, unless the test says
    }
    void player_at(float x, float y, float z, uint16_t heading) {
        mem().f32(kPlayerState + 4, x).f32(kPlayerState + 8, y).f32(kPlayerState + 12, z).u16(kPlayerState + 0x12, heading);
    }
    // The update returns 1 while the walker lives and 0 when it has ended.
    uint32_t frame() { return run(fov::fuse_walker_update, object, kTable); }
    uint8_t state() { return mem().u8(object + 0x90); }
    uint16_t timer() { return mem().u16(object + 0x3C); }

    // The wall fake reads these on each call through the captured fixture, so a test can change
    // them between frames.
    uint32_t on_ground = 1, ahead_blocked = 0;
    Fake* priorities;
};

// Contact sets the state to 7 and the timer to 30, and the explosion is checked later in the same
// frame, so the timer reads 31 afterwards. With the walker at y 2.5, a player at -12.5 still
// touches, while 3.5 is just out.
TEST_F(FuseWalker, ContactLightsTheFuseAtThirtySoItExplodesInThatFrame) {
    struct Row {
        uint8_t state;
        uint16_t timer;
        uint32_t near;
        float py;
        bool exploded;
        uint8_t after_state;
        uint16_t after_timer;
    } rows[] = {
        {2, 20, 1, 2.5f, true, 7, 31},    // walking, touched
        {4, 5, 1, -12.5f, true, 7, 31},   // y - 15.0: still touching
        {3, 0, 1, 3.5f, false, 3, 1},     // y + 1.0 is not below y + 1.0
        {2, 20, 0, 2.5f, false, 2, 19},   // not within reach
        {7, 29, 1, 2.5f, true, 7, 31},    // the fuse burning below 30
        {7, 31, 1, 2.5f, false, 7, 32},   // past 30: contact changes nothing
        {10, 0, 1, 2.5f, false, 10, 455}, // staggering: no contact
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int{row.state} << " timer " << row.timer);
        // The rows share one walker, so each puts back the state, timer and height that the row
        // before may have changed.
        mem().u8(object + 0x90, row.state).u16(object + 0x3C, row.timer).u16(object + 0x92, 0).u16(object + 0xA0, 0);
        mem().f32(object + 0x98, 2.5f);
        within->returns({row.near});
        player_at(1.5f, row.py, 60.0f, 0);
        effect_kinds.clear();
        // The fake's count runs on across rows, so the drop is measured as a difference.
        const size_t dropped = drops->count();
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), row.after_state);
        EXPECT_EQ(timer(), row.after_timer);
        EXPECT_EQ(drops->count() - dropped, row.exploded ? 1u : 0u);
        // The effect list may be empty when nothing exploded, and front() on an empty vector is
        // undefined.
        if (row.exploded) {
            EXPECT_EQ(effect_kinds.front(), 0u) << "the explosion's effect";
        }
    }
}

TEST_F(FuseWalker, TheExplosionLaunchesThePlayerWithTheScenesDamageOnlyWhenNotEngaged) {
    scene = 35;
    level = 1.5f;
    player_at(1.5f, 2.5f, 60.0f, 0x1800);
    for (uint32_t engaged : {0u, 1u}) {
        SCOPED_TRACE(engaged);
        // State 7 with timer 30 is the explosion's own frame, so one call is enough. Serial 5
        // leaves 2 when divided by 3, which picks the third sound.
        mem().u8(object + 0x90, 7).u16(object + 0x3C, 30).u8(object + 0xAD, 5);
        blocked->returns({engaged});
        launched = 1;
        effect_kinds.clear();
        heard.clear();
        const size_t n = launches->count(), dropped = drops->count();
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(heard.front(), 0x0203u) << "serial 5: the third of the explosion triple";
        EXPECT_EQ(drops->count() - dropped, 1u) << "the drop in either case";
        if (engaged) {
            EXPECT_EQ(launches->count(), n);
            EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{0}));
            // In this pass calls().back() would still be the launch from the pass before, so the
            // checks below must not run.
            continue;
        }
        ASSERT_EQ(launches->count(), n + 1);
        const FakeCall& l = launches->calls().back();
        EXPECT_EQ(l.a[3], std::bit_cast<uint32_t>(10.5f));
        // 0x1800 + 0x1000 is 0x2800, which wraps within 0x2000 to 0x0800.
        EXPECT_EQ(l.stack[0], 0x0800u) << "the player's heading turned half round";
        EXPECT_EQ(l.stack[1], std::bit_cast<uint32_t>(2.0f));
        // 1.75 is the float the fixture puts at 0x8021A9C8, the one single-precision value among
        // the doubles.
        EXPECT_EQ(l.stack[2], std::bit_cast<uint32_t>(1.75f));
        EXPECT_EQ(l.stack[3], 60u) << "(3 x 10 + 10) x 1.5";
        EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{0, 2}));
    }
}

TEST_F(FuseWalker, TheFuseFlashesEndsAtThirtyTwoInTheScorchAndStaysIdle) {
    mem().u8(object + 0x90, 7).u16(object + 0x3C, 0);
    ASSERT_EQ(frame(), 1u);
    // The first frame runs with timer 0 and flashes; the second, with timer 1, goes back to the
    // normal look.
    EXPECT_EQ(mem().u32(rec(0) + 0x30), 0x80217A00u) << "flash look at n & 3 = 0";
    EXPECT_EQ(mem().u32(rec(1) + 0x48), 0xFF280000u);
    EXPECT_EQ(mem().u32(rec(1) + 0x24) & 0x300, 0x300u);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u32(rec(0) + 0x30), 0xC0DE0019u) << "the normal look";
    EXPECT_EQ(mem().u32(rec(0) + 0x24), 0x413u);
    EXPECT_EQ(mem().u32(rec(0) + 0x4C), 0xA1B2C3D4u) << "the room colour";
    // Thirty more frames bring the total to 32, timers 0 to 31. The explosion at 30 is among them,
    // yet the state is still 7; the frame with timer 32 ends it.
    for (int n = 2; n < 32; ++n) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 7u);
    const size_t animations_before = animations->count();
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 0u);
    // The table's first entry is the body, and byte 0x22 is its visibility. The second part stays
    // and is turned into the scorch below.
    EXPECT_EQ(mem().u8(mem().u32(kTable) + 0x22), 0u) << "body hidden";
    ASSERT_EQ(animations->count(), animations_before + 1);
    const FakeCall& a = animations->calls().back();
    EXPECT_EQ((std::vector<uint32_t>{a.a[0], a.a[1], a.a[2], a.a[3]}), (std::vector<uint32_t>{object, 1, 207, 4}));
    const uint32_t r1 = rec(1);
    EXPECT_EQ(mem().u32(r1 + 0x30), 0xC017B710u);
    EXPECT_EQ(mem().u32(r1 + 0x24) & 0x500, 0x500u);
    // Black with alpha 0xB4, which is 180.
    EXPECT_EQ(mem().u32(r1 + 0x48), 0x000000B4u);
    EXPECT_EQ(f32(r1 + 0x18), 1.0f);
    ASSERT_EQ(priorities->count(), 1u);
    EXPECT_EQ(priorities->calls()[0].a[1], 0x80000A00u);
    // Idle from now on: nothing placed.
    mem().f32(object + 0x94, 50.0f);
    ASSERT_EQ(frame(), 1u);
    // The object's x was moved to 50, so the part still at 1.5 shows that state 0 places nothing.
    EXPECT_EQ(f32(r1 + 4), 1.5f);
}

// The walker stands at y 2.5 and z 3.5, so z 30 is 26.5 away and 33.6 is 30.1. The angle limit is
// a third of a turn: 8192 / 3 is 2730.67, so 2730 is seen and 2731 is not.
TEST_F(FuseWalker, ItNoticesOnlyAPlayerInFrontWithinThirtyAndItsHeightWindow) {
    struct Row {
        uint32_t bearing;
        float px, py, pz;
        bool noticed;
    } rows[] = {
        {100, 1.5f, 2.5f, 30.0f, true},     // 26.5 ahead
        {2730, 1.5f, 6.5f, 30.0f, true},    // at the edge of the angle, 4.0 above
        {2731, 1.5f, 2.5f, 30.0f, false},   // just outside the angle
        {100, 1.5f, 6.6f, 30.0f, false},    // too high
        {100, 1.5f, 1.4f, 30.0f, false},    // too low
        {100, 1.5f, 2.5f, 33.6f, false},    // 30.1 away
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.bearing << " " << row.py << " " << row.pz);
        mem().u8(object + 0x90, 3).u16(object + 0x3C, 0).u16(object + 0x92, 0).u16(object + 0xA2, 0).f32(object + 0x98, 2.5f);
        player_at(row.px, row.py, row.pz, 0);
        bearings = {row.bearing};
        heard.clear();
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), row.noticed ? 7u : 3u);
        if (row.noticed) {
            // Noticing starts the fuse from 0 and leaves its full length to burn, unlike contact,
            // which jumps straight to 30.
            EXPECT_EQ(timer(), 0u);
            ASSERT_EQ(heard.size(), 1u);
            // The serial is read after the frame because noticing gives the walker a new one, and
            // the sound follows the new value.
            EXPECT_EQ(heard[0], 0x0101u + mem().u8(object + 0xAD) % 3u) << "the noticed triple by its new serial";
        }
    }
}

TEST_F(FuseWalker, AHitStaggersItPuttingOutTheFuseAndTheLastDefeatsItIntoTheScorch) {
    // Two hits left, and a fuse already burning at 10, so the first hit has a fuse to put out.
    mem().u8(object + 0x90, 7).u16(object + 0x3C, 10).u8(object + 0xB0, 2);
    shot = 0x80360000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 10u) << "the fuse is out";
    EXPECT_EQ(heard, (std::vector<uint32_t>{937}));
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{16}));
    EXPECT_EQ(effect_y[0], 5.5f) << "3.0 above";
    EXPECT_EQ(releases->count(), 1u);
    int n = 0;
    while (state() == 10 && n < 40) {
        ASSERT_EQ(frame(), 1u);
        ++n;
    }
    // A stagger frame adds 455 to the timer, as the contact rows show. Eighteen make 8190, just
    // short of a full turn of 8192, which fits the nineteenth being the last.
    EXPECT_EQ(n, 19) << "the 19th frame walks on";
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(f32(object + 0x40), 1.5f) << "3.0 x sin";
    EXPECT_EQ(f32(object + 0x48), 1.0f) << "4.0 x cos";
    // The last hit: the defeat, five frames, the scorch without a drop.
    shot = 0x80360000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 8u);
    EXPECT_EQ(mem().u8(object + 0xB0), 0u);
    // A shot arriving in state 8 is neither counted nor released, so the release count stays at
    // the two real hits.
    shot = 0x80360004;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(releases->count(), 2u) << "a shot reaching the breaking walker is left alone";
    // The frame with the stray shot was the first of the five; these three and the one below
    // complete them.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 8u);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 0u) << "on its fifth frame";
    EXPECT_EQ(heard.back(), 278u);
    // The scorch here has the same look as the burnt-out fuse's, but the defeat reaches it without
    // the explosion and so without a drop.
    EXPECT_EQ(drops->count(), 0u);
    EXPECT_EQ(mem().u32(rec(1) + 0x30), 0xC017B710u);
}

TEST_F(FuseWalker, ItWalksPecksTurnsFallsAndEndsBelowMinusTwoThousand) {
    // A walk ending: a peck (random 0) of 22 frames, then a turn.
    mem().u16(object + 0x3C, 0);
    random_answer = 0;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 3u);
    int n = 0;
    while (state() == 3 && n < 40) {
        ASSERT_EQ(frame(), 1u);
        ++n;
    }
    EXPECT_EQ(n, 22);
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(mem().u16(object + 0xA0), 0u) << "pitch back to 0";
    EXPECT_EQ(timer(), 10u);
    EXPECT_EQ(mem().u16(object + 0x92), 91u);
    // A blocked way holds the turn at 6.
    ahead_blocked = 1;
    ASSERT_EQ(frame(), 1u);
    // An unblocked frame would take the timer from 10 to 9. The heading still advances by the 91
    // held at 0x92, so the walker goes on turning until the way is open.
    EXPECT_EQ(timer(), 6u);
    EXPECT_EQ(mem().u16(object + 0xA2), 91u);
    ahead_blocked = 0;
    mem().u16(object + 0x3C, 0);
    random_answer = 5;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(timer(), 15u);
    EXPECT_EQ(f32(object + 0x40), 0.5f) << "1.0 x sin";
    // Off the ground: slowed, falling, landing on the hit height.
    on_ground = 0;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 6u);
    // Leaving the ground halves the walk's 0.5; the fall itself starts to show in the next frame.
    EXPECT_EQ(f32(object + 0x40), 0.25f);
    mem().f32(object + 0x44, 0.0f);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(f32(object + 0x44), -0.25f);
    // The height the ground test reports is read from 0x801BBF74. Landing takes it as the new y
    // and clears the vertical speed.
    mem().f32(0x801BBF74, -7.0f);
    ground->returns({1});
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 3u);
    EXPECT_EQ(f32(object + 0x98), -7.0f);
    EXPECT_EQ(f32(object + 0x44), 0.0f);
    // With flags bit 0x02 it never looks for the ground.
    mem().u8(object + 0xAC, 0x02).u8(object + 0x90, 2).u16(object + 0x3C, 5);
    // The wall fake still answers that there is no ground, so staying in state 2 is due to the
    // flag bit alone.
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
    // Fallen below -2000: ends, its parts not placed.
    mem().u8(object + 0x90, 6).u8(object + 0xAC, 0).f32(object + 0x98, -2000.5f);
    // With ground still reported the walker would land instead of falling through the limit.
    ground->returns({0});
    const float placed = f32(rec(1) + 8);
    EXPECT_EQ(frame(), 0u);
    // The end comes before the placing step, so the part keeps the height of the frame before.
    EXPECT_EQ(f32(rec(1) + 8), placed);
}

TEST_F(FuseWalker, AGatheredTableWithoutItsBaseEndsIt) {
    // The second table entry is the part the other tests read through rec(1). With it zero the
    // update ends the walker at once.
    mem().u32(kTable + 4, 0);
    EXPECT_EQ(frame(), 0u);
}

// Bit-exact against the MIPS build of the same arithmetic (mips-oracle): the
// double constant times the float sine, stored as float.
TEST_F(FuseWalker, TheWalksVelocityMatchesTheMipsResult) {
    // 0.3 and 0.45 are not exact in binary, unlike the fixture's 1.0 and 2.0, so rounding shows.
    // The first scales the sine into x, the second the cosine into z, and the results are compared
    // as bit patterns.
    put_f64(0x8021A978, 0.3);
    put_f64(0x8021A980, 0.45);
    sine = 0.70710677f;
    cosine = -0.3826834f;
    mem().u8(object + 0x90, 4).u16(object + 0x3C, 0).u16(object + 0x92, 0);
    ASSERT_EQ(frame(), 1u);
    ASSERT_EQ(state(), 2u);
    EXPECT_EQ(mem().u32(object + 0x40), 0x3E593924u);
    EXPECT_EQ(mem().u32(object + 0x48), 0xBE30572Cu);
}

}  // namespace fuse_walker_test
