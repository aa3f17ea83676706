// Collapse scenes A and B: the set-up rows (pieces by row type, timers, start
// speeds, saved colour), the timelines at their sample clocks (colour,
// rumble, camera shake, pieces, sounds, the end's area change), the emitters'
// windows and draws, and scene A's flame objects.
#include "game/vram/area_90.h"
#include "tests/game/area_90/collapse_fixture.h"

namespace collapse_scenes_test {

using namespace gametest::area_modules;  // NOLINT

// Fixture for the two set-up routines. It writes both scenes' row tables into the module image and
// gives the colours to be saved or copied a different value in each byte, so that a byte stored in
// the wrong place shows.
class CollapseSetUp : public CollapseTest {
protected:
    CollapseSetUp() {
        // Six bytes a row. Row 0 ends up with colour 10, 20, 30 and fourth byte 40; row 1 has 1 in
        // byte 2, which selects the looked-up display list, and 50 in byte 3, which becomes a
        // scale of 0.5. Row 2 has type 0 and makes no part.
        const uint8_t a[4][6] = {{3, 2, 40, 10, 20, 30}, {7, 5, 1, 50, 0, 0}, {0, 9, 9, 9, 9, 9}, {7, 6, 0, 0, 0, 0}};
        for (uint32_t i = 0; i < 4; ++i)
            for (uint32_t k = 0; k < 6; ++k) image[0x80250428 + 6 * i + k - kSlot] = a[i][k];
        // Scene B's rows have seven bytes, the last being a signed start speed: 0xFB is -5. Ten
        // rows are alike, and the eleventh is zero except for its speed.
        const uint8_t b[7] = {7, 1, 0, 0, 0, 0, 0xFB};
        for (uint32_t i = 0; i < 11; ++i)
            for (uint32_t k = 0; k < 7; ++k) image[0x80250454 + 7 * i + k - kSlot] = i == 10 ? 0 : b[k];
        // The type-0 row gets a speed of 3, different from the others, to show that speeds are
        // read even for rows that make no part.
        image[0x80250454 + 7 * 10 + 6 - kSlot] = 3;
    }
    void SetUp() override {
        CollapseTest::SetUp();
        own_kind = &fake(vram::set_part_animation_own_kind);
        lists = &fake(vram::part_mode_display_list).returns({0x80123450});
        freezable = &fake(vram::object_set_freezable);
        // Nine consecutive values, so the saved copy is checked for both length and order.
        for (uint32_t k = 0; k < 9; ++k) mem().u8(0x801BCB10 + k, static_cast<uint8_t>(0xF0 + k));
        for (uint32_t k = 0; k < 4; ++k) mem().u8(am::kEnvironmentColour + k, static_cast<uint8_t>(0x11 * (k + 1)));
    }
    Fake *own_kind{}, *lists{}, *freezable{};
};

TEST_F(CollapseSetUp, SceneARowsBuildColouredAndScaledPiecesResetTimersAndSaveTheColour) {
    const uint32_t o = scene(0);
    // Old timers and speeds are planted first; otherwise the zeros checked at the end could have
    // been there all along.
    for (uint32_t i = 0; i < 4; ++i) mem().u16(0x802528A0 + 2 * i, 77).f32(0x802528B0 + 4 * i, 3.0f);
    mem().u16(0x802528A8, 345);
    run(a90::file22_collapse_a_setup, o, am::kGatheredParts);
    EXPECT_EQ(state(o), a90::file22_collapse_a_run);
    EXPECT_EQ(freezable->count(), 1u);
    ASSERT_NE(part(o, 1), 0u);
    // Rows 0, 1 and 3 make parts, which fill gathered entries 0 to 2. Entry 3 stays empty although
    // row 3 did make a part.
    EXPECT_EQ(part(o, 3), 0u) << "row 2 (type 0) made none: three parts";
    const uint32_t c0 = compact(o, 0), c1 = compact(o, 1);
    EXPECT_EQ(mem().u8(c0 + 0x48), 10u);
    EXPECT_EQ(mem().u8(c0 + 0x49), 20u);
    EXPECT_EQ(mem().u8(c0 + 0x4A), 30u);
    EXPECT_EQ(mem().u8(c0 + 0x4B), 40u);
    // Both bits of 0x500 must be set; other bits in the word are left unchecked here, unlike the
    // exact value expected of the second part below.
    EXPECT_EQ(mem().u32(c0 + 0x24) & 0x500, 0x500u);
    EXPECT_EQ(mem().u32(c0 + 0x30), 0xC017B608u);
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(mem().u8(c0 + 0x4C + k), 0x11u * (k + 1));
    EXPECT_EQ(mem().u32(c1 + 0x24), 0x13u) << "stored, not or-ed";
    EXPECT_EQ(mem().u32(c1 + 0x30), 0x80123450u);
    EXPECT_EQ(lists->calls().at(0).a[0], mem().u32(am::kGatheredParts)) << "the first gathered part's mode";
    // Byte 3 of row 1 is a percentage: 50 / 100 gives 0.5 on the three axes.
    for (uint32_t f : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(fx(c1 + f), 0.5f);
    EXPECT_EQ(fx(compact(o, 2) + 0x18), 1.0f) << "row 3's part is gathered entry 2: left as made";
    // The set-up looks a part up by row number, not by how many parts were made. After the skipped
    // row 2, row 3 looks for entry 3, finds nothing, and its part in entry 2 gets neither
    // animation nor scale.
    ASSERT_EQ(own_kind->count(), 2u) << "row 3 cannot take entry 3";
    EXPECT_EQ(own_kind->calls()[0].a[1], 0u);
    EXPECT_EQ(own_kind->calls()[0].a[2], 2u);
    EXPECT_EQ(own_kind->calls()[1].a[2], 5u);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mem().u16(0x802528A0 + 2 * i), 0u) << i;
        EXPECT_EQ(fx(0x802528B0 + 4 * i), 0.0f) << i;
    }
    for (uint32_t k = 0; k < 9; ++k) EXPECT_EQ(mem().u8(0x802528C0 + k), 0xF0 + k);
    EXPECT_EQ(mem().u16(0x802528A8), 345u) << "the clock is not touched";
}

