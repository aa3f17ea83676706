// The gait handlers: the speed laws against MIPS-oracle goldens (slow (s - 1) / 9,
// medium (s - 1) / 8 or (s - 3) / 20, fast easing a sixteenth of the way to
// (s - 1) / 6 each frame, first frame 0.15625 at full stick), the blends into
// each gait, the gait kept looping at rate 1.0, and the fast gait's extra frame
// after a repeating animation.
#include <bit>

#include "tests/game/field_player/handler_fixture.h"

namespace player_gaits_test {

using gametest::HandlerTest;
namespace fp = game::field_player;

// Checks the speed, animation and blending of the slow, medium and fast gait handlers, calling
// each one directly. A test sets the current animation, stick strength and heading, runs a
// handler, then reads the motion or the recorded animation requests. The current animation matters
// as much as the strength, since it selects the medium gait's speed law and decides between
// looping and blending in. Golden values are kept as raw float words, so the comparisons are exact
// to the bit and even tell -0.0 from 0.0.
float fl(uint32_t u) { return std::bit_cast<float>(u); }

class PlayerGaits : public HandlerTest {
protected:
    PlayerGaits() {
        // The two planted values only mark the references, so that a test can tell from the
        // recorded blends which one a handler used.
        plant_reference(fp::ref::start, 0xA1);
        plant_reference(fp::ref::medium, 0xA2);
    }
    // The motion is deliberately not set here: the fast gait eases from the motion left by the
    // previous call, so callers must seed it themselves when they need a known start.
    void gait(uint32_t handler, uint32_t id, float strength, uint16_t h) {
        set_anim(id);
        mem().f32(fp::var::player_stick_strength, strength).u16(kState + fp::root::heading, h);
        handle(handler);
    }
};

// Golden words from oracle/player_handlers_oracle.c under the MIPS oracle:
// strength, heading, then motion x and z of the slow law, the medium law from
// its own gait, and the medium law from standing.
struct GaitRow {
    uint32_t s, h, slow_x, slow_z, mid_x, mid_z, from_stand_x, from_stand_z;
};
// The third row has strength 6.0: the slow speed is 5 / 9 = 0.556, the medium 5 / 8 = 0.625 and
// the medium from standing 3 / 20 = 0.15, each then split into x and z by the heading. In the
// first row, just above 1.0, the law from standing gives (1 - 3) / 20 = -0.1, so the motion points
// backwards.
constexpr GaitRow kGaitGolden[] = {
    {0x3F800001, 0x0000, 0x00000000, 0x32638E39, 0x00000000, 0x32800000, 0x80000000, 0xBDCCCCCC},
    {0x406CCCCD, 0x0321, 0x3E3114B3, 0x3E7B06BC, 0x3E47374A, 0x3E8D33CA, 0x3CA54686, 0x3CEA4A8E},
    {0x40C00000, 0x0F9C, 0x3D2E5CA3, 0xBF0DCDD9, 0x3D442837, 0xBF1F8794, 0x3C3C4F91, 0xBE1925FF},
    {0x41140000, 0x1A07, 0xBF585187, 0x3EB5EE77, 0xBF735BB8, 0x3ECCAC46, 0xBE937D68, 0x3DF816A2},
    {0x415FD70A, 0x1FFF, 0xBA911984, 0x3FB8BF22, 0xBAA33CB5, 0x3FCFD706, 0xB9DCF78F, 0x3F0CAC05},
};

TEST_F(PlayerGaits, TheSlowAndMediumSpeedLawsMatchTheOracle) {
    for (const GaitRow& g : kGaitGolden) {
        SCOPED_TRACE(fl(g.s));
        const uint16_t h = static_cast<uint16_t>(g.h);
        set_motion(7.0f, -2.0f, 7.0f);
        gait(fp::handler::player_gait_slow_handler, 0x168003E, fl(g.s), h);
        EXPECT_EQ(mem().u32(kPlayer + 0x40), g.slow_x);
        EXPECT_EQ(mem().u32(kPlayer + 0x48), g.slow_z);
        EXPECT_EQ(motion()[1], -2.0f) << "the vertical motion is never changed";

        // The slow gait has just overwritten the motion, so the seed is restored; 7.0 is far above
        // any golden speed and shows whether the handler wrote at all.
        set_motion(7.0f, -2.0f, 7.0f);
        gait(fp::handler::player_gait_mid_handler, 0x168003F, fl(g.s), h);
        // The limit applies only when the medium gait's own animation is playing. The call from
        // standing further down writes the motion at each strength, even at 1.0 and 3.7.
        if (fl(g.s) < 6.0f) {
            EXPECT_EQ(motion()[0], 7.0f) << "below 6.0 the motion is left";
        } else {
            EXPECT_EQ(mem().u32(kPlayer + 0x40), g.mid_x);
            EXPECT_EQ(mem().u32(kPlayer + 0x48), g.mid_z);
        }
        set_motion(7.0f, -2.0f, 7.0f);
        gait(fp::handler::player_gait_mid_handler, 0x1680041, fl(g.s), h);
        EXPECT_EQ(mem().u32(kPlayer + 0x40), g.from_stand_x);
        EXPECT_EQ(mem().u32(kPlayer + 0x48), g.from_stand_z);
        EXPECT_EQ(motion()[1], -2.0f);
    }
}

TEST_F(PlayerGaits, AtStrengthSixTheMediumGaitStartsAtPointSixTwoFiveOrPointOneFive) {
    // Strength 6.0 is the first at which the medium gait moves from its own animation, by (6 - 1)
    // / 8. From the slow gait's animation the other law applies, (6 - 3) / 20, along with a blend
    // of 4 frames.
    gait(fp::handler::player_gait_mid_handler, 0x168003F, 6.0f, 0);
    EXPECT_EQ(motion()[2], 0.625f);
    gait(fp::handler::player_gait_mid_handler, 0x168003E, 6.0f, 0);
    EXPECT_EQ(motion()[2], 0.15f);
    EXPECT_EQ(blended().back(), 0xA2u);
    EXPECT_EQ(blends->calls().back().stack[1], 4u);
}

// Fast gait from rest, six frames (x, z), at strengths 16.0 and 14.5, heading 0x0765.
constexpr uint32_t kFastGolden[2][6][2] = {
    {{0x3E1EDEE4, 0x3C97D00E}, {0x3E99E7ED, 0x3D13118D}, {0x3EDFB8E0, 0x3D55C87B}, {0x3F109662, 0x3D8A29FD},
     {0x3F2F44B5, 0x3DA77B61}, {0x3F4C0823, 0x3DC2F7AE}},
    {{0x3E0EFBCD, 0x3C88A1A6}, {0x3E8A83EF, 0x3D045C99}, {0x3EC95997, 0x3D4067A2}, {0x3F0220F2, 0x3D78B1FB},
     {0x3F1DBDD6, 0x3D96BBD7}, {0x3F37A0EC, 0x3DAF7883}}};

TEST_F(PlayerGaits, TheFastGaitEasesASixteenthOfTheWayToItsTargetEachFrame) {
    const float strengths[] = {16.0f, 14.5f};
    for (int k = 0; k < 2; ++k) {
        // The motion is cleared once per strength and not per frame, because each frame builds on
        // the last. At 16.0 the target is 15 / 6 = 2.5, so the speed goes 0.15625, then 0.15625 +
        // 2.34375 / 16 = 0.3027.
        set_motion(0.0f, 0.0f, 0.0f);
        for (int f = 0; f < 6; ++f) {
            gait(fp::handler::player_gait_fast_handler, 0x1680040, strengths[k], 0x0765);
            EXPECT_EQ(mem().u32(kPlayer + 0x40), kFastGolden[k][f][0]) << k << " frame " << f;
            EXPECT_EQ(mem().u32(kPlayer + 0x48), kFastGolden[k][f][1]) << k << " frame " << f;
        }
    }
    // Straight ahead from rest at full stick: the first frame is 0.15625 of the 2.5 target.
    set_motion(0.0f, 0.0f, 0.0f);
    gait(fp::handler::player_gait_fast_handler, 0x1680040, 16.0f, 0);
    EXPECT_EQ(motion()[2], 0.15625f);
    // Each frame leaves 15/16 of the remaining gap, so after 201 frames about 0.000006 of the 2.5
    // is missing, well inside the tolerance.
    for (int f = 0; f < 200; ++f) gait(fp::handler::player_gait_fast_handler, 0x1680040, 16.0f, 0);
    EXPECT_NEAR(motion()[2], 2.5f, 1e-4f);
}

TEST_F(PlayerGaits, EachGaitKeepsItsOwnAnimationLoopingAtRateOne) {
    const struct {
        uint32_t handler, id;
        float strength;
    } gaits[] = {{fp::handler::player_gait_slow_handler, 0x168003E, 3.0f},
                 {fp::handler::player_gait_mid_handler, 0x168003F, 8.0f},
                 {fp::handler::player_gait_fast_handler, 0x1680040, 15.0f}};
    for (const auto& g : gaits) {
        SCOPED_TRACE(g.id);
        // The gait's own animation starts at rate 2.0 so that the return to 1.0 is visible.
        set_anim(g.id, 4, 0, 2.0f);
        mem().u32(kPlayer + fp::obj::flags, 0x80).f32(fp::var::player_stick_strength, g.strength);
        const std::size_t applied = starts->count(), loops = set_loop->count();
        handle(g.handler);
        EXPECT_EQ(rate(), 1.0f);
        ASSERT_EQ(starts->count(), applied + 1) << "applied every frame";
        EXPECT_EQ(starts->calls().back().a[1], g.id);
        EXPECT_EQ(set_loop->count(), loops + 1);
        EXPECT_EQ(set_loop->calls().back().a[1], kHeader + fp::model::anim_flags);
        EXPECT_EQ(object_flags(), 0x60u) << "0x60 set, 0x80 cleared";
        EXPECT_EQ(anim(), g.id);
    }
}

TEST_F(PlayerGaits, EachGaitBlendsInFromOtherAnimations) {
    // The medium gait picks its blend by what is playing: from standing (0x1680041) it goes
    // through the start reference in 5 frames, as the slow gait does, and from the slow or fast
    // gait straight to the medium reference in 4.
    const struct {
        uint32_t handler, from, reference, frames;
    } blends_in[] = {{fp::handler::player_gait_slow_handler, 0x1680041, 0xA1, 5},
                     {fp::handler::player_gait_mid_handler, 0x1680040, 0xA2, 4},
                     {fp::handler::player_gait_mid_handler, 0x1680041, 0xA1, 5},
                     {fp::handler::player_gait_mid_handler, 0x168003E, 0xA2, 4}};
    for (const auto& b : blends_in) {
        SCOPED_TRACE(b.from);
        set_anim(b.from);
        mem().u32(kPlayer + fp::obj::flags, 0x80).f32(fp::var::player_stick_strength, 8.0f);
        handle(b.handler);
        EXPECT_EQ(blended().back(), b.reference);
        EXPECT_EQ(blends->calls().back().stack[1], b.frames);
        EXPECT_EQ(object_flags() & 0x80, 0u);
    }
}

TEST_F(PlayerGaits, TheFastGaitStartsOneFrameLaterAfterARepeatingAnimation) {
    set_anim(0x168003F, 12, 0x0100, 1.5f);
    set_motion(0.5f, 0.0f, 0.5f);
    mem().u32(kPlayer + fp::obj::flags, 0x80).f32(fp::var::player_stick_strength, 16.0f).u16(kState + fp::root::heading, 0x400);
    // A result of 1 reports that the animation was repeating; the handler then only clears the
    // repeat and leaves motion, flags and animation alone until its next call.
    clear_repeat->returns({1});
    handle(fp::handler::player_gait_fast_handler);
    EXPECT_TRUE(started().empty());
    EXPECT_EQ(motion()[0], 0.5f) << "the motion is not touched that frame";
    EXPECT_EQ(object_flags(), 0x80u);
    clear_repeat->returns({0});
    // Frame 12 is written again so that the expected 0 can only come from the restart of the
    // animation.
    mem().u16(kHeader + fp::model::anim_frame, 12);
    handle(fp::handler::player_gait_fast_handler);
    EXPECT_EQ(started(), std::vector<uint32_t>{0x1680040});
    EXPECT_EQ(frame_field(), 0);
    EXPECT_EQ(play_flags(), 0x1000);
    EXPECT_EQ(rate(), 1.5f) << "the rate is kept";
    EXPECT_EQ(object_flags() & 0x80, 0u);
    // The heading 0x400 is an eighth of a turn, so x has a share of the new speed and moves from
    // 0.5 toward about 1.77.
    EXPECT_NE(motion()[0], 0.5f);
}

}  // namespace player_gaits_test
