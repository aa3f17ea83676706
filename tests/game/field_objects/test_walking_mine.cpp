// The walking mine: contact explodes it the same frame, the scene's throw, the
// watcher that turns in place when its sight is blocked, the run and its fall,
// hits (not consumed while breaking or exploding; a hit over a gap drops a
// flag-0x02 mine), the glow and the flinch.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace walking_mine_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// The mine is made by its real set-up routine and then put in state 2 with timer 0, no flags and
// two hit points. The ground fake answers 1, so it stands on something unless a test says
// otherwise. Tests move it between phases by writing the state at +0x90 and the timer at +0x3C.
class WalkingMine : public UpdateTest {
protected:
    WalkingMine() {
        put_player(1.5f, 2.5f, 60.0f, 0x300);
        // Two triples of sounds, 601 to 603 and 701 to 703. The mine's serial modulo 3 picks the
        // entry, so the tests work out the expected one from object_serial.
        for (uint32_t i = 0; i < 3; ++i) mem().u16(0x80217C70 + 2 * i, 601 + i).u16(0x80217C98 + 2 * i, 701 + i);
        put_f64(0x8021AC78, 1.0);
        put_f64(0x8021AC80, 2.0);
        put_f64(0x8021AC88, 0.25);
        put_f64(0x8021AC90, 1.0);
        put_f64(0x8021ACA0, 3.0);
        mem().f32(0x8021AC98, 1.75f);
        // Six floats, with the last address included, all get the same 10.0.
        for (uint32_t a = 0x8021ACA8; a <= 0x8021ACBC; a += 4) mem().f32(a, 10.0f);
        init(fov::walking_mine_setup);
        mem().u8(object + 0x90, 2).u16(object + 0x3C, 0).u8(object + 0xAC, 0).u8(object + 0xB0, 2).u16(object + 0xA6, 0);
        // The set-up may have played sounds or drawn random numbers, so both logs are emptied
        // before a test reads them.
        heard.clear();
        draws.clear();
        ground->returns({1});
        step = &fake(game::field::vram::angle_step_toward).returns({0x40});
    }
    uint32_t frame() { return run(fov::walking_mine_update, object, kTable); }
    uint8_t state() { return mem().u8(object + 0x90); }
    gametest::Fake* step;
};

TEST_F(WalkingMine, APlayerWalkingIntoItExplodesItThatFrameWithTheScenesThrow) {
    scene = 57;
    launched = 1;
    struct Row {
        uint8_t state;
        float py;
        bool explodes;
    } rows[] = {{6, 2.5f, false}, {5, -12.6f, false}, {2, 3.5f, false}, {4, -12.5f, true}, {2, 2.5f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.state) << " " << row.py);
        mem().u8(object + 0x90, row.state).u16(object + 0x3C, 3).f32(object + 0x40, 1.0f).f32(object + 0x98, 2.5f);
        within->returns({1});
        mem().f32(kPlayerRecord + 8, row.py);
        effect_kinds.clear();
        // Launches add up over the rows, so each row compares with the count before its frame.
        const size_t n_launch = launches->count();
        ASSERT_EQ(frame(), 1u);
        if (!row.explodes) {
            EXPECT_NE(state(), 8u);
            continue;
        }
        EXPECT_EQ(state(), 8u);
        EXPECT_EQ(mem().u16(object + 0x3C), 0u);
        // Contact also stops the run: the horizontal speed of 1.0 planted for the row must be
        // gone.
        EXPECT_EQ(f32(object + 0x40), 0.0f);
        EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{0, 2})) << "n = 0 this frame";
        ASSERT_EQ(launches->count(), n_launch + 1);
        const FakeCall& l = launches->calls().back();
        EXPECT_EQ(l.a[3], std::bit_cast<uint32_t>(10.5f));
        // The throw's angle is the player's heading 0x300 plus half a turn, 0x1000.
        EXPECT_EQ(l.stack[0], 0x1300u);
        EXPECT_EQ(l.stack[1], std::bit_cast<uint32_t>(2.0f));
        EXPECT_EQ(l.stack[2], std::bit_cast<uint32_t>(1.75f));
        EXPECT_EQ(l.stack[3], 70u) << "trunc(1.0 x 70) in scene 57";
        EXPECT_EQ(heard.back(), 601 + run(fov::object_serial, object) % 3);
    }
    // The contact set the counter to 0 after the entry's count: the next frame
    // is n = 0 again and the blast comes twice (the game's way); then it goes
    // on hidden and inert in state 0 at n = 4.
    effect_kinds.clear();
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{0, 2}));
    // The repeated n = 0 frame is followed by n = 1, 2 and 3. The drop waits for n = 4, when the
    // object still returns 1.
    for (int n = 1; n < 4; ++n) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(drops->count(), 0u);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(drops->count(), 1u);
    EXPECT_EQ(mem().u8(mem().u32(kTable) + 0x22), 0u);
}