TEST_F(CollapseSetUp, SceneBTakesItsStartSpeedsAndIsNotMadeFreezable) {
    const uint32_t o = scene(0);
    run(a90::file22_collapse_b_setup, o, am::kGatheredParts);
    EXPECT_EQ(state(o), a90::file22_collapse_b_run);
    EXPECT_EQ(freezable->count(), 0u);
    // Speeds are floats made from the signed byte: 0xFB - 0x100 = -5.
    EXPECT_EQ(fx(0x802528E8), -5.0f) << "0xFB";
    // The speed array is indexed by row, so row 10 lies at 10 * 4 = 40 bytes.
    EXPECT_EQ(fx(0x802528E8 + 40), 3.0f) << "a type-0 row's speed is still set";
    // Ten rows of type 7 give entries 0 to 9, and the type-0 row adds none.
    EXPECT_NE(part(o, 9), 0u);
    EXPECT_EQ(part(o, 10), 0u);
    EXPECT_EQ(mem().u32(compact(o, 4) + 0x30), 0x8017AE98u) << "byte 2 not 1: the fixed list";
    EXPECT_EQ(fx(compact(o, 4) + 0x1C), 1.0f);
    for (uint32_t k = 0; k < 9; ++k) EXPECT_EQ(mem().u8(0x80252914 + k), 0xF0 + k);
}

// Fixture for the running timelines. The set-up routines are not run, so the eleven pieces and the
// saved colour of both scenes are supplied by hand, and each test calls a scene's run routine
// directly at the clocks it wants.
class CollapseTimeline : public CollapseTest {
protected:
    void SetUp() override {
        CollapseTest::SetUp();
        o = scene(11);
        // The saved colour is 10, 20, 30 in both scenes' work areas, so one set of expected values
        // serves either timeline.
        for (uint32_t k = 0; k < 3; ++k) mem().u8(0x802528C0 + k, static_cast<uint8_t>(10 * (k + 1)));
        for (uint32_t k = 0; k < 3; ++k) mem().u8(0x80252914 + k, static_cast<uint8_t>(10 * (k + 1)));
    }
    std::array<uint32_t, 3> colour() { return {mem().u8(0x801BCB10), mem().u8(0x801BCB11), mem().u8(0x801BCB12)}; }
    void colour(uint8_t r, uint8_t g, uint8_t b) { mem().u8(0x801BCB10, r).u8(0x801BCB11, g).u8(0x801BCB12, b); }
    std::vector<uint32_t> types() {
        std::vector<uint32_t> t;
        // Word 16 of the spawn arguments is the particle type; listing it in call order checks
        // both which emitters ran and their sequence.
        for (const Spawn& s : spawns) t.push_back(s.w[16]);
        return t;
    }
    uint32_t o = 0;
};

TEST_F(CollapseTimeline, SceneBsColourTable) {
    // Before 501 the listed clocks jump straight to the flash colour or the saved one. The later
    // rows move a quarter of the remaining way and drop the fraction: at 510 red goes from 1 to 1
    // + 254 / 4 = 64, and at 535 from 1 to 1 + 9 / 4 = 3.
    const struct {
        uint16_t t;
        std::array<uint32_t, 3> after;
    } rows[] = {{0, {10, 20, 30}},    {150, {10, 20, 30}}, {151, {255, 100, 100}}, {239, {255, 100, 100}},
                {240, {10, 20, 30}},  {300, {10, 20, 30}}, {320, {255, 100, 100}}, {384, {10, 20, 30}},
                {499, {255, 100, 100}}, {500, {1, 2, 3}},  {510, {64, 26, 27}},    {535, {3, 6, 9}}};
    for (const auto& r : rows) {
        // The colour is reset before each clock so that no row depends on the one before. It also
        // shows a clock that leaves the colour alone, as 500 does.
        colour(1, 2, 3);
        at(a90::file22_collapse_b_run, cl::kSceneB, o, r.t);
        EXPECT_EQ(colour(), r.after) << r.t;
    }
}

TEST_F(CollapseTimeline, SceneBsRumblesSoundsPiecesAndShake) {
    // Each row is a clock that must start exactly one rumble, with its strength and length in
    // frames. The rows need not be in time order because every call sets the clock itself.
    const struct {
        uint16_t t;
        uint32_t strength, frames;
    } rumble_rows[] = {{90, 0, 60}, {150, 3, 90}, {250, 1, 50}, {300, 3, 200}, {500, 1, 30}, {530, 0, 10}, {540, 7, 10}, {533, 0, 10},
                   {829, 7, 10}, {830, 0, 50}, {880, 1, 20}, {900, 2, 60}, {960, 7, 10}, {1000, 0, 10}};
    for (const auto& r : rumble_rows) {
        const std::size_t before = rumbles->count();
        at(a90::file22_collapse_b_run, cl::kSceneB, o, r.t);
        ASSERT_EQ(rumbles->count(), before + 1) << r.t;
        EXPECT_EQ(rumbles->calls().back().a[0], 0u);
        EXPECT_EQ(rumbles->calls().back().a[1], r.strength) << r.t;
        EXPECT_EQ(rumbles->calls().back().a[2], r.frames) << r.t;
    }
    // Clocks next to the listed ones must start nothing, which pins the events to single clocks.
    for (uint16_t t : {89, 91, 529, 831, 959}) {
        const std::size_t before = rumbles->count();
        at(a90::file22_collapse_b_run, cl::kSceneB, o, t);
        EXPECT_EQ(rumbles->count(), before) << t;
    }
    // The fake has collected sounds over every clock run so far in this test, so this also shows
    // that the remaining clocks played none.
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{625, 626, 627}));
    // The clocks run above may have started pieces; clearing the timers leaves only what 340
    // starts.
    for (uint32_t i = 0; i < 11; ++i) mem().u16(0x802528D0 + 2 * i, 0);
    // Pieces: 340 starts 0 and 7; the timers then count on.
    at(a90::file22_collapse_b_run, cl::kSceneB, o, 340);
    EXPECT_EQ(mem().u16(0x802528D0), 2u) << "set to 1, then the frame's piece step";
    // Timers are halfwords, so piece 7 lies 14 bytes in.
    EXPECT_EQ(mem().u16(0x802528D0 + 14), 2u);
    // Piece 1 was not started, and the piece step must leave a timer of 0 at 0.
    EXPECT_EQ(mem().u16(0x802528D0 + 2), 0u);
    // The shake: amplitude 1/60 at 91, 1.0 at 150, eye and look-at heights.
    requests->calls.clear();
    // The sine's angle is the clock times 0x800, a quarter turn per clock in a turn of 0x2000. 91
    // mod 4 is 3, three quarters of a turn, so the sine is -1.
    at(a90::file22_collapse_b_run, cl::kSceneB, o, 91);
    ASSERT_EQ(requests->calls.size(), 1u);
    const auto& r91 = requests->calls[0];
    EXPECT_EQ(r91.site, 0x8025272Cu);
    EXPECT_EQ(r91.number, 579u);
    EXPECT_EQ(r91.eye[1], -736.0f - static_cast<float>(1 / 60.0)) << "sin(91 * 0x800) = -1";
    EXPECT_EQ(r91.eye[0], fx(0x80252888));
    EXPECT_EQ(r91.look[2], -196.0f);
    at(a90::file22_collapse_b_run, cl::kSceneB, o, 90);
    EXPECT_EQ(requests->calls.back().eye[1], -736.0f) << "unshaken";
    EXPECT_EQ(requests->calls.back().look[1], fx(0x80252898));
    at(a90::file22_collapse_b_run, cl::kSceneB, o, 831);
    EXPECT_EQ(requests->calls.back().eye[0], -78.0f);
    EXPECT_EQ(requests->calls.back().eye[1], fx(0x80252870) - 3.0f) << "831 * 0x800: -1";
    EXPECT_EQ(requests->calls.back().look[2], 262.0f);
}

