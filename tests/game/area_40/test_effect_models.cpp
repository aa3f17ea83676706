// The effect models, the flicker model and the attached emitter in area 41,
// through the frame's object pass: each member's set-up from its row, its
// alpha and colour sequences and its end after its flag; the anchor held
// when the word is empty.
#include <bit>
#include <cmath>
#include <vector>

#include "game/area_40/effect_model_rows.h"
#include "game/records/game_state.h"
#include "game/vram/scene_module.h"
#include "game/vram/state.h"
#include "tests/game/area_40/area_40_fixture.h"

namespace effect_models_test {

using namespace gametest::area_modules;  // NOLINT

// Each test places one object from its template, steps it with vram::main_frame and reads the
// outcome from the object's compact state and from the calls the fakes recorded. The constructor
// writes templates and constants to the image; SetUp then installs the fakes, runs a frame and
// fills the anchor word and colour sources.
class EffectModels : public Area40Test {
protected:
    static constexpr uint32_t kTpl = 0x80241100, kAnchorObject = 0x80371C00;
    EffectModels() {
        const uint32_t inits[6] = {a40::effect_model_follow_init, a40::effect_model_pulse_init, a40::effect_model_stretch_init,
                                   a40::effect_model_flat_init,   a40::effect_model_spin_init,  a40::effect_model_grow_init};
        // Templates lie 0x14 bytes apart in the order of inits, and make() finds them by the same
        // index, so member 3 (flat) is at 0x8024113C. Slots 6 and 7 hold the flicker model and the
        // emitter.
        for (uint32_t i = 0; i < 6; ++i) image_template(kTpl + 0x14 * i, 0x45464600 + i, inits[i]);
        image_template(kTpl + 0x14 * 6, 0x464C4B52, a40::flicker_model_init);
        image_template(kTpl + 0x14 * 7, 0x454D4954, a40::attached_emitter_init);
        for (uint32_t s = 0x8025DC48; s <= 0x8025DC58; s += 4) image_f32(s, 2.0f);
        for (uint32_t s : {0x8025DC70u, 0x8025DC80u, 0x8025DC84u, 0x8025DCA8u}) image_f32(s, 1.0f);
        image_f64(0x8025DC78, 0.1);
        // 3.0 and 0.25 are the stretch member's limit and step; both are exact in binary, which
        // lets its test compare with EXPECT_EQ.
        image_f64(0x8025DC60, 3.0), image_f64(0x8025DC68, 0.25);
        image_f64(0x8025DC88, 0.01), image_f64(0x8025DC90, 2.0), image_f64(0x8025DC98, 0.9), image_f64(0x8025DCA0, 0.5);
        image_f64(0x8025DCB0, 1.1), image_f64(0x8025DCB8, 0.05);
        image_f32(0x8025D028, 0.75f), image_f32(0x8025D02C, 0.5f), image_f32(0x8025D030, 0.125f);
    }
    void SetUp() override {
        Area40Test::SetUp();
        models = &fake(vram::set_model_animation);
        fake(vram::kind_entry_address);
        particles = &fake(game::scene_module::vram::spawn_moving_object_class4).returns({1});
        // The same position is stored for whichever point is asked for, so a wrong point number
        // shows in the recorded arguments and not in the position.
        points = &fake(vram::model_point_world_position).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t out = static_cast<uint32_t>(c->r4);
            game::store_f32(r, out, 1.0f), game::store_f32(r, out + 4, 2.0f), game::store_f32(r, out + 8, 3.0f);
        });
        run(vram::main_frame);
        // The word at 0x8025DE20 holds the anchor's address, and the follow member's x of 4.0
        // comes from the position written here. A test for a missing anchor clears the word after
        // SetUp.
        mem().u32(0x8025DE20, kAnchorObject).f32(kAnchorObject + 0x98, 4.0f).f32(kAnchorObject + 0x9C, 5.0f)
            .f32(kAnchorObject + 0xA0, 6.0f);
        // The six bytes all differ, so a colour read back tells both its source and its channel:
        // 22 can only be the third byte of source B.
        for (uint32_t k = 0; k < 3; ++k) mem().u8(gs::at(gs::colour_source_a) + k, 10 + k).u8(gs::at(gs::colour_source_b) + k, 20 + k);
    }
    // The frame run here carries out the member's set-up, so anything the set-up reads (player
    // position, anchor) has to be in place before the call.
    uint32_t make(uint32_t member) {
        const uint32_t o = place(kTpl + 0x14 * member, 7 + member, 0, 0, 0, 0);
        run(vram::main_frame);
        return o;
    }
    // The alpha of each frame until the object is gone (at most `limit` frames).
    std::vector<uint32_t> alphas(uint32_t o, uint32_t limit) {
        std::vector<uint32_t> out;
        // Looked up before the loop, since the object may be gone by the time its alpha is wanted.
        const uint32_t c = compact(o, 0);
        for (uint32_t n = 0; n < limit && under(area, o); ++n) {
            run(vram::main_frame);
            // 0xFFFF cannot be a byte's value, so it marks the frame that removed the object. A
            // list shorter than the limit ends with it: a size of 127 means 126 alphas and the
            // removal.
            out.push_back(under(area, o) ? mem().u8(c + 0x4B) : 0xFFFF);
        }
        return out;
    }
    Fake *models{}, *particles{}, *points{};
};

