// The breakable objects: hits that cost hit points (937 before the last), the
// eight-frame break with its drop, shots left alone while breaking, the
// faller's fall and landing sound, its single-part form, the colours. Each
// made by its real init routine.
#include "game/vram/field_objects.h"
#include "tests/game/field_objects/update_fixture.h"

namespace breakable_objects_test {

using namespace gametest;
namespace fov = game::field_objects::vram;

// Each test builds an object with make() and then calls its update routine directly, one run() to
// a frame. The object carries its state between runs: +0x90 is 2 while whole, 7 while breaking and
// 0 once gone, +0xB0 holds the hit points and +0x3C the break's frame count.
class BreakableObjects : public UpdateTest {
protected:
    BreakableObjects() {
        // How far the effects are raised above the object: from y 2.5 the faller's appear at 4.0
        // and the static object's at 5.0.
        mem().f32(0x80217CC8, 1.5f).f32(0x80217CD4, 2.5f);
        put_f64(0x8021AC38, 1.0);
        put_f64(0x8021AC40, 0.5);
        // A swing and a centre for each colour byte, 16 bytes apart: swings 0.25, 0.5 and 0.75
        // around 0.5. Three different swings make a mix-up of the channels visible.
        for (uint32_t c = 0; c < 3; ++c) put_f64(0x8021ACC8 + 16 * c, 0.25 * (c + 1)), put_f64(0x8021ACD0 + 16 * c, 0.5);
        mem().u32(0x802179D8 + 4 * 3, 0x6480C8FF);  // entry 3: 100, 128, 200
    }
    // Subtype, flags and the colour entry go in before init so that the setup routine finds them.
    // State, hit points and timer go in after it, so they hold whatever setup stored. The 0x801
    // includes bit 0x800, whose clearing the tests look for.
    void make(uint32_t setup, uint8_t subtype, uint8_t flags = 0) {
        mem().u8(object + 0x91, subtype).u8(object + 0xAC, flags).u32(object + 0xA8, 3);
        init(setup);
        mem().u8(object + 0x90, 2).u8(object + 0xB0, 3).u16(object + 0x3C, 0).u32(object + 0x2C, 0x801);
    }
    bool shown(uint32_t i) { return mem().u8(mem().u32(kTable + 4 * i) + 0x22) != 0; }
};

TEST_F(BreakableObjects, ThreeHitsTwoWithTheHitSoundThenAnEightFrameBreakAndTheDrop) {
    struct Row {
        uint32_t setup, update;
        uint8_t subtype;
        uint32_t hit_kind, break_kind;
        float rise;
        uint32_t parts;
        bool clears_collision;
    } rows[] = {
        {fov::breakable_faller_setup_a, fov::breakable_faller_update, 24, 17, 19, 1.5f, 2, true},
        {fov::breakable_static_setup_a, fov::breakable_static_update, 35, 17, 19, 2.5f, 1, true},
        {fov::breakable_pulsing_setup, fov::breakable_pulsing_update, 40, 16, 18, 0.0f, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.subtype);
        make(row.setup, row.subtype, 0x02);
        heard.clear(), effect_kinds.clear(), effect_y.clear();
        // Both counts run on across the rows, so the checks below compare against these starting
        // values.
        const size_t released = releases->count(), dropped = drops->count();
        for (int i = 0; i < 3; ++i) {
            shot = 0x80360000;
            ASSERT_EQ(run(row.update, object, kTable), 1u);
        }
        EXPECT_EQ(heard, (std::vector<uint32_t>{937, 937})) << "no hit sound on the last";
        // The third hit takes the last point, so it adds neither a hit sound nor a hit effect,
        // though its shot is released like the other two.
        EXPECT_EQ(effect_kinds, (std::vector<uint32_t>{row.hit_kind, row.hit_kind}));
        EXPECT_EQ(effect_y[0], 2.5f + row.rise);
        EXPECT_EQ(mem().u8(object + 0x90), 7u);
        EXPECT_EQ(releases->count() - released, 3u);
        // The break: frames n = 0..7 go on, n = 8 ends it; a shot now is left alone.
        for (int n = 0; n < 8; ++n) {
            shot = 0x80360000;
            ASSERT_EQ(run(row.update, object, kTable), 1u) << n;
        }
        EXPECT_EQ(releases->count() - released, 3u) << "shots reaching a breaking object are not consumed";
        EXPECT_EQ(heard.back(), 278u);
        EXPECT_EQ(effect_kinds.back(), row.break_kind);
        EXPECT_EQ(effect_y.back(), 2.5f + row.rise);
        EXPECT_EQ(drops->count(), dropped);
        // The next call is the break's ninth, n = 8: the drop, the hiding, state 0 and the return
        // of 0 belong to that one call.
        shot = 0;
        EXPECT_EQ(run(row.update, object, kTable), 0u);
        EXPECT_EQ(drops->count() - dropped, 1u);
        EXPECT_EQ(mem().u8(object + 0x90), 0u);
        for (uint32_t i = 0; i < row.parts; ++i) EXPECT_FALSE(shown(i)) << i;
        // The pulsing object is the exception: it ends with bit 0x800 still set.
        EXPECT_EQ(mem().u32(object + 0x2C) & 0x800, row.clears_collision ? 0u : 0x800u);
    }
}

TEST_F(BreakableObjects, OneHitPointBreaksOnTheFirstHitWithoutTheHitSound) {
    make(fov::breakable_static_setup_b, 35);
    // Has to follow make(), which sets three hit points.
    mem().u8(object + 0xB0, 1);
    shot = 0x80360000;
    ASSERT_EQ(run(fov::breakable_static_update, object, kTable), 1u);
    EXPECT_EQ(mem().u8(object + 0x90), 7u);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(mem().u16(object + 0x3C), 0u) << "the break starts next frame";
}

TEST_F(BreakableObjects, TheFallerFallsLandsWithASoundFromMinusTwoAndLeavesBelowMinusAThousand) {
    // Gravity takes 0.5 off vy while vy is above -4.0: -3.75 still gets a step and ends past the
    // limit at -4.25, where it stays. On the ground vy becomes 0, and the speed before that
    // decides the sound.
    struct Row {
        float vy;
        uint32_t ground;
        float vy_after;
        bool sound;
    } rows[] = {
        {-1.9f, 1, 0.0f, false},
        {-2.0f, 1, 0.0f, true},
        {-1.0f, 0, -1.5f, false},
        {-3.75f, 0, -4.25f, false},  // the last step past -4.0
        {-4.25f, 0, -4.25f, false},  // no gravity from -4.0 on
    };
    make(fov::breakable_faller_setup_a, 24);
    mem().f32(0x801BBF74, -3.0f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.vy);
        // Planted again for each row, since the previous frame changed both.
        mem().f32(object + 0x44, row.vy).f32(object + 0x98, 2.5f);
        ground->returns({row.ground});
        heard.clear();
        ASSERT_EQ(run(fov::breakable_faller_update, object, kTable), 1u);
        EXPECT_EQ(f32(object + 0x44), row.vy_after);
        EXPECT_EQ(!heard.empty() && heard[0] == 510u, row.sound);
        if (row.ground) {
            EXPECT_EQ(f32(object + 0x98), -3.0f) << "on the hit height";
        }
        EXPECT_EQ(f32(rec(0) + 8), f32(object + 0x98)) << "its parts placed";
        EXPECT_EQ(f32(object + 0x7C), f32(object + 0x98)) << "the previous position kept";
    }
    // The last row's probe, with y 2.5 and vy -4.25, runs from 6.75 down to 1.5. Its start reaches
    // back by one frame's fall, so a faster fall probes a longer span.
    const FakeCall& probe = ground->calls().back();
    EXPECT_EQ(probe.f14, 2.5f + 4.25f) << "from y - vy";
    EXPECT_EQ(probe.stack[0], std::bit_cast<uint32_t>(1.5f)) << "down to y - 1.0";
    ground->returns({0});
    mem().f32(object + 0x98, -1000.5f);
    // The frame that drops the object still returns 1, unlike the end of a break; state 0, the
    // hidden part and the cleared bit mark it as gone.
    ASSERT_EQ(run(fov::breakable_faller_update, object, kTable), 1u);
    EXPECT_EQ(mem().u8(object + 0x90), 0u);
    EXPECT_FALSE(shown(0));
    EXPECT_EQ(mem().u32(object + 0x2C) & 0x800, 0u);
}