// Scene B's camera by clock window: the eye and look-at as the windows give
// them, unshaken on a clock divisible by 4 and lowered by the window's
// amplitude (3.0, 3.0, 3.0, 2.0, (T - 90) / 60) where the shake's sine is -1,
// raised by it where the sine is 1.
TEST_F(CollapseTimeline, SceneBsCameraWindows) {
    // The ramp at 95 is (95 - 90) / 60 = 0.0833, and 95 mod 4 = 3 makes it lower the camera.
    const float ramp95 = static_cast<float>(5 / 60.0);
    // The rows run from the latest window to the earliest, with clocks on both sides of some
    // changes: 501 already has the new eye position while 500 keeps the old one. The fx calls read
    // the planted floats from memory, so a swapped address gives a different number.
    const struct {
        uint16_t t;
        float eye[3], look[3];
    } rows[] = {
        {832, {-78.0f, fx(0x80252870), fx(0x80252878)}, {-24.0f, fx(0x80252874), 262.0f}},
        {835, {-78.0f, fx(0x80252870) - 3.0f, fx(0x80252878)}, {-24.0f, fx(0x80252874) - 3.0f, 262.0f}},
        {504, {fx(0x80252884), fx(0x8025287C), 320.0f}, {-160.0f, fx(0x80252880), -124.0f}},
        {503, {fx(0x80252884), fx(0x8025287C) - 3.0f, 320.0f}, {-160.0f, fx(0x80252880) - 3.0f, -124.0f}},
        {501, {fx(0x80252884), fx(0x8025287C) + 3.0f, 320.0f}, {-160.0f, fx(0x80252880) + 3.0f, -124.0f}},
        {500, {fx(0x80252888), -736.0f, -106.0f}, {-141.0f, fx(0x8025288C), -196.0f}},
        {303, {fx(0x80252888), -736.0f - 3.0f, -106.0f}, {-141.0f, fx(0x8025288C) - 3.0f, -196.0f}},
        {300, {fx(0x80252888), -736.0f, -106.0f}, {-141.0f, fx(0x80252890), -196.0f}},
        {155, {fx(0x80252888), -736.0f - 2.0f, -106.0f}, {-141.0f, fx(0x80252890) - 2.0f, -196.0f}},
        {92, {fx(0x80252888), -736.0f, -106.0f}, {-141.0f, fx(0x80252894), -196.0f}},
        {95, {fx(0x80252888), -736.0f - ramp95, -106.0f}, {-141.0f, fx(0x80252894) - ramp95, -196.0f}},
        {60, {fx(0x80252888), -736.0f, -106.0f}, {-141.0f, fx(0x80252898), -196.0f}},
    };
    for (const auto& r : rows) {
        requests->calls.clear();
        at(a90::file22_collapse_b_run, cl::kSceneB, o, r.t);
        // A run makes one camera request, so overlapping windows would show up here as extra ones.
        ASSERT_EQ(requests->calls.size(), 1u) << r.t;
        const gametest::CameraRequest& c = requests->calls[0];
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(c.eye[k], r.eye[k]) << r.t << " eye " << k;
            EXPECT_EQ(c.look[k], r.look[k]) << r.t << " look " << k;
        }
    }
}

// Follows the end of scene B: the area change is asked for once at 1020, later runs only count on,
// and the clock stops whenever the player cannot be hidden.
TEST_F(CollapseTimeline, SceneBEndsAt1020InArea93OnceAndWaitsWithoutTheGuard) {
    at(a90::file22_collapse_b_run, cl::kSceneB, o, 1020);
    // The run routine advances the clock itself, from 1020 to 1021.
    EXPECT_EQ(mem().u16(0x802528E6), 1021u);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{1727}));
    EXPECT_EQ(mem().u16(gs::at(0x02)), 4u);
    ASSERT_EQ(changes->count(), 1u);
    const auto& c = changes->calls()[0];
    // The fifth argument comes from the stack because only four fit in registers; the second, 93,
    // is the area changed to.
    EXPECT_EQ((std::array<uint32_t, 5>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]}),
              (std::array<uint32_t, 5>{15, 93, 2, 2, 2}));
    // This run is not given a clock, so it goes on from 1021 and must not ask for the change
    // again.
    run(a90::file22_collapse_b_run, o, am::kGatheredParts);
    EXPECT_EQ(changes->count(), 1u);
    EXPECT_EQ(mem().u16(0x802528E6), 1022u);
    mem().u8(gs::at(0xF5), 0);
    run(a90::file22_collapse_b_run, o, am::kGatheredParts);
    EXPECT_EQ(mem().u16(0x802528E6), 1022u) << "the clock stands while the guard fails";
    mem().u8(gs::at(0xF5), 1);
    // The guard has a second condition: the player must have a first part. Its pointer is kept so
    // that it can be put back afterwards.
    const uint32_t first = mem().u32(player + 0x24);
    mem().u32(player + 0x24, 0);
    run(a90::file22_collapse_b_run, o, am::kGatheredParts);
    EXPECT_EQ(mem().u16(0x802528E6), 1022u);
    // The part is made visible first, so the 0 read after the run can only come from the routine
    // hiding it.
    mem().u32(player + 0x24, first).u8(first + 0x22, 1);
    run(a90::file22_collapse_b_run, o, am::kGatheredParts);
    EXPECT_EQ(mem().u8(first + 0x22), 0u) << "the player's first part hidden";
    EXPECT_EQ(mem().u16(gs::at(0xEF0)), 0x10u);
}