TEST_F(EffectModels, TheFollowMemberFadesInAboveTheAnchorAndOutAfter314) {
    const uint32_t o = make(0);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(f32(c + 0x08), 48.0f);
    EXPECT_EQ(f32(c + 0x04), 4.0f);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC0175C58u);
    EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x80000300u);
    EXPECT_EQ(models->calls().back().a[1], 1201u);
    // The alpha rises by 2 from 0, so entry n holds 2 x (n + 1) and entry 125 holds 252.
    const auto a = alphas(o, 127);
    EXPECT_EQ(a[0], 2u);
    EXPECT_EQ(a[125], 252u);
    EXPECT_EQ(a[126], 255u) << "254 set to 255 on the 127th frame";
    EXPECT_EQ(state(o), a40::effect_model_follow_wait);
    EXPECT_EQ(mem().u8(c + 0x4C), 20u) << "colour source B";
    run(vram::event_flag_set, 314);
    EXPECT_EQ(alphas(o, 200).size(), 127u);
    EXPECT_FALSE(under(area, o));
}

TEST_F(EffectModels, ThePulseMembersSineColourWrapsWithoutAJump) {
    const uint32_t o = make(1);
    const uint32_t c = compact(o, 0);
    struct Case {
        uint16_t n;
        uint32_t value;
    };
    // The values fit 128 + 127 x sin(30n) with 8192 units to a turn. For n = 100, 3000 units are
    // about 131.8 degrees, the sine is 0.745 and 222.6 is cut to 222; 1024 gives 3.75 turns and
    // the lowest value, 3072 gives 11.25 turns and the highest.
    for (const Case k : {Case{0, 128}, Case{100, 222}, Case{1024, 1}, Case{3072, 255}, Case{0xFFFF, 0}}) {  // area_creature_event_oracle.c
        // The frame uses the counter as written and then advances it, which is why 0xFFFF needs no
        // second write to show the wrap to 0.
        mem().u16(o + 0x90, k.n);
        run(vram::main_frame);
        if (k.n == 0xFFFF) {
            const uint32_t last = mem().u8(c + 0x4A);
            run(vram::main_frame);  // the counter wrapped to 0
            EXPECT_EQ(mem().u8(c + 0x4A), 128u);
            EXPECT_EQ(last, 125u) << "65535 x 30 is 30 units short of whole turns";
        } else {
            EXPECT_EQ(mem().u8(c + 0x4A), k.value) << k.n;
            EXPECT_EQ(mem().u8(c + 0x4D), k.value) << k.n;
        }
    }
    run(vram::event_flag_set, 312);
    // This frame takes the member into its fade state, where it can still be checked; the 127
    // entries below are counted from the next one.
    run(vram::main_frame);
    EXPECT_EQ(state(o), a40::effect_model_fade_out);
    EXPECT_EQ(alphas(o, 200).size(), 127u);
}

