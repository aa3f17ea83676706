// The drop and landing handler: the drop started, its frames counted (19 land
// by the stick, 20 land hard, with the rumble and rate by the current rate),
// landings by stick strength, on sliding ground, an edge caught while armed, air
// damping, and the landing pose's buttons, stick and end.
#include "tests/game/field_player/handler_fixture.h"

namespace player_drop_land_test {

using gametest::HandlerTest;
namespace fp = game::field_player;

class PlayerDropLand : public HandlerTest {
protected:
    PlayerDropLand() {
        plant_reference(fp::ref::stand, 0xA0);
        plant_reference(game::field_player::steps::data::kBounceBlend, 0xA4);
        place_player(0.0f, 40.0f, 0.0f, 0);
    }
    void drop(uint16_t step = 0) { handle(fp::handler::player_drop_land_handler, step); }
};

TEST_F(PlayerDropLand, ADropStartsWithTheMaskRestoredAndTheHorizontalMotionStopped) {
    set_anim(0x1680041);
    set_motion(1.0f, -2.0f, 1.0f);
    drop();
    EXPECT_EQ(anim(), 0x1680053u);
    EXPECT_EQ(rate(), 1.0f);
    EXPECT_EQ(mask(), 0x0F0Fu | 0xC);
    EXPECT_EQ(motion()[0], 0.0f);
    EXPECT_EQ(motion()[1], -2.0f);
}

TEST_F(PlayerDropLand, TwentyCountedDropFramesLandHardWithTheRumbleAndRateOfTheCurrentRate) {
    const struct {
        int counted;
        float rate;
        uint32_t id, strength, duration;
        float new_rate;
    } cases[] = {{19, 1.0f, 0x1680051, 0, 0, 1.0f},
                 {20, 1.0f, 0x1680052, 3, 6, 3.0f},
                 {20, 1.5f, 0x1680052, 7, 8, 3.0f},
                 {20, 2.0f, 0x1680052, 7, 8, 6.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.counted << " " << k.rate);
        mem().u16(fp::var::fall_frame_counter, 0);
        set_contact(false);
        set_anim(0x1680053, 0, 0, k.rate);
        mem().f32(fp::var::player_stick_strength, 0.5f).u32(kPlayer + fp::obj::flags, 0);
        for (int i = 0; i < k.counted; ++i) frame();
        EXPECT_EQ(mem().u16(fp::var::fall_frame_counter), k.counted);
        const std::size_t rumbles = rumble->count(), steps_before = animate->count();
        set_contact(true);
        set_motion(0.5f, -3.0f, 0.5f);
        frame();
        EXPECT_EQ(anim(), k.id);
        EXPECT_EQ(frame_field(), 1);
        EXPECT_EQ(rate(), k.new_rate);
        EXPECT_EQ(play_flags(), 0);
        EXPECT_EQ(motion()[1], 0.0f);
        ASSERT_EQ(rumble->count(), rumbles + (k.strength ? 1 : 0));
        if (k.strength) {
            EXPECT_EQ(rumble->calls().back().a[1], k.strength);
            EXPECT_EQ(rumble->calls().back().a[2], k.duration);
        }
        EXPECT_EQ(animate->count(), steps_before + 1);
        EXPECT_EQ(mask(), 0x0F0Fu);
        EXPECT_EQ(object_flags() & 0x80, 0x80u);
    }
}

TEST_F(PlayerDropLand, AnEarlierLandingMovesOffByTheStickStrictlyAboveEachBand) {
    const struct {
        float strength;
        uint32_t id;
        uint16_t frame;
    } cases[] = {{14.5f, 0x1680040, 8}, {14.0f, 0x168003F, 8}, {6.5f, 0x168003F, 8},
                 {6.0f, 0x168003E, 9},  {1.5f, 0x168003E, 9},  {1.0f, 0x1680051, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.strength);
        mem().u16(fp::var::fall_frame_counter, 5).f32(fp::var::player_stick_strength, k.strength);
        set_flags(fp::ps::kLedgeArmed | fp::ps::kAirborne);
        set_anim(0x1680053, 0, 0x0100, 1.25f);
        set_contact(true);
        set_motion(0.5f, -3.0f, 0.5f);
        drop();
        EXPECT_EQ(anim(), k.id);
        EXPECT_EQ(frame_field(), k.frame);
        EXPECT_EQ(play_flags(), 0);
        const bool gait = k.id != 0x1680051;
        EXPECT_EQ(rate(), gait ? 1.25f : 1.0f);
        EXPECT_EQ(flags(), gait ? fp::ps::kAirborne : fp::ps::kAirborne | fp::ps::kLedgeArmed);
        EXPECT_EQ(motion()[0], gait ? 0.5f : 0.0f);
    }
}

TEST_F(PlayerDropLand, SlidingGroundEdgesAndDampingWhileDropping) {
    // Sliding ground ignores the count.
    mem().u16(fp::var::fall_frame_counter, 30).u8(fp::at::ground_type, 24);
    set_anim(0x1680053);
    set_contact(true);
    drop();
    EXPECT_EQ(anim(), 0x168002Bu);
    EXPECT_EQ(mem().u8(kPlayer + 0x3E), 175);
    mem().u8(fp::at::ground_type, 0);

    // Armed, an edge of types 8, 9 and 17 in front is caught (35 is not).
    for (uint8_t type : {8, 9, 17, 35}) {
        SCOPED_TRACE(static_cast<int>(type));
        boxes.resize(1);
        add_ledge(type);
        place_player(0.0f, 10.0f, 15.0f, 0);
        set_anim(0x1680053);
        set_contact(false, true);
        set_flags(fp::ps::kLedgeArmed);
        set_motion(0.5f, -1.0f, 0.5f);
        drop();
        if (type == 35) {
            EXPECT_EQ(anim(), 0x1680053u);
            EXPECT_EQ(motion()[0], 0.25f) << "damped by the data factor";
            continue;
        }
        EXPECT_EQ(anim(), 0x168000Du);
        EXPECT_EQ(position()[1], type == 9 ? 9.0f : 12.0f);
        EXPECT_EQ(motion()[0], 0.0f);
    }
    // The bounce blends once at its end and drops on.
    boxes.resize(1);
    set_flags(0);
    set_contact(false);
    mem().u16(fp::var::fall_frame_counter, 0);
    set_anim(0x168002A);
    drop();
    EXPECT_TRUE(blended().empty() || blended().back() != 0xA4u);
    drop(1);
    EXPECT_EQ(blended().back(), 0xA4u);
    EXPECT_EQ(blends->calls().back().stack[1], 5u);
    EXPECT_EQ(mem().u16(fp::var::fall_frame_counter), 2);
}

class LandingPose : public PlayerDropLand {
protected:
    LandingPose() {
        set_anim(0x1680051);
        mem().f32(fp::var::player_stick_strength, 0.0f);
        set_flags(fp::ps::kAirborne | fp::ps::kLedgeArmed | 0x0001);
        place_player(0.0f, 0.0f, 0.0f, 0);
    }
};

TEST_F(LandingPose, TheButtonsLeaveTheLandingPoseUnderTheirLocationConditions) {
    const struct {
        uint16_t held;
        uint32_t code;
        int32_t preset;
        uint32_t state;
    } cases[] = {{0x0010, 1, 0, fp::state::player_aim_state},
                 {0x0004, 0, 0, fp::state::camera_down},
                 {0x0004, 5, 2, fp::state::camera_down},
                 {0x0004, 5, 0, 0},
                 {0x0002, 0, 2, fp::state::camera_left},
                 {0x0002, 0, 0, 0},
                 {0x0002, 5, 2, 0},
                 {0x0001, 0, 2, fp::state::camera_right},
                 {0x0001, 5, 2, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << k.held << " " << k.code << " " << k.preset);
        installed.clear();
        location->returns({k.code});
        preset->returns({static_cast<uint32_t>(k.preset)});
        set_pad(0, 0, k.held);
        drop();
        EXPECT_EQ(flags(), 0x0001) << "0x0200 and 0x0008 cleared first";
        if (k.state) {
            EXPECT_EQ(installed, std::vector<uint32_t>{k.state});
        } else {
            EXPECT_TRUE(installed.empty());
        }
    }
}

TEST_F(LandingPose, ZCrawlsOnGroundWithRoomAndTheStickMovesOff) {
    room->returns({1});
    set_pad(0, 0, 0x2000);
    drop(1);
    ASSERT_EQ(crawl->count(), 1u);
    EXPECT_EQ(crawl->calls()[0].a[0], kPlayer);
    EXPECT_EQ(crawl->calls()[0].a[3], 1u);
    EXPECT_EQ(crawl->calls()[0].stack[0], 0u);
    EXPECT_TRUE(blends->calls().empty());
    // Ground of type 17 below, or no room: no crawl.
    boxes[0].top = 17;
    drop();
    room->returns({0});
    boxes[0].top = 1;
    drop();
    EXPECT_EQ(crawl->count(), 1u);
    // The stick moves off into its gait.
    mem().f32(fp::var::player_stick_strength, 8.0f);
    set_pad(0, 60);
    drop();
    EXPECT_EQ(anim(), 0x168003Fu);
    EXPECT_EQ(frame_field(), 0);
}

TEST_F(LandingPose, AtRestThePoseEndsInTheStopBlendAtItsEnd) {
    set_pad(0, 0);
    set_motion(0.5f, 0.0f, 0.5f);
    drop();
    EXPECT_TRUE(blends->calls().empty());
    drop(1);
    EXPECT_EQ(blended(), std::vector<uint32_t>{0xA0});
    EXPECT_EQ(blends->calls()[0].stack[1], 10u);
    EXPECT_EQ(object_flags() & 0x80, 0x80u);
    EXPECT_EQ(motion()[0], 0.0f);
    // The hard landing ends the same way.
    set_flags(fp::ps::kLedgeArmed);
    set_anim(0x1680052);
    drop();
    EXPECT_EQ(flags(), 0);
    drop(1);
    EXPECT_EQ(blends->count(), 2u);
}

}  // namespace player_drop_land_test