// Walks scene A through chosen clocks. The colour is carried from one to the next, so the expected
// values depend on the order of these calls.
TEST_F(CollapseTimeline, SceneAsClockValues) {
    colour(0, 0, 0);
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 149);
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{0, 0, 0}));
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 150);
    // A quarter of the way from black to 255, 100, 100 with fractions dropped: 255 / 4 gives 63
    // and 100 / 4 gives 25.
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{63, 25, 25})) << "flash(150): toward red";
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 151);
    // The step starts from the last result: 63 + (255 - 63) / 4 = 111 and 25 + 75 / 4 = 43.
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{111, 43, 43}));
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 155);
    // Now the target is 10, 20, 30. Red falls from 111 by 101 / 4 to 85.75, stored as 85; blue
    // falls from 43 by 13 / 4 to 39.75, stored as 39.
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{85, 37, 39})) << "flash(155) = 0: toward the saved colour";
    colour(200, 200, 200);
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 140 + 60 * 3 + 21);  // 341: 41 mod 60 -> saved
    // From 200 the same quarter step gives 200 - 190 / 4 = 152, 200 - 180 / 4 = 155 and 200 - 170
    // / 4 = 157.
    EXPECT_EQ(colour(), (std::array<uint32_t, 3>{152, 155, 157}));
    requests->calls.clear();
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 90);
    // The list holds sounds since the start of the test, so the clocks from 149 to 341 run above
    // played none.
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{624}));
    EXPECT_EQ(rumbles->calls().back().a[2], 60u);
    EXPECT_EQ(requests->calls.back().eye[1], -652.0f);
    EXPECT_EQ(requests->calls.back().look[1], fx(0x802526B4));
    EXPECT_EQ(requests->calls.back().eye[0], fx(0x802526B8));
    EXPECT_EQ(requests->calls.back().site, 0x802525DCu);
    EXPECT_EQ(requests->calls.back().number, 497u);
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 300);
    // The timer is 2 because the piece is started at 1 and stepped in the same run; piece 3 is the
    // fourth halfword.
    EXPECT_EQ(mem().u16(0x802528A0 + 6), 2u) << "piece 3";
    EXPECT_EQ(rumbles->calls().back().a[1], 7u) << "pulse(300)";
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 303);
    EXPECT_EQ(rumbles->calls().back().a[1], 0u);
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 360);
    // Pieces 1 and 2 start together at 360.
    EXPECT_EQ(mem().u16(0x802528A0 + 2), 2u);
    EXPECT_EQ(mem().u16(0x802528A0 + 4), 2u);
    // The count is taken before clock 600 to show that the frame that changes the area still
    // places the camera.
    const std::size_t cameras = requests->calls.size();
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 600);
    EXPECT_EQ(requests->calls.size(), cameras + 1) << "the frame's request before the change";
    EXPECT_EQ(mem().u16(0x802528A8), 601u);
    EXPECT_EQ(mem().u16(gs::at(0x02)), 2u);
    ASSERT_EQ(changes->count(), 1u);
    EXPECT_EQ(changes->calls()[0].a[1], 91u);
    // The clock is now 601, past the single clock that asks for the change.
    run(a90::file22_collapse_a_run, o, am::kGatheredParts);
    EXPECT_EQ(changes->count(), 1u);
}

// Scene A's shake windows: unshaken to 90, amplitude 1.0 for 91..150, 2.0 for
// 151..300, 3.0 from 301 (odd clocks: sin(T x 0x800) = -1 for T mod 4 = 3,
// +1 for T mod 4 = 1), on the eye's -652.0 and on each window's look-at
// base; piece 0 started at 320 (not 319); the rumbles of 150 and 240 and none between.
TEST_F(CollapseTimeline, SceneAsShakeWindowsPieceZeroAndRumbles) {
    // One expected shake: sign is the sine at that clock, and look_base is the address of the
    // look-at height the window uses.
    struct Shake {
        uint16_t t;
        float amplitude, sign;
        uint32_t look_base;  // 0: the unshaken look-at height at 0x802526B4
    };
    // The clocks lie near the window edges and are odd, so the sine is 1 or -1 and the whole
    // amplitude appears. The look-at base changes with each window, which separates a wrong window
    // from a wrong amplitude.
    const Shake shakes[] = {{89, 0.0f, 0.0f, 0},          {91, 1.0f, -1.0f, 0x802526B0}, {149, 1.0f, 1.0f, 0x802526B0},
                            {151, 2.0f, -1.0f, 0x802526AC}, {297, 2.0f, 1.0f, 0x802526AC}, {299, 2.0f, -1.0f, 0x802526AC},
                            {301, 3.0f, 1.0f, 0x802526A8},  {303, 3.0f, -1.0f, 0x802526A8}};
    for (const Shake& k : shakes) {
        SCOPED_TRACE(k.t);
        requests->calls.clear();
        at(a90::file22_collapse_a_run, cl::kSceneA, o, k.t);
        ASSERT_EQ(requests->calls.size(), 1u);
        const auto& r = requests->calls[0];
        // At 299, for example, the sine is -1 and the amplitude 2.0, so the eye is at -654.0.
        EXPECT_EQ(r.eye[1], -652.0f + k.sign * k.amplitude);
        EXPECT_EQ(r.look[1], k.look_base == 0 ? fx(0x802526B4) : fx(k.look_base) + k.sign * k.amplitude);
        EXPECT_EQ(r.eye[2], 114.0f);
        EXPECT_EQ(r.look[0], 195.0f);
        EXPECT_EQ(r.look[2], -100.0f);
        EXPECT_EQ(r.eye_speed, 10.0f);
        EXPECT_EQ(r.look_speed, 10.0f);
        EXPECT_EQ(r.mode, 1u);
    }
    // In high resolution with the option clear the step is 0x900: at 150 the
    // angle is 0x600 of a turn of 0x2000 (sine not 0), still the 1.0 window; at
    // 300 0xC00, still the 2.0 window.
    high->returns({1});
    fake(vram::high_resolution_option_clear).returns({1});
    // The game's own sine routine supplies the expected value, left in f0. It must not be 0, or
    // the checks below would pass with any amplitude.
    run(vram::angle_sin, 0x600);
    const float sine = ctx().f0.fl;
    ASSERT_NE(sine, 0.0f);
    for (const auto& [t, amplitude, base] : {std::tuple{uint16_t{150}, 1.0f, 0x802526B0u}, {uint16_t{300}, 2.0f, 0x802526ACu}}) {
        SCOPED_TRACE(t);
        requests->calls.clear();
        at(a90::file22_collapse_a_run, cl::kSceneA, o, t);
        ASSERT_EQ(requests->calls.size(), 1u);
        // Cutting the angle to 16 bits loses nothing, since 0x10000 is a whole number of turns:
        // 150 * 0x900 becomes 0x4600, which is two turns and 0x600.
        run(vram::angle_sin, static_cast<uint32_t>(static_cast<uint16_t>(t * 0x900)));
        const float s = ctx().f0.fl;
        EXPECT_EQ(requests->calls[0].eye[1], -652.0f + amplitude * s);
        EXPECT_EQ(requests->calls[0].look[1], fx(base) + amplitude * s);
    }
    // The usual step is restored before the piece and rumble checks.
    high->returns({0});
    // Timer 0 is cleared so that a start at 319 or 320 is seen from a known value.
    mem().u16(0x802528A0, 0);
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 319);
    EXPECT_EQ(mem().u16(0x802528A0), 0u) << "piece 0 not yet";
    at(a90::file22_collapse_a_run, cl::kSceneA, o, 320);
    EXPECT_EQ(mem().u16(0x802528A0), 2u) << "piece 0 started at 320 and stepped";
    struct Rumble {
        uint16_t t;
        bool made;
        uint32_t strength, frames;
    };
    for (const Rumble& k : {Rumble{149, false, 0, 0}, Rumble{150, true, 3, 90}, Rumble{151, false, 0, 0}, Rumble{239, false, 0, 0},
                            Rumble{240, true, 1, 60}, Rumble{241, false, 0, 0}}) {
        SCOPED_TRACE(k.t);
        const std::size_t before = rumbles->count();
        at(a90::file22_collapse_a_run, cl::kSceneA, o, k.t);
        // Comparing with the count before the call checks both cases: one more rumble where one is
        // due, no more where none is.
        ASSERT_EQ(rumbles->count(), before + (k.made ? 1 : 0));
        if (!k.made) continue;
        EXPECT_EQ(rumbles->calls().back().a[0], 0u);
        EXPECT_EQ(rumbles->calls().back().a[1], k.strength);
        EXPECT_EQ(rumbles->calls().back().a[2], k.frames);
    }
}

