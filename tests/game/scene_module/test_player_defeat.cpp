// The ends of the hit reaction: the posture flinch and its return with 90
// frames of invulnerability, the flinch that takes the last health, the
// fall-out check and the fall-out, and the defeat's 22 frames before the change
// to area 117, with no camera requests in area 56.
#include "tests/game/scene_module/player_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace hit = game::scene_module::hit;
namespace vr = game::scene_module::vram;

// Runs the last stages of a hit frame by frame: a flinch that ends in recovery or defeat, and a
// fall that ends in an area change. A test writes the damage, flags or state word, queues the
// blend or step answers that let a state finish, and then checks the next state along with the
// recorded rumble, sound, camera and area-change calls. Both the flinch and the fall lead into the
// same defeat state, whose frame counter lives in game memory and must be 0 on entry for the full
// delay to run.
class HitEnds : public PlayerSequenceTest {
protected:
    static constexpr uint32_t kDefeatHalfword = 0x80089356, kAreaNumber = 0x801BBBF4, kInvulnerable = 0x80216BF8;

    HitEnds() {
        put_f64(hit::light_factor, 0.1);
        // Each table holds one three-word record per side. The middle words differ, 0 against 5
        // and 0 against 7, so the blend call's fourth argument shows which record was picked.
        mem().words(hit::flinch_records, {0x1680037, 0, game::f32_bits(1.0f), 0x1680037, 5, game::f32_bits(1.0f)});
        mem().words(hit::posture_returns, {0x1680017, 0, game::f32_bits(1.0f), 0x1680017, 7, game::f32_bits(1.0f)});
        set_health(50, 100);
        record({game::vram::pads_reset_repeat, game::vram::func_8012FE50_1028620});
        camera = &fake_camera_move_request({0});
        // The view's eye becomes (100, 101, 102) and its look-at (10, 20, 30), values distinct
        // enough to show which one a camera request copied.
        for (uint32_t i = 0; i < 3; ++i)
            mem().f32(kViewState + 0x30 + 4 * i, 100.0f + i).f32(kViewState + 0x3C + 4 * i, 10.0f * (i + 1));
        place(1.0f, 2.0f, 3.0f, 0);
        set_velocity(0.5f, -1.0f, 0.25f);
    }
    // Damage and side are written before the state, because the flinch reads them once it runs.
    void flinch(int16_t damage, uint8_t side) {
        mem().u16(hit::damage, static_cast<uint16_t>(damage)).u8(hit::side_flag, side);
        mem().u32(player() + 0x1C, vr::posture_hit_state);
    }
    CameraRequests* camera;
};

TEST_F(HitEnds, AFlinchBlendsBySideAndStrengthThenReturnsToThePostureWith90Frames) {
    // The two damages stand on either side of 0.1 x 100 = 10: 10 gets the short, weak response and
    // 11 the longer, stronger one.
    struct Case {
        int16_t damage;
        uint8_t side;
        uint32_t level, rumble_frames, blend;
    } cases[] = {{10, 0, 3, 5, 5}, {11, 1, 7, 6, 15}};
    for (const Case& c : cases) {
        set_flags(0x1000);
        set_health(50, 100);
        set_anim(0x1680017, 0, c.side ? 0x10 : 0);
        flinch(c.damage, c.side);
        frames(2);
        EXPECT_EQ(state(), vr::posture_hit_state) << "until the flinch's blend has ended";
        EXPECT_EQ(blends->calls().back().a[3], c.side ? 5u : 0u) << "the side's record";
        EXPECT_EQ(blend_frames.back(), c.blend);
        const auto& r = rec(game::vram::rumble_start).calls().back();
        EXPECT_EQ(r.a[1], c.level);
        EXPECT_EQ(r.a[2], c.rumble_frames);
        // A blend answer of 1 lets the flinch finish; health then reads 50 - 10 = 40 or 50 - 11 =
        // 39.
        blend_results = {1};
        frames(1);
        EXPECT_EQ(health(), 50 - c.damage);
        ASSERT_EQ(state(), vr::posture_hit_recover_state);
        // The return takes its side from the animation's play flags rather than from side_flag, so
        // the test sets bit 0x10 to match.
        set_anim(0x1680037, 0, c.side ? 0x10 : 0);
        frames(1);
        EXPECT_EQ(blends->calls().back().a[3], c.side ? 7u : 0u) << "the return by play-flag bit 0x10";
        EXPECT_EQ(state(), vr::posture_hit_recover_state);
        blend_results = {1};
        frames(1);
        EXPECT_EQ(state(), kMain);
        EXPECT_EQ(mem().u16(kInvulnerable), 90);
        // The whole word is compared: bit 0x1000, set at the start, must be gone and 0x2000 set.
        EXPECT_EQ(flags(), 0x2000);
    }
}

