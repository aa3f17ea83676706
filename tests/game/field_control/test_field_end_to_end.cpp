// A field area end to end through the game's frame: code files 9-11 loaded by
// the code-set loader from a synthetic dump (file 9's probe table and constants
// in the file), a floor and a wall in the collision area, the player object made
// by the object pass from a template naming its init routine and run by it (its
// set-up, then its state by the field control block, the main segment's
// actor_field_update building the probes and running the collision step), the
// field camera object following in its follow-behind mode, and an area object
// that claims the player, requests a walk into the wall, a blend and a walk
// that ends in a turn, waiting for event 4 after each, then gives it back; and
// an actor of the area walking beside the player with its step sounds and its
// shadow (file 9's sound and shadow data in the file too).
#include "tests/game/field_control/field_area_fixture.h"

namespace field_end_to_end_test {

using namespace gametest::field_area;
using FieldEndToEnd = FieldAreaTest;

TEST_F(FieldEndToEnd, AnAreaScriptWalksThePlayerIntoAWallBlendsTurnsAndGivesItBack) {
    EXPECT_EQ(mem().u16(fc::kProbeDirections), 1u) << "file 9's data from the dump";
    // The area's script, one step a frame: claim, then each action waits for event 4.
    int step = 0;
    std::vector<int> done_at;
    int frame = 0;
    fake(kScript).does([&](uint8_t* r, vuderu_context* c) {
        switch (step) {
        case 0:
            if (game::call(r, c, vram::field_mode_claim) == 1) {
                game::call(r, c, fc::vram::field_submode_set, 2);
                step = 1;
            }
            return;
        case 1:
            if (game::call(r, c, fc::vram::player_can_take_request) == 0) return;
            // The follow-behind camera follows the player's stance of player-state
            // bit 0x100 (code file 10 keeps those bits; the start pose left 0x80).
            game::store_u16(r, gs::at(gs::player_state_bits), 0x180);
            game::call(r, c, fc::vram::field_camera_mode_set, 6);
            // Walk to (0, 60) beyond the wall, at 1.0 a frame, for at most 90 frames.
            request(2, {b(0.0f), b(60.0f), b(1.0f), 0x11000000, 0x0168003F, b(1.0f), 0x0000005A});
            step = 2;
            return;
        case 3:
            request(3, {0x11000000, 0x0168002D, b(1.0f), 0x00030000});
            step = 4;
            return;
        case 5:
            // Walk to (-20, 10), then turn to face 0x1000.
            request(6, {b(-20.0f), b(10.0f), b(1.0f), 0x11000000, 0x0168003F, b(1.0f), 0, 0x10000000});
            step = 6;
            return;
        case 7:
            request(1, {});
            step = 8;
            return;
        default:
            if (game::call(r, c, fc::vram::field_event_code_take) == 4) {
                done_at.push_back(frame);
                ++step;
            }
        }
    });
    float furthest = -1000.0f;
    bool wall_pushed = false;
    for (frame = 1; frame <= 400 && step < 8; ++frame) {
        run(vram::main_frame);
        if (step == 2) {
            furthest = std::max(furthest, player_at()[2]);
            wall_pushed = wall_pushed || (mem().u32(gs::at(gs::collision_result)) & 0xFDE) != 0;
        }
        // On the floor: the ground test lifts the box base (1 above the position)
        // 1.25 above it each frame.
        if (frame > 1) {
            EXPECT_NEAR(player_at()[1], 0.25f, 1e-5f) << "on the floor at frame " << frame;
        }
    }
    ASSERT_EQ(done_at.size(), 3u) << "event 4 after each action; step " << step;
    // The set-up chain ran: init by form, the actor ready with its box and mask,
    // the first state handing the player to code file 10's state.
    EXPECT_EQ(mem().u16(player + 0x36), 41u) << "form 0's kind";
    EXPECT_EQ(mem().u8(player + 0x4D), 18u);
    EXPECT_EQ(mem().u32(player + 0x54), 0xE7Fu);
    EXPECT_GE(stand_in->count(), 1u);
    // The walk met the wall: its probes pushed the player back short of it, even
    // after the frame limit placed it on the target beyond.
    EXPECT_TRUE(wall_pushed);
    EXPECT_LT(furthest, kWallZ - 4.0f);
    EXPECT_GT(furthest, 20.0f);
    EXPECT_GE(blends->count(), 3u);
    // The walk and turn arrived (within 1.5) and turned toward 0x1000 for its 25
    // blend frames, a tenth of the way each frame (truncated: short by under ten).
    const gametest::FieldPoint end = player_at();
    EXPECT_NEAR(end[0], -20.0f, 1.6f);
    EXPECT_NEAR(end[2], 10.0f, 1.6f);
    EXPECT_NEAR(mem().u16(kState + 0x12), 0x1000, 9);
    EXPECT_NE(mem().u16(kState + 0x12), 0x1000);
    EXPECT_GE(done_at[2] - done_at[1], 25);
    // The camera followed the player in mode 6 on every frame it ran.
    EXPECT_EQ(mem().u8(fc::kFieldCameraMode), 6u);
    ASSERT_FALSE(requests->calls.empty());
    EXPECT_EQ(requests->calls.back().owner, camera);
    EXPECT_EQ(requests->calls.back().look[0], end[0]);
    // Given back: mode 0, the player in code file 10's state again.
    run(vram::main_frame);
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 0u);
    EXPECT_EQ(mem().u32(player + 0x1C), kFieldState);
}

