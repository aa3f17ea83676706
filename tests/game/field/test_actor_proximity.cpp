// Field objects measured against the player and the ground, turned, facing,
// noticing, wandering and falling: the edges the routines draw strictly.
#include <cmath>

#include "game/vram/field.h"
#include "tests/game/field/actor_fixture.h"
#include "tests/game/field/field_actors_golden.h"

namespace actor_proximity_test {

namespace fv = game::field::vram;
namespace af = game::field::actor_field;
using game::field::actor_var::field_near_flag;

// Runs the game's field routines against one actor at the origin and compares return values and
// memory with hand-worked edge cases. A test puts state in place with set_root, player_at or
// direct writes, calls a routine through run, then reads the result register, the near flag or the
// actor's own fields. Floats travel as raw bits in integer arguments, and halfword results are
// cast back to int16_t before a signed comparison. Headings count 8192 to the full turn, with 0
// along +z and 2048 along +x. Two tests place a second actor, because they need a placement point
// away from the origin.
class ActorProximity : public gametest::ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        actor = ready_actor({.x = 0, .y = 0, .z = 0}, kRoutines + 0x100);
    }
    // The player at (x, y, z) from the actor at the origin.
    void player_at(float x, float y, float z, int16_t heading = 0) { place_player(x, y, z, heading); }
    uint8_t near_flag() { return mem().u8(field_near_flag); }
    uint32_t actor = 0;
};

// The probes go down 2 units at a time from the root, and the first one to hit gives twice its
// index less one. With a floor 11 below, the probe at 10 misses and the one at 12 hits: index 6,
// seven probes, height 11. After 250 probes the search gives up with 499, so a floor at 498 is
// still found (2 * 249 - 1 = 497) but one at 499 is not.
TEST_F(ActorProximity, HeightAboveGroundIsTheFirstHittingProbeLessOneOr499) {
    struct Case {
        float depth;  // the floor under the root; < 0: none
        int16_t height;
        size_t probes;
    } cases[] = {{0.0f, -1, 1}, {10.0f, 9, 6}, {11.0f, 11, 7}, {498.0f, 497, 250}, {499.0f, 499, 250}, {-1.0f, 499, 250}};
    for (const Case& c : cases) {
        set_root(actor, 5.0f, 100.0f, -3.0f, 0);
        script_segments(game::vram::segment_hit_test, [&](const gametest::FieldSegment& s) {
            gametest::FieldHit h;
            h.hit = c.depth >= 0.0f && s.to[1] <= 100.0f - c.depth;
            return h;
        });
        EXPECT_EQ(static_cast<int16_t>(run(fv::object_height_above_ground, actor)), c.height) << c.depth;
        // The count has to be an ASSERT, since the next two lines index into the list and would
        // read past an empty one.
        ASSERT_EQ(segments.size(), c.probes) << c.depth;
        EXPECT_EQ(segments[0].from, (gametest::FieldPoint{5.0f, 100.0f, -3.0f}));
        EXPECT_EQ(segments.back().to, (gametest::FieldPoint{5.0f, 100.0f - 2.0f * float(c.probes - 1), -3.0f}));
    }
}

// The rows come in pairs on either side of a limit, so turning a strict comparison into an
// inclusive one fails here. Below-near wants the player inside the radius and between 0 and 30
// under the object, both ends excluded. Below-far wants the player on or outside the radius and
// less than 60 under, which is why an offset of exactly 10.0 fails the first and passes the
// second.
TEST_F(ActorProximity, NearBelowAndFarTestsDrawTheirEdgesStrictly) {
    constexpr uint16_t kWide = 0x200;
    struct Case {
        uint32_t routine;
        float x, y;  // the player's offset; the object's height byte +0x92 is 20
        uint16_t bits;
        uint32_t result;
    } cases[] = {
        {fv::player_near_object, 10.0f, 0.0f, 0, 0},       // exactly on the radius
        {fv::player_near_object, 9.99f, 0.0f, 0, 1},
        {fv::player_near_object, 5.0f, 20.0f, 0, 0},       // 20 above
        {fv::player_near_object, 5.0f, 20.0f, kWide, 1},   // the wide window
        {fv::player_near_object, 5.0f, -15.0f, 0, 0},      // the limit itself
        {fv::player_near_object, 5.0f, -14.9f, 0, 1},
        {fv::player_below_object_near, 5.0f, -29.9f, 0, 1},  // 20 + 10 above the player
        {fv::player_below_object_near, 5.0f, -30.0f, 0, 0},
        {fv::player_below_object_near, 5.0f, 0.0f, 0, 0},    // level
        {fv::player_below_object_near, 5.0f, 1.0f, 0, 0},    // above
        {fv::player_below_object_near, 10.0f, -5.0f, 0, 0},  // outside
        {fv::player_below_object_far, 10.0f, -59.9f, 0, 1},
        {fv::player_below_object_far, 10.0f, -60.0f, 0, 0},
        {fv::player_below_object_far, 10.0f, 0.0f, 0, 0},
        {fv::player_below_object_far, 3.0f, -1.0f, 0, 0},    // inside, however close below
    };
    for (const Case& c : cases) {
        // The flag byte is cleared for every row; otherwise a 1 raised by one row would still be
        // there when the next expects 0.
        mem().u8(field_near_flag, 0).u16(0x801BCAE0, c.bits).u16(actor + 0x92, 20);
        player_at(c.x, c.y, 0.0f);
        EXPECT_EQ(run(c.routine, actor, bits(10.0f)), c.result) << c.routine << " " << c.x << " " << c.y;
        EXPECT_EQ(near_flag(), c.result) << "the near flag is raised with a 1";
    }
}

