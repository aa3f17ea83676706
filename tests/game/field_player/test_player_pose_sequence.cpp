// The pose sequence: start pose, held pose with the camera swinging round the
// player for 120 frames and held to 150, the blend back, and the two
// single-step ends.
#include <bit>
#include <vector>

#include "game/vram/collision.h"
#include "tests/game/field_player/player_scene.h"

namespace player_pose_sequence_test {

using gametest::FieldPoint;
namespace fp = game::field_player;

constexpr uint32_t kPose = fp::handler::player_pose_sequence_handler;
// Both addresses hold doubles that the fixture fills with 4.0 and 0.25. Binary floating point
// stores these exactly, so the camera values expected below can be compared bit for bit.
constexpr uint32_t kSwingDivisor = 0x802185C8, kLookFactor = 0x802185D0;

class PlayerPose : public gametest::PlayerSceneTest {
protected:
    PlayerPose() {
        put_f64(mem(), kSwingDivisor, 4.0);
        put_f64(mem(), kLookFactor, 0.25);
        // Each reference record is an animation id, a zero word and 1.0f as bits. The three ids
        // differ, so a test can tell from the id alone which reference the handler picked.
        mem().words(fp::ref::pose_held_end, {0x1680041, 0x00000000, 0x3F800000});
        mem().words(fp::ref::pose_end, {0x1680042, 0x00000000, 0x3F800000});
        mem().words(fp::ref::stand, {0x1680043, 0x00000000, 0x3F800000});
        // The pose's ground snap asks the unfiltered segment test.
        script_segments(game::vram::segment_hit_test, [this](const gametest::FieldSegment& s) {
            gametest::FieldHit h;
            // Only a segment that starts at or above the ground and ends at or below it counts as
            // a hit; the contact then lies straight below its start.
            h.hit = s.to[1] <= ground && s.from[1] >= ground;
            h.contact = h.resolved = {s.from[0], ground, s.from[2]};
            return h;
        });
        // The request has 17 arguments. Entries 0 to 3 of a recorded request are the registers,
        // and 4 to 16 are the stack words from sp + 0x10. They are copied during the call because
        // the handler's stack space can be reused afterwards.
        camera = &fake(game::vram::camera_move_request).does([this](uint8_t* rdram, vuderu_context* c) {
            std::vector<uint32_t> w = {static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5),
                                       static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
            for (uint32_t i = 0; i < 13; ++i) w.push_back(game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
            requests.push_back(w);
        });
    }
    uint16_t counter() { return mem().u16(fp::var::pose_frame_counter); }
    float ground = -3.0f;
    gametest::Fake* camera;
    std::vector<std::vector<uint32_t>> requests;
};

float fl(uint32_t w) { return std::bit_cast<float>(w); }

// The second argument of handle stands for the animation step's result: with 0 the start pose
// stays, with 1 it moves on to 0x1900074. Sideways motion is zeroed either way, while y keeps its
// 2.0.
TEST_F(PlayerPose, EveryFrameStopsThePlayerAndTheStartPoseLeadsToTheHeldPose) {
    set_anim(0x1900018, 3, 0, 1.0f);
    mem().f32(kPlayer + 0x40, 1.0f).f32(kPlayer + 0x44, 2.0f).f32(kPlayer + 0x48, 3.0f);
    handle(kPose, 0);
    EXPECT_EQ(motion(), (FieldPoint{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(player_flags(), 0xA0u);
    EXPECT_EQ(anim(), 0x1900018u);
    handle(kPose, 1);
    EXPECT_EQ(anim(), 0x1900074u);
    EXPECT_EQ(rate(), 5.0f);
    set_anim(0x1680041);
    // Cleared first, so that 0xA0 can only come from the call that follows.
    mem().u32(kPlayer + fp::obj::flags, 0);
    handle(kPose, 1);
    EXPECT_EQ(player_flags(), 0xA0u) << "any other id: only the common step";
}

TEST_F(PlayerPose, TheCameraSwingsForTheFirst120FramesAndThePoseIsHeldTo150) {
    place_player(10.0f, 2.0f, -5.0f, 0x0200);
    set_anim(0x1900074, 0, 0, 5.0f);
    mem().u32(kPlayer + fp::obj::flags, 0x40).f32(kPlayer + 0x44, -1.0f);
    handle(kPose);
    EXPECT_EQ(position()[1], -2.0f) << "snapped 1 above the ground";
    EXPECT_EQ(motion()[1], 0.0f);
    EXPECT_EQ(player_flags(), 0xA0u) << "0x40 cleared";
    EXPECT_EQ(rate(), 5.0f) << "not below 5: kept";
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r[0], 0x80218248u);
    EXPECT_EQ(r[1], 0x908u);
    EXPECT_EQ(r[2], kPlayer);
    EXPECT_EQ(r[3], 0u);
    EXPECT_EQ(r[4], 1u);
    EXPECT_EQ(fl(r[5]), 10.0f);
    // a = 0x200 + trunc(-120 / 4.0) + 0x400
    const uint32_t a = 0x200 - 30 + 0x400;
    // The expected eye position uses the same angle routines as the game, so their rounding
    // matches. Here a is 512 - 30 + 1024 = 1506, on a circle of radius 30 around the player.
    run(game::vram::angle_sin, a);
    const float s = ctx().f0.fl;
    run(game::vram::angle_cos, a);
    const float c = ctx().f0.fl;
    EXPECT_EQ(fl(r[6]), 10.0f + 30.0f * s);
    EXPECT_EQ(fl(r[7]), -2.0f + 25.0f);
    EXPECT_EQ(fl(r[8]), -5.0f + 30.0f * c);
    EXPECT_EQ(fl(r[9]), 10.0f);
    EXPECT_EQ(fl(r[10]), 10.0f);
    // The look-at height falls with the frames left: 2 + 0.25 * 120 = 32 on the first frame, and 2
    // + 0.25 * 1 = 2.25 at counter 119.
    EXPECT_EQ(fl(r[11]), static_cast<float>((-2.0f + 4.0f) + 0.25 * 120));
    EXPECT_EQ(fl(r[12]), -5.0f);
    EXPECT_EQ(fl(r[13]), 0.0f);
    EXPECT_EQ(fl(r[14]), 35.0f);
    EXPECT_EQ(r[15], 0xFFFFFFFFu);
    EXPECT_EQ(r[16], 0xFFFFFFFFu);
    EXPECT_EQ(counter(), 1);

    mem().u16(fp::var::pose_frame_counter, 119);
    handle(kPose);
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(fl(requests[1][11]), static_cast<float>((-2.0f + 4.0f) + 0.25 * 1));
    // These 31 calls take the counter from 120 to 151. Each reports an ended animation, which the
    // hold must ignore.
    for (uint16_t n = 120; n <= 150; ++n) handle(kPose, 1);
    EXPECT_EQ(requests.size(), 2u) << "no swing from 120 on";
    EXPECT_EQ(counter(), 151) << "150 still counts once more";
    EXPECT_EQ(resume->count(), 0u);
    handle(kPose, 0);
    EXPECT_EQ(counter(), 151);
    EXPECT_EQ(resume->count(), 1u) << "released from 151 on";
    EXPECT_EQ(blends->count(), 0u) << "no blend before the animation ends";
}

TEST_F(PlayerPose, AfterTheHoldTheBlendRepeatsUntilItReportsThenTheEndReferenceApplies) {
    // Starting at 151 skips both the swing and the hold, so the first call already blends.
    mem().u16(fp::var::pose_frame_counter, 151);
    set_anim(0x1900074, 0, 0, 4.5f);
    // One result per blend call: two zeros keep the pose, and the 1 lets the end reference and
    // camera mode 12 through.
    blends->returns({0, 0, 1});
    handle(kPose, 1);
    EXPECT_EQ(rate(), 10.0f) << "below 5: 10 and applied";
    handle(kPose, 1);
    EXPECT_EQ(blends->count(), 2u);
    EXPECT_EQ(blends->calls()[0].a[2], 0x1680041u);
    EXPECT_EQ(blends->calls()[0].stack[1], 10u);
    EXPECT_EQ(anim(), 0x1900074u);
    handle(kPose, 1);
    EXPECT_EQ(anim(), 0x1680041u);
    EXPECT_EQ(camera_mode(), 12);
    // A second run without a reset of the counter skips the swing.
    set_anim(0x1900074, 0, 0, 5.0f);
    handle(kPose, 0);
    EXPECT_TRUE(requests.empty());
}

TEST_F(PlayerPose, TheTwoSingleStepEnds) {
    // The call with 0 makes no blend and so uses up no result; the two calls after it get 0 and
    // then 1.
    mem().u32(kPlayer + fp::obj::mask, 0xF181);
    set_anim(0x1900075);
    blends->returns({0, 1});
    handle(kPose, 0);
    EXPECT_EQ(blends->count(), 0u);
    handle(kPose, 1);
    EXPECT_EQ(blends->calls()[0].a[2], 0x1680042u);
    EXPECT_EQ(blends->calls()[0].stack[1], 30u);
    EXPECT_EQ(mask(), 0xF181u) << "restored only when the blend finishes";
    EXPECT_EQ(player_flags() & 0x40, 0x40u);
    handle(kPose, 1);
    EXPECT_EQ(mask(), 0x3Fu);

    // Every bit except 0x0080 is set beforehand. Ending with exactly 0x0080 shows that the old
    // bits are dropped as well as the new one set.
    set_flags(0xFF7F);
    set_anim(0x3480010);
    handle(kPose, 1);
    EXPECT_EQ(flags(), 0x0080);
    EXPECT_EQ(blends->calls().back().a[2], 0x1680043u);
    EXPECT_EQ(blends->calls().back().stack[1], 10u);
}

}  // namespace player_pose_sequence_test
