// Climbing onto a low obstacle: the start test by surface type and height, the
// approach toward the wall record, and each action animation's end.
#include "tests/game/field_player/player_scene.h"

namespace player_climb_onto_test {

using gametest::FieldHit;
using gametest::FieldPoint;
using gametest::FieldSegment;
namespace fp = game::field_player;

constexpr uint32_t kClimb = fp::handler::player_climb_onto_handler;
constexpr uint32_t kDropHeight = 0x802186B0;

class PlayerClimbOnto : public gametest::PlayerSceneTest {
protected:
    PlayerClimbOnto() {
        put_f64(mem(), kDropHeight, 2.5);
        // A wall 3 ahead (+z) of the type below, as high as `top`.
        wall = [this](const FieldSegment& s) {
            FieldHit h;
            h.hit = s.to[2] >= 3.0f && s.from[1] <= top;
            h.type = type;
            h.normal = {0.0f, 0.0f, -1.0f};
            h.contact = h.resolved = {0.25f, s.from[1], 3.0f};
            return h;
        };
        mem().f32(kPlayer + 0x40, 0.5f).f32(kPlayer + 0x44, -1.0f).f32(kPlayer + 0x48, 0.75f);
        mem().u32(kPlayer + fp::obj::flags, 0x60);
    }
    uint8_t type = 14;
    float top = 20.0f;
};

TEST_F(PlayerClimbOnto, TheStartTestTakesTypes14To16And34BelowTheFreeSpace) {
    struct Row {
        uint8_t type;
        float top;
        uint32_t result, anim, mask;
    } rows[] = {
        {14, 20.0f, 1, 0x1680023, 14}, {15, 20.0f, 1, 0x1680024, 12}, {16, 20.0f, 1, 0x1680025, 12},
        {34, 20.0f, 1, 0x1680025, 0},  {13, 20.0f, 0, 0x1680041, 0xFFFF}, {17, 20.0f, 0, 0x1680041, 0xFFFF},
        {35, 20.0f, 0, 0x1680041, 0xFFFF}, {14, 28.0f, 0, 0x1680041, 0xFFFF},  // taller than 28: refused
        {14, 0.5f, 0, 0x1680041, 0xFFFF},  // nothing one unit up
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.type) << " top " << r.top);
        type = r.type;
        top = r.top;
        place_player(0.0f, 0.0f, 0.0f, 0);
        set_anim(0x1680041, 7, 0x100, 2.0f);
        mem().u32(kPlayer + fp::obj::mask, 0xFFFF).u32(kPlayer + fp::obj::flags, 0x60);
        mem().f32(kPlayer + 0x40, 0.5f).f32(fp::var::target_x, -1.0f).f32(fp::var::target_z, -1.0f);
        EXPECT_EQ(handle(kClimb), r.result);
        EXPECT_EQ(anim(), r.anim);
        EXPECT_EQ(mask(), r.mask);
        if (r.result == 0) {
            EXPECT_EQ(motion()[0], 0.5f) << "a refusal changes nothing";
            EXPECT_EQ(player_flags(), 0x60u);
            continue;
        }
        EXPECT_EQ(frame(), 0);
        EXPECT_EQ(play(), 0);
        EXPECT_EQ(rate(), 2.0f) << "rate unchanged";
        EXPECT_EQ(motion(), (FieldPoint{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(player_flags(), 0u);
        EXPECT_EQ(mem().u16(fp::var::target_heading), 0) << "facing the wall";
        if (r.type == 14) {
            EXPECT_EQ(position(), (FieldPoint{0.25f, 0.0f, 0.0f})) << "3 back from the hit point";
            EXPECT_EQ(f32(fp::var::target_x), -1.0f);
        } else {
            EXPECT_EQ(f32(fp::var::target_x), 0.25f);
            EXPECT_EQ(f32(fp::var::target_z), 3.0f);
            EXPECT_EQ(position(), (FieldPoint{0.0f, 0.0f, 0.0f}));
        }
    }
}

// Facing +x (heading 0x800) the probes run along x, level: a wall at x 3 as
// high as 30 stands in the way of the probe 8 ahead at 28 up, one of 20 does
// not (a segment hits where it crosses x 3 below the wall's top).
TEST_F(PlayerClimbOnto, FacingAlongXBothProbesLookAheadAlongXAtTheirHeight) {
    wall = [this](const FieldSegment& s) {
        FieldHit h;
        const float cross = s.to[0] >= 3.0f ? s.from[1] + (s.to[1] - s.from[1]) * (3.0f - s.from[0]) / (s.to[0] - s.from[0]) : 0.0f;
        h.hit = s.to[0] >= 3.0f && cross <= top;
        h.type = type;
        h.normal = {-1.0f, 0.0f, 0.0f};
        h.contact = h.resolved = {3.0f, s.from[1], 0.25f};
        return h;
    };
    for (const auto& [wall_top, result] : {std::pair{20.0f, 1u}, std::pair{30.0f, 0u}}) {
        SCOPED_TRACE(wall_top);
        top = wall_top;
        place_player(0.0f, 0.0f, 0.0f, 0x800);
        set_anim(0x1680041, 7, 0x100, 2.0f);
        mem().u32(kPlayer + fp::obj::mask, 0xFFFF).u32(kPlayer + fp::obj::flags, 0x60);
        EXPECT_EQ(handle(kClimb), result);
        EXPECT_EQ(anim(), result != 0 ? 0x1680023u : 0x1680041u);
    }
}

TEST_F(PlayerClimbOnto, TheApproachClosesAQuarterOfTheWayEachFrameUntilTheEnd) {
    mem().f32(fp::var::target_x, 0.5f).f32(fp::var::target_y, 9.0f).f32(fp::var::target_z, 3.0f).u16(fp::var::target_heading, 0);
    set_anim(0x1680024);
    EXPECT_EQ(handle(kClimb), 1u);
    EXPECT_EQ(position(), (FieldPoint{0.125f, 0.0f, 0.5f})) << "toward 1 short of the record point";
    EXPECT_EQ(handle(kClimb), 1u);
    EXPECT_EQ(position(), (FieldPoint{0.125f + 0.09375f, 0.0f, 0.875f}));
    EXPECT_EQ(player_flags() & 0x80, 0x80u);
    // The end: a surface of type 34 ahead goes into the low posture.
    type = 34;
    EXPECT_EQ(handle(kClimb, 1), 1u);
    EXPECT_EQ(anim(), 0x1680031u);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(camera_mode(), 6);
    EXPECT_EQ(flags() & 0x0100, 0x0100);
    EXPECT_EQ(player_flags() & 0x20, 0x20u);
    // Any other type: lowered by the drop and up through 0x1680026.
    type = 15;
    set_anim(0x1680025, 40, 0, 0.5f);
    const float y = position()[1];
    handle(kClimb, 1);
    EXPECT_EQ(anim(), 0x1680026u);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(rate(), 0.5f);
    EXPECT_EQ(position()[1], static_cast<float>(y - 2.5));
}

TEST_F(PlayerClimbOnto, TheEndsReleaseThePlayerWithItsMask) {
    mem().words(fp::ref::stand, {0x1680041, 0, 0x3F800000});
    set_flags(0x0106);
    set_anim(0x1680026);
    EXPECT_EQ(handle(kClimb, 0), 1u);
    EXPECT_EQ(anim(), 0x1680026u);
    handle(kClimb, 1);
    EXPECT_EQ(anim(), 0x168003Eu);
    EXPECT_EQ(frame(), 29);
    EXPECT_EQ(rate(), 1.0f);
    EXPECT_EQ(player_flags(), 0xE0u);
    EXPECT_EQ(mask(), 0x3Fu);
    EXPECT_EQ(flags(), 0x0100);

    set_flags(0x0006);
    set_anim(0x1680023);
    handle(kClimb, 1);
    ASSERT_EQ(blends->count(), 1u);
    EXPECT_EQ(blends->calls()[0].a[2], 0x1680041u);
    EXPECT_EQ(blends->calls()[0].stack[1], 10u);
    EXPECT_EQ(flags(), 0);
}

TEST_F(PlayerClimbOnto, Animation1680031EndsInTheFallBackwardAndInTheLowPostureForward) {
    set_flags(0x0506);
    mem().u32(kPlayer + fp::obj::flags, 0x80);
    set_anim(0x1680031, 0, 0x0002, 0.5f);
    handle(kClimb, 1);
    EXPECT_EQ(anim(), 0x1680053u);
    EXPECT_EQ(rate(), 1.0f);
    EXPECT_EQ(player_flags(), 0x60u);
    EXPECT_EQ(flags(), 0x0006);
    EXPECT_EQ(mask(), 0x3Fu | 0xC);
    EXPECT_EQ(motion(), (FieldPoint{0.0f, 0.0f, 0.0f}));

    set_flags(0x0506);
    set_anim(0x1680031, 0, 0x0012);  // not exactly "backward": forward
    handle(kClimb, 1);
    EXPECT_EQ(anim(), 0x1680017u);
    EXPECT_EQ(mask(), 0xF181u);
    EXPECT_EQ(flags(), 0x0500);
    EXPECT_EQ(player_flags() & 0x40, 0x40u);
}

}  // namespace player_climb_onto_test