TEST_F(CollapseTimeline, SceneBsEmitterWindows) {
    // Each row lists the particle types in spawning order and the number of random draws. Most
    // particles take four draws and sparks one; the type 9 particle at 152 takes six, so that row
    // needs 4 + 4 + 1 + 6 + 1 = 16.
    const struct {
        uint16_t t;
        std::vector<uint32_t> types;
        std::size_t draws;
    } rows[] = {{150, {}, 0},          {152, {8, 10, 11, 9, 3}, 16}, {154, {3}, 1},  {240, {8, 10}, 8},
                {320, {8, 10, 3}, 9},  {384, {8, 10}, 8},           {500, {8, 10}, 8}, {502, {}, 0},
                {532, {8, 10, 8, 10, 11, 11}, 18}, {576, {8, 10, 8, 10, 11}, 17}, {704, {8, 10, 8, 10, 11}, 17},
                {964, {10, 9, 0, 9, 8, 10, 8, 10, 11}, 33}};
    for (const auto& r : rows) {
        spawns.clear();
        // The fake's count runs on through the loop, so draws are measured as a difference while
        // the spawns are cleared.
        const std::size_t before = randoms->count();
        run(a90::file22_collapse_b_particles, r.t);
        EXPECT_EQ(types(), r.types) << r.t;
        EXPECT_EQ(randoms->count() - before, r.draws) << r.t;
    }
}

TEST_F(CollapseTimeline, SceneBsRowsValues) {
    // A position draw has 500 taken off: 600, 700 and 800 become 100, 200 and 300. The fourth draw
    // adds hundredths to the size. Once the script runs out, 5 repeats for the later particles.
    randoms->returns({600, 700, 800, 5});
    run(a90::file22_collapse_b_particles, 964);
    ASSERT_EQ(spawns.size(), 9u);
    const Spawn& l1 = spawns[0];
    // The planted double at offset 0x70 is 2112, so x is 2112 + 10 = 2122.
    EXPECT_EQ(l1.x, static_cast<float>(2112.0 + 100 / 10.0));
    // Height has a clock term too: 2120 + 4 + 304 / 5 = 2184.8, so later particles start higher in
    // value.
    EXPECT_EQ(l1.y, static_cast<float>(2120.0 + 200 / 50.0 + (964 - 660) / 5.0));
    EXPECT_EQ(std::bit_cast<float>(l1.w[2]), static_cast<float>(2128.0 + 300 / 10.0));
    EXPECT_EQ(l1.w[7], 75u);
    EXPECT_EQ(l1.w[13], 220u);
    EXPECT_EQ(static_cast<int32_t>(l1.w[14]), -4);
    EXPECT_EQ(l1.f(15), static_cast<float>(2.0 + 5 / 100.0));
    const Spawn& l3 = spawns[2];
    // With draws of 5 the offset is 5 - 500 = -495, and a tenth of it is -49.5.
    EXPECT_EQ(l3.x, -49.5f) << "u1 / 10 alone (the last scripted draw, 5, repeats)";
    EXPECT_EQ(l3.f(4), 2.0f);
    // The last particle is a spark: its position is fixed, and only its size uses a draw.
    const Spawn& g3 = spawns[8];
    EXPECT_EQ(g3.x, -185.0f);
    EXPECT_EQ(g3.y, -740.0f);
    EXPECT_EQ((std::array<float, 4>{g3.f(3), g3.f(4), g3.f(5), g3.f(6)}), (std::array<float, 4>{-8.0f, 1.0f, -8.0f, 0.0f}));
    EXPECT_EQ(g3.w[16], 11u);
    EXPECT_EQ(g3.w[17], 0u);
    spawns.clear();
    // At 532 two sparks of type 11 follow the four cloud particles; their different x values tell
    // which emitter made which.
    run(a90::file22_collapse_b_particles, 532);
    ASSERT_EQ(spawns.size(), 6u);
    EXPECT_EQ(spawns[4].x, fx(0x80252828)) << "G1";
    EXPECT_EQ(spawns[4].f(5), 1.0f);
    EXPECT_EQ(spawns[5].x, -181.0f) << "G2";
}

