// The actor flash child: the actor busy and its parts in the flash mode; the
// wait from the linked object's placement byte; 60 flash frames of random
// colours under the phase's sine (the pair started on the 18th) with sound 472
// placed at the actor; 20 fade frames; the parts restored and the child gone.
#include "game/vram/sound.h"
#include "tests/game/field/actor_c_fixture.h"
#include "tests/game/field/field_actor_lights_golden.h"

namespace {

using gametest::ActorCTest;
namespace fv = game::field::vram;
namespace af = game::field::actor_field;
namespace golden = field_actor_lights_oracle;

// Builds an actor, an object linked to it and a flash child, then drives the child by hand instead
// of through the game's frame. The child's current state is the routine address at +0x1C, which
// the tests both call and compare with the state constants to see how far it has come. The
// routines around it are fakes whose recorded calls give the colours, sounds and part changes of
// each step. One test measures the wait alone, the other follows a child from init to its end.
class FlashChild : public ActorCTest {
protected:
    static constexpr uint32_t kFlashTemplate = kTemplates + 0xA00, kPairIdle = kRoutines + 0x300;
    void SetUp() override {
        ActorCTest::SetUp();
        put_double(0x80218CA8, 200.0);
        put_double(0x80218CB0, 0.9);
        put_double(0x80218CB8, 0.35);
        fake(kPairIdle);
        // Both templates name the faked idle routine, so the pair does nothing of its own and a
        // later change of state stands out.
        mem().words(0x80217064, {0x45464641, 0x100, 0, kPairIdle, 0}).words(0x80217078, {0x45464642, 0x100, 0, kPairIdle, 0});
        mem().words(kFlashTemplate, {0x464C5348, 0x100, 0, fv::actor_flash_child_init, 0});
        saves = &fake(game::vram::save_part_render_modes);
        overrides = &fake(game::vram::override_part_display_lists);
        restores = &fake(game::vram::restore_part_display_lists);
        priorities = &fake(game::vram::part_set_priority);
        twin = &fake(game::vram::sound_play_twin);
        fades = &fake(fv::sound_fade_by_distance);
        pans = &fake(fv::sound_pan_by_angle);
    }
    // An actor at (1, 2, 3) linked to an object whose placement byte +0x10 is
    // `wait`, and its flash child.
    uint32_t flashing(uint8_t wait) {
        // The placement is in tenths: 10, 20, 30 put the actor at (1, 2, 3), the point the sound
        // calls are checked against.
        actor = talking_actor(kRoutines + 0x100, 0, 10, 20, 30);
        fake(kRoutines + 0x100);
        linked = place_actor({.kind = 9}, kRoutines + 0x100, 1);
        mem().u8(mem().u32(linked + af::placement) + 0x10, wait).u16(linked + 0x72, 0x33);
        mem().u32(actor + af::linked, linked);
        return run(game::vram::object_create_child, actor, kFlashTemplate);
    }
    // Runs one state routine per call. A state installed during a step is first run by the next
    // step.
    void step(uint32_t child) {
        run(game::vram::object_gather_parts, child);
        run(mem().u32(child + 0x1C), child, kPartTable);
    }
    uint32_t actor = 0, linked = 0;
    gametest::Fake *saves{}, *overrides{}, *restores{}, *priorities{}, *twin{}, *fades{}, *pans{};
};

TEST_F(FlashChild, TheWaitIsThirtyFramesAUnitOfTheLinkedPlacementByte) {
    for (uint8_t wait : {0, 2}) {
        const uint32_t c = flashing(wait);
        step(c);
        EXPECT_EQ(mem().u8(actor + af::busy), 1);
        EXPECT_EQ(mem().u16(0x8021B0C0), 0xF800);
        // Both rounds share the fixture and its fakes, so the sound is counted from here and not
        // from zero.
        const size_t played = twin->count();
        // The wait state takes one step even for a zero byte: 0 gives 1 frame and 2 gives 61. The
        // limit of 200 ends the loop if the state never changes.
        int frames = 0;
        while (mem().u32(c + 0x1C) == fv::actor_flash_child_wait && frames < 200) step(c), ++frames;
        EXPECT_EQ(frames, 30 * wait + 1) << int(wait);
        EXPECT_EQ(twin->count(), played + 1);
        EXPECT_EQ(twin->calls().back().a[0], 472u);
        EXPECT_EQ(mem().u16(c + 0x3C), 60);
    }
}

TEST_F(FlashChild, ARunFlashesFadesAndRestoresTheActor) {
    const uint32_t c = flashing(0);
    const uint32_t part = mem().u32(actor + 0x24);
    mem().u8(part + 0x22, 0);  // hidden by its set-up: the flash shows it
    step(c);  // init
    ASSERT_EQ(saves->count(), 1u);
    EXPECT_EQ(saves->calls()[0].a[0], actor);
    EXPECT_EQ(overrides->calls().at(0).a[1], 0xC0216DE0u);
    EXPECT_EQ(priorities->calls().at(0).a[0], part);
    EXPECT_EQ(priorities->calls().at(0).a[1], 0x800002FEu);
    EXPECT_EQ(mem().u16(c + 0x28) & 1, 1);  // freezable
    // The pair hangs on the linked object, not on the child, so its addresses are kept here for
    // the checks after the child is gone.
    const uint32_t a = mem().u32(linked + 0xAC), b = mem().u32(linked + 0xB0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(mem().u16(a + 0x72), 0x33);
    step(c);  // wait
    for (int n = 1; n <= 60; ++n) {
        ASSERT_EQ(mem().u32(c + 0x1C), fv::actor_flash_child_flash) << n;
        // Hiding the part again shows that each later step makes it visible itself. On the first
        // frame it may still be visible from an earlier step.
        if (n > 1) mem().u8(part + 0x22, 0);
        step(c);
        EXPECT_EQ(mem().u8(part + 0x22), 1) << n;
        const auto& k = colours->calls().back();
        EXPECT_EQ(k.a[0], actor);
        // The colours are random, so only their upper bound is checked, while the alpha must match
        // its table exactly.
        EXPECT_LT(k.a[1], 160u);
        EXPECT_LT(k.a[2], 160u);
        EXPECT_LT(k.a[3], 160u);
        EXPECT_EQ(k.stack[0], golden::kFlashAlpha[n - 1]) << n;
        // Comparing two truth values checks both directions: at 17 the state must not be set yet,
        // and from 18 to 60 it must stay set.
        EXPECT_EQ(mem().u32(a + 0x1C) == fv::effect_a_grow, n >= 18) << n;
        EXPECT_EQ(mem().u32(b + 0x1C) == fv::effect_b_rise, n >= 18) << n;
    }
    EXPECT_EQ(turns->count(), 60u);
    EXPECT_EQ(fades->count(), 60u);
    // The first two floats arrive in f12 and f14, the later ones as raw bits in integer registers,
    // hence the conversion.
    EXPECT_EQ(gametest::bitsf(fades->calls().back().a[3]), 300.0f);
    EXPECT_EQ(fades->calls().back().stack[0], 472u);
    EXPECT_EQ(fades->calls().back().f12, 1.0f);
    EXPECT_EQ(fades->calls().back().f14, 2.0f);
    EXPECT_EQ(gametest::bitsf(fades->calls().back().a[2]), 3.0f);
    // The pan call takes no range, so the sound id moves up into the fourth argument.
    EXPECT_EQ(pans->calls().back().a[3], 472u);
    for (int n = 0; n < 20; ++n) {
        ASSERT_EQ(mem().u32(c + 0x1C), fv::actor_flash_child_fade) << n;
        step(c);
        const auto& k = colours->calls().back();
        EXPECT_EQ(k.a[1], golden::kFade[n].r) << n;
        EXPECT_EQ(k.a[2], golden::kFade[n].g) << n;
        EXPECT_EQ(k.a[3], golden::kFade[n].b) << n;
        EXPECT_EQ(k.stack[0], 255u);
    }
    // The twentieth fade step only installs the end state. The actor stays busy until one more
    // step runs it.
    EXPECT_EQ(mem().u32(c + 0x1C), fv::actor_flash_child_end);
    EXPECT_EQ(mem().u8(actor + af::busy), 1);
    step(c);
    EXPECT_EQ(mem().u8(actor + af::busy), 0);
    EXPECT_EQ(mem().u32(a + 0x1C), fv::effect_a_shrink);
    EXPECT_EQ(mem().u32(b + 0x1C), fv::effect_b_end);
    EXPECT_EQ(priorities->calls().back().a[1], 0x80000900u);
    ASSERT_EQ(restores->count(), 1u);
    EXPECT_EQ(restores->calls()[0].a[0], actor);
    EXPECT_FALSE(alive(c));
    // One turn for each of the 60 flash and 20 fade steps, and none from the end step.
    EXPECT_EQ(turns->count(), 80u);
}

}  // namespace