// Placement coordinates are tenths of a unit. The home point keeps whole units in halfwords and
// truncates, so -15 gives -1.5 and then -1, where rounding down would give -2. The placement point
// keeps the fraction, and the expected values divide in double before narrowing so that they can
// be compared exactly.
TEST_F(ActorProximity, PlacementAndHomePointsAndTheCircleAndSquareAroundIt) {
    const uint32_t o = ready_actor({.x = -15, .y = 27, .z = 1235}, kRoutines + 0x100, 1);
    run(fv::object_home_from_placement, o);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(o + af::home_x)), -1) << "toward zero";
    EXPECT_EQ(static_cast<int16_t>(mem().u16(o + af::home_z)), 123);
    run(fv::placement_point_get, o, 0x80660000);
    EXPECT_EQ(vec(0x80660000).x, static_cast<float>(-15 / 10.0));
    EXPECT_EQ(vec(0x80660000).y, static_cast<float>(27 / 10.0));
    EXPECT_EQ(vec(0x80660000).z, static_cast<float>(1235 / 10.0));

    // The circle and square are around the placement point, not the root.
    set_root(o, 50.0f, 0.0f, 50.0f, 0);
    const float cx = -1.5f, cz = 123.5f;
    // An offset of (3, 4) is exactly 5 away, so the circle refuses it while the square, which
    // looks at x and z separately, accepts it. At (-4.9, -4.9) the distance is about 6.9, again
    // inside the square alone. The circle also has a height limit of 25 that the square lacks.
    // That height is not taken from the placement's y of 2.7, or 25.0 would pass as 22.3.
    struct Case {
        float dx, dy, dz;
        uint32_t circle, square;
    } cases[] = {{3.0f, 0.0f, 4.0f, 0, 1}, {2.9f, 0.0f, 4.0f, 1, 1}, {0.0f, 24.9f, 0.0f, 1, 1},
                 {0.0f, 25.0f, 0.0f, 0, 1}, {4.9f, 0.0f, 5.0f, 0, 0}, {-4.9f, 0.0f, -4.9f, 0, 1}};
    for (const Case& c : cases) {
        player_at(cx + c.dx, c.dy, cz + c.dz);
        EXPECT_EQ(run(fv::player_in_home_circle, o, bits(5.0f)), c.circle) << c.dx << " " << c.dy << " " << c.dz;
        EXPECT_EQ(run(fv::player_in_home_square, o, bits(5.0f)), c.square) << c.dx << " " << c.dy << " " << c.dz;
    }
}

