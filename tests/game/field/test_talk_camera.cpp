// The field actors' talk camera: the close move (player eye height, looking at
// point 6, field of view 30, tolerance 0.8), the panel asked for only in the
// frame it settles, the side point 8 units from the player toward the actor
// turned 1820 units to the side `random_number`(2) picks (the other side when
// the view to it is blocked), the side move turning the actor and blending its
// pose unless relation 2, then the encounter start; and the held pose.
#include <cmath>

#include "game/vram/collision.h"
#include "tests/game/field/actor_c_fixture.h"

namespace {

using gametest::ActorCTest;
using gametest::FieldPoint;
namespace fv = game::field::vram;
namespace av = game::field::actor_var;

class TalkCamera : public ActorCTest {
protected:
    void SetUp() override {
        ActorCTest::SetUp();
        mem().f32(0x80218CC0, 0.25f).f32(0x80218CC4, 0.125f);
        service = &fake(fv::field_service_object_ensure);
        layout = &fake(fv::field_layout_panel_ensure);
        blocked = &fake(game::vram::segment_hit_test);
        place_player(0.0f, 0.0f, 0.0f, 0);
    }
    // The seed for which random_number(2) draws `side` next.
    void seed_for_side(uint32_t side) {
        for (uint16_t s = 1; s < 200; ++s) {
            seed(s);
            if (run(game::vram::random_number, 2) == side) return seed(s);
        }
        FAIL() << "no seed draws " << side;
    }
    // The side point the game makes for a player at p and an actor at a, on
    // the side the yaw turns to: the 8.0-long vector rotated by the real
    // rotation routine, added to the player's point (y + 5.0 in double).
    FieldPoint expected_side(FieldPoint p, FieldPoint a, int32_t yaw) {
        const uint32_t v = 0x80620000;
        for (uint32_t i = 0; i < 3; ++i) mem().f32(v + 4 * i, a[i] - p[i]);
        run(game::vram::vec3_set_length, v, gametest::fbits(8.0f));
        run_args(game::vram::rotate_point_euler, {0, static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(yaw))), 0, v, v + 4, v + 8});
        const FieldPoint r = vec(v);
        return {p[0] + r[0], static_cast<float>(static_cast<double>(p[1]) + 5.0 + static_cast<double>(r[1])), p[2] + r[2]};
    }
    gametest::Fake *service{}, *layout{}, *blocked{};
};

TEST_F(TalkCamera, TheCloseMoveEasesToThePlayersEyeHeightAndAsksForThePanelOnlyWhenSettled) {
    const uint32_t o = talking_actor(fv::actor_talk_camera_close, 0);
    place_player(4.0f, 10.0f, -2.0f, 0);
    ease_answers = {0, 0, 1};
    frame(o);
    frame(o);
    EXPECT_EQ(service->count(), 0u);
    EXPECT_EQ(state(o), fv::actor_talk_camera_close);
    ASSERT_EQ(eases.size(), 2u);
    EXPECT_EQ(eases[0].owner, o);
    EXPECT_FLOAT_EQ(eases[0].tolerance, 0.8f);
    EXPECT_FLOAT_EQ(eases[0].fraction, 0.25f);
    EXPECT_EQ(eases[0].eye, (FieldPoint{4.0f, 35.0f, -2.0f}));
    EXPECT_EQ(eases[0].look, kPoint6);
    EXPECT_FLOAT_EQ(eases[0].fov, 30.0f);
    frame(o);
    EXPECT_EQ(service->count(), 1u);
    EXPECT_EQ(layout->count(), 0u);
    EXPECT_EQ(state(o), fv::actor_talk_camera_side);
}

TEST_F(TalkCamera, ANonzeroRelationAsksForTheLayoutPanelWithIt) {
    for (uint8_t relation : {1, 2}) {
        const uint32_t o = talking_actor(fv::actor_talk_camera_close, relation);
        ease_answers = {1};
        frame(o);
        ASSERT_GE(layout->count(), 1u);
        EXPECT_EQ(layout->calls().back().a[0], relation);
    }
    EXPECT_EQ(service->count(), 0u);
}

TEST_F(TalkCamera, TheSidePointTurnsTowardTheSideRandomNumberDraws) {
    struct Case {
        uint32_t draw;
        int32_t yaw;
    };
    for (const Case c : {Case{1, 1820}, Case{0, -1820}}) {
        const uint32_t o = talking_actor(fv::actor_talk_camera_close, 0, 0, 0, 300);
        place_player(0.0f, 0.0f, 0.0f, 0);
        ease_answers = {1};
        seed_for_side(c.draw);
        frame(o);
        const FieldPoint want = expected_side({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 30.0f}, c.yaw);
        EXPECT_EQ(vec(av::field_camera_offset), want) << c.draw;
        // 8 units from the player, 5 up, 1820 units (80 degrees) off the line to the actor.
        EXPECT_NEAR(std::hypot(want[0], want[2]), 8.0, 1e-4);
        EXPECT_NEAR(want[0], c.yaw > 0 ? 7.878 : -7.878, 0.01);
        EXPECT_FLOAT_EQ(want[1], 5.0f);
        ASSERT_EQ(segments.size(), 0u);  // the scripted segment query is not this one
        ASSERT_GE(blocked->count(), 1u);
        const auto& q = blocked->calls().back();
        EXPECT_EQ(q.f12, 0.0f);    // from the camera's eye (0, 100, -300)
        EXPECT_EQ(q.f14, 100.0f);
        EXPECT_EQ(gametest::bitsf(q.a[3]), want[0]);  // to the side point
    }
}

