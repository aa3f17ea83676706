// The actor types reached from the actor's ready routine with the field's own
// services: `actor_type_table` names the set-up, the set-up stores the type's
// first state, and the player walking up (the real proximity, facing, talk and
// camera-easing services) takes the actor on: a resident to the talk camera,
// a greeting actor through its camera, pose and last move to
// `actor_encounter_start` and the main segment's encounter start, a leaping
// actor through its leap and landing to the same end, a dropping actor from its
// measured height down to its ground level.
#include <bit>

#include "game/field/field.h"
#include "game/vram/field.h"
#include "game/vram/field_effects.h"
#include "tests/game/field/actor_fixture.h"

namespace actor_types_reached_test {

namespace fv = game::field::vram;
namespace var = game::field::actor_var;

constexpr uint32_t kTalkCameraClose = 0x801F70E0, kEncounterState = 0x8021D8D0;
constexpr uint8_t kResidentType = 3, kGreetingType = 4, kDroppingType = 5, kLightsType = 6;

class ActorTypesReached : public gametest::ActorTest {
protected:
    void SetUp() override {
        ActorTest::SetUp();
        mem().u32(var::actor_type_table + 4 * kResidentType, fv::resident_setup);
        mem().u32(var::actor_type_table + 4 * kGreetingType, fv::actor_setup_greeting);
        mem().u32(var::actor_type_table + 4 * kDroppingType, fv::actor_setup_dropping);
        mem().u32(var::actor_type_table + 4 * kLightsType, fv::actor_setup_lights);
        mem().f32(0x80218D08, 1.0f);
        for (uint32_t a : {0x80218D18u, 0x80218D1Cu, 0x80218D20u, 0x80218D24u, 0x80218D28u}) mem().f32(a, 1.0f);
        blend_steps = &fake(game::vram::model_blend_step).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = blending.empty() ? 0 : blending.front();
            if (!blending.empty()) blending.pop_front();
        });
        fake(game::vram::model_point_world_position).does([this](uint8_t*, vuderu_context* c) {
            mem().f32(static_cast<uint32_t>(c->r4), 1.0f).f32(static_cast<uint32_t>(c->r4) + 4, 8.0f)
                .f32(static_cast<uint32_t>(c->r4) + 8, 1.0f);
        });
        fake(game::vram::set_parts_vector);
        fake(game::field_effects::vram::model_variant_animation).returns({0x600});  // the model's animation rows
        ensures = &fake(fv::field_service_object_ensure);
        set_camera({0.0f, 100.0f, -300.0f}, {0.0f, 50.0f, 0.0f});
        mem().f32(kViewState + 0x1C, 35.0f);
        // The encounter's list object and code file 11's encounter template.
        mem().u32(gs(game::gs::scene4_object), parents.class0).words(0x8023C250, {0x454E4354, 0x100, 0, 0, 0});
    }
    // The camera arrives where it was last asked to go.
    void camera_arrives(const gametest::CameraRequests& c) {
        if (c.calls.empty()) return;
        const auto& r = c.calls.back();
        set_camera({r.eye[0], r.eye[1], r.eye[2]}, {r.look[0], r.look[1], r.look[2]});
        mem().f32(kViewState + 0x1C, r.fov);
    }
    // Frames of `routine` (at most `n`), the camera arriving after each.
    void frames_with_camera(uint32_t a, uint32_t routine, const gametest::CameraRequests& c, int n = 4) {
        for (int k = 0; k < n && state(a) == routine; ++k) {
            frame(a);
            camera_arrives(c);
        }
    }
    gametest::Fake *blend_steps{}, *ensures{};
    std::deque<uint32_t> blending;
};

TEST_F(ActorTypesReached, AResidentWandersUntilThePlayerWalksIntoItsTalkRadius) {
    const uint32_t a = ready_actor({.x = 0, .z = 0, .type = kResidentType, .mode = 0, .radius = 0},
                                   fv::actor_ready_state);
    place_player(100.0f, 0.0f, 100.0f, 0);
    frame(a);
    EXPECT_EQ(state(a), fv::resident_wander_state);
    EXPECT_EQ(mem().u8(a + 0xAE), 20) << "the resident's default talk radius";
    for (int n = 0; n < 5; ++n) frame(a);
    EXPECT_EQ(state(a), fv::resident_wander_state);
    place_player(3.0f, 0.0f, 19.0f, 4096);  // within 20, facing the actor
    frame(a);
    EXPECT_EQ(state(a), kTalkCameraClose);
    EXPECT_EQ(mem().u16(0x801BBD80), 1) << "the talk's field sub-mode";
    EXPECT_EQ(mem().u8(a + 0xAF), 0) << "actor and player face each other";
}

