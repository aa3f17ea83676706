// The effect families' spawners: each one's template under the support object and
// every field from its arguments, the camera shake and the tracked index; a full
// pool changes nothing; the debris piece's arc; the bursts and the snowfall from
// the effect random numbers (MIPS goldens, tests/game/oracle/effect_objects_oracle.c);
// the arc parameters and arc_height.
#include "tests/game/script_library/effect_fixture.h"

namespace effect_family_spawner_test {

using gametest::EffectLibraryTest;
using gametest::Fake;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;

using FamilySpawners = EffectLibraryTest;

using gametest::Expect;
using gametest::H;
using gametest::SpawnCase;
using gametest::W;
using gametest::Y;
// Runs the effect spawners on the fixture's registers and memory, then compares what they leave
// behind with tables and golden words. Positions come in f12 and f14 or as float bits among the
// argument words, and the list `objects` decides whether a spawner gets an object to fill. For the
// bursts a recorder takes the place of the per-piece spawner and keeps its register and stack
// arguments. The bursts share one random state, which must be set to 1 before a run whose golden
// words are compared.
uint32_t fb(float f) { return std::bit_cast<uint32_t>(f); }
// The table passes Word(n) as argument n and expects Word(n), Half(n) or Byte(n) in the object,
// picked by the field's width of 4, 2 or 1 bytes. The number therefore ties a field to the
// argument that fills it.
constexpr uint32_t Word(uint32_t n) { return W(n); }
constexpr uint32_t Half(uint32_t n) { return H(n); }
constexpr uint32_t Byte(uint32_t n) { return Y(n); }

// A row holds the name, the routine, the template address, f12, f14, the argument words and the
// expected fields as offset, size and value; a final true marks the spawner that also shakes the
// camera. Where f12 and f14 carry the first two arguments, their words in the list are 0, because
// the MIPS convention still reserves those two slots.
std::vector<SpawnCase> spawns() {
    // Fields expected to be 0 whatever the arguments are, such as 0x9C of the point sprite, are
    // starting values. In the flame model two floats become bytes: 0.53 gives 8 and 1.0 gives 16,
    // which fits a scale of 16 with the fraction lost (0.53 * 16 = 8.48).
    return {
        {"point sprite", v::spawn_point_sprite, 0x801DA23C, 0, 0,
         {Word(1), Word(2), Word(3), Word(4), Word(5), Word(6), Word(7), Word(8), Word(9)},
         {{0x90, 1, Byte(1)}, {0x91, 1, Byte(2)}, {0x92, 1, Byte(3)}, {0x94, 1, Byte(4)}, {0x95, 1, Byte(5)},
          {0x96, 1, Byte(6)}, {0x97, 1, Byte(7)}, {0x98, 4, Word(8)}, {0xA0, 2, Half(9)}, {0x9C, 2, 0}}},
        {"sinking model", v::spawn_sinking_model, 0x801DA354, 1.5f, -2.5f,
         {0, 0, Word(3), Word(4), Word(5), Word(6), Word(7)},
         {{0x90, 4, fb(1.5f)}, {0x94, 4, fb(-2.5f)}, {0x98, 4, Word(3)}, {0x9C, 4, Word(4)}, {0xA0, 4, Word(5)},
          {0xA4, 4, Word(6)}, {0xAC, 2, Half(7)}, {0xA8, 2, 0}}},
        {"flame model", v::spawn_effect_model_b, 0x801DA368, 0.0f, 6.0f,
         {0, 0, fb(-17.0f), Word(4), Word(5), Word(6), fb(0.53f), fb(1.0f), Word(9), Word(10), Word(11), Word(12),
          Word(13), Word(14), 0x801D8FA0, 2},
         {{0x90, 4, fb(0.0f)}, {0x94, 4, fb(6.0f)}, {0x98, 4, fb(-17.0f)}, {0x9E, 2, Half(4)}, {0xAC, 2, Half(5)},
          {0x9C, 2, Half(6)}, {0xA3, 1, 8}, {0xA7, 1, 16}, {0xA0, 1, Byte(9)}, {0xA1, 1, Byte(10)}, {0xA2, 1, Byte(11)},
          {0xA4, 1, Byte(12)}, {0xA5, 1, Byte(13)}, {0xA6, 1, Byte(14)}, {0xA8, 4, 0x801D8FA0}, {0xB2, 2, 2},
          {0xAE, 2, 1}, {0xB0, 2, 0}}},
        {"link strip", v::spawn_link_strip, 0x801DA4C0, 0, 0,
         {Word(1), Word(2), Word(3), Word(4), Word(5), Word(6), Word(7), Word(8), Word(9)},
         {{0xA0, 2, Half(1)}, {0xA4, 4, Word(2)}, {0xA8, 4, Word(3)}, {0xAC, 4, Word(4)}, {0xB0, 4, Word(5)},
          {0x90, 4, Word(6)}, {0x94, 4, Word(7)}, {0x98, 4, Word(8)}, {0x9C, 4, Word(9)}}},
        {"sparkle", v::spawn_sparkle, 0x801DA53C, 3.0f, 4.0f, {0, 0, Word(3), Word(4), Word(5), Word(6), Word(7)},
         {{0x90, 4, fb(3.0f)}, {0x94, 4, fb(4.0f)}, {0x98, 4, Word(3)}, {0x9C, 4, Word(4)}, {0xA0, 4, Word(5)},
          {0xA4, 4, Word(6)}, {0xB2, 2, Half(7)}, {0xB0, 2, 0}}},
        {"shaking effect", v::spawn_shaking_effect, 0x801DA660, 5.0f, 6.0f,
         {0, 0, Word(3), Word(4), Word(5), Word(6), Word(7), Word(8), Word(9)},
         {{0x90, 4, fb(5.0f)}, {0x94, 4, fb(6.0f)}, {0x98, 4, Word(3)}, {0x9C, 4, Word(4)}, {0xA0, 4, Word(5)},
          {0xA4, 4, Word(6)}, {0xA8, 4, Word(7)}, {0xAC, 4, Word(8)}, {0xB2, 2, Half(9)}, {0xB0, 2, 0}},
         true},
        {"flipbook sprite a", v::spawn_flipbook_sprite_a, 0x801DA6B0, 0.5f, 0.25f,
         {0, 0, Word(3), Word(4), Word(5), Word(6), fb(0.5f), Word(8)},
         {{0x90, 4, fb(0.5f)}, {0x94, 4, fb(0.25f)}, {0x98, 4, Word(3)}, {0x9C, 4, Word(4)}, {0xA0, 4, Word(5)},
          {0xA4, 4, Word(6)}, {0xA8, 4, fb(0.5f)}, {0xB2, 2, Half(8)}, {0xB0, 2, 0}}},
        {"flipbook sprite c", v::spawn_flipbook_sprite_c, 0x801DA6D8, 0.5f, 0.25f,
         {0, 0, Word(3), Word(4), Word(5), Word(6), fb(1.0f), Word(8)},
         {{0x90, 4, fb(0.5f)}, {0x98, 4, Word(3)}, {0xA4, 4, Word(6)}, {0xA8, 4, fb(1.0f)}, {0xB2, 2, Half(8)}}},
        {"snow flake", v::spawn_snow_flake, 0x801DA724, -1.25f, 9.0f, {0, 0, fb(2.5f)},
         {{0x90, 4, fb(-1.25f)}, {0x94, 4, fb(9.0f)}, {0x98, 4, fb(2.5f)}, {0xA4, 2, 0}, {0xA8, 2, 0}, {0xAA, 2, 0},
          {0xAC, 4, 0}, {0xB0, 4, 0}}},
    };
}

// This test and the full-pool test walk the same table, so a row added to spawns() is checked for
// both outcomes.
TEST_F(FamilySpawners, EachSpawnerFillsItsObjectFromItsArguments) {
    for (const SpawnCase& c : spawns()) expect_spawn(c);
}

TEST_F(FamilySpawners, AFullPoolReturnsZeroWithoutAShakeOrATrackedIndex) {
    constexpr uint32_t kIndex = 0x80653000;
    // Marker values: a spawner that claimed its index before it had an object would replace 0xABCD
    // with 4 and raise the count to 5.
    mem().u32(kIndex, 0xABCD).u32(fx::kTrackedCountA, 4);
    // With no object to hand out, creation fails as it does on a full pool.
    objects.clear();
    for (const SpawnCase& c : spawns()) EXPECT_EQ(run_words(c.routine, c.f12, c.f14, c.args), 0u) << c.name;
    EXPECT_EQ(run_args(v::spawn_tracked_effect_a, {kIndex, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 0u);
    // The height of 3.0 and the 30 frames are usable arc values, so the 0 returned comes from the
    // missing object and not from the arguments.
    EXPECT_EQ(run_float_args(v::spawn_debris_piece, 0, 0, {0, 0, 0, 0, 0, fb(3.0f), 30}), 0u);
    EXPECT_EQ(mem().u32(kIndex), 0xABCDu);
    EXPECT_EQ(mem().u32(fx::kTrackedCountA), 4u);
    EXPECT_EQ(shake->count(), 0u);
}

// Indexes 0, 1, 2 after a reset; a stop-all keeps the count, so the fourth is index 3 and
// runs while 0..2 end; a stop past the count or of 32 refuses.
TEST_F(FamilySpawners, TrackedIndexesRunOnAfterAStopAll) {
    constexpr uint32_t kIndex = 0x80653000;
    // The count and flag 5 start dirty, so the first index can be 0 and the flag can read 0
    // further down only if the reset cleared both.
    mem().u32(fx::kTrackedCountA, 9).u32(fx::kTrackedFlagsA + 4 * 5, 1);
    run(v::tracked_effects_a_reset);
    for (uint32_t i = 0; i < 3; ++i) {
        // The list is filled again before each spawn, so the three passes write to the same object
        // and the checks below read the latest one.
        objects = {kObject};
        ASSERT_EQ(run_args(v::spawn_tracked_effect_a, {kIndex, fb(1.0f), fb(2.0f), fb(3.0f), fb(90.0f), 0, 0,
                                                       fb(1.0f), fb(1.0f), Word(10), Word(11)}),
                  1u);
        // The index is given out twice: as a word through the pointer in the first argument, and
        // as a byte at 0xB0 of the object.
        EXPECT_EQ(mem().u32(kIndex), i);
        EXPECT_EQ(mem().u8(kObject + 0xB0), i);
        EXPECT_EQ(mem().u8(kObject + 0xB1), Byte(10));
        EXPECT_EQ(mem().u8(kObject + 0xB2), Byte(11));
        EXPECT_EQ(mem().u32(kObject + 0x9C), fb(90.0f));
    }
    EXPECT_EQ(mem().u32(fx::kTrackedFlagsA + 4 * 5), 0u) << "the reset cleared every flag";
    // The count stays 3 here while the flags go to 0. Starting again from 0 would hand a new
    // object an index that an older one still holds.
    run(v::tracked_effects_a_stop_all);
    objects = {kObject};
    run_args(v::spawn_tracked_effect_a, {kIndex, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(mem().u32(kIndex), 3u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u32(fx::kTrackedFlagsA + 4 * i), 0u);
    EXPECT_EQ(mem().u32(fx::kTrackedFlagsA + 12), 1u);
    EXPECT_EQ(mem().u32(fx::kTrackedCountA), 4u);
    // The count is now 4, so 4 is the first index refused and 3 the last one accepted.
    EXPECT_EQ(run(v::tracked_effect_a_stop, 4), 0u);
    EXPECT_EQ(run(v::tracked_effect_a_stop, 3), 1u);
    // The second set: its reset clears the count, its stop-all keeps it.
    mem().u32(fx::kTrackedCountB, 7).u32(fx::kTrackedFlagsB + 24, 1);
    // Offset 24 is flag 6, the highest index below the count of 7.
    run(v::tracked_effects_b_stop_all);
    EXPECT_EQ(mem().u32(fx::kTrackedFlagsB + 24), 0u);
    EXPECT_EQ(mem().u32(fx::kTrackedCountB), 7u);
    // Offset 124 is flag 31, the last of the set, so the reset has to run through all 32 flags to
    // clear it.
    mem().u32(fx::kTrackedFlagsB + 124, 1);
    run(v::tracked_effects_b_reset);
    EXPECT_EQ(mem().u32(fx::kTrackedFlagsB + 124), 0u);
    EXPECT_EQ(mem().u32(fx::kTrackedCountB), 0u);
}

// The spawner does not check the count: a 33rd index sets the word after the set's 32
// flags (the second set's first flag), inside RDRAM as the game does.
TEST_F(FamilySpawners, AThirtyThirdTrackedIndexIsWrittenPastTheFlags) {
    constexpr uint32_t kIndex = 0x80653000;
    mem().u32(fx::kTrackedCountA, 32).u32(fx::kTrackedFlagsB, 0);
    objects = {kObject};
    EXPECT_EQ(run_args(v::spawn_tracked_effect_a, {kIndex, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 1u);
    EXPECT_EQ(mem().u32(kIndex), 32u);
    EXPECT_EQ(mem().u32(fx::kTrackedFlagsB), 1u);
    EXPECT_EQ(mem().u32(fx::kTrackedCountA), 33u);
    // Index 32 is below the count of 33, so the refusal comes from the fixed limit of 32 and not
    // from the count.
    EXPECT_EQ(run(v::tracked_effect_a_stop, 32), 0u) << "the stop refuses it";
}

// The arc follows from height h and length n in frames: speed is 4h / n and gravity 8h / n². With
// h = 30 and n = 60 that gives 2.0 and 0.0667, the two words checked at the end.
TEST_F(FamilySpawners, DebrisPieceTakesItsArcFromHeightAndLength) {
    objects = {kObject};
    // The length is passed as 0xFFFF003C to show that its low half alone counts: 0x3C is 60, both
    // in the field at 0xB2 and in the divisions.
    EXPECT_EQ(run_float_args(v::spawn_debris_piece, 1.0f, 2.0f,
                             {0, 0, fb(3.0f), fb(4.0f), fb(0.5f), fb(30.0f), 0xFFFF003C}),
              1u);
    // The template address is the second argument of the create call.
    EXPECT_EQ(create->calls().back().a[1], 0x801DA760u);
    EXPECT_EQ(f32(kObject + 0x90), 1.0f);
    EXPECT_EQ(f32(kObject + 0x94), 2.0f);
    EXPECT_EQ(f32(kObject + 0x98), 3.0f);
    EXPECT_EQ(f32(kObject + 0x9C), 4.0f);
    EXPECT_EQ(f32(kObject + 0xA0), 0.5f);
    EXPECT_EQ(mem().u16(kObject + 0xB2), 60u);
    EXPECT_EQ(mem().u32(kObject + 0xA4), 0x40000000u) << "4 * 30 / 60";
    EXPECT_EQ(mem().u32(kObject + 0xA8), 0x3D888889u) << "8 * 30 / 3600 on MIPS";
}

// The arc words for h 30 over 60 frames; arc_height then gives 30 at the top and 0 at the end.
TEST_F(FamilySpawners, ArcParametersPeakHalfwayAndLandAtTheEnd) {
    // The height travels in f12, so the first argument word is unused; 0xDEAD there would spoil
    // the arc if the routine read it.
    ctx().f12.fl = 30.0f;
    run(v::arc_params_set, 0xDEAD, 60);
    EXPECT_EQ(mem().u32(fx::kArcSpeed), 0x40000000u);
    EXPECT_EQ(mem().u32(fx::kArcGravity), 0x3D888889u);
    // Height at t is speed * t - gravity * t² / 2. At 30 this is 60 - 30 = 30 and at 60 it is 120
    // - 120 = 0; the tolerance covers single-precision rounding.
    run(v::arc_height, 30);
    EXPECT_NEAR(ctx().f0.fl, 30.0f, 1e-4f);
    run(v::arc_height, 60);
    EXPECT_NEAR(ctx().f0.fl, 0.0f, 1e-4f);
}

// The burst's first and last pieces from seed 1: their landing points and arcs (MIPS).
TEST_F(FamilySpawners, DebrisBurstThrowsThirtyPiecesFromOneStart) {
    std::vector<std::vector<uint32_t>> pieces;
    // The recorder replaces the piece spawner, so the burst's arguments can be read without any
    // object being made.
    neighbour(v::spawn_debris_piece, [&](uint8_t* r, vuderu_context* c) {
        // Word order in a record: 0 and 1 are f12 and f14, 2 and 3 the third and fourth argument
        // registers, 4 to 6 the stack words. Stack arguments begin at 0x10 because the first 16
        // bytes belong to the four register arguments.
        std::vector<uint32_t> w{fb(c->f12.fl), fb(c->f14.fl), static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
        for (uint32_t i = 0; i < 3; ++i) w.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
        pieces.push_back(w);
    });
    mem().u32(fx::kRandomState, 1);
    run_float_args(v::debris_burst, 7.0f, -8.0f, {0, 0, fb(30.2f), fb(-37.7f), fb(10.5f), fb(3.0f), fb(5.0f), 30});
    ASSERT_EQ(pieces.size(), 30u);
    for (const auto& p : pieces) {
        EXPECT_EQ(p[0], fb(7.0f));
        EXPECT_EQ(p[1], fb(-8.0f));
        EXPECT_EQ(p[4], fb(10.5f));
        EXPECT_EQ(p[6], 30u);
    }
    // The first random unit after seed 1 is 93/255, and 30.2 + (93/255 - 0.5) * 5 is about 29.52,
    // this word. The second, 224/255, gives -35.81 from -37.7 in the same way.
    EXPECT_EQ(pieces[0][2], 0x41EC3031u);
    EXPECT_EQ(pieces[0][3], 0xC20F3B3Bu);
    EXPECT_EQ(pieces[29][2], 0x41FE8A8Bu);
    EXPECT_EQ(pieces[29][3], 0xC2205454u);
    // The real spawner's arc from the first piece's height.
    clear_order();
    // One object serves thirty spawns, so the first piece takes it and the fields below belong to
    // that piece.
    objects = {kObject};
    // The first run moved the random state on; without a new seed the first piece would get
    // another height.
    mem().u32(fx::kRandomState, 1);
    // Brings the real spawner back in place of the recorder, which would leave kObject unfilled.
    map_library();
    run_float_args(v::debris_burst, 7.0f, -8.0f, {0, 0, fb(30.2f), fb(-37.7f), fb(10.5f), fb(3.0f), fb(5.0f), 30});
    // The third unit is 47/255, so the height is 3 * 47/255 = 0.553. Over 30 frames the speed is 4
    // * 0.553 / 30 = 0.0737 and the gravity 8 * 0.553 / 900 = 0.0049.
    EXPECT_EQ(mem().u32(kObject + 0xA4), 0x3D96FD64u);
    EXPECT_EQ(mem().u32(kObject + 0xA8), 0x3BA10E49u);
}

// A pair of bubbles uses four random values: x, z, and one rise for each bubble. Thirty pairs make
// the 120 steps counted at the end, so one extra or missing draw fails even if the first bubbles
// are right.
TEST_F(FamilySpawners, BubbleBurstReleasesSixtyBubblesInPairs) {
    std::vector<std::vector<uint32_t>> bubbles;
    neighbour(v::spawn_bubble, [&](uint8_t* r, vuderu_context* c) {
        std::vector<uint32_t> w{fb(c->f12.fl), fb(c->f14.fl), static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
        for (uint32_t i = 0; i < 5; ++i) w.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
        bubbles.push_back(w);
    });
    mem().u32(fx::kRandomState, 1).f32(fx::kBubbleRiseScale, 0.4f);
    run_float_args(v::bubble_burst, 0.0f, 8.0f, {0, 0, fb(0.0f), fb(15.0f)});
    ASSERT_EQ(bubbles.size(), 60u);
    const uint32_t one = fb(1.0f);
    // x is (93/255 - 0.5) * 15 = -2.03 and z is (224/255 - 0.5) * 15 = 5.68. The rise is 47/255 *
    // 0.4 = 0.0737, with 0.4 taken from kBubbleRiseScale; the second bubble's rise uses 166/255.
    EXPECT_EQ(bubbles[0], (std::vector<uint32_t>{0xC001E1E1, fb(8.0f), 0x40B5A5A6, one, one, one, one, 0x3D96FD64, 90}));
    EXPECT_EQ(bubbles[1][0], bubbles[0][0]) << "two bubbles at each place";
    EXPECT_EQ(bubbles[1][2], bubbles[0][2]);
    EXPECT_EQ(bubbles[1][7], 0x3E85521Fu) << "each with its own rise";
    EXPECT_NE(bubbles[2][0], bubbles[0][0]);
    EXPECT_EQ(mem().u32(fx::kRandomState), [] {
        uint32_t s = 1;
        for (int i = 0; i < 120; ++i) s = s * fx::kRandomMultiplier + 1;
        return s;
    }()) << "120 random values";
}

// The record, then 60 flakes: the first pair's offsets from the first values after a
// reseed, the last pair's from values 117 and 118 (MIPS).
TEST_F(FamilySpawners, SnowfallStartsSixtyFlakesOnOneRecord) {
    std::vector<std::array<uint32_t, 3>> flakes;
    neighbour(v::spawn_snow_flake, [&](uint8_t*, vuderu_context* c) {
        flakes.push_back({fb(c->f12.fl), fb(c->f14.fl), static_cast<uint32_t>(c->r6)});
    });
    mem().u32(fx::kRandomState, 1);
    run_float_args(v::snowfall_start, 5.0f, 60.0f,
                   {0, 0, fb(-3.0f), fb(40.0f), fb(0.7f), fb(1.25f), fb(0.5f), fb(0.25f)});
    // The record holds seven of the eight values passed: 40.0 is left out, and the later ones move
    // up to keep the floats adjacent.
    const float record[] = {5.0f, 60.0f, -3.0f, 0.7f, 1.25f, 0.5f, 0.25f};
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(f32(fx::kSnowRecord + 4 * i), record[i]);
    ASSERT_EQ(flakes.size(), 60u);
    // The flakes get offsets, not places around (5, -3): x fits (93/255 - 0.5) * 28, where 28 is
    // 40 * 0.7, and the height fits 47/255 * 75, where 75 is 60 * 1.25. The second flake of a pair
    // repeats x and z and has its own height.
    EXPECT_EQ(flakes[0], (std::array<uint32_t, 3>{0xC0727272, 0x415D2D2D, 0x4129898A}));
    EXPECT_EQ(flakes[1], (std::array<uint32_t, 3>{0xC0727272, 0x42434B4C, 0x4129898A}));
    EXPECT_EQ(flakes[58], (std::array<uint32_t, 3>{0xC119B9BA, 0x4253C3C4, 0xC0ADEDED}));
    EXPECT_EQ(flakes[59], (std::array<uint32_t, 3>{0xC119B9BA, 0x41C80000, 0xC0ADEDED}));
    // The setter rewrites the seven floats the flakes read.
    constexpr uint32_t kFrom = 0x80654000;
    // The source holds nine floats and the setter must take seven. An eighth would put 7.5 over
    // the -1.0 at offset 0x1C.
    for (uint32_t i = 0; i < 9; ++i) mem().f32(kFrom + 4 * i, static_cast<float>(i) + 0.5f);
    mem().f32(fx::kSnowRecord + 0x1C, -1.0f);
    run(v::snowfall_params_set, kFrom);
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(f32(fx::kSnowRecord + 4 * i), static_cast<float>(i) + 0.5f);
    EXPECT_EQ(f32(fx::kSnowRecord + 0x1C), -1.0f) << "the further values are not the setter's";
}

}  // namespace effect_family_spawner_test
