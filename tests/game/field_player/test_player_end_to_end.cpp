// The player in the field end to end: Field I's synthetic field area (code
// files 9-11 through the code-set loader, code file 10's image with its data
// doubles and stored references, a floor and a wall in the collision area, the
// player made by the object pass from its template, the field camera following
// at an angle) with code file 10's own player state. The main object's frame
// input fills the player's pad record from a demo script of 6-byte records
// through the demo playback; `player_start_state` installs `player_main_state`,
// which reads the stick and moves the player through its handlers, the main
// segment's collision step moving it and the camera following. Driven here:
// walking, running and stopping; a claim by the area object winding the run
// down and handing the player to Field I's sequences; a slide down a slope of
// type 0x18 that stops on level ground; the crawl under a ceiling; a jump that
// catches a ledge, hangs, shimmies and starts the climb.
#include <bit>
#include <cmath>
#include <set>
#include <vector>

#include "game/field_player/field_player.h"
#include "game/field_player/handler_steps.h"
#include "game/field_player/player_field.h"
#include "tests/game/field_player/player_area_fixture.h"

namespace player_end_to_end_test {

using namespace gametest::field_area;
namespace fp = game::field_player;

class PlayerEndToEnd : public PlayerAreaTest {};

TEST_F(PlayerEndToEnd, TheDemosStickWalksRunsAndStopsThePlayer) {
    std::vector<PadFrame> script = repeat({}, 4);
    for (auto part : {repeat({0, 0, 0, 40}, 30), repeat({0, 0, 0, 80}, 40), repeat({}, 30)})
        script.insert(script.end(), part.begin(), part.end());
    play(script);
    frames(4);
    ASSERT_EQ(state(), fp::state::player_main_state) << "the start state installs the main state";
    mem().u8(fc::kFieldCameraMode, 3);  // the camera follows the player at an angle
    const gametest::FieldPoint start = at();
    EXPECT_EQ(mem().u16(kPad + fp::pad::stick_y), 0);
    // Half stick (strength 4): the slow gait along the camera's heading.
    frames(30);
    EXPECT_EQ(mem().u16(kPad + fp::pad::stick_y), 40) << "the demo's stick in the pad record";
    const gametest::FieldPoint walked = at();
    const float dx = walked[0] - start[0], dz = walked[2] - start[2];
    EXPECT_GT(dx * dx + dz * dz, 25.0f) << "walked more than 5 units";
    EXPECT_NEAR(walked[1], 0.25f, 1e-4f) << "on the floor";
    EXPECT_TRUE(mem().u16(fp::at::player_state_flags) & fp::ps::kSteering);
    const float slow = std::hypot(f32(player + 0x40), f32(player + 0x48));
    EXPECT_GT(slow, 0.0f);
    EXPECT_LT(slow, 0.5f);
    ASSERT_FALSE(requests->calls.empty());
    EXPECT_NEAR(requests->calls.back().look[0], walked[0], 1.0f) << "the camera follows";
    EXPECT_NEAR(requests->calls.back().look[2], walked[2], 1.0f);
    // Full stick: the fast gait, its speed easing up.
    frames(40);
    EXPECT_EQ(anim(), 0x1680040u);
    const float fast = std::hypot(f32(player + 0x40), f32(player + 0x48));
    EXPECT_GT(fast, 2.0f);
    EXPECT_GT(at()[0] - walked[0], 50.0f) << "ran along the view heading (+x)";
    EXPECT_NEAR(requests->calls.back().look[0], at()[0], 3.0f) << "the camera follows";
    // Released: the stop blends bring it to rest, standing.
    frames(30);
    const gametest::FieldPoint stopped = at();
    frames(1);
    EXPECT_EQ(at(), stopped) << "at rest";
    EXPECT_EQ(mem().u16(fp::at::player_state_flags), fp::ps::kAtRest);
    EXPECT_EQ(state(), fp::state::player_main_state);
    EXPECT_EQ(caption->count(), 105u) << "the demo played every frame";
}

// A claim by the area object while the player runs: the main state winds the
// run down and hands the player to Field I's sequences (0x801C1970), whose
// request 1 gives it back to the main state, which the stick moves again.
TEST_F(PlayerEndToEnd, AClaimByTheAreaWindsTheRunDownAndHandsThePlayerToTheSequences) {
    std::vector<PadFrame> script = repeat({}, 4);
    const auto running = repeat({0, 0, 0, 80}, 200);
    script.insert(script.end(), running.begin(), running.end());
    play(script);
    frames(24);
    ASSERT_EQ(state(), fp::state::player_main_state);
    ASSERT_EQ(anim(), 0x1680040u) << "running";
    claim_at = frame_number + 1;
    size_t handed_at = 0;
    for (int i = 0; i < 60 && handed_at == 0; ++i) {
        frames(1);
        if (state() == fc::vram::func_801C1970_108C4C0) handed_at = frame_number;
    }
    ASSERT_TRUE(claimed);
    ASSERT_NE(handed_at, 0u) << "handed over after the wind-down";
    EXPECT_EQ(mem().u16(gs::at(gs::field_mode)), 2u);
    EXPECT_EQ(mem().u8(fc::kFieldCameraMode), 0u);
    // The sequences hold the player while the stick still pushes, until they can
    // take a request.
    const gametest::FieldPoint held = at();
    bool ready = false;
    for (int i = 0; i < 30 && !ready; ++i) {
        frames(1);
        EXPECT_NE(state(), fp::state::player_main_state);
        ready = run(fc::vram::player_can_take_request) != 0;
    }
    ASSERT_TRUE(ready);
    EXPECT_NEAR(at()[0], held[0], 0.5f);
    // Given back: the main state runs again and the stick moves the player.
    request(1, {});
    frames(20);
    EXPECT_EQ(state(), fp::state::player_main_state);
    EXPECT_GT(at()[0] - held[0], 5.0f);
}

// Running off the floor onto a slope of type 0x18 (x 100 to 120, 8 down), then
// level ground of type 1: the slide starts, follows the fall line down the
// slope, goes on over the level ground and stops there, standing.
TEST_F(PlayerEndToEnd, ASlopeOfType18SlidesThePlayerDownAndItStopsOnLevelGround) {
    add_object(2, plant_mesh(kMeshes + 0x4000, {gametest::tri(0x18, {100, 0, -100}, {100, 0, 100}, {120, -8, -100}),
                                                 gametest::tri(0x18, {120, -8, -100}, {100, 0, 100}, {120, -8, 100}),
                                                 gametest::end_record()}), {0, 0, 0});
    add_object(3, plant_mesh(kMeshes + 0x6000, {gametest::tri(1, {120, -8, -100}, {120, -8, 100}, {260, -8, -100}),
                                                 gametest::tri(1, {260, -8, -100}, {120, -8, 100}, {260, -8, 100}),
                                                 gametest::end_record()}), {0, 0, 0});
    std::vector<PadFrame> script = repeat({}, 4);
    for (auto part : {repeat({0, 0, 0, 80}, 62), repeat({}, 200)}) script.insert(script.end(), part.begin(), part.end());
    play(script);
    size_t slide_start = 0, sliding = 0, on_level = 0, standing = 0;
    float highest_on_slope = 1.0f, fastest = 0.0f;
    for (int i = 0; i < 266 && standing == 0; ++i) {
        frames(1);
        const gametest::FieldPoint p = at();
        if (anim() == 0x168002Bu && slide_start == 0) slide_start = frame_number;
        if (anim() == 0x168002Eu) {
            if (sliding == 0) sliding = frame_number;
            if (p[0] < 120.0f) highest_on_slope = std::min(highest_on_slope, p[1]);
            if (p[0] > 125.0f && on_level == 0) on_level = frame_number;
            fastest = std::max(fastest, std::hypot(f32(player + 0x40), f32(player + 0x48)));
        }
        if (sliding != 0 && anim() == 0x1680041u) standing = frame_number;
    }
    ASSERT_NE(slide_start, 0u) << "the slide starts over the slope";
    EXPECT_GT(slide_start, 55u);
    ASSERT_NE(sliding, 0u);
    EXPECT_LT(highest_on_slope, -1.0f) << "slid down the slope";
    ASSERT_NE(on_level, 0u) << "slid on over the level ground";
    EXPECT_GT(fastest, 4.0f);
    ASSERT_NE(standing, 0u) << "stopped, standing";
    EXPECT_GT(standing, on_level);
    const gametest::FieldPoint stopped = at();
    EXPECT_NEAR(stopped[1], -7.75f, 1e-4f) << "on the level ground";
    EXPECT_GT(stopped[0], 150.0f);
    frames(5);
    EXPECT_EQ(at(), stopped);
    EXPECT_EQ(mem().u16(fp::at::player_state_flags), fp::ps::kAtRest);
}

// Z at rest lowers the player into the crawl (the low posture's collision mask);
// a second Z press asks to stand up, which the head room allows only away from
// a ceiling 12 units up (x 30 to 80). Returns whether the player stood up; the
// crawl's animations are checked on the way.
class CrawlInTheField : public PlayerEndToEnd {
protected:
    bool crawl_then_stand_at(float x) {
        add_object(2, plant_mesh(kMeshes + 0x4000, {gametest::tri(1, {30, 12, -100}, {80, 12, -100}, {30, 12, 100}),
                                                     gametest::tri(1, {80, 12, -100}, {80, 12, 100}, {30, 12, 100}),
                                                     gametest::end_record()}), {0, 0, 0});
        std::vector<PadFrame> script = repeat({}, 2);
        for (auto part : {repeat({fp::pad::kZ, fp::pad::kZ, 0, 0}, 1), repeat({fp::pad::kZ, 0, 0, 0}, 40), repeat({}, 10),
                          repeat({fp::pad::kZ, fp::pad::kZ, 0, 0}, 1), repeat({}, 40)})
            script.insert(script.end(), part.begin(), part.end());
        play(script);
        frames(2);
        place_player(x, 0.25f, 0.0f, 0);
        frames(20);
        EXPECT_TRUE(mem().u16(fp::at::player_state_flags) & fp::ps::kLowPosture) << "in the low posture";
        EXPECT_EQ(mem().u32(player + fp::obj::mask) & 0xFFFF, 0xF181u) << "the low posture's collision mask";
        frames(30);
        EXPECT_EQ(anim(), 0x1680017u) << "crawling at rest";
        bool stood = false;
        for (int i = 0; i < 40; ++i) {
            frames(1);
            stood = stood || anim() == 0x1680041u;
        }
        EXPECT_EQ(at()[0], x) << "in place";
        return stood;
    }
};

TEST_F(CrawlInTheField, UnderACeilingTheCrawlingPlayerCannotStandUp) { EXPECT_FALSE(crawl_then_stand_at(50.0f)); }

TEST_F(CrawlInTheField, InTheOpenTheCrawlingPlayerStandsUpOnZ) {
    EXPECT_TRUE(crawl_then_stand_at(0.0f));
    EXPECT_FALSE(mem().u16(fp::at::player_state_flags) & fp::ps::kLowPosture);
}

// A at rest in front of a block whose top (30 up) is a ledge of type 8: the jump
// rises, catches the ledge and hangs 20 below its top, pulled toward the wall;
// the stick along the wall runs the hang's other animations (the shimmy), the
// stick toward the wall starts the climb up, which the climb-onto action takes.
// (The synthetic model has no root motion, so the climb's end is not followed
// onto the top.)
TEST_F(PlayerEndToEnd, AJumpCatchesALedgeHangsShimmiesAndStartsTheClimb) {
    add_object(2, plant_mesh(kMeshes + 0x4000, {gametest::tri(8, {40, 30, -100}, {40, 30, 100}, {100, 30, -100}),
                                                 gametest::tri(8, {100, 30, -100}, {40, 30, 100}, {100, 30, 100}),
                                                 gametest::tri(1, {40, -10, 100}, {40, 30, 100}, {40, -10, -100}),
                                                 gametest::tri(1, {40, -10, -100}, {40, 30, 100}, {40, 30, -100}),
                                                 gametest::end_record()}), {0, 0, 0});
    std::vector<PadFrame> script = repeat({}, 4);
    for (auto part : {repeat({fp::pad::kA, fp::pad::kA, 0, 0}, 1), repeat({fp::pad::kA, 0, 0, 0}, 30), repeat({}, 20),
                      repeat({0, 0, 80, 0}, 20), repeat({}, 10), repeat({0, 0, 0, 80}, 12)})
        script.insert(script.end(), part.begin(), part.end());
    play(script);
    frames(3);
    place_player(36.0f, 0.25f, 0.0f, 0x800);  // facing the wall at x = 40
    size_t jumped = 0, rising = 0, caught = 0, climbing = 0;
    float peak = 0.0f, nearest_wall = 0.0f;
    std::set<uint32_t> hang_ids;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        const uint32_t a = anim();
        if (a == 0x168004Fu && jumped == 0) jumped = frame_number;
        if (a == 0x1680050u) {
            rising = rising == 0 ? frame_number : rising;
            peak = std::max(peak, at()[1]);
        }
        if (a == 0x168000Du && caught == 0) {
            caught = frame_number;
            EXPECT_EQ(mem().u16(fp::at::player_state_flags) & 0x0006, 0x0006) << "the ledge catch's bits";
            EXPECT_NEAR(at()[1], 10.25f, 1e-4f) << "hanging 20 below the top";
        }
        if (a >= 0x168000Du && a <= 0x1680011u) {
            hang_ids.insert(a);
            nearest_wall = std::max(nearest_wall, at()[0]);
        }
        if (a == 0x1680026u && climbing == 0) climbing = frame_number;
    }
    ASSERT_NE(jumped, 0u);
    ASSERT_NE(rising, 0u);
    EXPECT_GT(rising, jumped);
    EXPECT_GT(peak, 5.0f) << "rose toward the ledge";
    ASSERT_NE(caught, 0u) << "caught the ledge";
    EXPECT_GT(caught, rising);
    EXPECT_GT(nearest_wall, 37.0f) << "pulled toward the wall";
    EXPECT_LT(nearest_wall, 40.0f);
    EXPECT_GT(hang_ids.size(), 2u) << "the hang and its shimmy";
    ASSERT_NE(climbing, 0u) << "the climb up started";
    EXPECT_GT(climbing, caught);
}