// An actor of the area walks a 16-frame loop onto a platform beside the idle
// player: the object pass runs it through the main segment's support update
// (its model's points and boxes, then its animation sounds) and its shadow, a
// child object, through the shadow's init, set-up and frame. Its steps reach the sound driver's
// queue on the walk's trigger frames with the volume and pan a sound at its
// position gets from the camera, and its shadow lies under its box centre on
// the floor, then on the platform.
TEST_F(FieldEndToEnd, AnActorWalksWithItsStepSoundsAndItsShadowOnTheFloor) {
    constexpr uint32_t kWalker = kRoutines + 0xC0;
    constexpr gametest::ActorModel kModel{0x80340000, 0x80340100, 0x80342000};
    constexpr uint32_t kActorSlot = 0x80346000;
    // A platform of height 5 from x = 60 on; the floor a ray from `top` down meets.
    constexpr float kPlatformX = 60.0f, kPlatformY = 5.0f;
    const auto floor_below = [&](float x, float top) { return x >= kPlatformX && top >= kPlatformY ? kPlatformY : 0.0f; };
    fake(kScript);
    add_object(2, plant_mesh(kMeshes + 0x4000, {gametest::tri(1, {60, 5, -80}, {60, 5, -40}, {100, 5, -80}),
                                                 gametest::tri(1, {100, 5, -80}, {60, 5, -40}, {100, 5, -40}),
                                                 gametest::end_record()}),
               {0, 0, 0});
    mem().u16(gs::at(gs::scene_id), 4).u8(gs::at(gs::support_switch), 1);  // a scene with attachment points
    mem().u16(0x8017D460 + 4, 0xFFFF);  // no kind-actor rows: the actor shows no face
    // The actor: a kind of the variant table (60), not a combatant, playing the walk.
    const uint32_t actor = run(vram::object_create, object_template(4, 0x57414C4B, 0x180, kWalker));
    ASSERT_NE(actor, 0u);
    gametest::plant_actor_model(mem(), kModel, actor);
    mem().u32(actor + 0x5C, kActorSlot).u8(actor + 0x63, 1);
    mem().u8(actor + 0x4C, 8).u8(actor + 0x4D, 32).u8(actor + 0x4E, 8).u32(actor + 0x54, 0xFFFF);
    mem().u16(kActorSlot + 0x0C, 10).u16(kActorSlot + 0x0E, 60).u8(kActorSlot + 0x74, 1);
    mem().u32(kActorSlot + 0x1C, kWalk).f32(kActorSlot + 0x24, 1.0f);
    // The model stands in for its animation and matrices: each frame the walk's
    // frame and its position, along x on the floor under it, and its points 4
    // and -2 along x, -3 and 1 along z from the root, alternately.
    uint32_t walked = 0;
    gametest::FieldPoint at{};
    fake(kWalker).does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t object = static_cast<uint32_t>(c->r4);
        at = {52.0f + 0.5f * static_cast<float>(walked), 0.0f, -60.0f};
        at[1] = floor_below(at[0], 100.0f);
        for (uint32_t i = 0; i < 3; ++i) game::store_f32(r, kModel.record(0) + 4 + 4 * i, at[i]);
        game::store_u16(r, kActorSlot + 0x20, static_cast<uint16_t>(walked++ % 16));
        game::call(r, c, vram::actor_support_update, object, kModel.table);
    });
    fake(vram::model_point_world_position).does([&](uint8_t* r, vuderu_context* c) {
        const bool odd = (c->r7 & 1) != 0;
        const gametest::FieldPoint p{at[0] + (odd ? -2.0f : 4.0f), at[1] + 1.0f, at[2] + (odd ? 1.0f : -3.0f)};
        for (uint32_t i = 0; i < 3; ++i) game::store_f32(r, static_cast<uint32_t>(c->r4) + 4 * i, p[i]);
    });
    // Its shadow, the actor's child, from its init routine on.
    const uint32_t shadow =
        run(vram::object_create_child, actor, object_template(5, 0x53484457, 0x100, 0, fe::vram::actor_shadow_init));
    ASSERT_NE(shadow, 0u);
    run(vram::main_frame);  // the player handed to its state; the first walk frame
    std::vector<uint32_t> sounded;
    bool raised = false;
    for (uint32_t frame = 1; frame < 40; ++frame) {
        mem().u8(game::sound::request_count, 0);  // the driver's tick takes the requests
        run(vram::main_frame);
        const std::vector<uint32_t> queued = gametest::sound_requests(mem());
        // From the third frame the shadow lies under the box centre (1 along x
        // and -1 along z from the root) on the floor or the platform: the ground
        // query's point 0.25 above the surface it meets, less the shadow's 0.25.
        const uint32_t part = mem().u32(shadow + 0x24);
        ASSERT_NE(part, 0u) << "made by the set-up on the second frame";
        const uint32_t record = mem().u32(part + 0x30);
        EXPECT_EQ(mem().u32(record + 0x30), kShadowList);
        const float centre_x = at[0] + 1.0f;
        if (frame >= 2) {
            EXPECT_EQ(game::load_f32(rdram(), record + 4), centre_x) << frame;
            EXPECT_EQ(game::load_f32(rdram(), record + 8), floor_below(centre_x, at[1] + 2.0f)) << frame;
            EXPECT_EQ(game::load_f32(rdram(), record + 12), at[2] - 1.0f) << frame;
            raised = raised || floor_below(centre_x, at[1] + 2.0f) > 0.0f;
        }
        if (queued.empty()) continue;
        sounded.push_back(walked - 1);
        // The request a sound at the actor's position makes now.
        mem().u8(game::sound::request_count, 0);
        run_args(fe::vram::field_sound_at_point, {b(at[0]), b(at[1]), b(at[2]), kStep, b(1.0f)});
        const std::vector<uint32_t> direct = gametest::sound_requests(mem());
        ASSERT_EQ(direct.size(), 1u);
        EXPECT_NE(direct[0] >> 16, 0u) << "a volume from the eye's distance";
        EXPECT_EQ(queued, direct) << frame;
    }
    EXPECT_EQ(sounded, (std::vector<uint32_t>{4, 12, 20, 28, 36}));
    EXPECT_EQ(walked, 40u);
    EXPECT_TRUE(raised) << "the shadow went up onto the platform";
}

}  // namespace field_end_to_end_test
