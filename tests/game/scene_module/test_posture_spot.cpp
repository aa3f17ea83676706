// The posture spot: the watcher fires only for a posture within (not at) 5
// units of the point and while game state byte +0xF5 is set; the camera state
// waits while the camera is held; the player is put in place and held there
// with the posture routine of code file 10 running.
#include "game/vram/field.h"
#include "game/vram/scene_module.h"
#include "tests/game/scene_module/player_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace vr = game::scene_module::vram;
namespace pc = game::scene_module::player_callee;

class PostureSpot : public PlayerSequenceTest {
protected:
    // Two different heights, so that a mix-up shows: the watcher tests stand the player at 12, and
    // the place state has to leave it at 14.5.
    static constexpr float kY0 = 12.0f, kY1 = 14.5f;

    PostureSpot() {
        mem().f32(0x803898E4, kY0).f32(0x80389900, kY1);
        // Six distinct values, 50 to 52 for the camera's eye and 60 to 62 for its look point, so a
        // swapped axis or a swapped point fails the comparison. They fill the twelve-byte runs
        // between the two heights.
        for (uint32_t i = 0; i < 3; ++i) mem().f32(0x803898E8 + 4 * i, 50.0f + i).f32(0x803898F4 + 4 * i, 60.0f + i);
        // The gate byte starts set, so a test that expects no firing for another reason isn't
        // passing because of this byte.
        mem().u8(0x801BBCE5, 1);
        record({game::vram::object_destroy, game::field::vram::field_display_flag_clear, pc::player_posture_state});
        watcher = child_in_class(parents().area, 9);
        set_anim(0x1680017);
    }
    void watch() { run(vr::posture_spot_watch, watcher, kParts); }
    bool fired() { return rec(game::vram::object_destroy).count() > 0; }
    uint32_t watcher = 0;
};

TEST_F(PostureSpot, TheWatcherFiresForAPostureWithinFiveUnitsOfThePoint) {
    // Only z varies, so dz is the whole distance: 308 + 4.9 fires, 308 + 5.0 is exactly 5 away and
    // doesn't. Posture 0x1680041 fails even at distance 0, as does a clear byte.
    struct Case {
        uint32_t id;
        float dz;
        uint8_t byte_f5;
        bool fires;
    } cases[] = {{0x1680017, 4.9f, 1, true}, {0x1680015, 0.0f, 1, true}, {0x1680017, 5.0f, 1, false},
                 {0x1680041, 0.0f, 1, false}, {0x1680017, 0.0f, 0, false}};
    for (const Case& c : cases) {
        // A firing case leaves 0x4000 in the flags, which would spoil the next case's check for 0.
        set_flags(0);
        rec(game::vram::object_destroy);
        // Firing is judged by growth of the count, since destroys from earlier cases may still be
        // in the record.
        const size_t before = rec(game::vram::object_destroy).count();
        set_anim(c.id);
        place(37.0f, kY0, 308.0f + c.dz, 0);
        mem().u8(0x801BBCE5, c.byte_f5);
        watch();
        const bool fired_now = rec(game::vram::object_destroy).count() > before;
        EXPECT_EQ(fired_now, c.fires) << std::hex << c.id << " " << c.dz;
        EXPECT_EQ(flags(), c.fires ? 0x4000 : 0);
        if (fired_now) {
            EXPECT_EQ(rec(game::vram::object_destroy).calls().back().a[0], watcher);
            EXPECT_EQ(rec(game::field_control::vram::field_camera_mode_set).calls().back().a[0], 0u);
        }
    }
}

TEST_F(PostureSpot, TheWatcherWaitsForAPlayerWithAFirstPart) {
    // Posture, gate byte and position would all allow firing here, so only the missing pointer
    // holds the watcher back. It isn't restored before the second call.
    mem().u32(player() + 0x24, 0);
    place(37.0f, kY0, 308.0f, 0);
    watch();
    mem().u32(0x801BBCCC, 0);
    watch();
    EXPECT_FALSE(fired());
}

TEST_F(PostureSpot, TheCameraStateWaitsWhileTheCameraIsHeldThenPutsThePlayerInPlace) {
    // The answers 1, 1, 0 hold the camera for two frames and release it on the third, so the
    // request must be repeated each frame.
    CameraRequests& camera = fake_camera_move_request({1, 1, 0});
    mem().u32(player() + 0x1C, vr::posture_spot_camera_state);
    frames(2);
    EXPECT_EQ(camera.calls.size(), 2u);
    EXPECT_TRUE(rec(game::vram::sound_play).calls().empty()) << "no sound while the camera is held";
    EXPECT_EQ(state(), vr::posture_spot_camera_state);
    frames(1);
    EXPECT_EQ(firsts(game::vram::sound_play), (std::vector<uint32_t>{8}));
    EXPECT_EQ(rec(game::field::vram::field_display_flag_clear).count(), 1u);
    const CameraRequest& r = camera.calls.back();
    EXPECT_EQ(r.owner, player());
    EXPECT_EQ(r.eye_speed, 1.0f);
    EXPECT_EQ((Pt{r.eye[0], r.eye[1], r.eye[2]}), (Pt{50.0f, 51.0f, 52.0f}));
    EXPECT_EQ((Pt{r.look[0], r.look[1], r.look[2]}), (Pt{60.0f, 61.0f, 62.0f}));
    ASSERT_EQ(state(), vr::posture_spot_place_state);

    // Everything the place state should write is first given a wrong value, so a skipped write
    // can't pass. Of flags 0x0140, bit 0x0100 must go and 0x0040 must stay.
    set_flags(0x0140);
    set_velocity(1, 2, 3);
    place(0.0f, 0.0f, 0.0f, 999);
    set_anim(0x1680041, 9, 0x300, 2.0f);
    frames(1);
    // The player is put at x 33, not at the watched point's x 37; z is 308 in both.
    EXPECT_EQ(position(), (Pt{33.0f, kY1, 308.0f}));
    EXPECT_EQ(velocity(), (Pt{0, 0, 0}));
    EXPECT_EQ(anim(), 0x1680015u);
    EXPECT_EQ(mem().u16(kHeader + 0x22), 0);
    EXPECT_EQ(f32(kHeader + 0x24), 1.0f);
    EXPECT_EQ(heading(), 30);
    EXPECT_EQ(flags(), 0x0040);
    EXPECT_EQ(mem().u32(player() + 0x54), 0x181u);
    EXPECT_EQ(f32(kViewState + 0x24), 1.0f);
    EXPECT_EQ(mem().u32(player() + 0x2C) & 0xE0, 0xE0u);
    ASSERT_EQ(state(), vr::posture_spot_hold_state);

    // Heading and view value are disturbed after placing, to show that the hold state writes them
    // again itself.
    mem().u16(kRootState + 0x12, 77).f32(kViewState + 0x24, 8.0f);
    steps = {0x10005};
    frames(1);
    EXPECT_EQ(heading(), 30);
    EXPECT_EQ(f32(kViewState + 0x24), 1.0f);
    const FakeCall& posture = rec(pc::player_posture_state).calls().back();
    EXPECT_EQ(posture.a[0], player());
    EXPECT_EQ(posture.a[2], kHeader);
    EXPECT_EQ(posture.a[3], 5u) << "the step result as a halfword";
    EXPECT_EQ(posture.stack[0], 1u);
    EXPECT_EQ(state(), vr::posture_spot_hold_state);
}

}  // namespace
