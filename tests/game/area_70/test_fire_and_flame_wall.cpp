// File 20's fires and flame wall: the layouts' geometry against the MIPS
// build (scales in double, products in single, sums in double), 26 or 34
// draws, none placed for a variant of 3 or more; the sound started once bit 0
// of 0x801BC025 is clear; the strictly nearest fire of the frame steers it,
// the reset object starting each frame's search; sparks on even counters;
// mode 2 silent; the flame wall's burst, its spawns and its launches.
#include "game/area_70/room.h"
#include "game/vram/field.h"
#include "game/vram/scene_module.h"
#include "tests/game/area_70/area_70_fixture.h"

namespace file20_fires_test {

using namespace gametest::area_modules;  // NOLINT
namespace fv = game::field::vram;

// The oracle's bits (oracle/area_70_fire_oracle.c): case, part, scale, x, y, z.
struct FireGolden {
    // index is the position in the layout test's case table, not the variant: indices 1 and 2 are
    // both variant 2 at different places. part runs from 1 to 13; part 0 has no row because the
    // test works out its values itself.
    uint8_t index, part;
    uint32_t scale, x, y, z;
};
// In case 0 parts 1 to 5 share one point and parts 6 to 13 another, since the faked sine and
// cosine are constant. In cases 1 and 2 parts 6 to 13 spread out, because variant 2 also draws a
// radius: part 10 has the smallest, 130 % 60 = 10, and lies nearest the centre of those eight. A
// change to script_layout or to the layout constants calls for new rows here.
const FireGolden kLayoutGolden[] = {
    {0, 1, 0x3FA66666u, 0x43005989u, 0xBFCCCCCDu, 0x42987143u},
    {0, 2, 0x40133333u, 0x43005989u, 0xBFCCCCCDu, 0x42987143u},
    {0, 3, 0x40533333u, 0x43005989u, 0xBFCCCCCDu, 0x42987143u},
    {0, 4, 0x4089999Au, 0x43005989u, 0xBFCCCCCDu, 0x42987143u},
    {0, 5, 0x3F81D41Du, 0x43005989u, 0xBFCCCCCDu, 0x42987143u},
    {0, 6, 0x400A83A8u, 0x4303E2A2u, 0xC0833333u, 0x42949D98u},
    {0, 7, 0x404A83A8u, 0x4303E2A2u, 0xC0833333u, 0x42949D98u},
    {0, 8, 0x408541D4u, 0x4303E2A2u, 0xC0833333u, 0x42949D98u},
    {0, 9, 0x3F60EA0Fu, 0x4303E2A2u, 0xC0833333u, 0x42949D98u},
    {0, 10, 0x3FF07507u, 0x4303E2A2u, 0xC0833333u, 0x42949D98u},
    {0, 11, 0x40383A84u, 0x4303E2A2u, 0xC0833333u, 0x42949D98u},
    {0, 12, 0x40783A84u, 0x4303E2A2u, 0xC0833333u, 0x42949D98u},
    {0, 13, 0x3F17C57Cu, 0x4303E2A2u, 0xC0833333u, 0x42949D98u},
    {1, 1, 0x3F6D82D8u, 0xC1E87579u, 0x40000000u, 0x43C6E6E6u},
    {1, 2, 0x3FDA4FA5u, 0xC1E87579u, 0x40000000u, 0x43C6E6E6u},
    {1, 3, 0x3E85B05Bu, 0xC1E87579u, 0x40000000u, 0x43C6E6E6u},
    {1, 4, 0x3F84FA50u, 0xC1E87579u, 0x40000000u, 0x43C6E6E6u},
    {1, 5, 0x3FE88889u, 0xC1E87579u, 0x40000000u, 0x43C6E6E6u},
    {1, 6, 0x3F527D28u, 0xC1C7A62Du, 0x40000000u, 0x43C5CACCu},
    {1, 7, 0x3FCCCCCDu, 0xC1C04B93u, 0x40000000u, 0x43C58B1Eu},
    {1, 8, 0x40182D83u, 0xC1B8F0F9u, 0x40000000u, 0x43C54B70u},
    {1, 9, 0x3F6EEEEFu, 0xC1B1965Fu, 0x40000000u, 0x43C50BC2u},
    {1, 10, 0x3FDB05B0u, 0xC1CC2CB3u, 0x40000000u, 0x43C5F1FBu},
    {1, 11, 0x401F49F5u, 0xC1C4D219u, 0x40000000u, 0x43C5B24Eu},
    {1, 12, 0x3F85B05Bu, 0xC1BD777Fu, 0x40000000u, 0x43C572A0u},
    {1, 13, 0x3FE93E94u, 0xC1B61CE5u, 0x40000000u, 0x43C532F2u},
    {2, 1, 0x3F6D82D8u, 0x40BE2A1Cu, 0x00000000u, 0x3F807FC6u},
    {2, 2, 0x3FDA4FA5u, 0x40BE2A1Cu, 0x00000000u, 0x3F807FC6u},
    {2, 3, 0x3E85B05Bu, 0x40BE2A1Cu, 0x00000000u, 0x3F807FC6u},
    {2, 4, 0x3F84FA50u, 0x40BE2A1Cu, 0x00000000u, 0x3F807FC6u},
    {2, 5, 0x3FE88889u, 0x40BE2A1Cu, 0x00000000u, 0x3F807FC6u},
    {2, 6, 0x3F527D28u, 0x4120B3A6u, 0x00000000u, 0xBF9B9AE6u},
    {2, 7, 0x3FCCCCCDu, 0x412F68DAu, 0x00000000u, 0xBFDB489Au},
    {2, 8, 0x40182D83u, 0x413E1E0Du, 0x00000000u, 0xC00D7B25u},
    {2, 9, 0x3F6EEEEFu, 0x414CD341u, 0x00000000u, 0xC02D51FFu},
    {2, 10, 0x3FDB05B0u, 0x4117A69Au, 0x00000000u, 0xBF68D623u},
    {2, 11, 0x401F49F5u, 0x41265BCEu, 0x00000000u, 0xBFB418C6u},
    {2, 12, 0x3F85B05Bu, 0x41351102u, 0x00000000u, 0xBFF3C67Eu},
    {2, 13, 0x3FE93E94u, 0x4143C635u, 0x00000000u, 0xC019BA17u},
};

// The constructor fills the image with the templates and constants the routines read; SetUp then
// puts recorders in place of calls they make. Random numbers come from script through next, so a
// test sets both before the frame whose draws it checks.
class File20Fires : public File20Test {
protected:
    static constexpr uint32_t kFire = 0x80245878, kReset = 0x8024588C, kWall = 0x802458A0;
    File20Fires() {
        image_template(kWall, 0x57414C4C, a70::file20_flame_wall_setup);
        image_template(kFire, 0x46495245, a70::file20_fire_setup);
        image_template(kReset, 0x52534554, a70::file20_sound_source_reset_setup);
        // Each row is a divisor and two offsets, as the golden scales show: draw / row[0] + row[1]
        // for parts 1 to 5, with row[2] instead for 6 to 13. In variant 1 part 1 draws 7, so 7 /
        // 7.0 + 0.3 = 1.3; part 6 draws 42 % 30 = 12, so 12 / 7.0 + 0.45 = 2.164.
        const double layout[3][3] = {{5.0, 0.2, 0.25}, {7.0, 0.3, 0.45}, {9.0, 0.15, 0.6}};
        // The rows stand 0x20 apart but hold only 0x18 bytes of doubles. The 8 bytes left after
        // each take single floats: row 0's doubles end at 0x80246AA8, where variant 1's scales for
        // part 0 go.
        for (uint32_t v = 0; v < 3; ++v)
            for (uint32_t k = 0; k < 3; ++k) image_f64(0x80246A90 + 0x20 * v + 8 * k, layout[v][k]);
        image_f32(0x80246A88, 1.25f);
        image_f32(0x80246A8C, 2.5f);
        image_f32(0x80246AA8, 0.75f);
        image_f32(0x80246AAC, 1.75f);
        image_f32(0x80246AC8, 0.5f);
        image_f32(0x80246A30, 1.0e6f);
        image_f32(0x80246A34, 9000.0f);
        image_f32(0x80246AE8, 1.5f);
        image_f64(0x80246AF0, 35.0);
        image_f64(0x80246AF8, 0.5);
        for (uint32_t l = 0; l < 3; ++l) image_u32(0x802443D8 + 4 * (l / 2), 0);
        image_u32(0x802443D8, 0x00070009);
        image_u32(0x80244738, 0x000B000C);
        image_f64(0x80246BD8, 660.0);
        image_f64(0x80246BE0, 0.25);
    }
    void SetUp() override {
        File20Test::SetUp();
        // Past the end of script each draw is 0, so an empty script is valid. next goes on
        // counting there, so a script set later starts from its first entry only after next is put
        // back to 0.
        draws = &fake(vram::random_number).does([this](uint8_t*, vuderu_context* c) {
            c->r2 = next < script.size() ? script[next] : 0;
            ++next;
        });
        // The angle passed in is ignored, so the scripted angle draws move nothing. The two values
        // belong to no single angle (their squares add up to about 0.65), so a swap of sine and
        // cosine shows up as a different x and z.
        fake(vram::angle_sin).does([](uint8_t*, vuderu_context* c) { c->f0.fl = 0.70710677f; });
        fake(vram::angle_cos).does([](uint8_t*, vuderu_context* c) { c->f0.fl = -0.38268343f; });
        fake(vram::set_model_animation_ex);
        sparks = &fake(vram::spawn_param_object);
        fades_by_distance = &fake(fv::sound_fade_by_distance);
        pans = &fake(fv::sound_pan_by_angle);
        contact = &fake(fv::player_launch_on_contact).returns({0});
        effects = &fake(game::scene_module::vram::spawn_moving_object_class4);
        launches = &fake(game::scene_module::vram::player_launch);
    }
    // A fire placed at tenths (x, y, z) with its variant and mode bytes.
    uint32_t fire(int16_t x, int16_t y, int16_t z, uint8_t variant, uint8_t mode = 0, uint32_t n = 3) {
        const uint32_t o = place(kFire, n, x, y, z, 1202);
        // The variant and mode bytes lie in the placement record, 0x20 bytes for each n, and must
        // be in place before the next main_frame runs the set-up. Fires alive together need
        // different n, or the later one overwrites these bytes of the earlier.
        mem().u8(kPlacements + 0x20 * n + 0x13, variant).u8(kPlacements + 0x20 * n + 0x10, mode);
        return o;
    }
    // The draws a layout takes, in order (scale, angle and, for variant 2's
    // outer ring, radius), as the oracle takes them.
    void script_layout(uint8_t variant) {
        // The modulo keeps each scripted scale draw below the variant's n. Variant 2 at i = 3
        // gives 21 % 20 = 1, hence the small golden scale 1 / 9.0 + 0.15 = 0.261 of its part 3.
        const uint32_t n[3] = {50, 30, 20};
        script.clear();
        next = 0;
        // 13 placed parts at 2 draws each make 26; variant 2 adds a radius for parts 6 to 13, 8
        // more, which makes 34. The pushes must follow the order of the routine's draws, or a
        // value lands in the wrong use.
        for (uint32_t i = 1; i < 14; ++i) {
            script.push_back((7 * i) % n[variant]);
            script.push_back(1000 + i);
            if (variant == 2 && i >= 6) script.push_back((13 * i) % 60);
        }
    }
    std::vector<uint32_t> script;
    size_t next = 0;
    Fake *draws{}, *sparks{}, *fades_by_distance{}, *pans{}, *contact{}, *effects{}, *launches{};
};

TEST_F(File20Fires, TheLayoutsRingsAreTheMipsBuildsAndTheirDrawsAre26Or34) {
    struct Case {
        uint8_t variant;
        int16_t x, y, z;
        size_t draws;
        float centre_y, spark;
    };
    const Case cases[] = {{1, 1234, -56, 789, 26, 2.4f, 10.0f},
                          {2, -333, 20, 4001, 34, 2.0f, 8.0f},
                          {2, 17, 0, 33, 34, 0.0f, 8.0f}};
    for (uint8_t index = 0; index < std::size(cases); ++index) {
        const Case& k = cases[index];
        SCOPED_TRACE(int(index));
        script_layout(k.variant);
        const size_t before = draws->count();
        const uint32_t o = fire(k.x, k.y, k.z, k.variant);
        run(vram::main_frame);
        ASSERT_EQ(state(o), a70::file20_fire_run);
        EXPECT_EQ(draws->count() - before, k.draws);
        const uint32_t c0 = compact(o, 0);
        // Tenths become units in double and the sum is rounded once: -56 / 10 + 8 = 2.4 for
        // variant 1, while variant 2 gets no lift and stays at 20 / 10 = 2.0.
        EXPECT_EQ(fx(c0 + 0x08), static_cast<float>(k.y / 10.0 + (k.variant == 1 ? 8.0 : 0.0)));
        EXPECT_EQ(fx(c0 + 0x18), k.variant == 1 ? 0.75f : 0.5f);
        EXPECT_EQ(fx(c0 + 0x1C), k.variant == 1 ? 1.75f : 0.5f);
        EXPECT_EQ(fx(o + 0x90), k.spark);
        for (const FireGolden& g : kLayoutGolden) {
            if (g.index != index) continue;
            const uint32_t c = compact(o, g.part);
            ASSERT_NE(c, 0u) << int(g.part);
            EXPECT_EQ(mem().u32(c + 0x18), g.scale) << int(g.part);
            EXPECT_EQ(mem().u32(c + 0x1C), g.scale) << int(g.part);
            EXPECT_EQ(mem().u32(c + 0x04), g.x) << int(g.part);
            EXPECT_EQ(mem().u32(c + 0x08), g.y) << int(g.part);
            EXPECT_EQ(mem().u32(c + 0x0C), g.z) << int(g.part);
        }
        for (uint32_t i = 0; i < 14; ++i) {
            const uint32_t c = compact(o, i);
            EXPECT_EQ(mem().u32(c + 0x24), 0x00080300u);
            EXPECT_EQ(mem().u32(c + 0x30), 0xC02442D8u);
            EXPECT_EQ(mem().u32(c + 0x48), 0xFFE600C8u);
            EXPECT_EQ(mem().u32(c + 0x4C) >> 8, 0xFF0000u);
        }
        run(vram::object_destroy, o);
    }
}

TEST_F(File20Fires, AVariantOf3OrMoreBuildsItsPartsButPlacesNoneAndDrawsNothing) {
    const uint32_t o = fire(100, 0, 100, 3);
    // A marker written before the set-up runs: finding it again shows that the set-up wrote
    // nothing there, which a check for 0 could not.
    mem().f32(o + 0x90, -7.0f);
    run(vram::main_frame);
    ASSERT_EQ(state(o), a70::file20_fire_run);
    EXPECT_EQ(draws->count(), 0u);
    ASSERT_NE(compact(o, 13), 0u);
    EXPECT_EQ(fx(compact(o, 5) + 0x04), 0.0f);
    EXPECT_EQ(fx(o + 0x90), -7.0f) << "the spark height left as it was";
}

TEST_F(File20Fires, TheSoundStartsOnceTheBitIsClearAndTheStrictlyNearestFireSteersIt) {
    // Placed and set up a frame ahead of the fires, so that it runs before them in each frame and
    // their search starts afresh.
    const uint32_t reset = place(kReset, 2, 0, 0, 0, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(reset), a70::file20_sound_source_reset);
    mem().u8(game::listed::kEngaged, 1);
    const uint32_t a = fire(1000, 0, 0, 0, 0, 3), b = fire(-1000, 0, 0, 0, 0, 4), off = fire(0, 0, 0, 0, 2, 5);
    run(vram::main_frame);  // set-ups
    const uint32_t eye = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
    mem().f32(eye + 0x30, 0.0f).f32(eye + 0x34, 0.0f).f32(eye + 0x38, 0.0f);
    const size_t sparks_before = sparks->count();
    run(vram::main_frame);
    EXPECT_EQ(sounds->count(), 0u) << "bit 0 set";
    // A tie: the first fire takes 100, then the second one's 100 is not less than 100. Fading and
    // panning go on while bit 0 holds back the start of the sound.
    EXPECT_EQ(fades_by_distance->count(), 1u) << "both 100 away: the first to run takes it";
    EXPECT_EQ(fx(0x80246C60), 100.0f);
    mem().u8(game::listed::kEngaged, 0);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{0x1A0, 0x1A0})) << "once for each fire that runs";
    EXPECT_EQ(fades_by_distance->count(), 3u) << "the reset each frame";
    EXPECT_EQ(fades_by_distance->calls()[0].stack[0], 0x1A0u);
    EXPECT_EQ(std::bit_cast<float>(fades_by_distance->calls()[0].a[3]), 500.0f);
    EXPECT_EQ(pans->count(), 3u);
    // The other fire nearer: it steers from then on.
    mem().f32(eye + 0x30, -40.0f);
    run(vram::main_frame);
    // With the eye at x -40 the fire at 100 runs first and beats the reset value with 140, then
    // the one at -100 beats that with 60. Both make their calls, so the count goes from 3 to 5 and
    // the nearer fire's call comes last.
    EXPECT_EQ(fades_by_distance->count(), 5u) << "the first at 140, then the second at 60";
    EXPECT_EQ(fades_by_distance->calls()[3].f12, 100.0f);
    EXPECT_EQ(fades_by_distance->calls()[4].f12, -100.0f);
    EXPECT_EQ(fx(0x80246C60), 60.0f);
    EXPECT_EQ(sparks->count() - sparks_before, 4u) << "two fires, frames 0 and 2 of four";
    EXPECT_EQ(mem().u16(off + 0x3C), 0u) << "mode 2: nothing at all";
    EXPECT_EQ(mem().u16(a + 0x3C), 4u);
    EXPECT_EQ(mem().u8(b + 0x94), 1u);
}

