// Object motion and facing: the velocity and gravity steps, the ground probe
// over a real collision mesh, turning toward a point or the player, steering
// toward a point, distances and the approach sector. Formulas against the
// MIPS oracle's rows (object_motion_golden.h).
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <set>

#include "game/records/game_state.h"
#include "game/vram/core.h"
#include "game/vram/state.h"
#include "tests/game/collision_fixture.h"
#include "tests/game/state/object_motion_golden.h"

namespace gametest {
namespace {

using namespace game;
using namespace motion_golden;

// The tests lay an object, its part and its position record into emulated memory, run one routine
// by address, and read back the fields it wrote together with its return value. The fixture's
// constructor builds the pointer chains, and place and place_player refill only the position and
// heading, so flags and velocity persist between calls within a test. Where an angle matters, some
// tests script the answers of angle_atan2 to drive each branch, while others plant the
// trigonometry tables and use real geometry. Golden rows carry raw float bits, so those
// comparisons are exact. A derived fixture adds a floor mesh for the ground queries.
constexpr uint32_t kFieldAction = 0x801F1114;

class ObjectMotion : public CollisionTest {
protected:
    static constexpr uint32_t kMover = 0x80540000;  // object; its part at +0x100, full record at +0x200
    static constexpr uint32_t kPlayerPart = 0x80541000;

