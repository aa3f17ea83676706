// Area 80 with code file 21 in the slot: the kind-9 effect object made from
// its template waits for the first signal through signal word A, builds its
// seven parts at x from module data and z -400.0 (layers at 3.0 to 15.0, parts
// 5 and 6 at 0.0), runs the common fade-in and growth, signals cast slot 3,
// lets its layers rise 0.125 a frame and wrap from 21.0 to 3.0 until the second
// signal, and fades parts 5 and 6 out without handing itself back.
#include "game/area_modules/common_forms.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_kind9_test {

using namespace gametest::area_modules;  // NOLINT
namespace cm = game::area_modules::common;

class File21Kind9 : public File21Test {
protected:
    static constexpr uint32_t kTemplate = 0x8024F258;
    File21Kind9() {
        image_f32(0x80256FB0, 25.0f);  // parts' x
        image_f32(0x80256FB4, 1.5f);   // layer scale y, part 6's scale
        image_f32(0x80256FB8, 2.0f);   // layer scale x and z
        image_f32(0x80256FBC, 0.5f);   // part 5's scale x and z
        image_f64(0x80256FC0, 0.05);   // part 5's y step
        image_f64(0x80256FC8, 0.02);   // part 5's x and z step
    }
    void SetUp() override {
        File21Test::SetUp();
        kind9_resident();
    }
    // The object as the cast scene makes it, slot 3's object beside it; the
    // first signal given and the set-up run.
    uint32_t built(uint32_t* layered = nullptr) {
        image_template_now(kTemplate, a80::state_signal_kind_load_80241854);
        const uint32_t o = run(vram::object_create_child, area, kTemplate);
        const uint32_t l = run(vram::object_create_child, area, object_template(9, 0x4C415952, 0x100));
        if (layered != nullptr) *layered = l;
        mem().u32(cm::kSignalA, o).u32(cm::cast_slot(3), l);
        frame();
        EXPECT_EQ(state(o), a80::state_signal_kind_load_80241854) << "no signal yet";
        run(a80::script_object_signal_80241100);
        frame();  // kind 9 resident
        frame();  // the set-up
        return o;
    }
    uint8_t alpha(uint32_t o, uint32_t i) { return mem().u8(compact(o, i) + 0x4B); }
    float height(uint32_t o, uint32_t i) { return f32(compact(o, i) + 8); }
    std::vector<uint32_t> sound_ids() const {
        std::vector<uint32_t> ids;
        for (const auto& c : twins->calls()) ids.push_back(c.a[0]);
        return ids;
    }
};

// The built parts, typed from file 21's row: display list, first colour, render
// bits, height, scale x, y, z and the animation entry of kind 9.
struct Built {
    uint32_t list, colour, render;
    float y, sx, sy, sz;
    uint32_t entry;
};
constexpr Built kBuilt[] = {
    {0x8024F130, 0x00FF0040, 0x100, 3.0f, 2.0f, 1.5f, 2.0f, 1},  {0x8024F130, 0x00FF0040, 0x100, 6.0f, 2.0f, 1.5f, 2.0f, 1},
    {0x8024F130, 0x00FF0040, 0x100, 9.0f, 2.0f, 1.5f, 2.0f, 1},  {0x8024F130, 0x00FF0040, 0x100, 12.0f, 2.0f, 1.5f, 2.0f, 1},
    {0x8024F130, 0x00FF0040, 0x100, 15.0f, 2.0f, 1.5f, 2.0f, 1}, {0x8024F180, 0x00FF0080, 0x300, 0.0f, 0.5f, 0.0f, 0.5f, 3},
    {0x8024F1E0, 0xFFFFFF00, 0x100, 0.0f, 1.5f, 1.5f, 1.5f, 4},
};