TEST_F(File20Fires, ASparkAndAContactTakeTheirArguments) {
    const uint32_t o = fire(100, 50, -200, 1);
    run(vram::main_frame);
    mem().u8(0x801BBC0D, 1);
    put_player(10.0f, -20.0f);
    script = {2048, 500, 35};
    next = 0;
    contact->returns({1});
    run(vram::main_frame);
    ASSERT_EQ(sparks->count(), 1u);
    const auto& s = sparks->calls()[0];
    // The fire stands at (10, 5, -20). x is 10 + 5 * 0.7071 = 13.54 and z is -20 - 5 * 0.3827 =
    // -21.91, the products in single and the sums in double; y adds the spark height 10 and 4 more
    // to reach 19.
    EXPECT_EQ(s.f12, static_cast<float>(10.0 + 5.0f * 0.70710677f));
    EXPECT_EQ(s.f14, static_cast<float>(5.0 + 10.0 + 4.0));
    EXPECT_EQ(std::bit_cast<float>(s.a[2]), static_cast<float>(-20.0 + 5.0f * -0.38268343f));
    EXPECT_EQ(std::bit_cast<float>(s.stack[0]), 1.5f);
    ASSERT_EQ(contact->count(), 1u);
    EXPECT_EQ(contact->calls()[0].f12, 10.0f);
    EXPECT_EQ(std::bit_cast<float>(contact->calls()[0].a[3]), 10.0f) << "the spark height";
    ASSERT_EQ(effects->count(), 1u);
    EXPECT_EQ(effects->calls()[0].f14, 5.0f);
    (void)o;
}