TEST_F(BreakableObjects, ASinglePartFallerCannotBeShotAndPlacesOnlyItsPart) {
    make(fov::breakable_faller_setup_b, 25, 0x12);
    mem().u32(kTable + 4, 0);  // no second part
    shot = 0x80360000;
    const size_t asked = shots->count();
    mem().f32(object + 0x94, 9.0f);
    ASSERT_EQ(run(fov::breakable_faller_update, object, kTable), 1u);
    // The routine must not even ask for a shot; unchanged hit points alone would not tell that
    // from a shot asked for and ignored.
    EXPECT_EQ(shots->count(), asked);
    EXPECT_EQ(mem().u8(object + 0xB0), 3u);
    EXPECT_EQ(f32(rec(0) + 4), 9.0f);
}

TEST_F(BreakableObjects, TheFallersSecondPartCyclesAndThePulsingOnePulsesAroundItsColour) {
    make(fov::breakable_faller_setup_c, 26, 0x02);
    ASSERT_EQ(run(fov::breakable_faller_update, object, kTable), 1u);
    // Results are cut, not rounded: 159.75 gives 159 and 191.5 gives 191. A swing of 127 around
    // 128 stays within 1 to 255, so the byte cannot wrap.
    EXPECT_EQ(mem().u8(rec(1) + 0x48), 159u) << "127 x 0.25 + 128";
    EXPECT_EQ(mem().u8(rec(1) + 0x4A), 191u) << "127 x 0.5 + 128";
    EXPECT_EQ(atan->count(), 0u);
    make(fov::breakable_pulsing_setup, 40);
    ASSERT_EQ(run(fov::breakable_pulsing_update, object, kTable), 1u);
    // The base colour is entry 3, chosen by the object's +0xA8; 0.625 x 100 = 62.5 is cut to 62.
    EXPECT_EQ(mem().u8(rec(1) + 0x48), 62u) << "(0.5 + 0.25 x 0.5) x 100";
    EXPECT_EQ(mem().u8(rec(1) + 0x49), 96u) << "(0.5 + 0.5 x 0.5) x 128";
    EXPECT_EQ(mem().u8(rec(1) + 0x4A), 175u) << "(0.5 + 0.75 x 0.5) x 200";
}