TEST_F(WalkingMine, EventFlag647SilencesItAndContactBlockedSparesThePlayer) {
    set_event_flag(647);
    // With contact blocked the mine still explodes, but no launch is made and effect 2 is missing.
    // Only effect 0 is left.
    blocked->returns({1});
    within->returns({1});
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 8u);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(launches->count(), 0u);
    EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{0}));
}

TEST_F(WalkingMine, AfterTwentyOneFramesItRunsAtThePlayerOrAWatcherWithoutSightTurnsInPlace) {
    random_answer = 5;
    // At 20 the mine still waits for this frame, and the next one starts the run.
    mem().u16(object + 0x3C, 20);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 4u);
    EXPECT_EQ(draws, (std::vector<uint32_t>{204, 9}));
    EXPECT_EQ(mem().u16(object + 0x92), 27u);
    EXPECT_EQ(heard.back(), 701 + run(fov::object_serial, object) % 3);
    draws.clear();
    // Only a watcher with the player near and no wall between them runs. Failing either condition
    // leads to state 5, the turn in place.
    for (auto [near, wall, expected] : {std::tuple{1u, 0u, 4u}, {1u, 1u, 5u}, {0u, 0u, 5u}}) {
        mem().u8(object + 0x90, 2).u16(object + 0x3C, 21).u8(object + 0xAC, 0x01);
        // The answer depends on the radius in r6. A plain 1 would also satisfy the contact test
        // and explode the mine.
        within->does([near](uint8_t*, vuderu_context* c) { c->r2 = c->r6 == std::bit_cast<uint32_t>(100.0f) ? near : 0; });
        ground->returns({wall});
        ASSERT_EQ(frame(), 1u);
        EXPECT_EQ(state(), expected);
        // The turn is signed and kept in 16 bits: the draw of 5 less 136 gives -131.
        EXPECT_EQ(mem().u16(object + 0x92), expected == 4 ? 27u : static_cast<uint16_t>(5 - 136));
    }
    // 0x1FF0 + 0x20 = 0x2010, which wraps to 0x10.
    mem().u8(object + 0x90, 5).u16(object + 0x3C, 0).u16(object + 0xA2, 0x1FF0).u16(object + 0x92, 0x20);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u16(object + 0xA2), 0x10u);
    // The turn in place ends when the timer is at 16, and the mine goes back to its wait.
    mem().u16(object + 0x3C, 16);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
}