// Differences are target minus start: from (1, 3) to (4, -1) gives (3, -4), with y forced to 0 in
// the xz form.
TEST_F(ActorProximity, VectorsBetweenPointsAndAlongHeadings) {
    set_root(actor, 1.0f, 2.0f, 3.0f, 0);
    run(fv::object_to_point_xz, actor, 0x80660000, bits(4.0f), bits(-1.0f));
    EXPECT_EQ(vec(0x80660000).x, 3.0f);
    EXPECT_EQ(vec(0x80660000).y, 0.0f);
    EXPECT_EQ(vec(0x80660000).z, -4.0f);
    run_args(fv::vec3_between, {0x80660000, bits(1.0f), bits(2.0f), bits(3.0f), bits(2.0f), bits(0.0f), bits(9.0f)});
    EXPECT_EQ(vec(0x80660000).x, 1.0f);
    EXPECT_EQ(vec(0x80660000).y, -2.0f);
    EXPECT_EQ(vec(0x80660000).z, 6.0f);
    // Only x and z are rewritten here, so y still holds the -2 from the previous result; the
    // heading must come out the same whatever the height.
    mem().f32(0x80660000, 0.0f).f32(0x80660008, -5.0f);
    EXPECT_EQ(run(fv::vec3_heading, 0x80660000), 4096u);
    mem().f32(0x80660000, 5.0f).f32(0x80660008, 0.0f);
    EXPECT_EQ(run(fv::vec3_heading, 0x80660000), 2048u);

    run(fv::heading_vector_20, 0, 0x80660000);
    EXPECT_EQ(vec(0x80660000).x, 0.0f);
    EXPECT_EQ(vec(0x80660000).z, 20.0f);
    run(fv::heading_vector_20, 0x10800, 0x80660000);  // the low 16 bits: 2048
    EXPECT_NEAR(vec(0x80660000).x, 20.0f, 1e-5);
    EXPECT_EQ(vec(0x80660000).y, 0.0f);
    EXPECT_NEAR(vec(0x80660000).z, 0.0f, 1e-5);
}

// The flag setter keeps the low byte of its argument, so 0x101 stores 1 and 0x100 stores 0. The
// pending test must answer 1 for any set bit, including the sign bit. The height is a signed
// halfword: -200 is stored as 65336 and would count as over 150 if read unsigned.
TEST_F(ActorProximity, FlagsWordsAndTheHeightOver150) {
    run(fv::field_near_flag_set, 0x101);
    EXPECT_EQ(near_flag(), 1);
    EXPECT_EQ(run(fv::field_near_flag_get), 1u);
    run(fv::field_near_flag_set, 0x100);
    EXPECT_EQ(run(fv::field_near_flag_get), 0u);
    EXPECT_EQ(run(fv::field_pending_word_test), 0u);
    run(fv::field_pending_word_set, 0x80000000);
    EXPECT_EQ(mem().u32(game::field::actor_var::pending_word), 0x80000000u);
    EXPECT_EQ(run(fv::field_pending_word_test), 1u);
    for (auto [h, r] : {std::pair{150, 0u}, {151, 1u}, {-200, 0u}}) {
        mem().u16(actor + 0x92, static_cast<uint16_t>(h));
        EXPECT_EQ(run(fv::object_height_over_150, actor), r) << h;
    }
}

// ---- Headings, facing, noticing, wandering and falling ----

TEST_F(ActorProximity, TurningTowardAPointDrawsEvenStraightAheadAndHasNoDeadZoneTheOtherWay) {
    // The direction is the sign with which the drawn amount is added to the yaw. Approaching from
    // below, a gap of 99 is left alone and 100 is turned; from above, even a gap of 1 turns. The
    // sum wraps at 8192: yaw 1 with a draw of 30 ends at 8163.
    struct Case {
        int16_t yaw;       // the root yaw; the point lies straight along +z (heading 0)
        int32_t direction;
    } cases[] = {{0, 0}, {-99 & 0x1FFF, 0}, {-100 & 0x1FFF, 1}, {-4096 & 0x1FFF, 1}, {-4097 & 0x1FFF, -1},
                 {42, -1}, {1, -1}};
    seed(77);
    for (const Case& c : cases) {
        set_root(actor, 0.0f, 0.0f, 0.0f, c.yaw);
        const uint16_t before = seed();
        // The expected draw has to be worked out before the routine runs, because the run moves
        // the generator on. The limit is passed as 0x10000 + 300 to show that just its low 16 bits
        // count.
        const uint32_t r = next_draw(300);
        run(fv::object_turn_toward_point, actor, 0x10000 + 300, bits(0.0f), bits(50.0f));
        EXPECT_NE(seed(), before) << "drawn for every call";
        EXPECT_EQ(yaw(actor), static_cast<uint16_t>((c.yaw + c.direction * static_cast<int32_t>(r)) & 0x1FFF)) << c.yaw;
    }
}

