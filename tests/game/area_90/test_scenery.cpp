// Area 90 with code file 22 in the slot: the lift, gate and red glow set-ups,
// made by the object pass from their templates in the module's data, build
// their one part as their rows say (the lift and gate tinted with the area's
// colour, the glow with the module's own list, parked below the floor after
// event flag 498), and the states they install then run the objects.
#include <bit>

#include "tests/game/area_90/area_90_fixture.h"

namespace file22_scenery_test {

using namespace gametest::area_modules;  // NOLINT

constexpr int kKeep = -1;
constexpr uint8_t kPlanted = 0x66;
constexpr uint32_t kPlantedRender = 0x11;

// One set-up as the listing gives it.
struct Row {
    const char* name;
    uint32_t setup;
    uint8_t variant;  // placement byte +0x10
    bool own;
    uint32_t list, render;  // own: bits or-ed in; tinted: the word assigned
    uint16_t kind;
    uint32_t entry, priority;
    int c1[4], c2[4];
    uint32_t next;
};

const Row kRows[] = {
    {"lift", a90::file22_lift_setup, 0, false, 0x8017AF38, 0x400, 1325, 1, 0x80000C00, {kKeep, kKeep, kKeep, kKeep},
     {11, 22, 33, 44}, a90::file22_lift_wait},
    {"gate, variant 0", a90::file22_gate_setup, 0, false, 0x8017AF38, 0x400, 1326, 4, 0x80000C00,
     {kKeep, kKeep, kKeep, kKeep}, {11, 22, 33, 44}, a90::file22_gate_wait},
    {"gate, variant 1", a90::file22_gate_setup, 1, false, 0x8017AF38, 0x400, 1326, 3, 0x80000C00,
     {kKeep, kKeep, kKeep, kKeep}, {11, 22, 33, 44}, a90::file22_gate_wait},
    {"gate, variant 0xFF", a90::file22_gate_setup, 0xFF, false, 0x8017AF38, 0x400, 1326, 3, 0x80000C00,
     {kKeep, kKeep, kKeep, kKeep}, {11, 22, 33, 44}, a90::file22_gate_wait},
    {"glow", a90::file22_glow_setup, 0, true, 0x80250310 | 0x40000000, 0x300, 9, 3, 0x80000500, {255, 0, 0, 0},
     {0, 0, 0, kKeep}, a90::file22_glow_fade_in},
};

class File22Scenery : public Area90Test {
protected:
    File22Scenery() {
        image_template(tmpl(0), 0x4C494654, a90::file22_lift_setup);
        image_template(tmpl(1), 0x47415445, a90::file22_gate_setup);
        image_template(tmpl(2), 0x474C4F57, a90::file22_glow_setup);
        image_f32(0x80252574, 215.5f);  // the lift's top
        image_f32(0x80252578, 7.0f);    // the gate's speed
    }
    void SetUp() override {
        Area90Test::SetUp();
        animations = &fake(vram::set_part_animation).does([this](uint8_t*, vuderu_context*) {
            if (!plant) return;
            // What the template made: the own-display build must keep what it does not write.
            const uint32_t c = mem().u32(mem().u32(am::kGatheredParts) + 0x30);
            mem().u32(c + 0x24, kPlantedRender).fill(c + 0x48, 8, kPlanted);
            for (uint32_t i = 0; i < 3; ++i) mem().f32(c + 0x18 + 4 * i, 0.5f);
        });
        models = &fake(vram::set_model_animation_ex);
        mem().u8(0x801BCB22, 11).u8(0x801BCB23, 22).u8(0x801BCB24, 33).u8(0x801BCB25, 44);
    }
    static uint32_t template_of(uint32_t setup) {
        return setup == a90::file22_lift_setup ? tmpl(0) : setup == a90::file22_gate_setup ? tmpl(1) : tmpl(2);
    }
    uint32_t make(uint32_t setup, uint32_t n, uint8_t variant = 0) {
        const uint32_t o = place(template_of(setup), n, 125, -4305, 77, 1400);
        mem().u8(kPlacements + 0x20 * n + 0x10, variant);
        return o;
    }
    float y(uint32_t o) { return fx(compact(o, 0) + 8); }
    Fake *animations{}, *models{};
    bool plant = true;
};

TEST_F(File22Scenery, EachSetUpBuildsItsPartAsItsRowSays) {
    set_flag(498);
    uint32_t n = 0;
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        plant = r.own;
        const size_t anims = animations->count(), model_calls = models->count();
        const uint32_t o = make(r.setup, n++, r.variant);
        EXPECT_EQ(state(o), r.setup) << "made from its template";
        frame();
        ASSERT_EQ(state(o), r.next);
        const uint32_t p = part(o, 0), c = compact(o, 0);
        ASSERT_NE(c, 0u);
        EXPECT_EQ(part(o, 1), 0u) << "one part";
        EXPECT_EQ(mem().u32(c + 0x30), r.list);
        EXPECT_EQ(mem().u32(c + 0x24), r.own ? (kPlantedRender | r.render) : r.render);
        EXPECT_EQ(mem().u32(p + 0x24), r.priority);
        ASSERT_EQ(animations->count(), anims + 1);
        EXPECT_EQ(animations->calls().back().a[0], o);
        EXPECT_EQ(animations->calls().back().a[1], 0u);
        EXPECT_EQ(animations->calls().back().a[2], r.kind);
        EXPECT_EQ(animations->calls().back().a[3], r.entry);
        for (uint32_t i = 0; i < 4; ++i) {
            if (r.own) {
                EXPECT_EQ(mem().u8(c + 0x48 + i), r.c1[i] == kKeep ? kPlanted : r.c1[i]) << "colour 1 byte " << i;
            }
            EXPECT_EQ(mem().u8(c + 0x4C + i), r.c2[i] == kKeep ? kPlanted : r.c2[i]) << "colour 2 byte " << i;
        }
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(fx(c + 0x18 + 4 * i), 1.0f) << "scale " << i;
        EXPECT_EQ(mem().u16(o + 0x28) & 1, 0u) << "none of them freezable";
        if (r.own) {
            ASSERT_EQ(models->count(), model_calls + 1);
            const auto& m = models->calls().back();
            EXPECT_EQ(m.a[0], o);
            EXPECT_EQ(m.a[1], 9u);
            EXPECT_EQ(m.a[2], 0u);
            EXPECT_EQ(m.a[3], std::bit_cast<uint32_t>(1.0f));
            EXPECT_EQ(m.stack[0], 1u);
            EXPECT_EQ(m.stack[1], 0u);
            EXPECT_EQ(fx(c + 4), 0.0f);
            EXPECT_EQ(fx(c + 8), -1000.0f);
            EXPECT_EQ(fx(c + 12), 0.0f);
            EXPECT_EQ(mem().u16(o + 0x92), 128u);
        } else {
            EXPECT_EQ(models->count(), model_calls);
            EXPECT_EQ(fx(c + 4), 0.0f) << "not placed";
            EXPECT_EQ(mem().u16(o + 0x92), 0u);
        }
        run(vram::object_destroy, o);
    }
}

