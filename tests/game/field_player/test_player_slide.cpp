// The slide: its start, the fall line with the model tilted to the surface,
// friction and the stop on level ground only, the frame the short probe misses,
// and the drop out of it. Golden words: tests/game/oracle/player_motion_oracle.c.
#include <bit>

#include "game/vram/shared.h"
#include "tests/game/field_player/player_scene.h"

namespace player_slide_test {

using gametest::FieldPoint;
namespace fp = game::field_player;

// Runs the slide handler one frame at a time on a faked floor and compares the motion, angles and
// animation it leaves in emulated memory. The animation id selects the phase: 0x168002B is the
// start, 0x168002E the slide itself, and other ids lead into the start. Within the slide the
// ground decides: a slope accelerates, level ground brakes, a near miss leaves the player alone
// and a deep one drops him. The heading kept at slide_heading carries over from frame to frame, so
// level frames go on using what a slope or the start put there.
constexpr uint32_t kSlide = fp::handler::player_slide_handler;
constexpr uint32_t kAccelX = 0x802186D0, kAccelZ = 0x802186D8, kFriction = 0x802186E0, kStop = 0x802186E8;
constexpr uint32_t kTilt = 0x802186F0, kTiltDiv = 0x802186F8;

// Expected floats are given as bit patterns so that EXPECT_EQ demands the exact rounding and not
// just a close value.
float word(uint32_t w) { return std::bit_cast<float>(w); }

class PlayerSlide : public gametest::PlayerSceneTest {
protected:
    PlayerSlide() {
        // The handler reads its tuning as doubles from these addresses, so they must be in memory
        // before the first call. The x and z accelerations differ, which makes a mix-up of the two
        // axes show in the motion.
        put_f64(mem(), kAccelX, 0.35);
        put_f64(mem(), kAccelZ, 0.45);
        put_f64(mem(), kFriction, 0.9);
        put_f64(mem(), kStop, 0.01);
        put_f64(mem(), kTilt, 2.75);
        put_f64(mem(), kTiltDiv, 1.5);
        orientation = &fake(game::vram::orientation_to_euler).does([this](uint8_t*, vuderu_context* c) {
            const uint32_t out = static_cast<uint32_t>(c->r4);
            // Three angles chosen to show the rounding after scaling: 300 divides evenly, while
            // 7937 and 5 leave fractions at both steps.
            mem().u16(out, 300).u16(out + 2, 7937).u16(out + 4, 5);
        });
        rumble = &fake(game::vram::rumble_start);
    }
    // The fall line's angles: atan2 answers `heading_atan` then `slope_atan`;
    // sin and cos of the heading 0xB45 and of the slope angle as the oracle's.
    void fake_slope_trig(uint32_t heading_atan, uint32_t slope_atan, uint32_t heading, uint32_t slope, float sb, float cb) {
        // The order matters, because the handler asks for the heading first and the slope second.
        // Each answer is turned by a quarter, 0x800: 0x0345 + 0x800 gives the heading 0x0B45, and
        // 0x800 - 0x0600 gives the slope 0x0200.
        fake(game::vram::angle_atan2).returns({heading_atan, slope_atan});
        fake(game::vram::angle_sin).does([=](uint8_t*, vuderu_context* c) {
            const uint32_t a = static_cast<uint32_t>(c->r4);
            // 99 answers an angle that is neither of the two, so a wrongly derived angle spoils
            // the motion visibly instead of passing as a plausible sine.
            c->f0.fl = a == heading ? 0.8f : a == slope ? sb : 99.0f;
        });
        fake(game::vram::angle_cos).does([=](uint8_t*, vuderu_context* c) {
            const uint32_t a = static_cast<uint32_t>(c->r4);
            c->f0.fl = a == heading ? -0.6f : a == slope ? cb : 99.0f;
        });
    }
    uint16_t tilt(uint32_t i) { return mem().u16(kState + 0x10 + 2 * i); }
    gametest::Fake *orientation, *rumble;
};

TEST_F(PlayerSlide, AnyOtherAnimationStartsTheSlideWithARumble) {
    place_player(0.0f, 0.0f, 0.0f, 0x0ABC);
    set_anim(0x1680041, 4, 0x100, 2.0f);
    // Non-zero motion going in, so the zero expected afterwards shows that the start stops the
    // player.
    mem().f32(kPlayer + 0x40, 1.0f).f32(kPlayer + 0x48, 1.0f);
    handle(kSlide);
    EXPECT_EQ(anim(), 0x168002Bu);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(rate(), 1.0f);
    // The start seeds the kept heading from the player's own, which gives level ground a direction
    // before any slope has set one.
    EXPECT_EQ(mem().u16(fp::var::slide_heading), 0x0ABC);
    EXPECT_EQ(mem().u8(kPlayer + 0x3E), 175);
    EXPECT_EQ(mask(), 1u);
    ASSERT_EQ(rumble->count(), 1u);
    EXPECT_EQ(rumble->calls()[0].a[0], 0u);
    EXPECT_EQ(rumble->calls()[0].a[1], 3u);
    EXPECT_EQ(rumble->calls()[0].a[2], 5u);
    EXPECT_EQ(motion()[0], 0.0f);
    // Step 0 means the start animation is still running, so the id stays. Only step 1, its end,
    // moves on to 0x168002E with play flags 0x100.
    handle(kSlide, 0);
    EXPECT_EQ(anim(), 0x168002Bu);
    handle(kSlide, 1);
    EXPECT_EQ(anim(), 0x168002Eu);
    EXPECT_EQ(play(), 0x100);
}

TEST_F(PlayerSlide, OnASlopeTheMotionRunsDownTheFallLineAndTheModelTilts) {
    floor_normal = {0.3f, 0.9f, -0.2f};
    fake_slope_trig(0x0345, 0x0600, 0x0B45, 0x0200, 0.25f, 0.96875f);
    set_anim(0x168002E, 3, 0x100);
    mem().f32(kPlayer + 0x40, 0.5f).f32(kPlayer + 0x44, -2.0f).f32(kPlayer + 0x48, -0.25f);
    handle(kSlide);
    // Each axis gains heading part * sin(slope) * cos(slope) * acceleration. For x that is 0.5 +
    // 0.8 * 0.25 * 0.96875 * 0.35 = 0.5678125, for z -0.25 - 0.6 * 0.25 * 0.96875 * 0.45 =
    // -0.315390625. No friction is applied, and the vertical -2 is reset to 0.
    EXPECT_EQ(motion(), (FieldPoint{word(0x3F115C29), 0.0f, word(0xBEA17AE1)}));
    EXPECT_EQ(mem().u16(fp::var::slide_heading), 0x0B45);
    ASSERT_EQ(orientation->count(), 1u);
    EXPECT_EQ(orientation->calls()[0].a[2], 0u);
    EXPECT_EQ(orientation->calls()[0].a[3], 0x0B45u >> 3);
    EXPECT_EQ(orientation->calls()[0].stack[0], 0u);
    // Each angle is multiplied by 2.75, cut to an integer, divided by 1.5 and cut again: 300 gives
    // 825, then 550 = 0x0226. The first cut counts: 5 gives 13.75, then 13, then 8, where a single
    // cut at the end would give 9.
    EXPECT_EQ(tilt(0), 0x0226);
    EXPECT_EQ(tilt(1), 0x38D6) << "the heading takes the second scaled angle";
    EXPECT_EQ(tilt(2), 0x0008);
    EXPECT_EQ(resume->count(), 1u);
    EXPECT_EQ(hold->count(), 0u);
    EXPECT_EQ(anim(), 0x168002Eu) << "a slope never ends the slide";
}

TEST_F(PlayerSlide, ANegativeTiltProductStoresFFFF) {
    // With a factor of -1 the first angle's product is -300. It is held at 0xFFFF before the
    // division instead of wrapping, so 65535 / 1.5 = 43690 = 0xAAAA is stored.
    put_f64(mem(), kTilt, -1.0);
    floor_normal = {0.3f, 0.9f, -0.2f};
    fake_slope_trig(0x0345, 0x0600, 0x0B45, 0x0200, 0.25f, 0.96875f);
    set_anim(0x168002E);
    handle(kSlide);
    EXPECT_EQ(tilt(0), 0xAAAA) << "0xFFFF / 1.5";
}

TEST_F(PlayerSlide, OnLevelGroundFrictionBrakesUntilTheSlideStops) {
    fake_slope_trig(0x0800, 0x0800, 0x0B45, 0x0000, 0.0f, 1.0f);  // level: only the slope angle asked
    mem().u16(fp::var::slide_heading, 0x0B45);
    set_anim(0x168002E, 3, 0x100);
    // The speed the slope test ends with, now only braked: 0.5678125 * 0.9 = 0.51103125. The
    // squared speed is still far above 0.01, so the slide goes on.
    mem().f32(kPlayer + 0x40, word(0x3F115C29)).f32(kPlayer + 0x48, word(0xBEA17AE1));
    handle(kSlide);
    EXPECT_EQ(motion(), (FieldPoint{word(0x3F02D2F2), 0.0f, word(0xBE9154FE)}));
    EXPECT_EQ(hold->count(), 1u);
    EXPECT_EQ(mem().u16(fp::var::slide_heading), 0x0B45) << "the kept heading";
    EXPECT_EQ(anim(), 0x168002Eu);
    // Slow enough: 0.045^2 + 0.045^2 below 0.01.
    mem().f32(kPlayer + 0x40, 0.05f).f32(kPlayer + 0x48, 0.05f);
    handle(kSlide);
    EXPECT_EQ(anim(), 0x1680041u);
    EXPECT_EQ(rate(), 1.0f);
    EXPECT_EQ(mem().u8(kPlayer + 0x3E), 5);
    EXPECT_EQ(motion()[0], 0.0f);
    // Stopping also sets the mask to 0x3F, where the start of the slide had set it to 1.
    EXPECT_EQ(mask(), 0x3Fu);
    EXPECT_EQ(orientation->count(), 1u) << "no tilt on the frame the slide ends";
}

TEST_F(PlayerSlide, TheFallLineIsNeverExactlyAtAQuarterTurn) {
    // Real angle routines: a slope falling toward +x, then toward -x.
    const std::pair<FieldPoint, uint16_t> rows[] = {
        {{0.5f, 0.866f, 0.0f}, 0x0810}, {{-0.5f, 0.866f, 0.0f}, 0x1810}, {{0.0f, 0.866f, 0.5f}, 0x0000},
    };
    // The fall line comes out at 0x0800 and 0x1800 for the first two normals and is moved 16 units
    // on. The third, falling toward +z, is no quarter turn and stays at 0.
    for (const auto& [n, want] : rows) {
        floor_normal = n;
        set_anim(0x168002E);
        handle(kSlide);
        EXPECT_EQ(mem().u16(fp::var::slide_heading), want) << n[0] << " " << n[2];
    }
}

// The bounds of the two bands: atan2 answered so that the fall line (atan2 +
// 0x800) lands just outside, on and at the ends of 0x800..0x80F and 0x1800..0x180F.
TEST_F(PlayerSlide, OnlyHeadingsFromTheQuarterToFifteenPastItAreMoved) {
    const std::pair<uint32_t, uint16_t> rows[] = {
        {0x1FFF, 0x07FF}, {0x0000, 0x0810}, {0x000F, 0x0810}, {0x0010, 0x0810},
        {0x0FFF, 0x17FF}, {0x1000, 0x1810}, {0x100F, 0x1810}, {0x1011, 0x1811},
    };
    // Headings wrap at 0x2000, so 0x1FFF + 0x800 becomes 0x07FF, just below the first band. 0x000F
    // gives 0x080F and is lifted to 0x0810, while 0x0010 already lands on 0x0810 and needs no
    // move.
    for (const auto& [atan, want] : rows) {
        SCOPED_TRACE(atan);
        fake(game::vram::angle_atan2).returns({atan});
        floor_normal = {0.5f, 0.866f, 0.0f};
        set_anim(0x168002E);
        handle(kSlide);
        EXPECT_EQ(mem().u16(fp::var::slide_heading), want);
    }
}

TEST_F(PlayerSlide, AFrameWhoseShortProbeMissesChangesNothing) {
    // Ground 10 below is out of the short probe's reach but within the 20 that decides on a drop,
    // so neither the slope, the brake nor the fall may act.
    floor = flat(-10.0f);
    set_anim(0x168002E, 3, 0x100);
    place_player(0.0f, 0.0f, 0.0f, 0x0123);
    mem().f32(kPlayer + 0x40, 0.5f).f32(kPlayer + 0x48, 0.25f);
    handle(kSlide);
    EXPECT_EQ(motion(), (FieldPoint{0.5f, 0.0f, 0.25f}));
    EXPECT_EQ(heading(), 0x0123);
    EXPECT_EQ(anim(), 0x168002Eu);
    EXPECT_EQ(starts->count(), 0u);
}

TEST_F(PlayerSlide, WithoutGroundWithin20ThePlayerDropsLevelledForAHardLanding) {
    floor = flat(-21.0f);
    set_flags(0x0100);
    set_anim(0x168002E, 3, 0x100);
    place_player(0.0f, 0.0f, 0.0f, 0x0123);
    // Tilt left over from a slope. The drop has to clear the first and third angles, or the model
    // would fall still leaning, while the heading between them is kept.
    mem().u16(kState + 0x10, 0x0040).u16(kState + 0x14, 0x0050);
    mem().f32(kPlayer + 0x40, 1.0f).f32(kPlayer + 0x44, -0.5f).f32(kPlayer + 0x48, -2.0f);
    handle(kSlide);
    EXPECT_EQ(anim(), 0x1680053u);
    EXPECT_EQ(rate(), 3.0f);
    // Only the horizontal motion is divided by 2.5; the vertical -0.5 passes through.
    EXPECT_EQ(motion(), (FieldPoint{static_cast<float>(1.0 / 2.5), -0.5f, static_cast<float>(-2.0 / 2.5)}));
    EXPECT_EQ(heading(), 0x0123);
    EXPECT_EQ(tilt(0), 0);
    EXPECT_EQ(tilt(2), 0);
    EXPECT_EQ(mem().u16(fp::var::fall_frame_counter), 20);
    EXPECT_EQ(mem().u8(kPlayer + 0x3E), 5);
    EXPECT_EQ(flags(), 0x0200);
    // Ground contact reported by the collision code keeps the slide going.
    set_anim(0x168002E, 3, 0x100);
    // The floor is still 21 below, so the contact bit alone must be what prevents a second drop.
    mem().u32(kPlayer + fp::obj::contact, 0x4);
    handle(kSlide);
    EXPECT_EQ(anim(), 0x168002Eu);
}

}  // namespace player_slide_test