TEST_F(TalkCamera, ABlockedViewTakesTheOtherSideUntested) {
    const uint32_t o = talking_actor(fv::actor_talk_camera_close, 0, 100, 0, 300);
    place_player(2.0f, 1.0f, -4.0f, 0);
    blocked->returns({1});
    ease_answers = {1};
    seed_for_side(1);
    frame(o);
    EXPECT_EQ(blocked->count(), 1u);
    EXPECT_EQ(vec(av::field_camera_offset), expected_side({2.0f, 1.0f, -4.0f}, {10.0f, 0.0f, 30.0f}, -1820));
    EXPECT_EQ(state(o), fv::actor_talk_camera_side);
}

TEST_F(TalkCamera, TheSidePointsYIsThePlayersPlusFiveAndTheVectorsInDouble) {
    // The player at y 2^24, the actor 16 along x and 2 up: the vector's y is
    // just below 1, so 2^24 + 5 + y is 16777222 in double, where a single
    // precision sum would round 2^24 + 5 down to 16777220 and stay there.
    const uint32_t o = talking_actor(fv::actor_talk_camera_close, 0);
    set_root(o, 16.0f, 16777218.0f, 0.0f, 0);
    place_player(0.0f, 16777216.0f, 0.0f, 0);
    ease_answers = {1};
    seed_for_side(1);
    frame(o);
    const FieldPoint want = expected_side({0.0f, 16777216.0f, 0.0f}, {16.0f, 16777218.0f, 0.0f}, 1820);
    EXPECT_EQ(want[1], 16777222.0f);
    EXPECT_EQ(vec(av::field_camera_offset), want);
}

TEST_F(TalkCamera, TheSideMoveTurnsAndBlendsTheActorUnlessRelationTwoThenStartsTheEncounter) {
    for (uint8_t relation : {0, 1, 2}) {
        const uint32_t o = talking_actor(fv::actor_talk_camera_side, relation);
        mem().f32(av::field_camera_offset, 1.0f).f32(av::field_camera_offset + 4, 2.0f).f32(av::field_camera_offset + 8, 3.0f);
        mem().words(av::idle_anim_template, {0x1234, 0x00050006, gametest::fbits(1.5f)});
        const size_t t0 = turns->count(), b0 = blends->count(), e0 = eases.size();
        ease_answers = {0, 1};
        frame(o);
        EXPECT_EQ(state(o), fv::actor_talk_camera_side);
        frame(o);
        EXPECT_EQ(state(o), fv::actor_encounter_start) << int(relation);
        const size_t turned = relation == 2 ? 0u : 2u;
        EXPECT_EQ(turns->count() - t0, turned) << int(relation);
        EXPECT_EQ(blends->count() - b0, turned) << int(relation);
        if (relation != 2) {
            EXPECT_EQ(turns->calls().back().a[1], 256u);
            const auto& b = blends->calls().back();
            EXPECT_EQ(b.a[0], kPartTable);
            EXPECT_EQ(b.a[1], slot(o));
            EXPECT_EQ(b.a[2], 0x1234u);
            EXPECT_EQ(b.a[3], 0x00050006u);
            EXPECT_EQ(b.stack[0], gametest::fbits(1.5f));
            EXPECT_EQ(b.stack[1], 20u);
        }
        ASSERT_EQ(eases.size() - e0, 2u);
        EXPECT_FLOAT_EQ(eases.back().tolerance, 0.01f);
        EXPECT_FLOAT_EQ(eases.back().fraction, 0.125f);
        EXPECT_EQ(eases.back().eye, (FieldPoint{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(eases.back().look, kPoint6);
        EXPECT_FLOAT_EQ(eases.back().fov, 50.0f);
    }
}

TEST_F(TalkCamera, TheHeldPoseBlendsTowardItsReferenceOverSixtyFramesAndStays) {
    const uint32_t o = talking_actor(fv::actor_pose_hold);
    mem().words(0x80216EB8, {0x77, 0x00010002, gametest::fbits(0.5f)});
    frame(o);
    frame(o);
    EXPECT_EQ(state(o), fv::actor_pose_hold);
    ASSERT_EQ(blends->count(), 2u);
    const auto& b = blends->calls().back();
    EXPECT_EQ(b.a[1], slot(o));
    EXPECT_EQ(b.a[2], 0x77u);
    EXPECT_EQ(b.stack[0], gametest::fbits(0.5f));
    EXPECT_EQ(b.stack[1], 60u);
}

}  // namespace
