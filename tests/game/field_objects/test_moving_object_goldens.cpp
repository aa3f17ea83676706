// The update routines' arithmetic against the MIPS build of the same formulas
// (tests/game/oracle/moving_object_updates_oracle.c through mips-oracle): each
// routine run from its real init routine with the oracle's inputs.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace moving_object_goldens_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// Base for the comparisons. It fixes the angle services at the sine and cosine of 22.5 degrees,
// which floats can't hold exactly, and the tests compare raw bits, so a different order or width
// of arithmetic fails.
class Goldens : public UpdateTest {
protected:
    Goldens() {
        sine = 0.3826834f;
        cosine = 0.9238795f;
        put_player(1.7f, 20.1f, 60.25f);
        fake(game::field::vram::angle_lerp).returns({0x40});
        fake(game::field::vram::angle_within).returns({1});
        ground->returns({0});
    }
    uint32_t bits(uint32_t a) { return mem().u32(a); }
};

TEST_F(Goldens, TheGunnersBobAndDashAndTheShootersHop) {
    for (auto [update, damping, frames, damped] :
         {std::tuple{fov::hover_gunner_update, 0.93, 9, 0x3FB3B01Au}, {fov::hopping_shooter_update, 0.85, 15, 0x3ECEF775u}}) {
        SCOPED_TRACE(damped);
        init(fov::hover_gunner_setup);
        place(1.3f, 20.1f, 3.5f, 0, 0, 0);
        // Both addresses get the same damping, so it doesn't matter which of them the routine
        // under test reads.
        put_f64(0x8021AB28, damping);
        put_f64(0x8021AD28, damping);
        mem().u8(object + 0x90, 4).u16(object + 0x3C, 0).u8(object + 0xAC, 0).u16(object + 0x92, 0);
        ASSERT_EQ(run(update, object, kTable), 1u);
        EXPECT_EQ(bits(rec(0) + 8), 0x41A254ABu) << "y + 0.5 sin";
        // The timer is 0, so the first frame both bobs the part and goes from state 4 into the
        // dash.
        ASSERT_EQ(mem().u8(object + 0x90), 5u);
        EXPECT_EQ(bits(object + 0x40), 0x3FDF64AAu);
        EXPECT_EQ(bits(object + 0x48), 0x41269645u);
        // Six of these frames leave the speed undamped. For the first routine 1.7453 x 0.93^3 =
        // 1.4038 after 9 frames, for the second 1.7453 x 0.85^9 = 0.4042 after 15.
        for (int n = 0; n < frames; ++n) ASSERT_EQ(run(update, object, kTable), 1u);
        EXPECT_EQ(mem().u8(object + 0x90), 5u);
        EXPECT_EQ(bits(object + 0x40), damped);
    }
}

TEST_F(Goldens, TheMissilesSteering) {
    init(fov::homing_missile_setup);
    put_f64(0x8021AC10, 1.0);
    put_f64(0x8021AC18, 0.07);
    put_f64(0x8021AC20, 0.11);
    mem().u8(object + 0x90, 9).u16(object + 0x3C, 0).f32(object + 0x40, 1.3f).f32(object + 0x48, -0.7f);
    ASSERT_EQ(run(fov::homing_missile_update, object, kTable), 1u);
    // One steering step: x gains 0.07 x 0.3826834, so 1.3 becomes 1.3268, and z gains 0.11 x
    // 0.9238795, so -0.7 becomes -0.5984.
    EXPECT_EQ(bits(object + 0x40), 0x3FA9D42Fu);
    EXPECT_EQ(bits(object + 0x48), 0xBF192EFDu);
}

TEST_F(Goldens, TheTopsChargeAndBrake) {
    init(fov::spinning_top_setup);
    fake(game::field::vram::sound_fade_by_distance);
    fake(game::field::vram::sound_pan_by_angle);
    fake(game::vram::sound_queue_voice);
    put_f64(0x8021AE28, 0.0123);
    put_f64(0x8021AE30, 0.0071);
    mem().u8(object + 0x90, 4).u16(object + 0x3C, 0).f32(object + 0x40, 0.0f).f32(object + 0x44, 0.0f).f32(object + 0x48, 0.0f);
    for (int t = 0; t < 20; ++t) ASSERT_EQ(run(fov::spinning_top_run, object, kTable), 1u);
    // 20 charging frames add 0.0123 x 0.3826834 each, which makes 0.0941.
    EXPECT_EQ(bits(object + 0x40), 0x3DC0CC8Au);
    for (int t = 20; t < 60; ++t) ASSERT_EQ(run(fov::spinning_top_run, object, kTable), 1u);
    EXPECT_EQ(mem().u8(object + 0x90), 4u);
    // Now 0.0398, which is 0.0941 less 20 x 0.0071 x 0.3826834: 20 of these 40 frames brake.
    EXPECT_EQ(bits(object + 0x40), 0x3D230455u);
}

TEST_F(Goldens, TheOrbsDecayingRise) {
    init(fov::glow_projectile_setup);
    put_f64(0x8021AF18, 0.91);
    put_f64(0x8021AF20, -100.0);
    mem().u16(object + 0x3C, 0).f32(object + 0x44, 1.3f);
    for (int t = 0; t < 3; ++t) ASSERT_EQ(run(fov::bursting_orb_run, object, kTable), 1u);
    // Each of the three frames multiplies the rise by 0.91: 1.3 x 0.91^3 = 0.9796.
    EXPECT_EQ(bits(object + 0x44), 0x3F7AC9D6u);
}

TEST_F(Goldens, TheWalkingMinesGlow) {
    init(fov::walking_mine_setup);
    mem().u8(object + 0x90, 5).u16(object + 0x3C, 0);
    ASSERT_EQ(run(fov::walking_mine_update, object, kTable), 1u);
    // The second colour of table entry 1, whose red, green and blue stand in the ratio 1 : 2 : 4.
    EXPECT_EQ(mem().u8(rec(1) + 0x4C), 54u);
    EXPECT_EQ(mem().u8(rec(1) + 0x4D), 108u);
    EXPECT_EQ(mem().u8(rec(1) + 0x4E), 216u);
}

}  // namespace moving_object_goldens_test