// Every field of every scene B row at five clocks, from the rows' table: the
// module doubles the fixture plants (2000 + their offset from 0x80252700), its
// floats (half their low address byte) and the draws as the stand-in made them.
TEST_F(CollapseTimeline, SceneBsRowsInFull) {
    std::vector<std::pair<uint32_t, uint32_t>> drawn;  // (range, value) in order
    fake(vram::random_number).does([&](uint8_t*, vuderu_context* c) {
        const uint32_t range = static_cast<uint32_t>(c->r4);
        // Successive draws differ, so a draw used for the wrong axis changes the result. The first
        // is 11, an offset of -489, and the fourth is (37 * 3 + 11) % 20 = 2.
        const uint32_t v = (37 * static_cast<uint32_t>(drawn.size()) + 11) % range;
        drawn.emplace_back(range, v);
        c->r2 = v;
    });
    const auto D = [](uint32_t at) { return 2000.0 + (at - 0x80252700); };
    const auto F = [](uint32_t at) { return static_cast<double>(0.5f * static_cast<float>(at & 0xFF)); };
    // Numbers stay in double until the final comparison, so each is rounded to float once. Here c1
    // holds the first colour with its fourth byte, which is word 13 of the arguments, and b90 is
    // the particle type in word 16.
    struct Want {
        double x, y, z, a3, f5, f6;
        std::array<uint32_t, 4> c1;
        std::array<uint32_t, 3> c2;
        int32_t fade;
        double size;
        uint32_t b90;
    };
    const std::array<uint32_t, 4> fire{255, 230, 0, 230}, smoke160{75, 75, 75, 160};
    const std::array<uint32_t, 3> red{255, 0, 0}, grey{50, 50, 50};
    // Together these clocks reach each emitter: 964 and 904 the late ones, 532 the two sparks of
    // the middle window, 320 the type 3 spark from 301 on and 152 the early ones.
    for (const uint16_t t : {964, 904, 532, 320, 152}) {
        SCOPED_TRACE(t);
        drawn.clear();
        spawns.clear();
        run(a90::file22_collapse_b_particles, t);
        std::vector<Want> want;
        // The index of the first draw belonging to the row being built; it moves on only after
        // that row has read its draws.
        std::size_t k = 0;
        std::vector<uint32_t> ranges;
        // The next draws: ui = ri - 500 for the three axes, then s.
        const auto u = [&](int i) { return static_cast<double>(static_cast<int32_t>(drawn.at(k + i).second) - 500); };
        // Records the ranges the routine should have asked for, three axes and a size; the values
        // themselves come from the recorded draws.
        const auto axes = [&] {
            for (uint32_t r : {1000u, 1000u, 1000u, 20u}) ranges.push_back(r);
        };
        const auto sd = [&](std::size_t at) { return static_cast<double>(drawn.at(at).second) / 100.0; };
        const double T = t;
        // The rows must stay in the routine's own order, since each finds its draws by position.
        // The comma operators run left to right, so k advances after the row has used it.
        if (t >= 961 && t % 4 == 0) {
            axes(), want.push_back({D(0x80252770) + u(0) / 10, D(0x80252778) + u(1) / 50 + (T - 660) / 5, D(0x80252780) + u(2) / 10,
                                    0, 0, 0, {75, 75, 75, 220}, grey, -4, 2.0 + sd(k + 3), 10}), k += 4;
            axes(), want.push_back({50.0 + u(0) / 10, D(0x80252788) + u(1) / 50 + (T - 660) / 5, 200.0 + u(2) / 10, 0, 2.0, 0, fire,
                                    red, -4, 1.0 + sd(k + 3), 9}), k += 4;
            axes(), want.push_back({u(0) / 10, D(0x80252790) + u(1) / 50 + (T - 660) / 5, D(0x80252798) + u(2) / 10, 0, 2.0, 0, fire,
                                    red, -4, 1.0 + sd(k + 3), 0}), k += 4;
        }
        if (t >= 901 && t <= 959 && t % 4 == 0)
            axes(), want.push_back({D(0x802527A0) + u(0) / 10, D(0x802527A8) + u(1) / 50 + (T - 840) / 5, D(0x802527B0) + u(2) / 10,
                                    0, 2.0, 0, fire, red, -4, 1.0 + sd(k + 3), 9}), k += 4;
        // This emitter runs on every even clock and climbs more slowly, by a twentieth of the
        // clock's distance from 740.
        if (t >= 881 && t % 2 == 0)
            axes(), want.push_back({D(0x802527B8) + u(0) / 10, D(0x802527C0) + u(1) / 50 + (T - 740) / 20, D(0x802527C8) + u(2) / 10,
                                    0, 0, 0, smoke160, grey, -4, 1.0 + sd(k + 3), 9}), k += 4;
        // From here the clock no longer enters the height, only the draws do.
        if (t >= 531 && t % 2 == 0) {
            axes(), want.push_back({D(0x802527D0) + u(0) / 5, D(0x802527D8) + u(1) / 50, 84.0 + u(2) / 5, 0, 0, 0, fire, red, 0,
                                    0.5 + sd(k + 3), 8}), k += 4;
            axes(), want.push_back({D(0x802527E0) + u(0) / 5, D(0x802527E8) + u(1) / 50, 84.0 + u(2) / 5, 0, 0, 0, smoke160, grey, -2,
                                    D(0x802527F0) + sd(k + 3), 10}), k += 4;
        }
        if (t >= 151 && t % 4 == 0) {
            axes(), want.push_back({D(0x802527F8) + u(0) / 10, D(0x80252800) + u(1) / 50, D(0x80252808) + u(2) / 10, 0, 0, 0, fire,
                                    red, 0, 0.5 + sd(k + 3), 8}), k += 4;
            axes(), want.push_back({-32.0 + u(0) / 10, D(0x80252810) + u(1) / 50, D(0x80252818) + u(2) / 10, 0, 0, 0, smoke160, grey,
                                    -2, D(0x80252820) + sd(k + 3), 10}), k += 4;
        }
        // A spark has a fixed position and takes a single draw of range 20 for its size. The row
        // is passed by value, so adding to its size changes only the copy.
        const auto spark = [&](Want w) { ranges.push_back(20), w.size += sd(k), want.push_back(w), ++k; };
        // The two spark tests differ by a shift of 40 clocks in the bit they look at. At 532, (532
        // + 40) & 0x40 is 0 and 532 & 0x43 is 0, so both fire.
        if (t >= 531 && t <= 829 && t % 4 == 0 && ((t + 40) & 0x40) == 0)
            spark({F(0x80252828), F(0x8025282C), 98.0, -6.0, 1.0, 1.0, fire, red, 0, 0.5, 11});
        if (t >= 531 && t <= 829 && (t & 0x43) == 0) spark({-181.0, -700.0, 0.0, -6.0, 1.0, 0.0, fire, red, 0, 0.5, 11});
        // The mask 0x43 joins two conditions: the clock divides by 4 and its 0x40 bit is set. 964
        // & 0x43 is 0x40, so it fires; 904 gives 0.
        if (t >= 501 && (t & 0x43) == 0x40) spark({-185.0, -740.0, -106.0, -8.0, 1.0, -8.0, fire, red, 0, 0.5, 11});
        if (t >= 301 && t <= 499 && (t & 0x43) == 0x40)
            spark({-185.0, F(0x80252830), -106.0, -8.0, 1.0, -8.0, fire, red, 0, D(0x80252838), 3});
        if (t >= 151 && t <= 239 && t % 4 == 0) {
            spark({-185.0, F(0x80252840), -106.0, -8.0, 1.0, -8.0, {75, 75, 75, 230}, grey, 0, 0.5, 11});
            // Two extra draws set the colour: 235 plus at most 19 and 200 plus at most 39, so both
            // fit in a byte. The size draw therefore comes sixth instead of fourth.
            for (uint32_t r : {1000u, 1000u, 1000u, 20u, 40u, 20u}) ranges.push_back(r);
            want.push_back({-52.0 + u(0) / 50, D(0x80252848) + u(1) / 50, D(0x80252850) + u(2) / 50, 0, 0, 0,
                            {235 + drawn.at(k + 3).second, 200 + drawn.at(k + 4).second, 0, 200}, red, -2, D(0x80252858) + sd(k + 5), 9});
            k += 6;
        }
        // This spark comes after the six-draw row when both fire, so its draw is read last.
        if (t >= 151 && t <= 239 && t % 2 == 0)
            spark({-185.0, F(0x80252860), -106.0, -8.0, 1.0, -8.0, fire, red, 0, D(0x80252868), 3});
        std::vector<uint32_t> made_ranges;
        for (const auto& d : drawn) made_ranges.push_back(d.first);
        // A draw made too early, too late or with another range is caught here even if the
        // resulting particle looks plausible.
        EXPECT_EQ(made_ranges, ranges) << "the draws, in the rows' order";
        ASSERT_EQ(spawns.size(), want.size());
        for (std::size_t n = 0; n < want.size(); ++n) {
            SCOPED_TRACE(n);
            const Spawn& g = spawns[n];
            const Want& w = want[n];
            EXPECT_EQ(g.x, static_cast<float>(w.x));
            EXPECT_EQ(g.y, static_cast<float>(w.y));
            EXPECT_EQ(g.f(2), static_cast<float>(w.z));
            EXPECT_EQ((std::array<float, 4>{g.f(3), g.f(4), g.f(5), g.f(6)}),
                      (std::array<float, 4>{static_cast<float>(w.a3), static_cast<float>(w.f5), static_cast<float>(w.f6), 0.0f}));
            EXPECT_EQ((std::array<uint32_t, 4>{g.w[7], g.w[8], g.w[9], g.w[13]}), w.c1);
            EXPECT_EQ((std::array<uint32_t, 3>{g.w[10], g.w[11], g.w[12]}), w.c2);
            EXPECT_EQ(static_cast<int32_t>(g.w[14]), w.fade);
            EXPECT_EQ(g.f(15), static_cast<float>(w.size));
            EXPECT_EQ(g.w[16], w.b90);
            EXPECT_EQ(g.w[17], 0u);
        }
    }
}