// The yaw difference is measured around the wrap, so 5690 stands for -2502. The limit of 2502 is
// about 110 degrees to a side, which means that a target somewhat behind the shoulder still counts
// as faced.
TEST_F(ActorProximity, FacingAccepts2502UnitsEitherSideAndRefuses2503) {
    struct Case {
        int16_t yaw;
        uint32_t faces;
    } cases[] = {{8192 - 2502, 1}, {8192 - 2503, 0}, {2502, 1}, {2503, 0}, {0, 1}, {4096, 0}};
    for (const Case& c : cases) {
        // The object facing the player straight along +z, turned by its yaw.
        set_root(actor, 0.0f, 0.0f, 0.0f, c.yaw);
        player_at(0.0f, 0.0f, 40.0f, 4096);
        EXPECT_EQ(run(fv::object_faces_player, actor, 0x100 + 10), c.faces) << c.yaw;
        // The player south of the object looking north, turned by the same yaw.
        set_root(actor, 0.0f, 0.0f, 0.0f, 4096);
        player_at(0.0f, 0.0f, -40.0f, c.yaw);
        EXPECT_EQ(run(fv::player_faces_object, actor), c.faces) << c.yaw;
    }
    set_root(actor, 0.0f, 0.0f, 0.0f, 0);
    player_at(0.0f, 10.0f, 40.0f);
    EXPECT_EQ(run(fv::object_faces_player, actor, 10), 0u) << "the height is strict";
    player_at(0.0f, -9.5f, 40.0f);
    EXPECT_EQ(run(fv::object_faces_player, actor, 10), 1u);
}

// Relation 1 means that only the object faces the player and 2 that only the player faces the
// object. Both facing and neither facing share the value 0, so a caller can't tell those two apart
// from the result.
TEST_F(ActorProximity, TheRelationSaysWhoFacesWhomAndTheTurnSideTheShorterWay) {
    struct Case {
        int16_t object_yaw, player_yaw;
        uint32_t relation;
    } cases[] = {{0, 4096, 0}, {0, 0, 1}, {4096, 4096, 2}, {4096, 0, 0}};
    for (const Case& c : cases) {
        set_root(actor, 0.0f, 0.0f, 0.0f, c.object_yaw);
        player_at(0.0f, 0.0f, 40.0f, c.player_yaw);
        EXPECT_EQ(run(fv::object_facing_relation, actor), c.relation) << c.object_yaw << " " << c.player_yaw;
    }
    player_at(0.0f, 0.0f, 40.0f);
    // The player's bearing is 0, so side 1 means the yaw has to come down and side 0 that it has
    // to go up. The exact half turn, 4096, falls on side 1 here, although object_turn_toward_point
    // adds to the yaw at that same angle.
    for (auto [y, side] : {std::pair{100, 1u}, {-100 & 0x1FFF, 0u}, {4096, 1u}, {4097, 0u}}) {
        set_root(actor, 0.0f, 0.0f, 0.0f, static_cast<int16_t>(y));
        EXPECT_EQ(run(fv::player_on_turn_side, actor), side) << y;
    }
}

// Seeing the player loads the countdown with 60. The 60 unseen calls bring it to 0 with noticing
// still set, and the 61st finds 0 and clears it. One more call checks that the byte stays at 0 and
// doesn't wrap to 255.
TEST_F(ActorProximity, TheNoticeCountdownHolds60CallsAfterThePlayerLeavesTheView) {
    player_at(0.0f, 0.0f, 40.0f);
    run(fv::object_notice_step, actor);
    EXPECT_EQ(mem().u8(actor + af::notice), 60);
    EXPECT_EQ(mem().u8(actor + af::noticing), 1);
    player_at(0.0f, 0.0f, -40.0f);  // behind
    for (int k = 1; k <= 60; ++k) {
        run(fv::object_notice_step, actor);
        ASSERT_EQ(mem().u8(actor + af::notice), 60 - k);
        ASSERT_EQ(mem().u8(actor + af::noticing), 1) << k;
    }
    run(fv::object_notice_step, actor);
    EXPECT_EQ(mem().u8(actor + af::noticing), 0) << "dropped on the call that finds 0";
    run(fv::object_notice_step, actor);
    EXPECT_EQ(mem().u8(actor + af::noticing), 0);
    EXPECT_EQ(mem().u8(actor + af::notice), 0);
}

