// The jump handler: the take-off's kind and flags by the gait and its frame, the
// flight frame by frame (armed at frame 2, 19 or 20 counted fall frames before
// the landing, a hit above, a bounce off walls, air drag, a ledge caught), the
// landing on sliding ground, and the landing's run-on or stop by the stick.
#include <bit>

#include "game/field_player/handler_steps.h"
#include "tests/game/field_player/handler_fixture.h"

namespace player_jump_test {

using gametest::HandlerTest;
namespace fp = game::field_player;

// Drives the jump handler one call at a time on planted memory, so each test sets the animation,
// flags, contact and motion itself and reads back what a single frame changed.
class PlayerJump : public HandlerTest {
protected:
    PlayerJump() {
        // The sideways landing blends to this reference, and the last test finds 0xA0 again in the
        // blend it recorded.
        plant_reference(fp::ref::stand, 0xA0);
        place_player(0.0f, 0.0f, 0.0f, 0);
    }
    // Runs the handler once. A step of 1 stands for the animation reaching its end, 0 for an
    // ordinary frame.
    void jump(uint16_t step = 0) { handle(fp::handler::player_jump_handler, step); }
    // A take-off from `gait` at its frame `f`, then frames up to frame `last` of the jump.
    void take_off(uint32_t gait, uint16_t f) {
        // One call is enough to swap the gait for 0x168004C at frame 1, so the first frame() after
        // it brings the jump to frame 2.
        set_anim(gait, f);
        jump();
    }
};

TEST_F(PlayerJump, TheTakeOffsKindAndFlagsFollowTheGaitAndItsFrame) {
    // The rows sit on both sides of each edge: 0x168003F gives 0x10 for frames 10 to 21 and
    // 0x1680041 for 11 to 28, while 0x1680040 still gives it at 60.
    const struct {
        uint32_t gait;
        uint16_t frame;
        uint8_t kind;
        uint16_t flags;
    } cases[] = {{0x168003F, 9, 1, 0},      {0x168003F, 10, 1, 0x10}, {0x168003F, 21, 1, 0x10}, {0x168003F, 22, 1, 0},
                 {0x1680040, 9, 0, 0},      {0x1680040, 10, 0, 0x10}, {0x1680040, 60, 0, 0x10}, {0x1680041, 10, 2, 0},
                 {0x1680041, 11, 2, 0x10}, {0x1680041, 28, 2, 0x10}, {0x1680041, 29, 2, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << k.gait << " frame " << std::dec << k.frame);
        // Starting from 0x40 lets the later check for exactly 0x80 prove that the take-off clears
        // one bit and sets the other.
        mem().u32(kPlayer + fp::obj::flags, 0x40);
        // All three parts are nonzero so that the checks can tell the horizontal motion, which is
        // zeroed, from the vertical 0.5, which is kept.
        set_motion(1.0f, 0.5f, 1.0f);
        // The recorded calls pile up over the cases, so each case compares against the counts
        // taken just before its own take-off.
        const std::size_t sounds = step_sound->count(), resets = reset_time->count();
        take_off(k.gait, k.frame);
        EXPECT_EQ(mem().u8(fp::var::jump_kind), k.kind);
        EXPECT_EQ(anim(), 0x168004Cu);
        EXPECT_EQ(frame_field(), 1);
        EXPECT_EQ(play_flags(), k.flags);
        EXPECT_EQ(rate(), 1.0f);
        EXPECT_EQ(object_flags(), 0x80u);
        EXPECT_EQ(motion()[0], 0.0f);
        EXPECT_EQ(motion()[1], 0.5f);
        EXPECT_EQ(reset_time->count(), resets + 1);
        EXPECT_EQ(step_sound->count(), sounds + (k.kind == 0 ? 1 : 0)) << "the run's step sound";
    }
}

TEST_F(PlayerJump, TheFlightArmsAtFrameTwoAndLandsHardAfterTwentyCountedFrames) {
    for (int counted : {19, 20}) {
        for (uint32_t gait : {0x1680040u, 0x168003Fu, 0x1680041u}) {
            SCOPED_TRACE(::testing::Message() << counted << " " << std::hex << gait);
            // The 7 is there to be overwritten: the landing must bring it back to 0. The counter
            // needs a fresh 0 because six flights share this memory.
            mem().u16(fp::var::fall_frame_counter, 0).u32(fp::var::landing_frame, 7);
            set_flags(0);
            set_contact(false);
            take_off(gait, 0);
            const uint8_t kind = mem().u8(fp::var::jump_kind);
            frame();
            EXPECT_EQ(frame_field(), 2);
            EXPECT_EQ(flags(), fp::ps::kLedgeArmed);
            EXPECT_EQ(object_flags() & 0xC0, 0x40u);
            // Indexed by the jump kind, not by the order of the gaits above: 0x1680040 is kind 0
            // and gives 4, 0x168003F gives 10, 0x1680041 gives 11.
            const uint8_t parameter[] = {4, 10, 11};
            EXPECT_EQ(mem().u8(kPlayer + 0x3F), parameter[kind]);
            // Frames 3..13 count nothing; from 14 on each frame counts.
            while (frame_field() < 13 + counted) frame();
            // For 19 the loop stops at frame 32, and frames 14 to 32 are 19 frames; for 20 it
            // stops at 33.
            EXPECT_EQ(mem().u16(fp::var::fall_frame_counter), counted);
            EXPECT_EQ(anim(), 0x168004Cu);
            // Taken after the flight, so only what the landing frame itself adds is measured.
            const std::size_t rumbles = rumble->count(), steps_before = animate->count();
            set_contact(true);
            set_motion(0.3f, -4.0f, 0.3f);
            frame();
            EXPECT_EQ(anim(), 0x168004Du);
            EXPECT_EQ(motion()[1], 0.0f);
            EXPECT_EQ(mem().u32(fp::var::landing_frame), 0u);
            EXPECT_EQ(animate->count(), steps_before + 1);
            EXPECT_EQ(mask(), 0x0F0Fu);
            EXPECT_EQ(rumble->count(), rumbles + (counted == 20 ? 1 : 0));
            // Only a jump begun from 0x1680041 loses the 0x80 bit on landing.
            EXPECT_EQ(object_flags() & 0x80, kind == 2 ? 0u : 0x80u);
        }
    }
}

TEST_F(PlayerJump, NothingHappensBeforeFrameFiveButAHitAboveDropsThePlayer) {
    take_off(0x1680040, 0);
    set_contact(true);
    frame();
    frame();
    frame();
    EXPECT_EQ(anim(), 0x168004Cu) << "ground contact before frame 5 does not land";
    // The jump stands at frame 4 here, so the next call is frame 5. Contact is still set, yet the
    // hit above wins: the result is 0x1680053 and not the landing 0x168004D.
    mem().u32(game::field_player::steps::kHitBits, 0x20);
    set_motion(0.3f, 2.0f, 0.3f);
    frame();
    EXPECT_EQ(anim(), 0x1680053u);
    EXPECT_EQ(motion()[1], 0.0f);
    EXPECT_EQ(mask(), 0x0F0Fu | 0xC);
    EXPECT_EQ(object_flags() & 0xC0, 0x40u);
    EXPECT_EQ(flags() & fp::ps::kLedgeArmed, fp::ps::kLedgeArmed);
}

// Golden words from oracle/player_handlers_oracle.c: motion (0.7, -1.3) bounced
// and dragged, and the run-on at 2.5 along 0x0E21.
TEST_F(PlayerJump, AWallBouncesThePlayerBackButSteppableSurfacesDoNot) {
    for (uint8_t type : {1, 0xD, 0xE, 0x21}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Keeps the first box and drops the wall of the previous pass, so only one wall type is in
        // play.
        boxes.resize(1);
        boxes.push_back({{-10.0f, 0.0f, 4.0f}, {10.0f, 50.0f, 10.0f}, 1, type});
        place_player(0.0f, 20.0f, 0.0f, 0);
        set_flags(0);
        set_contact(false);
        set_anim(0x168004C, 6);
        set_motion(0.7f, 1.0f, -1.3f);
        jump();
        if (type == 1) {
            EXPECT_EQ(anim(), 0x168002Au);
            // The bounce turns the horizontal motion round at an eighth of its size: 0.7 becomes
            // -0.0875 and -1.3 becomes 0.1625.
            EXPECT_EQ(mem().u32(kPlayer + 0x40), 0xBDB33333u);
            EXPECT_EQ(mem().u32(kPlayer + 0x48), 0x3E266666u);
        } else {
            EXPECT_EQ(anim(), 0x168004Cu);
            EXPECT_EQ(motion()[0], 0.7f);
        }
    }
    // With the wall gone the same jump goes on. This relies on the last type in the list not
    // bouncing, which leaves 0x168004C running.
    boxes.resize(1);
    set_contact(false, true);
    set_motion(0.7f, 1.0f, -1.3f);
    jump();
    // Drag keeps three quarters a frame: 0.7 becomes 0.525 and -1.3 becomes -0.975.
    EXPECT_EQ(mem().u32(kPlayer + 0x40), 0x3F066666u) << "air drag";
    EXPECT_EQ(mem().u32(kPlayer + 0x48), 0xBF799999u);
}

TEST_F(PlayerJump, AJumpCatchesLedgesOfTypesEightNineAndSeventeen) {
    for (uint8_t type : {8, 9, 17, 35}) {
        SCOPED_TRACE(static_cast<int>(type));
        boxes.resize(1);
        add_ledge(type);
        place_player(0.0f, 10.0f, 15.0f, 0);
        set_flags(fp::ps::kLedgeArmed);
        set_contact(false);
        // The odd rate of 2.0 shows that the catch sets it back to 1.0.
        set_anim(0x168004C, 8, 0, 2.0f);
        jump();
        if (type == 35) {
            EXPECT_EQ(anim(), 0x168002Au) << "the jump does not catch type 35: its face bounces the player";
            continue;
        }
        EXPECT_EQ(anim(), 0x168000Du);
        EXPECT_EQ(rate(), 1.0f);
        EXPECT_EQ(position()[1], type == 9 ? 9.0f : 11.0f);
        // Type 9 lacks the 0x2 bit, without which the hang handler refuses the climb. The armed
        // bit survives the catch; the hang clears it during the pull.
        EXPECT_EQ(flags(), fp::ps::kLedgeArmed | (type == 9 ? 0x4 : 0x6));
        EXPECT_EQ(f32(fp::var::target_z), 20.0f);
    }
}

TEST_F(PlayerJump, ALandingOnSlidingGroundSlides) {
    mem().u8(fp::at::ground_type, 24);
    place_player(0.0f, 0.0f, 0.0f, 0x1111);
    // Frame 9 is before any fall frame is counted, so the rumble below comes without a long fall.
    set_anim(0x168004C, 9);
    set_contact(true);
    jump();
    EXPECT_EQ(anim(), 0x168002Bu);
    EXPECT_EQ(mem().u16(fp::var::slide_heading), 0x1111);
    ASSERT_EQ(rumble->count(), 1u);
    EXPECT_EQ(rumble->calls()[0].a[2], 5u);
}

TEST_F(PlayerJump, TheLandingRunsOnWithTheStickForwardAndStopsWithItSideways) {
    const uint16_t h = 0x0E21;
    place_player(0.0f, 0.0f, 0.0f, static_cast<int16_t>(h));
    // Headings wrap at 0x2000. View and player heading add up to 0x800, which makes stick up point
    // along the player's heading whatever h is.
    mem().u16(fp::at::view_heading, static_cast<uint16_t>((0x800 - h) & 0x1FFF)).f32(fp::var::player_stick_strength, 16.0f);
    mem().u32(fp::var::landing_frame, 0);
    set_flags(0x0208 | 0x0001);
    set_pad(0, 80);  // straight along the heading
    set_anim(0x168004D);
    jump();
    EXPECT_EQ(flags(), 0x0001) << "0x0200 and 0x0008 cleared";
    EXPECT_EQ(anim(), 0x168004Du) << "nothing else before the landing's end";
    jump(1);
    EXPECT_EQ(anim(), 0x168004Eu);
    // 2.5 times the sine and cosine of the heading, about 0.898 in x and -2.333 in z.
    EXPECT_EQ(mem().u32(kPlayer + 0x40), 0x3F65DFF2u);
    EXPECT_EQ(mem().u32(kPlayer + 0x48), 0xC01552AEu);
    EXPECT_EQ(object_flags() & 0xA0, 0x20u);
    jump(1);
    EXPECT_EQ(anim(), 0x1680040u) << "the run-on ends in the run";
    EXPECT_EQ(frame_field(), 1);

    // Sideways: exactly a quarter turn off stops even at full strength.
    for (uint8_t kind : {0, 1, 2}) {
        SCOPED_TRACE(static_cast<int>(kind));
        mem().u8(fp::var::jump_kind, kind).u32(fp::var::landing_frame, 0);
        set_pad(80, 0);
        set_anim(0x168004D);
        // Starting from rest proves that the speed checked below is set by the handler: 2.0 for
        // kind 0, else 1.0, for one frame only.
        set_motion(0.0f, 0.0f, 0.0f);
        jump(1);
        EXPECT_EQ(anim(), 0x168004Du);
        EXPECT_EQ(blended().back(), 0xA0u);
        EXPECT_EQ(blends->calls().back().stack[1], 6u);
        EXPECT_EQ(mem().u32(fp::var::landing_frame), 1u);
        const float speed = kind == 0 ? 2.0f : 1.0f;
        EXPECT_NEAR(std::hypot(motion()[0], motion()[2]), speed, 1e-5f);
        jump(1);
        EXPECT_EQ(mem().u32(fp::var::landing_frame), 2u);
        EXPECT_EQ(motion()[0], 0.0f);
        EXPECT_EQ(object_flags() & 0x80, 0x80u);
    }
}

}  // namespace player_jump_test
