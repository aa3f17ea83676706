// The jump-and-fall handler: the jump start, the fall loop held while rising,
// the fall frames counted (19 land normally, 20 hard), the landing on sliding
// ground, the air control against MIPS-oracle goldens, and the ledge catch by
// surface type with the wall and head-room checks and the give-up.
#include <bit>

#include "game/field_control/field_control.h"
#include "tests/game/field_player/handler_fixture.h"

namespace player_fall_test {

using gametest::HandlerTest;
namespace fp = game::field_player;
namespace fc = game::field_control;

// Drives the jump-and-fall handler frame by frame and compares the player's animation, motion,
// flags and position with expected values. Each fall frame writes the vertical motion first,
// because its sign tells the handler whether the player is descending. The fixture's contact
// switch and its list of boxes stand for the ground and the ledges, and the fakes count rumbles,
// resumes and animation steps. Those counts and the player's memory outlive a loop pass, so the
// looping tests set the state up again and measure against earlier counts.
class PlayerFall : public HandlerTest {
protected:
    PlayerFall() {
        place_player(0.0f, 10.0f, 16.0f, 0);
        set_anim(0x1680050);
        set_pad(0, 0);
    }
    uint16_t fall_frames() { return mem().u16(fp::var::fall_frame_counter); }
    void fall_frame(float vertical) {
        mem().f32(kPlayer + 0x44, vertical);
        frame();
    }
};

TEST_F(PlayerFall, TheJumpStartArmsTheCatchAndHoldsTheFallLoopUntilItEnds) {
    set_anim(0x1680041);
    set_motion(1.0f, 0.5f, 1.0f);
    handle(fp::handler::player_fall_handler, 0, kPad);  // the main state starts a jump
    EXPECT_EQ(anim(), 0x168004Fu);
    EXPECT_EQ(rate(), 1.0f);
    EXPECT_EQ(motion()[0], 0.0f);
    EXPECT_EQ(motion()[1], 0.5f);
    EXPECT_EQ(object_flags() & 0x80, 0x80u);
    EXPECT_EQ(flags() & fp::ps::kLedgeArmed, fp::ps::kLedgeArmed);
    // The horizontal motion is written again before each frame; otherwise the zero left by the
    // jump's start would hide a frame that fails to clear it.
    for (int i = 0; i < 3; ++i) {
        set_motion(1.0f, 0.5f, 1.0f);
        frame();
        EXPECT_EQ(motion()[2], 0.0f) << "zeroed on every frame of the jump start";
        EXPECT_EQ(anim(), 0x168004Fu);
    }
    // The argument 1 reports the end of the jump start's animation, which is what brings in the
    // held fall loop.
    frame(1);
    EXPECT_EQ(anim(), 0x1680050u);
    EXPECT_EQ(play_flags(), fp::model::kTimeHeld);
    EXPECT_EQ(object_flags() & 0x80, 0u);
    EXPECT_EQ(mem().u8(kPlayer + 0x3F), 3);
    EXPECT_EQ(mask(), 0x0F0Fu | 0xC);
}

TEST_F(PlayerFall, NineteenDescendingFramesLandNormallyTwentyLandHard) {
    for (int descending : {19, 20}) {
        SCOPED_TRACE(descending);
        set_anim(0x1680050, 0, fp::model::kTimeHeld);
        set_contact(false);
        // The counter has to start from 0 in each pass, or the second pass would add its 20 frames
        // to the 19 of the first.
        mem().u16(fp::var::fall_frame_counter, 0);
        const std::size_t resumes = resume->count(), rumbles = rumble->count(), steps_before = animate->count();
        // Two rising and two level frames come first: neither kind may advance the counter or
        // release the held loop.
        for (int i = 0; i < 4; ++i) fall_frame(i < 2 ? 1.5f : 0.0f);
        EXPECT_EQ(fall_frames(), 0) << "rising or level frames do not count";
        EXPECT_EQ(resume->count(), resumes) << "the fall loop stays held";
        for (int i = 0; i < descending; ++i) fall_frame(-1.0f);
        EXPECT_EQ(fall_frames(), descending);
        EXPECT_EQ(resume->count(), resumes + descending);
        set_contact(true);
        fall_frame(-1.0f);
        // The choice rests on the counter as it stood before the touchdown frame: 19 gives
        // 0x1680051 at rate 1.0 without a rumble, 20 gives 0x1680052 at rate 3.0 with one.
        const bool hard = descending == 20;
        EXPECT_EQ(anim(), hard ? 0x1680052u : 0x1680051u);
        EXPECT_EQ(frame_field(), 1);
        EXPECT_EQ(rate(), hard ? 3.0f : 1.0f);
        EXPECT_EQ(rumble->count(), rumbles + (hard ? 1 : 0));
        if (hard) {
            EXPECT_EQ(rumble->calls().back().a[1], 3u);
            EXPECT_EQ(rumble->calls().back().a[2], 6u);
        }
        EXPECT_EQ(motion()[1], 0.0f);
        EXPECT_EQ(mask(), 0x0F0Fu);
        // The one added step belongs to the landing; the 23 or 24 airborne frames before it add
        // none.
        EXPECT_EQ(animate->count(), steps_before + 1) << "the landing steps its animation at once";
    }
}

TEST_F(PlayerFall, LandingOnSlidingGroundAlwaysSlides) {
    // A count of 25 would mean a hard landing on ordinary ground, but ground type 24 (0x18) takes
    // precedence and starts the slide with its own rumble.
    mem().u16(fp::var::fall_frame_counter, 25).u8(fp::at::ground_type, 24);
    place_player(0.0f, 0.0f, 0.0f, 0x0ABC);
    set_contact(true);
    fall_frame(-2.0f);
    EXPECT_EQ(anim(), 0x168002Bu);
    EXPECT_EQ(frame_field(), 2);
    EXPECT_EQ(mem().u8(kPlayer + 0x3E), 175);
    EXPECT_EQ(mem().u16(fp::var::slide_heading), 0x0ABC);
    ASSERT_EQ(rumble->count(), 1u);
    EXPECT_EQ(rumble->calls()[0].a[2], 5u);
    EXPECT_EQ(mask(), 1u);
    EXPECT_EQ(motion()[1], 0.0f);
}

// Golden words from oracle/player_handlers_oracle.c: five fall frames from
// (3.0, 14.0) with the stick (x, y), view heading and root heading of each row.
TEST_F(PlayerFall, TheStickSteersThePositionInTheAirButNotTheHeading) {
    // The second row can be checked by hand: z goes from 14.0 to 54.0 (0x42580000) in five frames,
    // 8 units a frame at stick 80, and x stays 3.0. In the last two rows both words are the
    // starting 3.0 and 14.0, so the stick had no effect.
    const struct {
        int16_t sx, sy;
        uint16_t view, h;
        uint32_t x, z;
    } rows[] = {{-60, 70, 0x0700, 0x0200, 0x413DC1B1, 0x42631D8A},
                {0, 80, 0x0800, 0x0000, 0x40400000, 0x42580000},
                {75, -20, 0x1C40, 0x0F10, 0x40400000, 0x41600000},   // more than a quarter turn away
                {10, 15, 0x0000, 0x0000, 0x40400000, 0x41600000}};   // inside the dead zone
    for (const auto& r : rows) {
        SCOPED_TRACE(r.sx);
        place_player(3.0f, 50.0f, 14.0f, static_cast<int16_t>(r.h));
        mem().u16(fp::at::view_heading, r.view);
        set_pad(r.sx, r.sy);
        for (int i = 0; i < 5; ++i) fall_frame(0.0f);
        EXPECT_EQ(mem().u32(kState + 4), r.x);
        EXPECT_EQ(mem().u32(kState + 12), r.z);
        EXPECT_EQ(heading(), r.h);
    }
}

TEST_F(PlayerFall, ALedgeOfACatchableTypeIsCaughtAndHungFromByItsType) {
    // The y column is the ledge top at 30 less the hanging distance: 20 for most caught types,
    // giving 10, and 21 for type 9, giving 9. Camera 0 means that the catch leaves the camera mode
    // and side as they were.
    const struct {
        uint8_t type;
        bool caught;
        float y;
        uint16_t bits;
        uint8_t camera;
    } cases[] = {{8, true, 10.0f, 0x0006, 9},   {17, true, 10.0f, 0x0006, 9}, {9, true, 9.0f, 0x0004, 10},
                 {35, true, 10.0f, 0x0102, 0}, {1, false, 10.0f, 0, 0},      {16, false, 10.0f, 0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        // Only the first box is kept, so that the ledge of the previous case cannot be caught in
        // this one.
        boxes.resize(1);
        add_ledge(k.type);
        place_player(0.0f, 10.0f, 16.0f, 0);
        set_anim(0x1680050);
        set_flags(fp::ps::kLedgeArmed);
        set_contact(false);
        // These starting values differ from the expected results, so a catch must really clear
        // both object flags, reset the camera side when it changes the mode, and replace the
        // target heading.
        mem().u32(kPlayer + fp::obj::flags, 0xC0).u8(fc::kFieldCameraMode, 0).u8(fc::kCameraSide, 7);
        mem().u16(fp::var::target_heading, 0x1234);
        set_motion(0.5f, -3.0f, 0.5f);
        fall_frame(-3.0f);
        if (!k.caught) {
            EXPECT_EQ(anim(), 0x1680050u);
            EXPECT_EQ(position()[1], 10.0f);
            continue;
        }
        EXPECT_EQ(anim(), 0x168000Du);
        EXPECT_EQ(position()[1], k.y) << "hung below the ledge top at 30";
        EXPECT_EQ(flags(), fp::ps::kLedgeArmed | k.bits);
        EXPECT_EQ(mem().u8(fc::kFieldCameraMode), k.camera);
        EXPECT_EQ(mem().u8(fc::kCameraSide), k.camera != 0 ? 0 : 7);
        EXPECT_EQ(object_flags(), 0u);
        EXPECT_EQ(mask(), 0u);
        EXPECT_EQ(motion()[1], 0.0f);
        // The wall's face at z 20 (normal -z): the player faces it.
        EXPECT_EQ(mem().u16(fp::var::target_heading), 0);
        EXPECT_EQ(f32(fp::var::target_x), 0.0f);
        EXPECT_EQ(f32(fp::var::target_z), 20.0f);
    }
}

TEST_F(PlayerFall, AnUnholdableWallOrABlockedHeadRoomRefusesTheCatch) {
    // Passes 0 and 1 give the ledge a wall of type 0x10 or 0x22; pass 2 keeps a usable ledge and
    // blocks the space above it. The blocking box spans y 36 to 50 from z 18 on, so a probe at 10
    // + 28 = 38 reaching from z 16 to 23 runs into it.
    for (int blocker = 0; blocker < 3; ++blocker) {
        SCOPED_TRACE(blocker);
        boxes.resize(1);
        if (blocker == 2) {
            add_ledge(8);
            boxes.push_back({{-10.0f, 36.0f, 18.0f}, {10.0f, 50.0f, 30.0f}, 1, 1});  // within 7 ahead at y + 28
        } else {
            add_ledge(8, 30.0f, blocker == 0 ? 0x10 : 0x22);
        }
        place_player(0.0f, 10.0f, 16.0f, 0);
        set_anim(0x1680050);
        set_flags(fp::ps::kLedgeArmed);
        fall_frame(-3.0f);
        EXPECT_EQ(anim(), 0x1680050u) << "the player keeps falling";
        EXPECT_EQ(position()[1], 10.0f);
    }
    // Not armed: no probe at all.
    boxes.resize(1);
    add_ledge(8);
    place_player(0.0f, 10.0f, 16.0f, 0);
    set_anim(0x1680050);
    set_flags(0);
    // Recorded probes are dropped here so that the list can only hold those of the unarmed frame.
    segments.clear();
    fall_frame(-3.0f);
    EXPECT_TRUE(segments.empty());
    EXPECT_EQ(anim(), 0x1680050u);
}

TEST_F(PlayerFall, ACatchWithNothingToHoldAtTheNewHeightIsGivenUp) {
    // The shelf's top at 30 is catchable, but its body ends at 25, so there is no wall beneath it
    // for a player hanging from it.
    boxes.push_back({{-10.0f, 25.0f, 20.0f}, {10.0f, 30.0f, 40.0f}, 8, 1});  // a thin shelf
    set_flags(fp::ps::kLedgeArmed | fp::ps::kLowPosture | 0x0004);
    mem().u8(fc::kFieldCameraMode, 0);
    fall_frame(-3.0f);
    EXPECT_EQ(anim(), 0x1680053u);
    EXPECT_EQ(position()[1], 10.0f) << "the lowered y is kept";
    EXPECT_EQ(mem().u8(fc::kFieldCameraMode), 1);
    EXPECT_EQ(object_flags() & 0x40, 0x40u);
    EXPECT_EQ(mask(), 0x0F0Fu | 0xC);
    // The comparison is exact: the seeded ledge and low posture bits must not survive beside
    // kAirborne.
    EXPECT_EQ(flags(), fp::ps::kAirborne);
}

}  // namespace player_fall_test