    ObjectMotion() {
        mem().fill(kMover, 0x400, 0);
        // The routines reach a position by following object +0x24 to the part, then part +0x2C to
        // the full record. Both links must exist before a routine runs, and the player has the
        // same part-to-record link behind a global pointer.
        mem().u32(kMover + 0x24, kMover + 0x100).u32(kMover + 0x100 + 0x2C, kMover + 0x200);
        mem().fill(kPlayerPart, 0x200, 0);
        mem().u32(kPlayerPart + 0x2C, kPlayerPart + 0x100);
        mem().u32(gs(game::gs::player_root_part), kPlayerPart);
    }
    uint32_t rec() const { return kMover + 0x200; }
    V3 pos() { return vec(rec() + 4); }
    V3 vel() { return vec(kMover + 0x40); }
    void place(V3 p, int16_t heading = 0) {
        // Position sits at +4, +8 and +12 of the record and heading at +0x12. The cast to uint16_t
        // keeps the bit pattern of a negative heading.
        mem().f32(rec() + 4, p.x).f32(rec() + 8, p.y).f32(rec() + 12, p.z).u16(rec() + 0x12, static_cast<uint16_t>(heading));
    }
    void place_player(V3 p, int16_t heading = 0) {
        const uint32_t r = kPlayerPart + 0x100;
        mem().f32(r + 4, p.x).f32(r + 8, p.y).f32(r + 12, p.z).u16(r + 0x12, static_cast<uint16_t>(heading));
    }
    int16_t heading() { return static_cast<int16_t>(mem().u16(rec() + 0x12)); }
    // `angle_atan2` answering the queued angles in turn.
    std::deque<uint32_t>& script_atan2() {
        auto& q = atan_answers_;
        // The fake captures the queue by reference, so the queue is a fixture member that outlives
        // this call. Each call takes one answer from the front, and an empty queue answers 0.
        fake(vram::angle_atan2).does([&q](uint8_t*, vuderu_context* c) {
            c->r2 = q.empty() ? 0 : q.front();
            if (!q.empty()) q.pop_front();
        });
        return q;
    }

private:
    std::deque<uint32_t> atan_answers_;
};

TEST_F(ObjectMotion, VelocityIsAddedOnlyWithBit0x20AndTheCompactRecordServesWhenThereIsNoFullOne) {
    place({1.0f, 2.0f, 3.0f});
    mem().f32(kMover + 0x40, 0.5f).f32(kMover + 0x44, -1.25f).f32(kMover + 0x48, 10.0f);
    run(vram::object_apply_velocity, kMover);
    EXPECT_EQ(pos().x, 1.0f) << "without bit 0x20 nothing moves";
    mem().u32(kMover + 0x2C, 0x20);
    run(vram::object_apply_velocity, kMover);
    EXPECT_EQ(pos().x, 1.5f);
    EXPECT_EQ(pos().y, 0.75f);
    EXPECT_EQ(pos().z, 13.0f);
    // Clearing +0x2C and filling +0x30 leaves the part with only its second record. Its x is at
    // 0x300 + 4, so one step of 0.5 from 0 must appear at kMover + 0x304.
    mem().u32(kMover + 0x100 + 0x2C, 0).u32(kMover + 0x100 + 0x30, kMover + 0x300);
    mem().f32(kMover + 0x304, 0.0f);
    run(vram::object_apply_velocity, kMover);
    EXPECT_EQ(f32(kMover + 0x304), 0.5f) << "the compact record";
}

TEST_F(ObjectMotion, FallListHoldsTheFifteenAreasByTheirLowByte) {
    const std::set<uint32_t> listed = {12, 17, 20, 23, 25, 26, 37, 40, 70, 75, 76, 80, 81, 91, 93};
    // Running all 256 byte values also proves that no unlisted area is accepted.
    for (uint32_t a = 0; a < 256; ++a) EXPECT_EQ(run(vram::area_in_fall_list, a), listed.count(a) ? 1u : 0u) << a;
    EXPECT_EQ(run(vram::area_in_fall_list, 0x100 + 12), 1u) << "the low byte only";
}

TEST_F(ObjectMotion, FallStepMatchesTheOracleForBothMinimumSpeeds) {
    auto& action = fake(kFieldAction);
    mem().u16(gs(game::gs::area_number), 0x0117);  // low byte 0x17 = 23: listed
    for (const Fall& row : kFall) {
        // A row's minimum speed is chosen through the faked action number: 17 gives the 1.0
        // minimum and 16 gives 0.5. The area is listed for every row, so the action alone decides
        // here.
        const bool fast = std::bit_cast<float>(row.m) == 1.0f;
        action.returns({fast ? 17u : 16u});
        // Bit 0x40 at +0x2C turns gravity on and bit 4 at +0x30 turns the minimum speed on. The
        // vertical speed is written as raw bits to avoid any rounding before the step.
        mem().u32(kMover + 0x2C, 0x40).u32(kMover + 0x30, 4).u8(kMover + 0x3E, row.gravity).u32(kMover + 0x44, row.vy);
        run(vram::object_fall_step, kMover);
        EXPECT_EQ(mem().u32(kMover + 0x44), row.out)
            << "gravity " << int(row.gravity) << " vy " << std::bit_cast<float>(row.vy) << " m " << (fast ? 1 : 0.5);
    }
    ASSERT_GT(action.count(), 0u);
    EXPECT_EQ(action.calls().back().a[0], 0x17u) << "a0 the area byte";
    EXPECT_EQ(action.calls().back().a[1], kMover);
}

TEST_F(ObjectMotion, FallStepMinimumSpeedConditions) {
    auto& action = fake(kFieldAction).returns({17});
    struct Case {
        uint16_t area;
        uint16_t player_bits;
        uint32_t answer, flags2;
        float out;
    } cases[] = {
        {23, 0, 17, 4, -1.0f},     // every condition: 1.0
        {24, 0, 17, 4, -0.5f},     // area not listed
        {23, 0x80, 17, 4, -0.5f},  // player bit 0x80
        {23, 0, 40, 4, -0.5f},     // another action
        {23, 0, 17, 0, -0.2f},     // no bit 2: no minimum at all
    };
    for (const Case& c : cases) {
        mem().u16(gs(game::gs::area_number), c.area).u16(gs(game::gs::player_state_bits), c.player_bits);
        action.returns({c.answer});
        // With gravity 0 the step itself changes nothing, so the result shows the minimum alone:
        // -0.2 is pushed to -1.0 or -0.5, or stays when bit 4 is clear.
        mem().u32(kMover + 0x2C, 0x40).u32(kMover + 0x30, c.flags2).u8(kMover + 0x3E, 0).f32(kMover + 0x44, -0.2f);
        run(vram::object_fall_step, kMover);
        EXPECT_EQ(f32(kMover + 0x44), c.out) << c.area << " " << c.player_bits << " " << c.answer;
    }
    mem().u32(kMover + 0x2C, 0x20).f32(kMover + 0x44, -0.2f).u8(kMover + 0x3E, 25);
    run(vram::object_fall_step, kMover);
    EXPECT_EQ(f32(kMover + 0x44), -0.2f) << "no gravity bit: untouched";
    // 0.8 with gravity 25 becomes -0.2, then -0.5.
    mem().u32(kMover + 0x2C, 0x40).u32(kMover + 0x30, 0).f32(kMover + 0x44, 0.8f);
    // Gravity 25 takes 1.0 off the speed, or 0.04 for each unit, so 0.8 becomes about -0.2. The
    // minimum is off in this call, otherwise it would hide the plain sum.
    run(vram::object_fall_step, kMover);
    EXPECT_FLOAT_EQ(f32(kMover + 0x44), -0.2f);
    mem().u16(gs(game::gs::area_number), 24).u32(kMover + 0x30, 4).u8(kMover + 0x3E, 0);
    run(vram::object_fall_step, kMover);
    EXPECT_EQ(f32(kMover + 0x44), -0.5f);
}

// A floor at y = 0 over x, z in -1000..; the real segment query.
class GroundProbe : public ObjectMotion {
protected:
    GroundProbe() {
        // The slanted edge of this triangle runs along x + z = 2000. The point (5, 5) is therefore
        // over the floor, while (5000, 5000) is past the edge and over nothing.
        add_object(0, plant_mesh(kMeshes, {tri(0x01, {-1000, 0, -1000}, {-1000, 0, 3000}, {3000, 0, -1000}),
                                          end_record()}),
                   {0, 0, 0});
    }
};

TEST_F(GroundProbe, SegmentProbeWritesTheResolvedPointOnlyOnAHit) {
    const uint32_t out = 0x80542000;
    // The three output words double as the segment's end on entry. Here the segment runs from y =
    // 10 down to y = -10 and crosses the floor at 0.
    mem().f32(out, 5.0f).f32(out + 4, -10.0f).f32(out + 8, 5.0f);
    ctx().f12.fl = 5.0f;
    ctx().f14.fl = 10.0f;
    // The first two floats travel in f12 and f14, so the two leading zeros only fill the a0 and a1
    // places and the third float goes in a2.
    run_args(vram::segment_probe_to_point, {0, 0, bits(5.0f), out, out + 4, out + 8});
    EXPECT_EQ(vec(out).y, f32(gs(game::gs::query_resolved) + 4));
    EXPECT_NEAR(vec(out).y, 0.25f, 0.01f) << "the query's resolved point, a little above";
    EXPECT_EQ(vec(out).x, f32(gs(game::gs::query_resolved)));
    mem().f32(out + 4, 20.0f);
    // The argument registers may change during a call, so both are loaded again. From 30 down to
    // 20 the segment stays above the floor.
    ctx().f12.fl = 5.0f;
    ctx().f14.fl = 30.0f;
    run_args(vram::segment_probe_to_point, {0, 0, bits(5.0f), out, out + 4, out + 8});
    EXPECT_EQ(vec(out).y, 20.0f) << "a miss leaves the end";
}

TEST_F(GroundProbe, DropPutsThePartOnGroundWithinTwentyUnitsElseSinksTwenty) {
    place({5.0f, 15.0f, 5.0f});
    run(vram::object_drop_to_ground, kMover);
    EXPECT_NEAR(pos().y, 0.25f, 0.01f) << "ground 15 below";
    place({5.0f, -12.0f, 5.0f});
    run(vram::object_drop_to_ground, kMover);
    EXPECT_NEAR(pos().y, 0.25f, 0.01f) << "ground 12 above";
    place({5.0f, 30.0f, 5.0f});
    run(vram::object_drop_to_ground, kMover);
    EXPECT_EQ(pos().y, 10.0f) << "no ground within 20: sinks";
    place({5000.0f, 30.0f, 5000.0f});
    // Each call finds no floor and lowers the part by 20, so y goes 30, 10, -10, -30.
    for (int i = 0; i < 3; ++i) run(vram::object_drop_to_ground, kMover);
    EXPECT_EQ(pos().y, -30.0f) << "over a hole, 20 a call";
}

TEST_F(ObjectMotion, FaceTurnMatchesTheOracle) {
    auto& atan = script_atan2();
    for (const Turn& t : kTurn) {
        // The scripted angle replaces the one computed from the point, so the coordinates passed
        // below have no influence on the expected turn.
        atan.assign({static_cast<uint32_t>(t.target)});
        place({0, 0, 0}, static_cast<int16_t>(t.current));
        EXPECT_EQ(run(vram::object_face_point, kMover, bits(1.0f), bits(2.0f), static_cast<uint32_t>(t.maximum)),
                  t.result)
            << t.target << " " << t.current << " " << t.maximum;
        EXPECT_EQ(heading(), t.heading) << t.target << " " << t.current << " " << t.maximum;
    }
    // The maximum is the low 16 bits of a3, signed.
    atan.assign({200});
    place({0, 0, 0}, 100);
    // 0x00010032 has 0x32 = 50 in its low half. The heading goes from 100 to 150, short of 200,
    // and the result 1 reports a turn still in progress.
    EXPECT_EQ(run(vram::object_face_point, kMover, bits(1.0f), bits(2.0f), 0x00010032u), 1u);
    EXPECT_EQ(heading(), 150);
}

TEST_F(ObjectMotion, FacePointAndPlayerMeasureFromTheRootPosition) {
    plant_trig_tables(mem());
    place({10.0f, 0.0f, 10.0f}, 0);
    // The limit of 4096 is larger than the quarter turn of 2048 that is needed, so the heading
    // lands on the target at once and the result is 0.
    EXPECT_EQ(run(vram::object_face_point, kMover, bits(20.0f), bits(10.0f), 4096u), 0u);
    EXPECT_EQ(heading(), 2048) << "toward +x";
    place_player({10.0f, 5.0f, 0.0f});  // toward -z: heading 4096
    EXPECT_EQ(run(vram::object_face_player, kMover, 100u), 1u);
    EXPECT_EQ(heading(), 2148);
    place({10.0f, 0.0f, 10.0f}, 0);  // half a turn away: the negative way
    EXPECT_EQ(run(vram::object_face_player, kMover, 100u), 2u);
    // A full turn is 8192 units, so stepping 100 below 0 wraps to 8092. The result is 2 for the
    // negative direction and 1 for the positive.
    EXPECT_EQ(heading(), 8092);
}

TEST_F(ObjectMotion, SteeringMatchesTheOracle) {
    // Columns 0 to 2 are the start, 3 to 5 the target and 6 the speed. The rows include a start
    // already on the target, a speed of 0 and a speed greater than the distance. Golden rows refer
    // to these by index, so their order must not change.
    static const float in[][7] = {
        {0, 0, 0, 10, 0, 0, 1},      {0, 0, 0, 10, 5, -3, 2.5f}, {0, 0, 0, 1, 1, 1, 5},
        {1.5f, 2, -3, 1.5f, 2, -3, 1}, {1.5f, 2, -3, 9, 9, 9, 0}, {0, 0, 0, 3, 0, 4, 5},
        {0.1f, -7.3f, 12.9f, 33.3f, -1.25f, 0.7f, 4.5f}, {100, 50, -20, 99.5f, 50, 80, 3},
        {-5, 0, 0, 5, 0.001f, 0, 10}, {0, 0, 0, 0, 0, 2, 2}};
    for (const Steer& s : kSteer) {
        const float* c = in[s.row];
        place({c[0], c[1], c[2]});
        // A velocity of 7 on every axis makes a component that the routine fails to write stand
        // out.
        mem().f32(kMover + 0x40, 7.0f).f32(kMover + 0x44, 7.0f).f32(kMover + 0x48, 7.0f);
        EXPECT_EQ(run_args(vram::object_move_toward_point, {kMover, bits(c[3]), bits(c[4]), bits(c[5]), bits(c[6])}),
                  s.result)
            << s.row;
        for (uint32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(mem().u32(kMover + 0x40 + 4 * k), s.v[k]) << s.row << " v" << k;
            EXPECT_EQ(mem().u32(rec() + 4 + 4 * k), s.p[k]) << s.row << " p" << k;
        }
    }
}

TEST_F(ObjectMotion, SteeringInThePlaneLeavesYAlone) {
    place({0.0f, 3.0f, 0.0f});
    mem().f32(kMover + 0x44, 9.0f);
    // The target is 5 away, so unit speed splits into 3/5 and 4/5. The result 1 means the target
    // is not reached yet.
    EXPECT_EQ(run(vram::object_move_toward_point_xz, kMover, bits(3.0f), bits(4.0f), bits(1.0f)), 1u);
    EXPECT_FLOAT_EQ(vel().x, 0.6f);
    EXPECT_FLOAT_EQ(vel().z, 0.8f);
    EXPECT_EQ(vel().y, 9.0f);
    // A speed of 6 would pass a target 5 away, so the position is set onto it, the horizontal
    // velocity is cleared and the result is 0.
    EXPECT_EQ(run(vram::object_move_toward_point_xz, kMover, bits(3.0f), bits(4.0f), bits(6.0f)), 0u);
    EXPECT_EQ(pos().x, 3.0f);
    EXPECT_EQ(pos().z, 4.0f);
    EXPECT_EQ(pos().y, 3.0f);
    EXPECT_EQ(vel().y, 9.0f);
    EXPECT_EQ(vel().x, 0.0f);
    // Landing exactly on the target of an axis is no overshoot.
    place({0.0f, 3.0f, 0.0f});
    EXPECT_EQ(run(vram::object_move_toward_point_xz, kMover, bits(5.0f), bits(0.0f), bits(5.0f)), 1u);
    EXPECT_EQ(vel().x, 5.0f);
}

TEST_F(ObjectMotion, DistancesVelocityAndThePlayerRadius) {
    plant_trig_tables(mem());
    place({1.0f, 0.0f, 1.0f}, 2048);
    // The offset (3, 4) is exactly 5 long. The result is 1 only beyond the limit, and the distance
    // itself comes back in f0.
    EXPECT_EQ(run(vram::object_distance_xz, kMover, bits(4.0f), bits(5.0f), bits(5.0f)), 0u) << "at the limit";
    EXPECT_EQ(ctx().f0.fl, 5.0f);
    EXPECT_EQ(run(vram::object_distance_xz, kMover, bits(4.0f), bits(5.0f), bits(4.99f)), 1u);
    mem().f32(kMover + 0x44, 3.0f);
    // Heading 2048 points along +x, so speed 2 goes wholly into x. The y speed planted above must
    // survive.
    run(vram::object_velocity_from_heading, kMover, bits(2.0f));
    EXPECT_EQ(vel().x, 2.0f);
    EXPECT_EQ(vel().z, 0.0f);
    EXPECT_EQ(vel().y, 3.0f);
    // The offset is (0, 4, 3), so height counts toward the 5. The comparison is strict, and a
    // player exactly at the radius is outside.
    place_player({1.0f, 4.0f, 4.0f});  // 5 away
    EXPECT_EQ(run(vram::player_within_radius_3d, kMover, bits(5.0f)), 0u) << "at the radius";
    EXPECT_EQ(run(vram::player_within_radius_3d, kMover, bits(5.01f)), 1u);
}

TEST_F(ObjectMotion, ApproachSectorMatchesTheOracle) {
    auto& atan = script_atan2();
    for (const Sector& s : kSector) {
        // The queue order must match the order in which the routine asks for its angles, since
        // each answer goes to the next call.
        atan.assign({static_cast<uint32_t>(s.dir_a), static_cast<uint32_t>(s.s), static_cast<uint32_t>(s.m)});
        place_player({0, 0, 0}, static_cast<int16_t>(s.heading));
        ctx().f12.fl = 1.0f;
        ctx().f14.fl = 0.0f;
        EXPECT_EQ(run_args(vram::player_in_approach_sector, {0, 0, bits(1.0f), bits(2.0f), bits(2.0f), bits(10.0f), s.flag}),
                  s.result)
            << s.dir_a << " " << s.s << " " << s.m << " " << s.heading;
        EXPECT_TRUE(atan.empty()) << "three angles taken";
    }
    // Outside the radius: 0 before any angle is taken.
    atan.assign({1});
    ctx().f12.fl = 100.0f;
    ctx().f14.fl = 0.0f;
    EXPECT_EQ(run_args(vram::player_in_approach_sector, {0, 0, bits(0.0f), bits(2.0f), bits(2.0f), bits(10.0f), 1}), 0u);
    // The unused answer is still in the queue, which shows that the distance test returned first.
    EXPECT_EQ(atan.size(), 1u);
}

}  // namespace
}  // namespace gametest