TEST_F(ActorTypesReached, AGreetingActorTalksAndEndsInTheEncounterStart) {
    const uint32_t a = ready_actor({.x = 0, .z = 0, .type = kGreetingType, .mode = 0, .radius = 0},
                                   fv::actor_ready_state);
    place_player(0.0f, 0.0f, 100.0f, 4096);
    auto& cam = camera({0});
    frame(a);
    EXPECT_EQ(state(a), fv::actor_greet_wait);
    frame(a);
    EXPECT_EQ(state(a), fv::actor_greet_wait);
    place_player(0.0f, 0.0f, 30.0f, 4096);  // within the greeting's 40
    frame(a);
    EXPECT_EQ(state(a), fv::actor_greet_camera);
    frames_with_camera(a, fv::actor_greet_camera, cam);
    EXPECT_EQ(state(a), fv::actor_greet_pose);
    steps = {0, 0, 1};
    for (int n = 0; n < 3; ++n) frame(a);
    EXPECT_EQ(state(a), fv::actor_greet_finish);
    steps = {1, 1, 1, 1};
    frames_with_camera(a, fv::actor_greet_finish, cam);
    EXPECT_EQ(state(a), fv::actor_encounter_start);
    frame(a);
    EXPECT_EQ(state(a), kEncounterState) << "the main segment's encounter start installs code file 11's state";
    EXPECT_EQ(mem().u32(kPlayer + 0x1C), kEncounterState);
    EXPECT_GE(ensures->count(), 1u);
}

// Nothing below within 498: 499 measured, the model hidden until the player
// comes below; the ground level 496 below the actor.
TEST_F(ActorTypesReached, ADroppingActorFallsFromItsMeasuredHeightToItsGroundLevel) {
    const uint32_t a = ready_actor({.x = 0, .y = 1000, .z = 0, .type = kDroppingType, .radius = 0},
                                   fv::actor_ready_state);
    place_player(100.0f, 0.0f, 100.0f, 0);
    frame(a);
    EXPECT_EQ(state(a), fv::actor_drop_wait);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(a + 0x92)), 499);
    EXPECT_EQ(mem().u8(mem().u32(a + 0x24) + 0x22), 0) << "hidden while far above the ground";
    frame(a);
    place_player(3.0f, 0.0f, 4.0f, 0);
    auto& cam = camera({0});
    frame(a);
    EXPECT_EQ(state(a), fv::actor_drop_camera);
    EXPECT_EQ(mem().u8(mem().u32(a + 0x24) + 0x22), 1) << "shown when the player comes below";
    frame(a);
    EXPECT_EQ(state(a), fv::actor_drop_fall);
    ASSERT_FALSE(cam.calls.empty());
    const float ground = std::bit_cast<float>(mem().u32(a + 0x94));
    EXPECT_EQ(ground, 100.0f - 499.0f + 3.0f);
    int frames = 0;
    for (; frames < 200 && state(a) == fv::actor_drop_fall; ++frames) {
        frame(a);
        const float y = root(a)[1] + std::bit_cast<float>(mem().u32(a + 0x44));  // the movement's step
        if (state(a) == fv::actor_drop_fall) set_root(a, root(a)[0], y, root(a)[2], yaw(a));
    }
    EXPECT_EQ(state(a), fv::actor_drop_land);
    EXPECT_EQ(root(a)[1], ground) << "snapped to the ground level after " << frames << " frames";
    EXPECT_EQ(std::bit_cast<float>(mem().u32(a + 0x44)), -10.0f) << "at the fall's limit";
}

// Mode 2 of the lights set-up: the player below and outside the radius; the
// camera eases in, the actor leaps (the movement marks its landing), the camera
// cuts on the eleventh frame, and the 28th frame after the landing pose starts
// the encounter.
TEST_F(ActorTypesReached, ALeapingActorLeapsLandsAndStartsTheEncounter) {
    const uint32_t a = ready_actor({.x = 0, .y = 500, .z = 0, .type = kLightsType, .mode = 2, .radius = 0},
                                   fv::actor_ready_state);
    place_player(100.0f, 0.0f, 100.0f, 0);
    auto& cam = camera({0});
    frame(a);
    EXPECT_EQ(state(a), fv::actor_leap_wait);
    frame(a);
    EXPECT_EQ(state(a), fv::actor_leap_camera);
    frames_with_camera(a, fv::actor_leap_camera, cam);
    EXPECT_EQ(state(a), fv::actor_leap_start);
    frame(a);
    EXPECT_EQ(state(a), fv::actor_leap_camera_cut);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(a + 0x44)), 2.0f);
    const std::size_t requests = cam.calls.size();
    for (int n = 0; n < 11; ++n) frame(a);
    EXPECT_EQ(cam.calls.size(), requests + 1) << "one cut, on the eleventh frame";
    EXPECT_EQ(state(a), fv::actor_leap_fall);
    frame(a);
    mem().u32(a + 0x30, mem().u32(a + 0x30) | 4);  // the movement: landed
    frame(a);
    EXPECT_EQ(state(a), fv::actor_leap_land);
    for (int n = 0; n < 27; ++n) frame(a);
    EXPECT_EQ(state(a), fv::actor_leap_land);
    EXPECT_EQ(ensures->count(), 1u) << "the service object on the 10th frame";
    frame(a);
    EXPECT_EQ(state(a), fv::actor_encounter_start);
    frame(a);
    EXPECT_EQ(state(a), kEncounterState);
}

}  // namespace actor_types_reached_test