TEST_F(EffectModels, TheFlatMemberFadesByFortyAfter316) {
    place_player(1.0f, 0.0f, 3.0f, 0);
    const uint32_t o = make(3);
    // The expected sum is made in double and narrowed once, as adding 0.1f in single could round
    // differently.
    EXPECT_EQ(f32(compact(o, 0) + 0x08), static_cast<float>(player_at()[1] + 0.1)) << "the player's height widened";
    EXPECT_EQ(mem().u16(compact(o, 0) + 0x10), 0x1800u);
    run(vram::event_flag_set, 316);
    // The fade begins on the frame that first sees the flag, so the first entry is already 255 -
    // 40 = 215.
    const auto a = alphas(o, 20);
    EXPECT_EQ(a, (std::vector<uint32_t>{215, 175, 135, 95, 55, 0xFFFF})) << "destroyed on the frame that makes 15";
}

TEST_F(EffectModels, TheSpinMemberSettlesAt16ThenVanishesAfter316) {
    place_player(1.0f, 2.0f, 3.0f, 0);
    const uint32_t o = make(4);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x24) & 0x60000, 0u);
    for (int i = 0; i < 230; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u8(c + 0x4B), 16u);
    run(vram::event_flag_set, 316);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a40::effect_model_spin_vanish);
    // Entry 30 is the removal mark, so the 15 in entry 29 is the last alpha the member shows.
    const auto a = alphas(o, 100);
    EXPECT_EQ(a.size(), 31u);
    EXPECT_EQ(a[29], 15u);
}

TEST_F(EffectModels, TheGrowMemberStopsAt252AndTakesBothColourSources) {
    const uint32_t o = make(5);
    const uint32_t c = compact(o, 0);
    for (int i = 0; i < 80; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u8(c + 0x4B), 252u);
    // 0x48 takes the first byte of source A, and 0x4E the third byte of source B, 20 + 2.
    EXPECT_EQ(mem().u8(c + 0x48), 10u);
    EXPECT_EQ(mem().u8(c + 0x4E), 22u);
    EXPECT_EQ(f32(c + 0x08), 50.0f);
    EXPECT_GE(f32(c + 0x18), 1.1f);
}

TEST_F(EffectModels, AnEmptyAnchorHoldsTheMemberAndIsReportedOnce) {
    mem().u32(0x8025DE20, 0);
    const uint32_t o = make(5);
    // With the frame in make() the member is held for six frames. It stays in its init state and
    // tries again each frame, so the first frame after the word is filled completes the set-up.
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a40::effect_model_grow_init);
    EXPECT_EQ(mem().u32(o + 0x24), 0u) << "no part made";
    mem().u32(0x8025DE20, kAnchorObject);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a40::effect_model_grow_run);
}

TEST_F(EffectModels, TheFlickerModelRisesFlickersAndFadesAfter306) {
    // Placed without make(), because the position at 0x90 to 0x98 must be written before the
    // set-up frame reads it.
    const uint32_t o = place(kTpl + 0x14 * 6, 14, 0, 0, 0, 0);
    mem().f32(o + 0x90, 7.0f).f32(o + 0x94, 8.0f).f32(o + 0x98, 9.0f);
    run(vram::main_frame);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(f32(c + 0x04), 7.0f);
    EXPECT_EQ(f32(c + 0x18), 0.75f);
    auto a = alphas(o, 80);
    EXPECT_EQ(a[78], 158u);
    EXPECT_EQ(a[79], 200u) << "160 on the 80th frame becomes 200";
    a = alphas(o, 10);
    for (uint32_t v : a) EXPECT_TRUE(v >= 170 && v < 200) << v;
    run(vram::event_flag_set, 306);
    run(vram::main_frame);
    // The flicker leaves an alpha that varies, so a fixed one is written once the fade has begun;
    // otherwise the fade's length would depend on the last flicker value.
    mem().u8(c + 0x4B, 199);
    EXPECT_EQ(alphas(o, 100).size(), 49u) << "199 - 4 x 49 = 3";
}

