// The player's field services: the wall rebound (a reporting wall names its
// object instead), the pushing surface or the motion's decay, the eased
// approach and its arrival test, the busy-bit count, the settled-or-B test and
// the game-state byte getters. Golden words: tests/game/oracle/player_motion_oracle.c.
#include <bit>

#include "game/vram/field_player.h"
#include "tests/game/field_player/player_scene.h"

namespace player_services_test {

using gametest::FieldHit;
using gametest::FieldPoint;
using gametest::FieldSegment;
namespace fp = game::field_player;
namespace v = game::field_player::vram;

constexpr uint32_t kReboundFactor = 0x80218700, kArrival = 0x802187A8, kDecay = 0x802187B8;
constexpr uint32_t kPushParams = 0x80247294;

// Turns golden bit patterns into floats, so that results are compared exactly instead of within a
// tolerance.
float word(uint32_t w) { return std::bit_cast<float>(w); }

// The scene answers the game's segment tests through wall and floor_type and records each query in
// segments. A test sets motion or position, runs one service and reads the player back. The
// constructor's factor of 1.0 gives a plain mirror image, which one test replaces with 0.9.
class PlayerServices : public gametest::PlayerSceneTest {
protected:
    PlayerServices() {
        put_f64(mem(), kReboundFactor, 1.0);
        put_f64(mem(), kArrival, 0.5);
        put_f64(mem(), kDecay, 0.875);
    }
    void set_motion(FieldPoint m) { mem().f32(kPlayer + 0x40, m[0]).f32(kPlayer + 0x44, m[1]).f32(kPlayer + 0x48, m[2]); }
    // sin and cos answered as given (the easing's inputs).
    void fake_trig(float s, float c) {
        // The angle passed in is ignored and the result goes back in f0. Tests using this pin down
        // the arithmetic around sin and cos, not which angle was asked for.
        fake(game::vram::angle_sin).does([s](uint8_t*, vuderu_context* x) { x->f0.fl = s; });
        fake(game::vram::angle_cos).does([c](uint8_t*, vuderu_context* x) { x->f0.fl = c; });
    }
};

TEST_F(PlayerServices, TheReboundMirrorsTheMotionOffTheWallScaledByTheFactor) {
    wall = [](const FieldSegment& s) {
        FieldHit h;
        // The probe reaches three frames of motion ahead: 3 * 0.8 = 2.4 passes the wall, while 3 *
        // 0.6 = 1.8 in the last case stops short.
        h.hit = s.to[2] > 2.0f;  // a wall at z = 2
        h.type = 3;
        h.normal = {-0.7f, 0.1f, -0.7f};
        return h;
    };
    set_motion({0.6f, -0.1f, 0.8f});
    run(v::player_wall_rebound, kPlayer);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].from, (FieldPoint{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(segments[0].to, (FieldPoint{static_cast<float>(3.0 * 0.6f), 1.0f, static_cast<float>(3.0 * 0.8f)}));
    // With motion m and normal n, m·n is -0.99 and n·n is 0.99, so a factor of 1.0 adds 2n: x =
    // 0.6 - 1.4 = -0.8, y = -0.1 + 0.2 = 0.1, z = 0.8 - 1.4 = -0.6.
    EXPECT_EQ(motion(), (FieldPoint{word(0xBF4CCCCC), word(0x3DCCCCCD), word(0xBF199999)}));
    put_f64(mem(), kReboundFactor, 0.9);
    set_motion({0.6f, -0.1f, 0.8f});
    run(v::player_wall_rebound, kPlayer);
    // The factor scales the correction along the normal, not the mirrored result: 0.9 adds 1.8n,
    // so x = 0.6 - 1.26 = -0.66, where scaling the result would give -0.72.
    EXPECT_EQ(motion(), (FieldPoint{word(0xBF28F5C2), word(0x3DA3D70B), word(0xBEEB851E)}));
    // Too slow to reach the wall within three frames: nothing changes.
    set_motion({0.1f, 0.0f, 0.6f});
    run(v::player_wall_rebound, kPlayer);
    EXPECT_EQ(motion(), (FieldPoint{0.1f, 0.0f, 0.6f}));
}

TEST_F(PlayerServices, AReportingWallNamesItsObjectAndLeavesTheMotion) {
    wall = [](const FieldSegment&) {
        FieldHit h;
        h.hit = true;
        // Type 26 is what makes this wall report. It is hit head on, so a rebound would have
        // turned z to -1; the unchanged motion shows that none took place.
        h.type = 26;
        h.normal = {0.0f, 0.0f, -1.0f};
        h.object = 0x80345678;
        return h;
    };
    set_motion({0.0f, 0.0f, 1.0f});
    run(v::player_wall_rebound, kPlayer);
    EXPECT_EQ(motion(), (FieldPoint{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(mem().u32(gs(game::gs::field_event_word)), 0x80345678u);
}

TEST_F(PlayerServices, APushingSurfaceSetsTheMotionElsewhereItDecays) {
    fake_trig(0.6f, 0.8f);
    // Stands in for the parameter lookup: it fills the caller's record through the second argument
    // with a heading and a speed of 2.5, and returns 1 for success.
    auto& params = fake(kPushParams).does([this](uint8_t*, vuderu_context* c) {
        const uint32_t rec = static_cast<uint32_t>(c->r5);
        mem().u16(rec + 0x0C, 0x0400).f32(rec + 0x10, 2.5f);
        c->r2 = 1;
    });
    floor_type = 37;
    set_motion({1.0f, -3.0f, 2.0f});
    EXPECT_EQ(run(v::player_push_surface_step), 1u);
    // The push runs against the heading's direction and replaces the old motion, y included: -(2.5
    // * 0.6) = -1.5 and -(2.5 * 0.8) = -2.
    EXPECT_EQ(motion(), (FieldPoint{-(2.5f * 0.6f), 0.0f, -(2.5f * 0.8f)}));
    ASSERT_EQ(params.count(), 1u);
    EXPECT_EQ(segments.back().from[1], 2.0f);
    EXPECT_EQ(segments.back().to[1], -2.0f);
    // Type 36 must not reach the lookup, so its call count stays at 1 and only the decay by 0.875
    // applies.
    floor_type = 36;
    set_motion({1.0f, -3.0f, 2.0f});
    EXPECT_EQ(run(v::player_push_surface_step), 0u);
    EXPECT_EQ(motion(), (FieldPoint{0.875f, -3.0f, 1.75f})) << "y untouched";
    EXPECT_EQ(params.count(), 1u);
}

TEST_F(PlayerServices, TheApproachClosesAQuarterAndTurnsAQuarter) {
    fake_trig(-0.7071068f, 0.7071068f);
    place_player(3.3f, 7.0f, -2.7f, 0x0F00);
    ctx().f12.fl = 10.25f;
    // The point's height is passed but has no effect: y stays 7.0.
    ctx().f14.fl = 99.0f;
    EXPECT_EQ(run_args(v::player_approach_point_step, {0, 0, std::bit_cast<uint32_t>(4.5f), std::bit_cast<uint32_t>(1.0f), 0x1900}), 0u);
    // The goal lies one unit short of the point along the faked direction: x = 10.25 + 0.7071 =
    // 10.957. A quarter of the way from 3.3 gives about 5.214; z goes from -2.7 towards 3.793 and
    // reaches about -1.077.
    EXPECT_EQ(position(), (FieldPoint{word(0x40A6DB5A), 7.0f, word(0xBF89D3D2)}));
    // The turn left is 0x1900 - 0x0F00 = 0xA00, and a quarter of it, 0x280, is added.
    EXPECT_EQ(heading(), 0x1180);
}

TEST_F(PlayerServices, ArrivalNeedsTheHeadingWithin80AndTheDistanceOnTheSameFrame) {
    fake_trig(0.0f, 1.0f);
    struct Row {
        int16_t yaw;
        float z;  // the target 1 unit short lies at z - 1
        uint32_t arrived;
        uint16_t yaw_after;
    } rows[] = {
        {0x0100 - 108, 1.4f, 0, 0x0100 - 108 + 27},  // 108 left, 81 after the quarter turn: not yet
        {0x0100 - 106, 1.4f, 1, 0x0100},             // 80 left and 0.3 away: arrived, snapped
        {0x0100 - 106, 3.4f, 0, 0x0100 - 106 + 26},  // 80 left but 1.8 away
        {0x0100 + 106, 1.4f, 1, 0x0100},             // 79 the other way
    };
    // Both tests apply after the quarter step. For z = 1.4 the goal is 0.4 away and 0.3 remains,
    // below the 0.5 limit; for z = 3.4, 1.8 of 2.4 remains.
    for (const Row& r : rows) {
        place_player(0.0f, 0.0f, 0.0f, r.yaw);
        ctx().f12.fl = 0.0f;
        EXPECT_EQ(run_args(v::player_approach_point, {0, 0, std::bit_cast<uint32_t>(r.z), std::bit_cast<uint32_t>(1.0f), 0x0100}),
                  r.arrived) << r.yaw << " " << r.z;
        EXPECT_EQ(heading(), r.yaw_after) << r.yaw << " " << r.z;
    }
}

TEST_F(PlayerServices, AHeadingDifferenceOfHalfATurnCountsAsNegative) {
    fake_trig(0.0f, 1.0f);
    place_player(0.0f, 0.0f, 0.0f, 0x0000);
    run_args(v::player_approach_point_step, {0, 0, 0, 0, 0x1000});
    // A full turn is 0x2000, so 0x1000 could go either way and is taken as -4096. The stored
    // heading is 0xFC00; masked to 13 bits it would read 0x1C00.
    EXPECT_EQ(heading(), static_cast<uint16_t>(-0x400)) << "-4096 / 4, not masked";
    place_player(0.0f, 0.0f, 0.0f, 0x0000);
    run_args(v::player_approach_point_step, {0, 0, 0, 0, 0x0FFF});
    EXPECT_EQ(heading(), 0x3FF);
}

TEST_F(PlayerServices, BusyBitsAreCountedFromTheEightThatRefuseThePause) {
    // 0x165E holds exactly the eight counted bits and 0xE9A1 is its complement, so together they
    // show that no other bit adds to the count.
    const std::pair<uint16_t, uint32_t> rows[] = {
        {0x0000, 0}, {0x0002, 1}, {0x165E, 8}, {0xFFFF, 8}, {0xE9A1, 0}, {0x1010, 2}, {0x0600, 2},
    };
    for (const auto& [bits, count] : rows) {
        set_flags(bits);
        EXPECT_EQ(run(v::player_busy_bit_count), count) << std::hex << bits;
    }
}

TEST_F(PlayerServices, SettledOrBPressed) {
    // 0x0020 is enough by itself. 0x0800 and 0x0080 give 1 together with the press 0x4000, which
    // does nothing for 0x0100.
    struct Row {
        uint16_t flags, pressed;
        uint32_t result;
    } rows[] = {
        {0x0020, 0, 1}, {0x0800, 0x4000, 1}, {0x0080, 0x4000, 1}, {0x0080, 0x8000, 0}, {0x0100, 0x4000, 0}, {0, 0, 0},
    };
    for (const Row& r : rows) {
        set_flags(r.flags);
        set_pad(0, 0, 0, r.pressed);
        EXPECT_EQ(run(v::player_settled_or_b_pressed), r.result) << std::hex << r.flags << " " << r.pressed;
    }
}

TEST_F(PlayerServices, TheByteGettersReadTheirGameStateBytes) {
    // 0xC3 has its top bit set, so a sign-extending load would return 0xFFFFFFC3 and fail.
    mem().u8(gs(0xEF6), 24).u8(gs(0xEF7), 0xC3);
    EXPECT_EQ(run(v::game_state_byte_ef6), 24u);
    EXPECT_EQ(run(v::game_state_byte_ef7), 0xC3u);
}

}  // namespace player_services_test
