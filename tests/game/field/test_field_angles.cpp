// The field's angle and point routines over their edge values, the per-level
// table, the projectile search at a moving object's offset point (a type
// without a record finds nothing) and the launch on contact.
#include "tests/game/field/field_services_fixture.h"
#include "tests/game/field/field_services_golden.h"

namespace field_angles_test {

using namespace gametest;

class FieldAngles : public FieldServicesTest {};

TEST_F(FieldAngles, AngleLerpMatchesTheMipsResults) {
    for (const auto& g : field_services_oracle::kLerps)
        EXPECT_EQ(run(fv::angle_lerp, g.from, g.to, g.fraction), g.result) << g.from << " -> " << g.to;
}

TEST_F(FieldAngles, AngleStepTowardStepsPastZeroOnceThenSnaps) {
    struct Case {
        uint32_t from, to, step, result;
    };
    const Case cases[] = {
        {8190, 2, 16, 14}, {14, 2, 16, 2},          // across 0: past it by the step, then the target
        {100, 200, 16, 116}, {200, 100, 16, 184},   // the near way
        {100, 110, 16, 110}, {100, 116, 16, 116},   // below the step: the target; equal: a step
        {100, 117, 16, 116},
        {0, 4096, 16, 8176}, {4096, 0, 16, 4112},   // half a turn: the far way round
        {0x2064, 0x2064, 5, 0x64},                  // equal angles and a positive step: the target
        {0x2064, 300, 0, 0x64},                     // step 0: the angle as it is, masked
        {100, 300, 0xFFF0, 84},                     // a negative step moves away
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(fv::angle_step_toward, c.from, c.to, c.step), c.result) << c.from << " -> " << c.to << " by " << c.step;
}

TEST_F(FieldAngles, AngleWithinComparesTheShorterDistanceWithTheLimit) {
    struct Case {
        uint32_t a, b, limit, result;
    };
    const Case cases[] = {
        {5, 5, 0, 1},      {5, 5, 0xFFFF, 0},   // equal: in for any limit of 0 or more, out for a negative one
        {0, 4096, 4096, 1}, {0, 4096, 4095, 0}, // half a turn
        {10, 8190, 12, 1}, {10, 8190, 11, 0},   // across 0
        {100, 200, 100, 1}, {100, 200, 99, 0}, {0x2000 + 100, 200, 100, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(run(fv::angle_within, c.a, c.b, c.limit), c.result) << c.a << " " << c.b << " " << c.limit;
}

TEST_F(FieldAngles, PointsOnTheBoundsAreInside) {
    struct Case {
        float x, y, z;
        uint32_t out;
    };
    const Case cases[] = {{1000.0f, 0, 0, 0},    {1000.1f, 0, 0, 1},    {0, -1000.0f, 0, 0}, {0, -1000.1f, 0, 1},
                          {0, 0, 1000.0f, 0},    {0, 0, -1000.5f, 1},   {-1000.0f, 1000.0f, -1000.0f, 0}};
    for (const Case& c : cases) {
        ctx().f12.fl = c.x;
        ctx().f14.fl = c.y;
        EXPECT_EQ(run(fv::point_out_of_bounds, 0, 0, fb(c.z)), c.out) << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(FieldAngles, LevelTableValueReadsTheRowsColumnForTheLevel) {
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t level = 0; level < 3; ++level) mem().f32(0x802174D4 + 12 * row + 4 * level, static_cast<float>(10 * row + level) + 0.5f);
    for (uint8_t level = 0; level < 3; ++level) {
        mem().u8(gs(game::gs::level), level);
        run(fv::level_table_value, 0x10002);  // only the low half is the row
        EXPECT_EQ(ctx().f0.fl, 20.0f + level + 0.5f);
    }
}

TEST_F(FieldAngles, TheOffsetPointTurnsWithTheHeadingAndMissingTypesFindNothing) {
    constexpr uint32_t kMover = 0x80321000, kType = 0x80322000;
    Fake& find = fake(fv::field_projectile_find_near).returns({0x80323000});
    mem().u8(kMover + 0x91, 3).f32(kMover + 0x94, 10.0f).f32(kMover + 0x98, 20.0f).f32(kMover + 0x9C, 30.0f);
    mem().u32(0x80217434 + 4 * 3, kType).f32(kType + 4, 1.0f).f32(kType + 8, 2.0f).f32(kType + 12, 4.0f).f32(kType + 0x10, 6.5f);
    for (const auto& [heading, x, z] : {std::tuple{0, 11.0f, 34.0f}, std::tuple{2048, 14.0f, 29.0f}}) {
        mem().u16(kMover + 0xA2, static_cast<uint16_t>(heading));
        EXPECT_EQ(run(fv::object_offset_point, kMover), 0x80323000u);
        const FakeCall& c = find.calls().back();
        EXPECT_EQ(c.f12, x) << heading;
        EXPECT_EQ(c.f14, 22.0f);
        EXPECT_EQ(std::bit_cast<float>(c.a[2]), z) << heading;
        EXPECT_EQ(std::bit_cast<float>(c.a[3]), 6.5f);
    }
    mem().u8(kMover + 0x91, 4);  // no record for type 4: reported, no search
    EXPECT_EQ(run(fv::object_offset_point, kMover), 0u);
    EXPECT_EQ(find.count(), 2u);
}

TEST_F(FieldAngles, TheLaunchHappensOnlyOnContactWithTheStackWordsSignExtended) {
    Fake& contact = fake(game::field_control::vram::player_contact_test).returns({0, 1});
    Fake& launch = fake(0x8037BB4C).returns({1});
    EXPECT_EQ(run_at_point(fv::player_launch_on_contact, 1.0f, 2.0f, 3.0f, fb(4.0f), 0xABCD8000, fb(5.0f), fb(6.0f), 0xFFFF), 0u);
    EXPECT_EQ(launch.count(), 0u);
    EXPECT_EQ(run_at_point(fv::player_launch_on_contact, 1.0f, 2.0f, 3.0f, fb(4.0f), 0xABCD8000, fb(5.0f), fb(6.0f), 0xFFFF), 1u);
    ASSERT_EQ(contact.count(), 2u);
    EXPECT_EQ(contact.calls()[1].f12, 1.0f);
    EXPECT_EQ(contact.calls()[1].f14, 2.0f);
    EXPECT_EQ(contact.calls()[1].a[2], fb(3.0f));
    EXPECT_EQ(contact.calls()[1].a[3], fb(4.0f));
    ASSERT_EQ(launch.count(), 1u);
    const FakeCall& l = launch.calls()[0];
    EXPECT_EQ(l.a[0], 0xFFFF8000u);
    EXPECT_EQ(l.a[1], fb(5.0f));
    EXPECT_EQ(l.a[2], fb(6.0f));
    EXPECT_EQ(l.a[3], 0xFFFFFFFFu);
}

}  // namespace field_angles_test