TEST_F(ActorProximity, WanderTargetsChangeOnEveryHundredthCallWithTwoDrawsAroundThePlacement) {
    const uint32_t o = ready_actor({.x = 1005, .z = -2003}, kRoutines + 0x100, 1);
    // 7 marks the home fields as untouched. New targets lie within about 21 units of 100.5 and
    // -200.3, so a real change can't produce it.
    mem().u16(o + af::home_x, 7).u16(o + af::home_z, 7);
    seed(1234);
    for (int k = 1; k < 100; ++k) run(fv::object_wander_target_step, o, 0x10000 + 41);
    EXPECT_EQ(mem().u16(o + af::home_x), 7);
    EXPECT_EQ(seed(), 1234) << "no draw before the 100th call";
    // The x draw comes first and the z draw second. Running random_number once moves the generator
    // to the second draw, and the seed is then put back so that the routine sees the same pair.
    const uint32_t r1 = next_draw(41);
    run(game::vram::random_number, 41);
    const uint32_t r2 = next_draw(41);
    seed(1234);
    run(fv::object_wander_target_step, o, 0x10000 + 41);
    // The offset is truncated before it is added, then the sum is truncated again. A draw of 30
    // gives 9.5, so 9, and 100.5 + 9 becomes 109; adding 9.5 directly would give 110.
    const auto d = [](uint32_t r) { return static_cast<int16_t>(std::trunc(static_cast<double>(r) - 20.5)); };
    EXPECT_EQ(static_cast<int16_t>(mem().u16(o + af::home_x)), static_cast<int16_t>(std::trunc(100.5 + d(r1))));
    EXPECT_EQ(static_cast<int16_t>(mem().u16(o + af::home_z)), static_cast<int16_t>(std::trunc(-200.3 + d(r2))));
    // The counter wraps as a signed halfword: -32700 is a multiple of 100 too.
    mem().u16(o + af::wander_count, static_cast<uint16_t>(-32701)).u16(o + af::home_x, 7);
    run(fv::object_wander_target_step, o, 41);
    EXPECT_NE(mem().u16(o + af::home_x), 7);
    // Stepping 32767 wraps to -32768, which is no multiple of 100, so the target must stay as it
    // was.
    mem().u16(o + af::wander_count, 32767).u16(o + af::home_x, 7);
    run(fv::object_wander_target_step, o, 41);  // to -32768
    EXPECT_EQ(mem().u16(o + af::home_x), 7);
}

// Gravity is in twenty-fifths of a unit per call, so 25 takes off 1.0 each time and the speed
// rests at -10 from the tenth call on.
TEST_F(ActorProximity, FallingSpeedTakesGravityAndHoldsAtMinus10WithTheSlowFallFloor) {
    mem().u8(actor + af::gravity, 25).f32(actor + af::speed_y, 0.0f);
    for (int k = 1; k <= 12; ++k) {
        run(fv::object_fall_speed_step, actor);
        EXPECT_EQ(f32(actor + af::speed_y), -std::min(10.0f, static_cast<float>(k))) << k;
    }
    // With flag 4 and no gravity, a speed of -0.2 is pushed to -0.5, but 0.0 stays, as the actor
    // isn't falling yet. Without the flag -0.2 is kept. A speed already past the limit, -10.5, is
    // pulled back to -10.
    struct Case {
        uint8_t gravity;
        uint32_t flags;
        float from, to;
    } cases[] = {{0, 4, -0.2f, -0.5f}, {0, 4, 0.0f, 0.0f}, {0, 0, -0.2f, -0.2f}, {0, 4, -0.5f, -0.5f},
                 {3, 0, 1.0f, static_cast<float>(1.0 - 3.0 / 25.0)}, {0, 4, -10.5f, -10.0f}};
    for (const Case& c : cases) {
        mem().u8(actor + af::gravity, c.gravity).u32(actor + 0x30, c.flags).f32(actor + af::speed_y, c.from);
        run(fv::object_fall_speed_step, actor);
        EXPECT_EQ(f32(actor + af::speed_y), c.to) << c.from;
    }
}

TEST_F(ActorProximity, HeadingVectorsAndFallingSpeedsMatchTheMipsResults) {
    for (const auto& h : field_actors_oracle::kHeadings) {
        // The upper half is filled with 0x7FFF to prove that it is ignored. Results are compared
        // as words, so a difference in the last bit or in the sign of a zero fails.
        run(fv::heading_vector_20, static_cast<uint32_t>(static_cast<uint16_t>(h.angle)) | 0x7FFF0000, 0x80660000);
        EXPECT_EQ(mem().u32(0x80660000), h.x) << h.angle;
        EXPECT_EQ(mem().u32(0x80660004), 0u);
        EXPECT_EQ(mem().u32(0x80660008), h.z) << h.angle;
    }
    for (const auto& f : field_actors_oracle::kFalls) {
        mem().u8(actor + af::gravity, f.gravity).u32(actor + 0x30, f.flags).f32(actor + af::speed_y, f.from);
        // The speed isn't reset between steps, so each expected word depends on all those before
        // it and a rounding difference carries forward.
        for (uint32_t want : f.speeds) {
            run(fv::object_fall_speed_step, actor);
            EXPECT_EQ(mem().u32(actor + af::speed_y), want) << int(f.gravity) << " " << f.from;
        }
    }
}

}  // namespace actor_proximity_test