// The colours against the MIPS build of the same arithmetic (mips-oracle).
TEST_F(BreakableObjects, TheColoursMatchTheMipsResults) {
    // The first byte follows the cosine, 127 x -0.9238795 + 128 = 10.67, cut to 10; the third
    // follows the sine, 127 x 0.38268343 + 128 = 176.6, cut to 176.
    sine = 0.38268343f;
    cosine = -0.9238795f;
    make(fov::breakable_faller_setup_a, 24, 0x02);
    ASSERT_EQ(run(fov::breakable_faller_update, object, kTable), 1u);
    EXPECT_EQ(mem().u8(rec(1) + 0x48), 10u);
    EXPECT_EQ(mem().u8(rec(1) + 0x4A), 176u);
    make(fov::breakable_pulsing_setup, 40);
    // 0.55 + 0.35 x 0.38268343 = 0.68394, times the new first byte 201 is 137.47, cut to 137.
    // Unlike 0.25 and 0.5, these two constants have no exact binary form, so the precision of the
    // arithmetic comes into play.
    put_f64(0x8021ACC8, 0.35);
    put_f64(0x8021ACD0, 0.55);
    mem().u8(0x802179D8 + 12, 201);
    ASSERT_EQ(run(fov::breakable_pulsing_update, object, kTable), 1u);
    EXPECT_EQ(mem().u8(rec(1) + 0x48), 137u);
}

}  // namespace breakable_objects_test