TEST_F(File21Kind9, TheSetUpBuildsTheSevenPartsOfItsRow) {
    const uint32_t o = built();
    ASSERT_EQ(state(o), a80::state_part6_fade_in_80241C8C);
    EXPECT_EQ(mem().u16(o + 0x92), 20u);
    EXPECT_EQ(sound_ids(), std::vector<uint32_t>{563});
    ASSERT_EQ(animations->count(), 7u);
    for (uint32_t i = 0; i < 7; ++i) {
        const Built& b = kBuilt[i];
        const uint32_t s = compact(o, i);
        ASSERT_NE(s, 0u) << "part " << i;
        EXPECT_EQ(mem().u32(s + 0x30), b.list | 0x40000000u) << "part " << i;
        EXPECT_EQ(mem().u32(s + 0x48), b.colour) << "part " << i;
        EXPECT_EQ(mem().u32(s + 0x24) & 0x300u, b.render) << "part " << i;
        EXPECT_EQ(f32(s + 4), 25.0f) << "part " << i;
        EXPECT_EQ(f32(s + 8), b.y) << "part " << i;
        EXPECT_EQ(f32(s + 0x0C), -400.0f) << "part " << i;
        EXPECT_EQ(f32(s + 0x18), b.sx) << "part " << i;
        EXPECT_EQ(f32(s + 0x1C), b.sy) << "part " << i;
        EXPECT_EQ(f32(s + 0x20), b.sz) << "part " << i;
        EXPECT_EQ(animations->calls()[i].a[1], i);
        EXPECT_EQ(animations->calls()[i].a[2], 9u);
        EXPECT_EQ(animations->calls()[i].a[3], b.entry) << "part " << i;
    }
    EXPECT_EQ(mem().u32(compact(o, 5) + 0x4C) >> 8, 0x00FF00u) << "part 5's second colour";
    // The priorities: 0x80000500 for the five layers, 0x80000A0A for part 6.
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(mem().u32(part(o, i) + 0x24), 0x80000500u) << "part " << i;
    EXPECT_EQ(mem().u32(part(o, 6) + 0x24), 0x80000A0Au);
}

TEST_F(File21Kind9, TheLayersRiseAndWrapUntilTheSecondSignalThenPartsFiveAndSixFadeAndTheObjectStays) {
    uint32_t layered = 0;
    const uint32_t o = built(&layered);
    for (int i = 0; i < 21; ++i) frame();
    EXPECT_EQ(alpha(o, 6), 240u);
    EXPECT_EQ(state(o), a80::state_part5_grow_y_80241CE0);
    for (int i = 0; i < 21; ++i) frame();
    EXPECT_EQ(sound_ids(), (std::vector<uint32_t>{563, 564}));
    for (int i = 0; i < 21; ++i) frame();
    EXPECT_EQ(mem().u16(layered + 0x92), 1u) << "slot 3's object signalled";
    ASSERT_EQ(state(o), a80::file21_kind9_rise);
    mem().u16(layered + 0x92, 0);
    // Layer 4 from 15.0 reaches 21.0 after 48 frames and is put back to 3.0 in that frame.
    for (int i = 0; i < 47; ++i) frame();
    EXPECT_EQ(height(o, 4), 20.875f);
    EXPECT_EQ(height(o, 0), 8.875f);
    frame();
    EXPECT_EQ(height(o, 4), 3.0f) << "21.0 wraps at once";
    EXPECT_EQ(height(o, 3), 18.0f);
    EXPECT_EQ(height(o, 0), 9.0f);
    EXPECT_EQ(f32(compact(o, 5) + 8), 0.0f) << "parts 5 and 6 stay at 0.0";
    EXPECT_EQ(f32(compact(o, 6) + 8), 0.0f);
    EXPECT_EQ(state(o), a80::file21_kind9_rise);
    run(a80::script_object_signal_80241100);  // the second signal
    frame();
    EXPECT_EQ(height(o, 4), 3.125f) << "moved once more in the frame of the signal";
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(alpha(o, i), 0u) << "layer " << i;
    EXPECT_EQ(mem().u16(layered + 0x92), 1u);
    EXPECT_EQ(sound_ids().back(), 1615u);
    EXPECT_EQ(mem().u16(o + 0x92), 20u);
    ASSERT_EQ(state(o), a80::state_parts56_fade_out_80241F00);
    const uint8_t a5 = alpha(o, 5);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(alpha(o, 6), 0u) << "240 less 20 x 12";
    EXPECT_EQ(alpha(o, 5), static_cast<uint8_t>(a5 - 120));
    frame();
    EXPECT_EQ(alpha(o, 5), 0u);
    mem().u8(compact(o, 5) + 0x4B, 9);
    frame();
    EXPECT_EQ(alpha(o, 5), 0u) << "held at 0";
    EXPECT_EQ(state(o), a80::state_parts56_fade_out_80241F00) << "not handed back";
    EXPECT_TRUE(under(area, o));
}

}  // namespace file21_kind9_test