TEST_F(File20Fires, TheFlameWallBurstsFor90FramesAndLaunchesOnlyBetween320And360InItsFirst60) {
    struct Spawn {
        uint16_t c;
        float y, z;
        int32_t fade;
        float life;
    };
    std::vector<Spawn> spawns;
    std::vector<std::array<uint32_t, 16>> words;  // a3 and arguments 5 to 18 of each spawn, then f12
    uint16_t frame = 0;
    // Arguments follow the MIPS O32 rules: the first two floats come in f12 and f14, the next two
    // words in r6 and r7, and argument 5 onward on the stack from sp + 0x10. So index 10 there is
    // argument 15, the fade, and index 11 is argument 16, the life.
    sparks->does([&](uint8_t* r, vuderu_context* c) {
        const uint32_t sp = static_cast<uint32_t>(c->r29);
        spawns.push_back({frame, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                          static_cast<int32_t>(game::load_u32(r, sp + 0x10 + 4 * 10)),
                          game::load_f32(r, sp + 0x10 + 4 * 11)});
        std::array<uint32_t, 16> w{static_cast<uint32_t>(c->r7)};
        for (uint32_t k = 0; k < 14; ++k) w[1 + k] = game::load_u32(r, sp + 0x10 + 4 * k);
        w[15] = std::bit_cast<uint32_t>(c->f12.fl);
        words.push_back(w);
    });
    script = {};
    const uint32_t wall = place(kWall, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    ASSERT_EQ(state(wall), a70::file20_flame_wall_wait);
    put_player(410.0f, 619.0f);  // 41 from its point
    run(vram::main_frame);
    EXPECT_EQ(state(wall), a70::file20_flame_wall_wait);
    // One unit nearer: 660 - 620 = 40 is enough where 41 was not, so the limit itself counts as
    // near.
    put_player(410.0f, 620.0f);
    run(vram::main_frame);
    ASSERT_EQ(state(wall), a70::file20_flame_wall_burst);
    put_player(340.0f, 620.0f);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{0x155}));
    script = {300, 200, 50};  // every spawn: a 300, b 200, e 50 (the last repeats as 0)
    // The bound of 200 ends the loop should the burst not finish. next goes back to 0 in each
    // frame so that its spawn draws 300, 200, 50 again. frame is raised after the run, so the fake
    // stamps a spawn with the number of its own frame.
    while (state(wall) == a70::file20_flame_wall_burst && frame < 200) {
        next = 0;
        if (frame == 30) put_player(360.0f, 0.0f);  // 360 is not below 360
        if (frame == 31) put_player(320.0f, -999.0f);  // any z
        run(vram::main_frame);
        ++frame;
    }
    EXPECT_EQ(frame, 91u);
    EXPECT_EQ(state(wall), a70::state_idle_802435AC);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{0x155, 0x1A0}));
    // 58 of these fall in frames 0 to 57, as many as there are frames, and 8 in the thinning tail
    // listed below.
    ASSERT_EQ(spawns.size(), 66u);
    std::vector<uint16_t> late;
    for (const Spawn& s : spawns)
        if (s.c >= 58) late.push_back(s.c);
    EXPECT_EQ(late, (std::vector<uint16_t>{58, 59, 60, 63, 64, 70, 72, 84}));
    EXPECT_EQ(spawns[0].fade, -9);
    EXPECT_EQ(spawns[4].fade, -10) << "one more every fourth frame";
    EXPECT_EQ(spawns[0].y, 40.0f);
    EXPECT_EQ(spawns[0].z, 670.0f);
    EXPECT_EQ(spawns[0].life, 0.75f);
    // The draws of a spawn: random_number(300), (200), (50) in that order.
    ASSERT_GE(draws->count(), 3u);
    EXPECT_EQ(draws->calls()[draws->count() - 3].a[0], 300u);
    EXPECT_EQ(draws->calls()[draws->count() - 2].a[0], 200u);
    EXPECT_EQ(draws->calls()[draws->count() - 1].a[0], 50u);
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    const std::array<uint32_t, 16> first = words[0];
    EXPECT_EQ(first, (std::array<uint32_t, 16>{b(0.0f), b(0.0f), b(-12.0f), b(0.0f), 255, 230, 0, 255, 0, 0, 180,
                                               static_cast<uint32_t>(-9), b(0.75f), 11, 0, b(350.0f)}));
    EXPECT_EQ(launches->count(), 59u) << "frames 0-59 but the one at x 360";
    EXPECT_EQ(launches->calls()[0].a[0], 4096u);
    EXPECT_EQ(std::bit_cast<float>(launches->calls()[0].a[1]), 0.3f);
    EXPECT_EQ(std::bit_cast<float>(launches->calls()[0].a[2]), 0.8f);
    EXPECT_EQ(launches->calls()[0].a[3], 11u);
    EXPECT_FALSE(flag(367)) << "only tested";
}

TEST_F(File20Fires, WithFlag367TheWallIsIdleFromTheStart) {
    // The flag must be set before the frame that runs the set-up, which then goes straight to idle
    // and skips the wait.
    set_flag(367);
    const uint32_t wall = place(kWall, 6, 0, 0, 0, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(wall), a70::state_idle_802435AC);
}

}  // namespace file20_fires_test