TEST_F(File22Scenery, TheGlowBuildsNothingWhileFlag498IsClear) {
    const uint32_t o = make(a90::file22_glow_setup, 0);
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(state(o), a90::file22_glow_setup);
        EXPECT_EQ(mem().u32(o + 0x24), 0u) << "no part";
    }
    EXPECT_EQ(animations->count(), 0u);
    EXPECT_EQ(models->count(), 0u);
    set_flag(498);
    frame();
    EXPECT_EQ(state(o), a90::file22_glow_fade_in);
    EXPECT_EQ(animations->count(), 1u);
}

// Placed from their templates, the three run the states their set-ups
// installed: the lift rises on flag 493 and comes down to 210.0, the gate
// sinks on flag 495 for its nonzero variant, and the glow fades in over 129
// frames and then follows controller 1's C-left.
TEST_F(File22Scenery, PlacedFromTheirTemplatesTheLiftGateAndGlowRunTheirStates) {
    plant = false;
    const uint32_t lift = make(a90::file22_lift_setup, 0), gate = make(a90::file22_gate_setup, 1, 1),
                   glow = make(a90::file22_glow_setup, 2);
    frame();
    ASSERT_EQ(state(lift), a90::file22_lift_wait);
    ASSERT_EQ(state(gate), a90::file22_gate_wait);
    ASSERT_EQ(state(glow), a90::file22_glow_setup);
    mem().f32(compact(lift, 0) + 8, 212.0f);
    set_flag(493);
    set_flag(495);
    set_flag(498);
    frame();  // lift and gate change state; the glow builds
    EXPECT_EQ(state(lift), a90::file22_lift_rise);
    EXPECT_EQ(state(gate), a90::file22_gate_sink);
    EXPECT_EQ(state(glow), a90::file22_glow_fade_in);
    const uint32_t g = compact(glow, 0);
    mem().u8(g + 0x4B, 0);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(state(lift), a90::file22_lift_wait_lower);
    EXPECT_EQ(y(lift), 216.0f);
    EXPECT_TRUE(flag(494));
    EXPECT_EQ(y(gate), -21.0f) << "0.0, then three frames of 7.0";
    set_flag(493, false);
    for (int i = 0; i < 124; ++i) frame();
    EXPECT_EQ(state(glow), a90::file22_glow_fade_in);
    frame();
    EXPECT_EQ(state(glow), a90::file22_glow_scale_by_pad);
    EXPECT_EQ(mem().u8(g + 0x4B), 129u);
    EXPECT_EQ(y(lift), 210.0f);
    EXPECT_EQ(state(lift), a90::state_idle_802422C8);
    mem().u16(0x80089476, 0x0002);
    frame();
    EXPECT_EQ(fx(g + 0x18), 2.0f);
    for (int i = 0; i < 70 && state(gate) == a90::file22_gate_sink; ++i) frame();
    EXPECT_EQ(state(gate), a90::state_idle_802424EC);
    EXPECT_LE(y(gate), -500.0f);
}

}  // namespace file22_scenery_test