TEST_F(WalkingMine, ItRunsTwoAFrameStopsAtWallsAndFallsOffALedge) {
    mem().u8(object + 0x90, 4).u16(object + 0x3C, 3).u16(object + 0x92, 50);
    // The same fake answers both the ground below and the wall ahead, so 0 means a gap with a free
    // way and 1 means a floor with a wall.
    ground->returns({0});
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u16(object + 0xA2), 0x40u);
    EXPECT_EQ(step->calls().back().a[2], 50u);
    EXPECT_EQ(state(), 6u) << "no ground";
    // Twice the sine 0.5 is 1.0, and leaving the ledge halves it. The flag 0x02 run below keeps
    // the full 1.0.
    EXPECT_EQ(f32(object + 0x40), 0.5f) << "2 x sin halved";
    mem().u8(object + 0x90, 4).u8(object + 0xAC, 0x02);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 4u) << "flag 0x02 runs over gaps";
    EXPECT_EQ(f32(object + 0x40), 1.0f);
    ground->returns({1});
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(f32(object + 0x40), 0.0f) << "the wall ahead";
    // The fall: gravity, the roll back toward 0, the landing.
    mem().u8(object + 0x90, 6).f32(object + 0x44, 0.0f).f32(0x801BBF74, -3.0f);
    ground->returns({0});
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(f32(object + 0x44), -0.25f);
    EXPECT_EQ(step->calls().back().a[2], 227u);
    ground->returns({1});
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(f32(object + 0x98), -3.0f);
    EXPECT_EQ(mem().u16(object + 0xA4), 0u);
}

TEST_F(WalkingMine, HitsFlinchItTheLastBreaksItAndShotsWhileExplodingAreLeft) {
    // Bit 0x02 lets the mine stay over a gap. The hit clears the bit, so the mine falls like an
    // ordinary one.
    mem().u8(object + 0x90, 2).u16(object + 0x3C, 0).u8(object + 0xAC, 0x02);
    ground->returns({0});
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 6u) << "a hit over a gap drops it";
    EXPECT_EQ(mem().u8(object + 0xAC), 0u);
    EXPECT_EQ(mem().u8(object + 0xB0), 1u);
    EXPECT_EQ(heard, (std::vector<uint32_t>{937}));
    EXPECT_EQ(effect_y.back(), 3.5f);
    ground->returns({1});
    // Timer 1 puts the mine past the blast frame but still in the explosion, where the hit must
    // cost no point.
    mem().u8(object + 0x90, 8).u16(object + 0x3C, 1);
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u8(object + 0xB0), 1u) << "not consumed while exploding";
    EXPECT_EQ(releases->count(), 1u);
    // Back in state 2 with one point left, the next shot breaks the mine and state 7 begins.
    mem().u8(object + 0x90, 2);
    shot = 0x80340000;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 7u);
    // The breaking mine survives four more frames. The fifth leaves the drop and returns 0.
    for (int n = 0; n < 4; ++n) ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(drops->count(), 1u);
}

TEST_F(WalkingMine, ItGlowsByItsPhaseAndTheFlinchEndsPastATurn) {
    sine = 0.5f;
    mem().u16(object + 0xA6, 10).u16(object + 0x3C, 0);
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(mem().u8(rec(1) + 0x4C), 56u);
    EXPECT_EQ(mem().u8(rec(1) + 0x4D), 112u);
    EXPECT_EQ(mem().u8(rec(1) + 0x4E), 223u);
    EXPECT_EQ(mem().u8(rec(1) + 0x48), 223u);
    EXPECT_EQ(mem().u16(object + 0xA6), 11u);
    // The phase starts 456 short of a full turn. The first frame is still in the flinch and the
    // second is past its end.
    mem().u8(object + 0x90, 10).u16(object + 0xA6, 0x2000 - 456);
    random_answer = 77;
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 10u);
    // The lift is three times the faked sine of 0.5, added to the mine's y of 2.5.
    EXPECT_EQ(f32(rec(1) + 8), 2.5f + 1.5f) << "raised by 3 sin";
    ASSERT_EQ(frame(), 1u);
    EXPECT_EQ(state(), 2u);
    EXPECT_EQ(mem().u16(object + 0xA6), 78u) << "redrawn, then the glow's step";
}

}  // namespace walking_mine_test