TEST_F(CollapseTimeline, SceneAsEmitterWindowsAndValues) {
    // These clocks lie outside the windows or between two firings inside them.
    for (uint16_t t : {150, 151, 240, 300, 308}) {
        run(a90::file22_collapse_a_particles, t);
        EXPECT_TRUE(spawns.empty()) << t;
    }
    // The first three draws give offsets of 200, -200 and 400, the next two add to the colour, and
    // the sixth adds to the size.
    randoms->returns({700, 300, 900, 10, 20, 15, 0});
    run(a90::file22_collapse_a_particles, 152);
    ASSERT_EQ(types(), (std::vector<uint32_t>{0, 2, 10}));
    // The three particles take six, two and three draws.
    EXPECT_EQ(randoms->count(), 6u + 2u + 3u);
    const Spawn& flame = spawns[0];
    // The planted double is 1104, so x is 1124; the height below is 1112 - 20 = 1092.
    EXPECT_EQ(flame.x, static_cast<float>(1104.0 + 200 / 10.0));
    EXPECT_EQ(flame.y, static_cast<float>(1112.0 - 200 / 10.0));
    EXPECT_EQ(std::bit_cast<float>(flame.w[2]), 40.0f);
    // Red is 235 + 10 and green 200 + 20, from the fourth and fifth draws.
    EXPECT_EQ((std::array<uint32_t, 4>{flame.w[7], flame.w[8], flame.w[9], flame.w[13]}),
              (std::array<uint32_t, 4>{245, 220, 0, 180}));
    EXPECT_EQ(flame.f(15), static_cast<float>(1.0 + 15 / 100.0));
    EXPECT_EQ(spawns[1].y, fx(0x80252680));
    EXPECT_EQ(spawns[1].f(4), fx(0x80252684));
    EXPECT_EQ(static_cast<int32_t>(spawns[2].w[14]), -1);
    spawns.clear();
    run(a90::file22_collapse_a_particles, 236);
    EXPECT_EQ(types(), (std::vector<uint32_t>{0, 2, 10}));
    spawns.clear();
    run(a90::file22_collapse_a_particles, 304);
    // In the later window the third particle has type 1 instead of 10, and the fourth colour bytes
    // differ as well.
    EXPECT_EQ(types(), (std::vector<uint32_t>{0, 2, 1}));
    EXPECT_EQ((std::array<uint32_t, 2>{spawns[0].w[13], spawns[2].w[13]}), (std::array<uint32_t, 2>{220, 200}));
    spawns.clear();
    run(a90::file22_collapse_a_particles, 312);
    EXPECT_EQ(spawns.size(), 3u);
}

// Leaves spawn_param_object real, so that its own check for free objects is exercised. The flag
// must be set in the constructor because SetUp reads it.
class CollapseFewObjects : public CollapseTest {
protected:
    CollapseFewObjects() { fake_spawns = false; }
};

TEST_F(CollapseFewObjects, WithFewerThan33FreeObjectsNothingIsMadeButTheDrawsAreTheSame) {
    // 32 is the highest count that still refuses, one short of the 33 needed.
    fake(vram::objects_free_count).returns({32});
    const uint32_t before = static_cast<uint32_t>(children(mem().u32(gs::at(gs::parent_class346))).size());
    run(a90::file22_collapse_b_particles, 152);
    // The same 16 draws as when the particles are made, so a full pool does not shift the random
    // sequence.
    EXPECT_EQ(randoms->count(), 16u);
    run(a90::file22_collapse_a_particles, 152);
    // The count is a running total: scene A adds 6 + 2 + 3 = 11 to the 16.
    EXPECT_EQ(randoms->count(), 27u);
    EXPECT_EQ(children(mem().u32(gs::at(gs::parent_class346))).size(), before);
}

