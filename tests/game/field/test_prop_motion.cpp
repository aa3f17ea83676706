// The props' class and motion routines: the drop onto the ground, the first
// part kept on the prop, the fall (gravity, the landing segment from twice the
// new speed above, type 22 fallen through, the bounds), hiding and falling bits.
#include "tests/game/field/prop_fixture.h"

namespace prop_motion_test {

namespace fp = game::field_prop;
namespace fv = game::field::vram;

constexpr uint32_t kPointOutOfBounds = 0x801FD5BC, kGravity = 0x802195F8, kLandingReach = 0x80219600;

class PropMotion : public gametest::PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        // The field's bounds as the angle and point routines give them: outside
        // -1000..1000 on any axis.
        bounds = &fake(kPointOutOfBounds).does([](uint8_t* r, vuderu_context* c) {
            const float p[3] = {c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6))};
            bool out = false;
            for (float v : p) out = out || v < -1000.0f || v > 1000.0f;
            (void)r;
            c->r2 = out ? 1 : 0;
        });
        gametest::put_f64(mem(), kGravity, 0.5);
        gametest::put_f64(mem(), kLandingReach, 3.0);
    }
    // Ground at `height` of surface type `type` under every segment that reaches it.
    void ground(float height, uint8_t type = 1) {
        script_segments(game::vram::segment_hit_test, [height, type](const gametest::FieldSegment& s) {
            gametest::FieldHit h;
            h.hit = s.from[1] >= height && s.to[1] <= height;
            h.type = type;
            h.resolved = {s.from[0], height, s.from[2]};
            return h;
        });
    }
    gametest::Fake* bounds{};
};

TEST_F(PropMotion, TheDropPutsThePropOnTheGroundWithin1000Below) {
    const uint32_t o = make_prop(1, 0, false, 5.0f, 40.0f, -7.0f);
    ground(-900.0f);
    run(fv::field_prop_drop_to_ground, o);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].from, (gametest::FieldPoint{5.0f, 40.0f, -7.0f}));
    EXPECT_EQ(segments[0].to, (gametest::FieldPoint{5.0f, -960.0f, -7.0f}));
    EXPECT_EQ(f32(o + fp::y), -900.0f);
    ground(-961.0f);
    mem().f32(o + fp::y, 40.0f);
    run(fv::field_prop_drop_to_ground, o);
    EXPECT_EQ(f32(o + fp::y), 40.0f) << "nothing within reach: it stays";
}

// (y, v, ground, type) -> y, v after one frame of falling.
TEST_F(PropMotion, AFallingPropLandsOnAnyGroundButType22) {
    struct Case {
        float y, v, ground;
        uint8_t type;
        float y_after, v_after;
        float from, to;  // the landing segment's heights
    };
    const Case cases[] = {
        {10.0f, -1.0f, 0.0f, 1, 9.0f, -1.5f, 12.0f, 6.0f},     // still above: falls on
        {4.0f, -2.0f, 0.0f, 1, 0.0f, 0.0f, 7.0f, -1.0f},       // lands
        {4.0f, -2.0f, 0.0f, 22, 2.0f, -2.5f, 7.0f, -1.0f},     // type 22 is fallen through
        {1.0f, -30.0f, -20.0f, 1, -20.0f, 0.0f, 32.0f, -32.0f},  // fast: the surface crossed in the step
    };
    for (const Case& c : cases) {
        const uint32_t o = make_prop(1, 0, false, 0.0f, c.y, 0.0f);
        mem().f32(o + fp::fall_speed, c.v);
        run(fv::field_prop_enable_fall, o);
        ground(c.ground, c.type);
        run(fv::field_prop_fall_step, o);
        EXPECT_EQ(f32(o + fp::y), c.y_after) << c.y << " " << c.v << " type " << int(c.type);
        EXPECT_EQ(f32(o + fp::fall_speed), c.v_after);
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].from[1], c.from);
        EXPECT_EQ(segments[0].to[1], c.to);
        EXPECT_EQ(mem().u16(o + fp::flags), fp::kFalling) << "landing only stops the speed";
    }
    // Not falling: nothing moves, no query.
    const uint32_t o = make_prop(1, 0, false, 0.0f, 10.0f, 0.0f);
    mem().f32(o + fp::fall_speed, -3.0f);
    ground(0.0f);
    run(fv::field_prop_fall_step, o);
    EXPECT_EQ(f32(o + fp::y), 10.0f);
    EXPECT_TRUE(segments.empty());
}

// The landing segment stands at the prop's own x and z.
TEST_F(PropMotion, TheLandingSegmentStandsUnderTheProp) {
    const uint32_t o = make_prop(1, 0, false, 3.0f, 10.0f, -6.0f);
    mem().f32(o + fp::fall_speed, -1.0f);
    run(fv::field_prop_enable_fall, o);
    ground(0.0f, 1);
    run(fv::field_prop_fall_step, o);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].from, (gametest::FieldPoint{3.0f, 12.0f, -6.0f}));
    EXPECT_EQ(segments[0].to, (gametest::FieldPoint{3.0f, 6.0f, -6.0f}));
}

TEST_F(PropMotion, TheBoundsFreezeAPropOutsideAndEndAFallThatLeavesThem) {
    ground(-5000.0f);
    // Outside already: every velocity component zeroed, nothing moved.
    uint32_t o = make_prop(1, 0, false, 1000.5f, 10.0f, 0.0f);
    run(fv::field_prop_enable_fall, o);
    mem().f32(o + fp::velocity, 1.0f).f32(o + fp::fall_speed, -2.0f).f32(o + fp::velocity + 8, 3.0f);
    run(fv::field_prop_fall_step, o);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(f32(o + fp::velocity + 4 * i), 0.0f);
    EXPECT_EQ(f32(o + fp::y), 10.0f);
    EXPECT_EQ(mem().u16(o + fp::flags), fp::kFalling);
    EXPECT_TRUE(segments.empty());
    // Falling across y = -1000: the bit cleared and the speed zeroed that frame.
    o = make_prop(1, 0, false, 0.0f, -999.0f, 1000.0f);
    run(fv::field_prop_enable_fall, o);
    mem().f32(o + fp::fall_speed, -2.0f);
    run(fv::field_prop_fall_step, o);
    EXPECT_EQ(f32(o + fp::y), -1001.0f);
    EXPECT_EQ(f32(o + fp::fall_speed), 0.0f);
    EXPECT_EQ(mem().u16(o + fp::flags), 0u);
}

TEST_F(PropMotion, TheFirstPartFollowsThePropOneAndAHalfHigher) {
    const uint32_t o = make_prop(1, 0, false, 3.0f, 0.1f, -2.0f);
    run(game::vram::part_create, o, 0x80164F40);
    run(fv::field_prop_part_follow, o, kGathered);
    const uint32_t s = mem().u32(mem().u32(o + 0x24) + 0x30);
    EXPECT_EQ(f32(s + 4), 3.0f);
    EXPECT_EQ(f32(s + 8), static_cast<float>(static_cast<double>(0.1f) + 1.5)) << "the sum in double";
    EXPECT_EQ(f32(s + 12), -2.0f);
    // A prop without parts: reported, nothing written.
    const uint32_t bare = make_prop(1, 0);
    run(fv::field_prop_part_follow, bare, kGathered);
    EXPECT_EQ(mem().u32(bare + 0x24), 0u);
    run(fv::field_prop_nothing, bare, kGathered);
}

}  // namespace prop_motion_test
