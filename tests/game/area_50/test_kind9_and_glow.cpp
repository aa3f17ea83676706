// Area 50 with code file 18 in the slot: the kind-9 effect object, woken
// through signal word A, builds its seven parts and runs the common fade-in and
// growth, signals cast slot 3, lets its layers rise and wrap until the second
// signal, fades out and hands itself back; the glow object, woken through
// signal word B, raises the first environment colour for 81 frames, flickers
// until its flag clears and restores red and green. Colour bytes and the
// layers' heights are MIPS goldens (oracle/area_glow_oracle.c).
#include "game/area_50/area_50.h"
#include "game/area_modules/common_forms.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/area_modules/area_fixture.h"

namespace kind9_glow_test {

using namespace gametest::area_modules;  // NOLINT
namespace a50 = game::area_50::vram;
namespace cm = game::area_modules::common;

class Kind9Glow : public AreaTest {
protected:
    static constexpr uint32_t kImage = 0x1BDF0, kKind9Template = 0x8024F718, kGlowTemplate = 0x8024F72C;
    Kind9Glow() : AreaTest(game::area_50::kFile, 50, kImage, kImage + 0x400) {
        image_template(kKind9Template, 0x4B494E39, a50::state_signal_kind_load_80241184);
        image_template(kGlowTemplate, 0x474C4F57, a50::file18_glow_start);
        image_f32(0x8025BE18, -40.0f);   // parts' z
        image_f32(0x8025BE1C, 25.0f);    // parts' x
        image_f32(0x8025BE20, 1.5f);     // layer scale y, part 6's scale
        image_f32(0x8025BE24, 2.0f);     // layer scale x and z
        image_f64(0x8025BE28, 7.0);      // layer 0's height
        image_f32(0x8025BE30, 0.5f);     // part 5's scale x and z
        image_f32(0x8025BE34, 3.0f);     // parts 5 and 6's height
        image_f64(0x8025BE38, 0.05);     // part 5's y step
        image_f64(0x8025BE40, 0.02);     // part 5's x and z step
        image_f32(0x8025BE48, 1.0f);     // the wrap's bottom
        image_f64(0x8025BE50, 7.5);      // the wrap height
        image_f32(0x8025BE58, 4.0f);     // the glow's scale
        image_f32(0x8025BE5C, 12.0f);    // the glow's height
    }
    void SetUp() override {
        AreaTest::SetUp();
        real_request_flags_step();
        plant_kind(9, 332);
        fake(vram::load_resource_file_step).returns({1});
        animations = &fake(vram::set_part_animation);
        fake(vram::set_model_animation_ex);
        sounds = &fake(vram::sound_play_twin);
        released = &fake(vram::kind_release_routine);
    }
    uint32_t y_of(uint32_t o, uint32_t i) { return mem().u32(compact(o, i) + 8); }
    uint8_t alpha(uint32_t o, uint32_t i) { return mem().u8(compact(o, i) + 0x4B); }
    std::vector<uint32_t> sound_ids() const {
        std::vector<uint32_t> ids;
        for (const auto& c : sounds->calls()) ids.push_back(c.a[0]);
        return ids;
    }
    Fake *animations{}, *sounds{}, *released{};
};

TEST_F(Kind9Glow, TheKind9ObjectBuildsSevenPartsGrowsSignalsSlot3RisesAndFadesOut) {
    const uint32_t o = run(vram::object_create_child, area, kKind9Template);
    const uint32_t layered = run(vram::object_create_child, area, object_template(9, 0x4C415952, 0x100));
    mem().u32(cm::kSignalA, o).u32(cm::cast_slot(3), layered);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::state_signal_kind_load_80241184);
    run(a50::script_object_signal_802408F0);  // the script's first signal
    run(vram::main_frame);                    // kind 9 resident
    run(vram::main_frame);                    // the set-up
    ASSERT_EQ(state(o), a50::state_part6_fade_in_802415DC);
    EXPECT_EQ(sound_ids(), std::vector<uint32_t>{563});
    EXPECT_EQ(animations->count(), 7u);
    for (uint32_t i = 0; i < 5; ++i) {
        const uint32_t s = compact(o, i);
        ASSERT_NE(s, 0u) << i;
        EXPECT_EQ(mem().u32(s + 0x30), 0x80254470u | 0x40000000u);
        EXPECT_EQ(mem().u32(s + 0x48), 0x00FF0040u);
        EXPECT_EQ(f32(s + 4), 25.0f);
        EXPECT_EQ(f32(s + 8), static_cast<float>(7.0 + 3.0 * i)) << "layer " << i;
        EXPECT_EQ(f32(s + 0x0C), -40.0f);
        EXPECT_EQ(f32(s + 0x18), 2.0f);
        EXPECT_EQ(f32(s + 0x1C), 1.5f);
    }
    EXPECT_EQ(mem().u32(compact(o, 5) + 0x48), 0x00FF0080u);
    EXPECT_EQ(f32(compact(o, 5) + 0x1C), 0.0f);
    EXPECT_EQ(mem().u32(compact(o, 6) + 0x48), 0xFFFFFF00u);
    // Fade-in, height, width: 21 frames each; then slot 3's object is signalled.
    for (int i = 0; i < 21; ++i) run(vram::main_frame);
    EXPECT_EQ(alpha(o, 6), 240u);
    EXPECT_EQ(state(o), a50::state_part5_grow_y_80241630);
    for (int i = 0; i < 21; ++i) run(vram::main_frame);
    EXPECT_EQ(sound_ids(), (std::vector<uint32_t>{563, 564}));
    for (int i = 0; i < 21; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(layered + 0x92), 1u);
    ASSERT_EQ(state(o), a50::file18_kind9_rise);
    mem().u16(layered + 0x92, 0);
    // Layer 0 from 7.0 wraps at 7.5 to 1.0 in the same frame (the golden: 1.625 after 9 frames).
    mem().f32(compact(o, 0) + 8, 7.0f);
    for (int i = 0; i < 8; ++i) run(vram::main_frame);
    run(a50::script_object_signal_802408F0);  // the second signal
    run(vram::main_frame);
    EXPECT_EQ(y_of(o, 0), 0x3FD00000u) << "moved once more in the frame of the signal";
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(alpha(o, i), 0u);
    EXPECT_EQ(mem().u16(layered + 0x92), 1u);
    EXPECT_EQ(sound_ids().back(), 1615u);
    ASSERT_EQ(state(o), a50::file18_kind9_fade_out);
    for (int i = 0; i < 21; ++i) run(vram::main_frame);
    EXPECT_EQ(alpha(o, 6), 0u) << "240 less 20 x 12";
    EXPECT_EQ(alpha(o, 5), 0u);
    EXPECT_EQ(state(o), vram::kind_release_routine);
}

