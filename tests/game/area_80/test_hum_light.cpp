// Area 80 with code file 21 in the slot: the humming light waits for the
// player to be ready, builds its part (a variant starts the humming sound),
// runs its green byte down by 2 (by 6 for a variant) every frame and takes its
// powered entry while flag 417 is set; a variant steers sound 419's volume and
// pan from the player's height and the camera (MIPS goldens,
// oracle/area_hum_oracle.c). The signal lamp turns (255, 19, 0) on flag 417.
#include <bit>

#include "game/vram/core.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_hum_light_test {

using namespace gametest::area_modules;  // NOLINT

// Runs the humming light and signal lamp with the sound queue, arctangent, sine and cosine
// replaced by fakes, so a test chooses every angle result and reads back what was queued. A test
// makes the object, lets a frame build its part, then sets flag 417, the player's position or the
// camera and steps one frame at a time. The fakes' call logs keep growing through a test, so
// expectations use the last call or an index taken before the frame.
class File21Hum : public File21Test {
protected:
    static constexpr uint32_t kHum = 0x80242200, kLamp = 0x80242688;
    // Angles wrap at 8192 (mask 0x1FFF), so the offsets the tests expect on these two are reduced
    // by that mask.
    static constexpr uint32_t kBearing = 1000, kView = 3000;  // what the arctangent answers, in turn
    void SetUp() override {
        File21Test::SetUp();
        voices = &fake(vram::sound_queue_voice);
        // Each update asks for the bearing, then the viewing direction.
        atans = &fake(vram::angle_atan2).does([this](uint8_t*, vuderu_context* c) { c->r2 = atan_calls++ % 2 == 0 ? kBearing : kView; });
        fake(vram::actor_field_update);  // the player stands where the test puts it
        sines = &fake(vram::angle_sin).does([this](uint8_t*, vuderu_context* c) { c->f0.fl = sine; });
        cosines = &fake(vram::angle_cos).does([this](uint8_t*, vuderu_context* c) { c->f0.fl = cosine; });
        ready(1);
    }
    // SetUp leaves the player ready; a test of the wait must clear this byte before it makes the
    // light.
    void ready(uint8_t v) { mem().u8(player + 0x63, v); }
    // Writes only x and z of the eye and the look-at point; both heights keep their values.
    void eye(float ex, float ez, float lx, float lz) {
        const uint32_t s = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
        mem().f32(s + 0x30, ex).f32(s + 0x38, ez).f32(s + 0x3C, lx).f32(s + 0x44, lz);
    }
    // The variant travels in the top byte of the last word: variant 1 gives 0x01000000.
    uint32_t light(uint8_t variant) { return make(0, kHum, 0, 0, 0, 0, 1281, uint32_t{variant} << 24); }
    // Arguments are logged unsigned; the cast brings back negative volumes and pans.
    int32_t voice(size_t i) const { return static_cast<int32_t>(voices->calls()[i].a[2]); }
    // The fakes read these at call time, so a test can change them between frames.
    float sine = 0.0f, cosine = 0.0f;
    // Parity picks the answer, so an update making an odd number of arctangent calls would swap
    // bearing and view from then on.
    uint32_t atan_calls = 0;
    Fake *voices{}, *atans{}, *sines{}, *cosines{};
};

TEST_F(File21Hum, TheLightWaitsForThePlayerAndARunsItsGreenDownByTwoOrSix) {
    // The plain light goes first: the voice log must still be empty at its check, and the sound
    // list must hold only the variant's 1723 afterwards.
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(variant));
        ready(0);
        const uint32_t o = light(variant);
        frame();
        EXPECT_EQ(state(o), kHum) << "the player not ready";
        EXPECT_EQ(mem().u32(o + 0x24), 0u);
        ready(1);
        frame();
        ASSERT_EQ(state(o), a80::file21_hum_update);
        const uint32_t c = compact(o, 0);
        EXPECT_EQ(mem().u32(c + 0x30), 0x80250FA0u | 0x40000000u);
        EXPECT_EQ(mem().u8(c + 0x4B), 220u);
        // The low bytes of this word are 0, 0, 255, 255 from +0x4C, so green at +0x4D starts at 0.
        EXPECT_EQ(mem().u32(c + 0x4C), 0x0000FFFFu);
        EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x80000400u);
        EXPECT_EQ(animations->calls().back().a[3], variant ? 7u : 6u);
        EXPECT_EQ(entries->calls().back().a[1], variant ? 1281u : 1280u);
        EXPECT_EQ(entries->calls().back().a[2], variant ? 4u : 3u);
        EXPECT_EQ(ids(twins), variant ? std::vector<uint32_t>{1723} : std::vector<uint32_t>{});
        const uint32_t step = variant ? 6 : 2;
        for (uint32_t k = 1; k <= 3; ++k) {
            frame();
            // The first step already wraps: 254, 252, 250 for the plain light and 250, 244, 238
            // for the variant.
            EXPECT_EQ(mem().u8(c + 0x4D), (256 - step * k) & 0xFF) << "wrapping from 0";
        }
        const size_t before = entries->count();
        set_flag(417);
        frame();
        frame();
        EXPECT_EQ(entries->count(), before + 2) << "every frame while the flag is set";
        EXPECT_EQ(entries->calls().back().a[1], 1280u);
        EXPECT_EQ(entries->calls().back().a[2], variant ? 2u : 4u);
        set_flag(417, false);
        frame();
        EXPECT_EQ(entries->count(), before + 2) << "never set back";
        if (variant == 0) {
            EXPECT_EQ(voices->count(), 0u) << "a plain light steers nothing";
        }
        // Removes this light before the next pass makes its own in the same place.
        run(vram::object_destroy, o);
        frame();
    }
}