// R held through the demo's records puts the player into the aiming stance: it
// raises, settles into the level aim, fires a shot from the muzzle on the pose's
// second frame; the shot flies through the object pass 15 units a frame and is
// released; R let go lowers the stance and gives the player back to the main
// state. Stand-in: the launch effect object (its template is main-segment data).
TEST_F(PlayerEndToEnd, RHeldAimsAndFiresAShotThatFliesAndIsReleased) {
    fake(vram::spawn_param_object).returns({1});
    mem().u32(gs::at(gs::parent_class346), area);  // the parent of class 3, as an area's set-up records it
    // The parts' vector as the main segment's routine writes it: for the root part
    // (mask bit 0) the reference also goes to the model header.
    fake(vram::set_parts_vector).does([this](uint8_t* r, vuderu_context* c) {
        if ((game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10) & 1) == 0) return;
        const uint32_t header = mem().u32(player + fp::obj::model_header);
        mem().u32(header + fp::model::anim_id, static_cast<uint32_t>(c->r5))
            .u32(header + fp::model::anim_frame, static_cast<uint32_t>(c->r6)).u32(header + fp::model::anim_rate, static_cast<uint32_t>(c->r7));
    });
    constexpr uint32_t kSlot0 = 0x801BBDFC;
    std::vector<PadFrame> script = repeat({}, 4);
    for (auto part : {repeat({fp::pad::kR, 0, 0, 0}, 40), repeat({}, 40)}) script.insert(script.end(), part.begin(), part.end());
    play(script);
    frames(4);
    ASSERT_EQ(state(), fp::state::player_main_state);
    size_t aiming = 0, raised = 0, shot_at = 0, released_at = 0;
    uint32_t shot = 0;
    std::vector<float> travel;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        if (state() == fp::state::player_aim_state && aiming == 0) aiming = frame_number;
        if (anim() == 0x1680048u && raised == 0) raised = frame_number;
        const uint32_t slot = mem().u32(kSlot0);
        if (slot != 0 && shot == 0) shot = slot, shot_at = frame_number;
        if (shot != 0 && released_at == 0) {
            if (slot == 0) released_at = frame_number;
            else travel.push_back(f32(shot + 0xA0));
        }
    }
    ASSERT_NE(aiming, 0u) << "R held on the ground";
    EXPECT_GT(raised, aiming) << "the raise follows the stance's blend";
    ASSERT_NE(shot, 0u) << "a shot from the level aim";
    EXPECT_GT(shot_at, raised);
    ASSERT_NE(released_at, 0u) << "the shot was released";
    ASSERT_GE(travel.size(), 3u);
    EXPECT_EQ(travel[2] - travel[1], 15.0f) << "15 units a frame";
    EXPECT_LE(travel.back(), 150.0f);
    EXPECT_EQ(state(), fp::state::player_aim_state) << "still aiming while R is held";
    // R let go: the stance lowers and hands the player back.
    for (int i = 0; i < 40 && state() == fp::state::player_aim_state; ++i) frames(1);
    EXPECT_EQ(state(), fp::state::player_main_state);
}

}  // namespace player_end_to_end_test