TEST_F(HitEnds, AFlinchThatTakesTheLastHealthEndsInTheDefeat) {
    // Damage equal to the remaining health leaves exactly 0, the edge at which recovery gives way
    // to defeat.
    set_health(12, 100);
    set_anim(0x1680017, 0, 0x0110);
    flinch(12, 1);
    blend_results = {1};
    frames(1);
    EXPECT_EQ(health(), 0);
    EXPECT_EQ(anim(), 0x1680038u);
    // Of the play flags 0x0110, the side bit 0x10 is kept and 0x100 is dropped.
    EXPECT_EQ(mem().u16(kHeader + 0x22), 0x10);
    EXPECT_EQ(f32(kHeader + 0x24), 8.0f);
    ASSERT_EQ(state(), vr::posture_defeat_state);
    frames(3);
    EXPECT_EQ(state(), vr::posture_defeat_state);
    // A leftover count of 9 makes the reset visible; without it the defeat would start partway
    // through its delay.
    mem().u8(hit::defeat_counter, 9);
    steps = {1};
    frames(1);
    EXPECT_EQ(state(), vr::defeat_state);
    EXPECT_EQ(mem().u8(hit::defeat_counter), 0);
    EXPECT_EQ(firsts(game::vram::sound_play_twin), (std::vector<uint32_t>{10}));
}

TEST_F(HitEnds, TheFallOutCheckTakesOverOnBit8000WithACameraRequestInEveryArea) {
    // With bit 0x8000 clear the check answers 0 and requests nothing, leaving the player's state
    // to its caller.
    EXPECT_EQ(run(vr::player_fall_out_check, player()), 0u);
    EXPECT_TRUE(camera->calls.empty());
    set_flags(0x8000);
    // Area 56 is chosen because the defeat makes no camera requests there, while this check still
    // does.
    mem().u16(kAreaNumber, 56);
    EXPECT_EQ(run(vr::player_fall_out_check, player()), 1u);
    EXPECT_EQ(rec(game::field_player::vram::player_collision_bits_set).calls().back().a[0], 30u);
    ASSERT_EQ(camera->calls.size(), 1u);
    const CameraRequest& r = camera->calls[0];
    EXPECT_EQ(r.owner, player());
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.mode, 1);
    EXPECT_EQ(r.eye_speed, 10.0f);
    EXPECT_EQ((Pt{r.eye[0], r.eye[1], r.eye[2]}), (Pt{100.0f, 101.0f, 102.0f}));
    EXPECT_EQ((Pt{r.look[0], r.look[1], r.look[2]}), (Pt{10.5f, 19.0f, 30.25f})) << "the camera's look-at plus the velocity";
    EXPECT_EQ(r.fov, 35.0f);
    EXPECT_EQ(state(), vr::fall_out_state);
}

TEST_F(HitEnds, TheDefeatFollowsThePlayerFor22FramesThenChangesToArea117) {
    struct Case {
        uint16_t area;
        // The 24 requests are one from the fall-out frame, one from the wait frame and 22 from the
        // defeat.
        size_t requests;
    } cases[] = {{12, 24}, {56, 0}};
    for (const Case& c : cases) {
        // Camera calls pile up across cases, so they are cleared here, while the area changes are
        // counted from a baseline taken below.
        camera->calls.clear();
        // The marker value 0xBEEF shows that the halfword is left alone until the frame that
        // changes the area, which writes 0.
        mem().u16(kAreaNumber, c.area).u16(kDefeatHalfword, 0xBEEF);
        mem().u32(player() + 0x1C, vr::fall_out_state);
        frames(1);
        EXPECT_EQ(rec(game::field_effects::vram::kind_step_sound).calls().back().a[1], 6u);
        EXPECT_EQ(state(), vr::fall_out_wait_state);
        frames(1);
        ASSERT_EQ(state(), vr::defeat_state);
        const size_t changes = rec(game::vram::func_8012FE50_1028620).count();
        frames(21);
        EXPECT_EQ(rec(game::vram::func_8012FE50_1028620).count(), changes) << "not before the 22nd frame";
        EXPECT_EQ(mem().u16(kDefeatHalfword), 0xBEEF);
        frames(1);
        ASSERT_EQ(rec(game::vram::func_8012FE50_1028620).count(), changes + 1);
        const FakeCall& change = rec(game::vram::func_8012FE50_1028620).calls().back();
        EXPECT_EQ((std::vector<uint32_t>{change.a[0], change.a[1], change.a[2], change.a[3], change.stack[0]}),
                  (std::vector<uint32_t>{8, 117, 4, 4, 0}));
        EXPECT_EQ(mem().u16(kDefeatHalfword), 0);
        EXPECT_EQ(mem().u16(kHeader + 0x22), 0x100);
        EXPECT_EQ(state(), vr::player_idle_state);
        EXPECT_EQ(camera->calls.size(), c.requests) << c.area;
        if (!camera->calls.empty()) {
            const CameraRequest& r = camera->calls.back();
            // The root (1, 2, 3) plus the velocity (0.5, -1, 0.25), where the fall-out check
            // starts from the camera's own look-at.
            EXPECT_EQ((Pt{r.look[0], r.look[1], r.look[2]}), (Pt{1.5f, 1.0f, 3.25f})) << "the root plus the velocity";
        }
        // Extra frames prove that the area change is requested once and not repeated while the
        // player idles.
        frames(5);
        EXPECT_EQ(rec(game::vram::func_8012FE50_1028620).count(), changes + 1) << "the idle state does nothing";
    }
}

}  // namespace