// Fixture for the flame objects: it plants their template with the real set-up routine and records
// the model and animation calls.
class CollapseFlames : public CollapseTest {
protected:
    CollapseFlames() { image_template(0x802503B4, 0x464C414D, a90::file22_flame_setup); }
    void SetUp() override {
        CollapseTest::SetUp();
        // These replace two of the numbers planted by the base fixture with usable scales, and
        // differ so that a swap of the axes shows.
        mem().f32(0x802526BC, 0.75f).f32(0x802526C0, 1.25f);
        animations = &fake(vram::set_part_animation);
        models = &fake(vram::set_model_animation_ex);
    }
    Fake *animations{}, *models{};
    std::vector<uint32_t> flames(uint32_t o) { return children(o); }
};

TEST_F(CollapseFlames, TheTwoLinesGetFlamesFrom220To232OnDrawsAbove200) {
    const uint32_t o = scene(4);
    // The clocks just outside the window make nothing and must not draw either.
    for (uint16_t t : {219, 233}) {
        run(a90::file22_collapse_a_flames, o, t);
        EXPECT_TRUE(flames(o).empty()) << t;
    }
    EXPECT_EQ(randoms->count(), 0u);
    // Two draws a clock, one per line. 220 and 232 pass both, while 221 fails on 200, because the
    // draw must be above 200, and passes on 500: five flames.
    randoms->returns({201, 201, 200, 500, 201, 201});
    for (uint16_t t : {220, 221, 232}) run(a90::file22_collapse_a_flames, o, t);
    const auto made = flames(o);
    ASSERT_EQ(made.size(), 5u);
    std::vector<std::array<float, 3>> at;
    for (uint32_t f : made) at.push_back({fx(f + 0x90), fx(f + 0x94), fx(f + 0x98)});
    // Sorting makes the comparison independent of the order in which the children are linked.
    std::sort(at.begin(), at.end());
    // The second line runs diagonally: x is 150.0 + 4.5 a clock and z is -132.0 + 7.0 a clock, so
    // twelve clocks on it is at 204.0, -48.0. The first line keeps x at 181.0.
    const std::vector<std::array<float, 3>> want = {
        {150.0f, -760.0f, -132.0f}, {154.5f, -760.0f, -125.0f}, {181.0f, -760.0f, -48.0f},
        {181.0f, -760.0f, 48.0f},   {204.0f, -760.0f, -48.0f}};
    EXPECT_EQ(at, want) << "221: only the second draw (500) is above 200";
    // 0xFF is the signed step -1.
    for (uint32_t f : made) EXPECT_EQ(mem().u8(f + 0xA0), 0xFFu);
}

TEST_F(CollapseFlames, AFlameIsBuiltFadesFrom200AndIsDestroyedTheFrameAfterZero) {
    const uint32_t o = scene(0);
    // The fifth argument, the fade step, is passed on the stack at 0x10 above the stack pointer,
    // so room is made for it and given back after the call.
    ctx().r29 -= 0x20;
    mem().u32(static_cast<uint32_t>(ctx().r29) + 0x10, 0xFFFFFFFF);
    // The coordinates travel in integer registers as the bit patterns of floats.
    EXPECT_EQ(run(a90::file22_flame_spawn, o, std::bit_cast<uint32_t>(10.0f), std::bit_cast<uint32_t>(20.0f),
                  std::bit_cast<uint32_t>(30.0f)),
              1u);
    ctx().r29 += 0x20;
    const uint32_t f = flames(o).at(0);
    frame();
    ASSERT_EQ(state(f), a90::file22_flame_fade);
    const uint32_t c = compact(f, 0);
    // The bytes are 255, 230, 0 and 0xC8 = 200, the value the fade starts from.
    EXPECT_EQ(mem().u32(c + 0x48), 0xFFE600C8u);
    EXPECT_EQ(mem().u8(c + 0x4C), 255u);
    EXPECT_EQ(mem().u8(c + 0x4D), 0u);
    EXPECT_EQ(mem().u32(c + 0x24), 0x60300u);
    EXPECT_EQ(mem().u32(c + 0x30), 0xC02503C8u);
    EXPECT_EQ(fx(c + 0x04), 10.0f);
    // The set-up raises the y given to the spawner by 17.0, from 20.0 to 37.0.
    EXPECT_EQ(fx(c + 0x08), 37.0f);
    EXPECT_EQ(fx(c + 0x0C), 30.0f);
    EXPECT_EQ(fx(c + 0x18), 0.75f);
    EXPECT_EQ(fx(c + 0x1C), 1.25f);
    EXPECT_EQ(models->calls().at(0).a[1], 1202u);
    EXPECT_EQ(animations->calls().at(0).a[2], 1202u);
    // At a step of -1, two hundred frames bring 200 to exactly 0. The flame still exists then;
    // only the next frame, which finds 0, destroys it.
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(mem().u8(c + 0x4B), 0u);
    EXPECT_TRUE(alive(f));
    frame();
    EXPECT_FALSE(under(o, f)) << "destroyed the frame after 0";
}

TEST_F(CollapseFlames, AStepOfZeroHoldsAndAPositiveStepStopsAt255) {
    const uint32_t o = scene(0);
    // The draws 201 and 0 make a flame on the first line only.
    randoms->returns({201, 0});
    run(a90::file22_collapse_a_flames, o, 220);
    const uint32_t f = flames(o).at(0);
    frame();
    const uint32_t c = compact(f, 0);
    // A step of 0 neither fades nor ends the flame, however long it runs.
    mem().u8(f + 0xA0, 0);
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(mem().u8(c + 0x4B), 200u);
    EXPECT_TRUE(alive(f));
    // Two steps of 20 give 240. The third would be 260, which must stop at 255 and not wrap round
    // to 4 in the byte.
    mem().u8(f + 0xA0, 20);
    for (int i = 0; i < 2; ++i) frame();
    EXPECT_EQ(mem().u8(c + 0x4B), 240u);
    frame();
    EXPECT_EQ(mem().u8(c + 0x4B), 255u);
    // At the limit the value holds and the flame lives on.
    frame();
    EXPECT_EQ(mem().u8(c + 0x4B), 255u);
}

// Makes object creation fail, to check that the spawner returns 0 and does not try again.
TEST_F(CollapseFlames, AnEmptyPoolMakesNoFlameAndTheSpawnerSaysSo) {
    const uint32_t o = scene(0);
    Fake& made = fake(vram::object_create_child).returns({0});
    ctx().r29 -= 0x20;
    // The stack argument has to be supplied here too, although no flame will take it.
    mem().u32(static_cast<uint32_t>(ctx().r29) + 0x10, 0);
    EXPECT_EQ(run(a90::file22_flame_spawn, o, 1, 2, 3), 0u);
    ctx().r29 += 0x20;
    EXPECT_EQ(made.count(), 1u);
    EXPECT_EQ(made.calls()[0].a[1], 0x802503B4u);
}

}  // namespace collapse_scenes_test