// Golden values from oracle/area_hum_oracle.c.
TEST_F(File21Hum, TheVariantsVolumeOffsetAndPanMatchTheMipsBuild) {
    const uint32_t o = light(1);
    frame();
    const uint32_t c = compact(o, 0);
    // With the light at the origin, the eye's offset from it is just the eye position.
    mem().f32(c + 4, 0.0f).f32(c + 12, 0.0f);
    const float ys[] = {-520.0f, -600.0f, -520.5f, -1300.0f};
    const float ds[][2] = {{30.0f, 40.0f}, {-12.5f, 7.25f}, {300.0f, -400.0f}};
    const float ss[] = {0.70710677f, -1.0f, 0.3f};
    // Rows are heights, columns pair a camera offset with a sine. Height -520 gives 0 throughout,
    // and half a unit below it only the farthest camera reaches -1. At -600 a sine of -1 turns the
    // volume positive (24).
    const int32_t volumes[4][3] = {{0, 0, 0}, {-60, 24, -256}, {0, 0, -1}, {-588, 240, -2496}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(i * 3 + j);
            mem().f32(player_state() + 8, ys[i]).f32(player_state() + 12, 0.0f);
            eye(-ds[j][0], -ds[j][1], 0.0f, 0.0f);
            sine = ss[j];
            const size_t v = voices->count(), a = atans->count();
            frame();
            ASSERT_EQ(voices->count(), v + 2);
            EXPECT_EQ(voices->calls()[v].a[0], 419u);
            EXPECT_EQ(voices->calls()[v].a[1], 1u);
            EXPECT_EQ(voice(v), volumes[i][j]);
            // (1000 + 6144) & 0x1FFF = 7144.
            EXPECT_EQ(sines->calls().back().a[0], (kBearing + 6144) & 0x1FFF);
            EXPECT_EQ(atans->calls()[a].f12, -ds[j][0]) << "eye minus light";
            EXPECT_EQ(voices->calls()[v + 1].a[1], 2u);
        }
    const float cs[] = {0.70710677f, -0.5f, 1.0f, -0.0039f};
    // The values match the cosine times 127 cut toward zero: 0.7071 gives 89, -0.5 gives -63 and
    // -0.0039 gives 0.
    const int32_t pans[] = {89, -63, 127, 0};
    for (int k = 0; k < 4; ++k)
        for (float z : {620.0f, 620.5f}) {
            SCOPED_TRACE(k);
            mem().f32(player_state() + 12, z);
            eye(5.0f, 6.0f, 1.0f, 10.0f);
            cosine = cs[k];
            const size_t v = voices->count(), a = atans->count();
            frame();
            EXPECT_EQ(voice(v + 1), pans[k]);
            const bool beyond = z > 620.0f;
            // Both forms come to 5048, since 6144 + 2048 is a full 8192; the sign of the
            // arctangent's argument below tells the two sides apart.
            EXPECT_EQ(cosines->calls().back().a[0], beyond ? (kView - 6144) & 0x1FFF : (kView + 2048) & 0x1FFF);
            EXPECT_EQ(atans->calls()[a + 1].f12, beyond ? -4.0f : 4.0f) << "eye to look-at, or back";
        }
}

TEST_F(File21Hum, TheLampTurnsRedOrangeOnFlag417) {
    // Installed before the lamp is made, so the call from its set-up is logged.
    const Fake& models = fake(vram::set_model_animation_ex);
    const uint32_t o = make(0, kLamp, 0, 0, 0, 0, 1281);
    frame();
    ASSERT_EQ(state(o), a80::file21_lamp_wait);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x30), 0x80251040u | 0x40000000u);
    EXPECT_EQ(mem().u32(c + 0x48), 0xFFFFFF78u);
    EXPECT_EQ(mem().u8(c + 0x4C), 50u);
    EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x800003FFu);
    EXPECT_EQ(animations->calls().back().a[3], 8u);
    ASSERT_EQ(models.count(), 1u);
    EXPECT_EQ(models.calls()[0].a[1], 1281u);
    EXPECT_EQ(models.calls()[0].a[2], 9u);
    // The float arrives in an integer argument register, so its bits are reinterpreted, not
    // converted.
    EXPECT_EQ(std::bit_cast<float>(models.calls()[0].a[3]), 0.5f);
    EXPECT_EQ(models.calls()[0].a[0], o);
    EXPECT_EQ(models.calls()[0].stack[0], 1u);
    EXPECT_EQ(models.calls()[0].stack[1], 0u);
    frame();
    // A frame without the flag must leave red at its starting 50.
    EXPECT_EQ(mem().u8(c + 0x4C), 50u);
    set_flag(417);
    frame();
    EXPECT_EQ(mem().u8(c + 0x4C), 255u);
    EXPECT_EQ(mem().u8(c + 0x4D), 19u);
    EXPECT_EQ(mem().u8(c + 0x4E), 0u);
}

}  // namespace file21_hum_light_test