struct GlowCase {
    uint8_t r, g, b, r_after, g_after;
};
// MIPS goldens after the 81 brightening frames.
constexpr GlowCase kGlowCases[] = {{10, 200, 30, 90, 25}, {10, 200, 255, 91, 200}, {250, 250, 0, 74, 75}};

TEST_F(Kind9Glow, TheGlowBrightensTheEnvironmentColourFor81FramesFlickersAndRestoresRedAndGreen) {
    for (const GlowCase& c : kGlowCases) {
        const uint32_t o = run(vram::object_create_child, area, kGlowTemplate);
        mem().u32(cm::kSignalB, o);
        mem().u8(0x801BCB10, c.r).u8(0x801BCB11, c.g).u8(0x801BCB12, c.b).u8(0x801BCB26, 7).u8(0x801BCB27, 8);
        for (int i = 0; i < 3; ++i) run(vram::main_frame);
        EXPECT_EQ(state(o), a50::file18_glow_start) << "no signal yet";
        run(a50::script_object_signal_80240904);
        run(vram::main_frame);
        ASSERT_EQ(state(o), a50::file18_glow_brighten);
        const uint32_t s = compact(o, 0);
        EXPECT_EQ(f32(s + 4), 199.0f);
        EXPECT_EQ(f32(s + 8), 12.0f);
        EXPECT_EQ(f32(s + 0x0C), -230.0f);
        EXPECT_EQ(mem().u32(s + 0x4C) >> 8, 0xFFDC00u);
        for (int i = 0; i < 80; ++i) run(vram::main_frame);
        EXPECT_EQ(state(o), a50::file18_glow_brighten);
        run(vram::main_frame);
        ASSERT_EQ(state(o), a50::file18_glow_flicker);
        EXPECT_EQ(mem().u8(s + 0x4B), 162u);
        EXPECT_EQ(mem().u8(0x801BCB10), c.r_after);
        EXPECT_EQ(mem().u8(0x801BCB11), c.g_after);
        run(vram::main_frame);
        EXPECT_EQ(mem().u32(s + 0x48) >> 8, 0xFBFBFBu) << "t = 0: even";
        run(vram::main_frame);
        EXPECT_EQ(mem().u32(s + 0x48) >> 8, 0xFFFFFFu);
        run(a50::file18_signal_b_clear);
        run(vram::main_frame);
        EXPECT_FALSE(under(area, o)) << "destroyed";
        EXPECT_EQ(mem().u8(0x801BCB10), 7u);
        EXPECT_EQ(mem().u8(0x801BCB11), 8u);
        EXPECT_EQ(mem().u8(0x801BCB12), c.b) << "blue keeps its value";
    }
}

}  // namespace kind9_glow_test