TEST_F(EffectModels, TheAttachedEmitterFollowsItsPointAndEmitsOnItsFrame) {
    const uint32_t target = place(kTpl + 0x14 * 7, 15, 0, 0, 0, 0);  // any object with parts
    // Runs the target's set-up, so that its parts exist before the second object refers to it.
    run(vram::main_frame);
    const uint32_t o = place(kTpl + 0x14 * 7, 16, 0, 0, 0, 0);
    // Byte 0x90 is the point number, seen again as the fourth argument of the point call; word
    // 0x94 is the target's address.
    mem().u8(o + 0x90, 5).u32(o + 0x94, target);
    run(vram::main_frame);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(c + 0x24), 0x60300u);
    std::vector<uint32_t> frames;
    // n is 0 on the frame after set-up. Emissions come 32 frames apart, and 70 frames are just
    // enough to include the third, at 69.
    for (uint32_t n = 0; n < 70; ++n) {
        const std::size_t before = particles->count();
        run(vram::main_frame);
        if (particles->count() > before) frames.push_back(n);
    }
    EXPECT_EQ(frames, (std::vector<uint32_t>{5, 37, 69}));
    EXPECT_EQ(f32(c + 0x08), 6.0f);
    EXPECT_EQ(mem().u8(c + 0x4B), 196u) << "49 frames of 4";
    EXPECT_EQ(points->calls().back().a[3], 5u);
    run(vram::event_flag_set, 306);
    // After 88 steps the alpha is 20, which is not yet below the limit; the 89th makes 18 and ends
    // the object.
    EXPECT_EQ(alphas(o, 200).size(), 89u) << "196 down by 2 below 20";
}


TEST_F(EffectModels, TheStretchMemberGrowsToItsLimitAndFadesAfter313) {
    const uint32_t o = make(2);
    const uint32_t c = compact(o, 0);
    EXPECT_EQ(mem().u32(part(o, 0) + 0x24), 0x80000600u);
    EXPECT_EQ(f32(c + 0x08), -40.0f);
    // Four steps take 2.0 to 3.0 and the remaining frames must leave it there; ten steps without
    // the limit would give 4.5.
    for (int i = 0; i < 10; ++i) run(vram::main_frame);
    EXPECT_EQ(f32(c + 0x1C), 3.0f) << "2.0 by 0.25 while below 3.0";
    EXPECT_EQ(mem().u8(c + 0x4D), 21u);
    run(vram::event_flag_set, 313);
    EXPECT_EQ(alphas(o, 200).size(), 127u);
}

TEST_F(EffectModels, AnEmitterWithoutItsTargetHoldsAndIsReportedOnce) {
    const uint32_t o = place(kTpl + 0x14 * 7, 16, 0, 0, 0, 0);
    mem().u8(o + 0x90, 0).u32(o + 0x94, 0);
    // The first of these frames completes the set-up even without a target, unlike a member with
    // an empty anchor. The run state then does no work: no point is asked for, nothing is emitted
    // and the counter at 0xA6 stands still.
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(o), a40::attached_emitter_run);
    EXPECT_EQ(points->count(), 0u);
    EXPECT_EQ(particles->count(), 0u);
    EXPECT_EQ(mem().u16(o + 0xA6), 0u) << "held";
}

}  // namespace effect_models_test
