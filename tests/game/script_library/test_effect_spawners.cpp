// The effect spawners: each one's template under the support object, every field from
// its arguments (bytes and halves from the low end, scales in sixteenths, mapped
// positions), the camera shake and the tracked index; a full pool changes nothing. The
// list spawners, the fade restart and the model fade's start.
#include "tests/game/script_library/effect_fixture.h"

namespace library_effect_spawner_test {

using gametest::EffectLibraryTest;
using gametest::Fake;
namespace v = game::script_library::vram;
namespace fx = game::script_library::fx;

using EffectSpawners = EffectLibraryTest;

using gametest::Expect;
using gametest::H;
using gametest::SpawnCase;
using gametest::W;
using gametest::Y;
// Passes a float as the raw bits of an argument word and compares stored floats bit for bit, with
// no rounding tolerance.
uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }

// Builds the seventeen argument words shared by the two model spawners. W(n) carries its position
// counted from 1, so a field that received the wrong argument shows which one it got. The
// parameters are the positions where the two callers differ.
std::vector<uint32_t> model_args(uint32_t a0, uint32_t a1, uint32_t a3, uint32_t arg16, uint32_t arg17) {
    std::vector<uint32_t> a{a0, a1, W(3), a3, W(5), W(6), W(7), b(1.0f), b(0.53f)};
    for (uint32_t n = 10; n <= 15; ++n) a.push_back(W(n));
    a.push_back(arg16);
    a.push_back(arg17);
    return a;
}
// The fields both model spawners fill alike, as offset, size and expected value. The two scales
// are stored in sixteenths and truncated: 1.0 gives 16, and 0.53 * 16 = 8.48 gives 8.
const std::vector<Expect> kModelLook = {{0x9E, 2, H(5)},  {0xAC, 2, H(6)},  {0x9C, 2, H(7)},  {0xA3, 1, 16},
                                        {0xA7, 1, 8},     {0xA0, 1, Y(10)}, {0xA1, 1, Y(11)}, {0xA2, 1, Y(12)},
                                        {0xA4, 1, Y(13)}, {0xA5, 1, Y(14)}, {0xA6, 1, Y(15)}};
// Takes the first list by value, so appending the shared fields leaves the caller's list as it
// was.
std::vector<Expect> with(std::vector<Expect> a, const std::vector<Expect>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

// Each row gives a name, the routine, its template, the values for f12 and f14, the argument
// words, and the stores expected. Where the first two arguments are floats they travel in f12 and
// f14, and their word places hold 0. Expected stores mix offsets into the object with full
// addresses of globals such as fx::kSharedPoint.
std::vector<SpawnCase> cases() {
    return {
        {"shared point sprite", v::spawn_shared_point_sprite, 0x801DA270, 1.5f, -2.0f,
         {0, 0, b(3.25f), W(4), W(5), W(6), W(7), W(8), W(9)},
         {{fx::kSharedPoint, 4, b(1.5f)}, {fx::kSharedPoint + 4, 4, b(-2.0f)}, {fx::kSharedPoint + 8, 4, b(3.25f)},
          {0x94, 1, Y(4)}, {0x95, 1, Y(5)}, {0x96, 1, Y(6)}, {0x97, 1, Y(7)}, {0x98, 4, W(8)}, {0xA0, 2, H(9)},
          {0x9C, 2, 0}}},
        {"follow sprite", v::spawn_follow_sprite, 0x801DA28C, 0, 0,
         {W(1), W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9), W(10), W(11), W(12), W(13), W(14)},
         {{0xA8, 4, W(1)}, {0x90, 1, Y(2)}, {0x91, 1, Y(3)}, {0x92, 1, Y(4)}, {0x94, 1, Y(5)}, {0x95, 1, Y(6)},
          {0x96, 1, Y(7)}, {0x97, 1, Y(8)}, {0xA4, 1, Y(9)}, {0xA5, 1, Y(10)}, {0xA6, 1, Y(11)}, {0xA7, 1, Y(12)},
          {0x98, 4, W(13)}, {0xA0, 2, H(14)}, {0x9C, 2, 0}}},
        {"effect model", v::spawn_effect_model, 0x801DA2E0, 0, 0, model_args(W(1), W(2), W(4), W(16), 0),
         with({{0xB2, 2, H(1)}, {0x90, 4, W(2)}, {0x94, 4, W(3)}, {0x98, 4, W(4)}, {0xA8, 2, H(16)}, {0xB0, 2, 0}},
              kModelLook),
         true},
        // The map: x offset 2, z offset -1, scale 3.
        {"mapped model", v::spawn_effect_model_mapped, 0x801DA4E4, 0, 0,
         model_args(W(1), b(5.0f), b(0.0f), W(16), W(17)),
         with({{0xA8, 1, Y(1)}, {0x90, 4, b(11.0f)}, {0x94, 4, W(3)}, {0x98, 4, b(2.0f)}, {0xB2, 2, H(16)},
               {0xAA, 1, Y(17)}},
              kModelLook)},
        {"ember", v::spawn_ember, 0x801DA580, 1.0f, 2.0f, {0, 0, W(3), W(4), W(5), W(6), W(7), W(8)},
         {{0x90, 4, b(1.0f)}, {0x94, 4, b(2.0f)}, {0x98, 4, W(3)}, {0x9C, 4, W(4)}, {0xA0, 4, W(5)}, {0xA4, 4, W(6)},
          {0xAA, 2, H(7)}, {0xB2, 2, H(8)}, {0xA8, 2, 0}, {0xB0, 2, 0}}},
        {"flame sprite", v::spawn_flame_sprite, 0x801DA704, 0, 0, {W(1), W(2), W(3), W(4), W(5), W(6), W(7)},
         {{0x90, 2, H(1)}, {0x94, 4, W(2)}, {0x98, 4, W(3)}, {0x9C, 4, W(4)}, {0xA0, 4, W(5)}, {0xA4, 4, W(6)},
          {0xAA, 2, H(7)}, {0xA8, 2, 0}}},
        {"bubble", v::spawn_bubble, 0x801DA738, -1.0f, 4.0f, {0, 0, W(3), W(4), W(5), W(6), W(7), W(8), W(9)},
         {{0x90, 4, b(-1.0f)}, {0x94, 4, b(4.0f)}, {0x98, 4, W(3)}, {0x9C, 4, W(4)}, {0xA0, 4, W(5)}, {0xA4, 4, W(6)},
          {0xA8, 4, W(7)}, {0xAC, 4, W(8)}, {0xB2, 2, H(9)}, {0xB0, 2, 0}}},
        {"point effect", v::spawn_point_effect, 0x801DA6F0, 7.0f, 8.0f, {0, 0, W(3), W(4), W(5), W(6)},
         {{0x90, 4, b(7.0f)}, {0x94, 4, b(8.0f)}, {0x98, 4, W(3)}, {0x9C, 4, 0}, {0xA0, 4, 0}, {0xA4, 4, 0},
          {0xB0, 2, 0}, {0xA8, 4, W(4)}, {0xAC, 4, W(5)}, {0xB2, 2, H(6)}}},
        {"flipbook sprite b", v::spawn_flipbook_sprite_b, 0x801DA6C4, 0.5f, 0.25f,
         {0, 0, W(3), W(4), W(5), W(6), W(7), W(8)},
         {{0x90, 4, b(0.5f)}, {0x94, 4, b(0.25f)}, {0x98, 4, W(3)}, {0x9C, 4, W(4)}, {0xA0, 4, W(5)}, {0xA4, 4, W(6)},
          {0xA8, 4, W(7)}, {0xB2, 2, H(8)}, {0xB0, 2, 0}}},
        {"screen fade", v::screen_fade_start, 0x801DA2BC, 0, 0, {W(1), W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9)},
         {{fx::kFadeColours, 1, Y(1)}, {fx::kFadeColours + 1, 1, Y(2)}, {fx::kFadeColours + 2, 1, Y(3)},
          {fx::kFadeColours + 3, 1, Y(4)}, {fx::kFadeColours + 4, 1, Y(5)}, {fx::kFadeColours + 5, 1, Y(6)},
          {fx::kFadeColours + 6, 1, Y(7)}, {fx::kFadeColours + 7, 1, Y(8)}, {fx::kFadeLength, 2, H(9)},
          {fx::kFadeCounter, 2, 0}, {fx::kFadeActive, 4, 1}, {fx::kFadeRunning, 4, 1}, {fx::kFadeRestart, 4, 0}}},
    };
}

TEST_F(EffectSpawners, EverySpawnerFillsItsObjectFromItsArguments) {
    // The mapped model scales its position about the map's offset point: x is (5 - 2) * 3 + 2 = 11
    // and z is (0 + 1) * 3 - 1 = 2. The height passes through unmapped.
    mem().f32(fx::kMapOffsetX, 2.0f).f32(fx::kMapOffsetZ, -1.0f).f32(fx::kMapScale, 3.0f);
    for (const SpawnCase& c : cases()) expect_spawn(c);
}

// The object has to be obtained before any global is touched. If a spawner stored its globals
// first, a full pool would leave a fade marked active, or a tracked index counted, with no object
// behind it.
TEST_F(EffectSpawners, AFullPoolReturnsZeroAndLeavesEveryGlobalAsItWas) {
    mem().u32(fx::kTrackedCountB, 5).u32(fx::kSharedPoint, 0x1234).u32(fx::kFadeActive, 0);
    constexpr uint32_t kIndex = 0x80653000;
    mem().u32(kIndex, 0xABCD);
    // With no object left to hand out, each creation in this test fails.
    objects.clear();
    for (const SpawnCase& c : cases()) {
        EXPECT_EQ(run_words(c.routine, c.f12, c.f14, c.args), 0u) << c.name;
        // r3 is checked along with the returned value, so a failed spawn must leave zero in both.
        EXPECT_EQ(static_cast<uint32_t>(ctx().r3), 0u) << c.name;
    }
    // The tracked spawner is not one of the rows above because it also writes through its first
    // argument. That word must keep 0xABCD when the spawn fails.
    EXPECT_EQ(run_args(v::spawn_tracked_effect_b, {kIndex, W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9)}), 0u);
    EXPECT_EQ(mem().u32(fx::kSharedPoint), 0x1234u);
    EXPECT_EQ(mem().u32(fx::kFadeActive), 0u);
    EXPECT_EQ(mem().u32(fx::kTrackedCountB), 5u);
    EXPECT_EQ(mem().u32(kIndex), 0xABCDu);
    EXPECT_EQ(shake->count(), 0u);
}

// The count before the spawn is the new effect's index: 5 goes to the caller's word and to the
// object's byte at 0xB0, flag word 5 is set to 1, and the count becomes 6. The second round
// repeats this with index 6 and count 7, which shows that the indexes advance.
TEST_F(EffectSpawners, TrackedEffectTakesTheCountAsItsIndexAndShakesTheCamera) {
    constexpr uint32_t kIndex = 0x80653000;
    mem().u32(fx::kTrackedCountB, 5);
    for (uint32_t round = 0; round < 2; ++round) {
        plant_effect();
        // The object list is filled again for each round, since the fake pool hands its entries
        // out in turn.
        objects = {kObject};
        EXPECT_EQ(run_args(v::spawn_tracked_effect_b, {kIndex, W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9)}), 1u);
        EXPECT_EQ(mem().u32(kIndex), 5 + round);
        EXPECT_EQ(mem().u8(kObject + 0xB0), 5 + round);
        EXPECT_EQ(mem().u32(fx::kTrackedFlagsB + 4 * (5 + round)), 1u);
        EXPECT_EQ(mem().u32(fx::kTrackedCountB), 6 + round);
        EXPECT_EQ(create->calls().back().a[1], 0x801DA69Cu);
        // Arguments 2 to 9 fill eight words from 0x90 to 0xAC, ending just before the index byte
        // at 0xB0.
        for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem().u32(kObject + 0x90 + 4 * i), W(2 + i));
    }
    EXPECT_EQ(shake->count(), 2u);
}

TEST_F(EffectSpawners, ListsMakeEveryRecordSkipFailuresAndStopAtTheEndOfRdram) {
    constexpr uint32_t kList = 0x80654000;
    // Sparkles: each 28-byte record handed to the single-sparkle spawner.
    std::vector<std::vector<uint32_t>> sparkles;
    // Stands in for the single-sparkle spawner and gathers its seven arguments from where the
    // calling convention puts them: two floats in f12 and f14, two words in r6 and r7, and the
    // last three on the stack from 0x10 above the stack pointer.
    neighbour(v::spawn_sparkle, [&](uint8_t* r, vuderu_context* c) {
        std::vector<uint32_t> w{b(c->f12.fl), b(c->f14.fl), static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
        for (uint32_t i = 0; i < 3; ++i) w.push_back(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i));
        sparkles.push_back(w);
    });
    for (uint32_t i = 0; i < 14; ++i) mem().u32(kList + 4 * i, 0x100 + i);
    // The first two words of each 28-byte record must be real floats, because they are passed in
    // float registers. The second record therefore begins at byte 28, and its third word is number
    // 9, seen below as 0x109.
    mem().f32(kList, 1.0f).f32(kList + 4, 2.0f).f32(kList + 28, 3.0f).f32(kList + 32, 4.0f);
    run(v::spawn_sparkles, 2, kList);
    ASSERT_EQ(sparkles.size(), 2u);
    EXPECT_EQ(sparkles[0], (std::vector<uint32_t>{b(1.0f), b(2.0f), 0x102, 0x103, 0x104, 0x105, 0x106}));
    EXPECT_EQ(sparkles[1], (std::vector<uint32_t>{b(3.0f), b(4.0f), 0x109, 0x10A, 0x10B, 0x10C, 0x10D}));

    // Embers: three records, the second finds the pool empty and is skipped.
    for (uint32_t i = 0; i < 24; ++i) mem().u32(kList + 4 * i, 0x200 + i);
    constexpr uint32_t kObject2 = 0x80655000;
    // The 0 is a failed creation. The ember list must still step over that record's 32 bytes, so
    // the third record, starting at word 16, lands in kObject2 as 0x210 to 0x217.
    objects = {kObject, 0, kObject2};
    run(v::spawn_embers, 3, kList);
    EXPECT_EQ(create->count(), 3u);
    EXPECT_EQ(create->calls()[0].a[1], 0x801DA580u);
    // The first six words are stored whole. The last two are cut to their low halves, at 0xAA and
    // 0xB2.
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(mem().u32(kObject + 0x90 + 4 * i), 0x200 + i);
    EXPECT_EQ(mem().u16(kObject + 0xAA), 0x206u);
    EXPECT_EQ(mem().u16(kObject + 0xB2), 0x207u);
    EXPECT_EQ(mem().u32(kObject2 + 0x90), 0x210u);
    EXPECT_EQ(mem().u16(kObject2 + 0xB2), 0x217u);

    // List C: the rise from one random unit per made object.
    mem().u32(fx::kRandomState, 1).f32(fx::kListCScale, 2.0f).f32(fx::kListCBase, 0.5f);
    objects = {kObject};
    run(v::effect_list_spawn_c, 1, kList);
    EXPECT_EQ(create->calls().back().a[1], 0x801DA5C4u);
    // The unit drawn from state 1 is 0x5D / 255, about 0.365, so the value is about 0.365 * 2 +
    // 0.5 = 1.23.
    EXPECT_EQ(f32(kObject + 0xAC), static_cast<float>(0x5D) / 255.0f * 2.0f + 0.5f);
    EXPECT_EQ(mem().u16(kObject + 0xB2), 0x207u);

    // A list that runs past RDRAM's end: the records inside are made, then it stops.
    const std::size_t before = create->count();
    // Three objects are on offer, so the early stop can come only from the end of memory and not
    // from an empty pool.
    objects = {kObject, kObject2, kObject};
    // This address lies 32 bytes below 0x80800000, exactly one ember record. The first record is
    // made although it touches the end, and the second is not begun.
    run(v::spawn_embers, 3, 0x807FFFE0);
    EXPECT_EQ(create->count(), before + 1);
    sparkles.clear();
    // Here 48 bytes remain. One 28-byte record fits, but the second would need 56, so the count of
    // 100 is cut to a single sparkle.
    run(v::spawn_sparkles, 100, 0x807FFFD0);
    EXPECT_EQ(sparkles.size(), 1u);
}

// While no fade is active, the call returns 0 and leaves the colours and the restart flag alone.
// During one it returns 1, replaces the colours and length, puts the counter back from 12 to 0,
// and sets the restart flag that a fresh start leaves at 0. It reuses the running fade, so no
// object is created.
TEST_F(EffectSpawners, FadeRestartOnlyWhileAFadeIsActive) {
    mem().u32(fx::kFadeActive, 0).u32(fx::kFadeColours, 0x01020304).u32(fx::kFadeRunning, 0).u32(fx::kFadeRestart, 0);
    EXPECT_EQ(run_args(v::screen_fade_restart, {W(1), W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9)}), 0u);
    EXPECT_EQ(mem().u32(fx::kFadeColours), 0x01020304u);
    EXPECT_EQ(mem().u32(fx::kFadeRestart), 0u);
    mem().u32(fx::kFadeActive, 1).u16(fx::kFadeCounter, 12);
    EXPECT_EQ(run_args(v::screen_fade_restart, {W(1), W(2), W(3), W(4), W(5), W(6), W(7), W(8), W(9)}), 1u);
    for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(mem().u8(fx::kFadeColours + i), Y(i + 1));
    EXPECT_EQ(mem().u16(fx::kFadeLength), H(9));
    EXPECT_EQ(mem().u16(fx::kFadeCounter), 0u);
    EXPECT_EQ(mem().u32(fx::kFadeRunning), 1u);
    EXPECT_EQ(mem().u32(fx::kFadeRestart), 1u);
    EXPECT_EQ(create->count(), 0u);
}

// A model of four entries: entry 1 has no drawn part; entry 2 draws in render mode 21.
class ModelFade : public EffectLibraryTest {
protected:
    // The actor points to its model at 0x5C, and the model points to its entry words at 4 and
    // holds their count at 0x0C. The constructor links the three blocks in that way.
    static constexpr uint32_t kActor = 0x80656000, kModel = 0x80656100, kWords = 0x80656200;
    static constexpr uint32_t kParts = 0x80657000;  // part i at + 0x100 i, its state at + 0x80
    ModelFade() {
        mem().fill(kActor, 0xB4, 0).u32(kActor + 0x5C, kModel).u32(kModel + 4, kWords).u16(kModel + 0x0C, 4);
        // 0xFFFFFFFF marks an entry without a drawn part. The model's entries and the gathered
        // parts share one index, so entry 2 belongs to gathered slot 2.
        mem().words(kWords, {0, 0xFFFFFFFF, 3, 9});
        for (uint32_t i = 0; i < 4; ++i) {
            const uint32_t part = kParts + 0x100 * i, state = part + 0x80;
            // A part reaches its drawing state through the pointer at 0x2C. Part 2 gets 0x15,
            // which is 21, in the low byte of its mode word and the others get 0x16, so both
            // branches of the list choice are used.
            mem().fill(part, 0x100, 0).u32(part + 0x2C, state).u32(state + 0x24, i == 2 ? 0x00020015 : 0x00020016);
            mem().u32(kGathered + 4 * i, part);
        }
    }
    uint32_t state(uint32_t i) { return kParts + 0x100 * i + 0x80; }
};

TEST_F(ModelFade, ListedPartsGetTheChosenTranslucentListAndTheStartAlpha) {
    Fake& timer = neighbour(v::actor_timer_start);
    struct Case {
        uint32_t first, second, list21, list_other;
    };
    // The second selector counts only when the first is set: 1, 0 and 1, 1 choose different lists,
    // while 0, 5 gives the same pair as 0, 0.
    const Case cases[] = {{0, 0, 0x801D9160, 0x801D9268}, {1, 0, 0x801D91B8, 0x801D92C0},
                          {1, 1, 0x801D9210, 0x801D9310}, {0, 5, 0x801D9160, 0x801D9268}};
    for (const Case& c : cases) {
        // Lists and alphas are cleared for each row, but the mode words are not. From the second
        // row on, part 2 already carries 0x00020115, so the routine must still recognise mode 21
        // with 0x100 set, and setting that bit again must change nothing.
        for (uint32_t i = 0; i < 4; ++i) mem().u32(state(i) + 0x30, 0).u8(state(i) + 0x4B, 0);
        // Both alphas are passed with bits above the low byte to show that these are dropped:
        // 0x1FF becomes 255 and 0x180 becomes 128. The start alpha is also written straight into
        // the faded parts' colour at 0x4B.
        run_args(v::model_fade_start, {kActor, 7, b(2.0f), 0x1FF, 0x180, 1, c.first, c.second});
        EXPECT_EQ(mem().u32(state(2) + 0x30), c.list21 | 0x40000000u);
        EXPECT_EQ(mem().u32(state(3) + 0x30), c.list_other | 0x40000000u);
        EXPECT_EQ(mem().u32(state(2) + 0x24), 0x00020115u);
        EXPECT_EQ(mem().u8(state(3) + 0x4B), 0xFFu);
        EXPECT_EQ(mem().u32(state(1) + 0x30), 0u) << "entry 1 has no drawn part";
        EXPECT_EQ(mem().u32(state(0) + 0x30), 0u) << "the root is not faded";
    }
    EXPECT_EQ(mem().u32(kActor + 0x90), 7u);
    EXPECT_EQ(f32(kActor + 0x94), 2.0f);
    EXPECT_EQ(f32(kActor + 0x98), 255.0f);
    EXPECT_EQ(f32(kActor + 0x9C), 128.0f);
    EXPECT_EQ(mem().u32(kActor + 0xA0), 1u);
    // One timer start for each of the four rows.
    ASSERT_EQ(timer.count(), 4u);
    EXPECT_EQ(timer.calls()[0].a[0], 4u);
    EXPECT_EQ(timer.calls()[0].a[1], 7u);
}

TEST_F(ModelFade, AMissingGatheredPartIsSkippedAndTheRestFades) {
    neighbour(v::actor_timer_start);
    // Slot 2 is emptied, so the loop must pass over a null part and still reach part 3.
    mem().u32(kGathered + 8, 0);
    run_args(v::model_fade_start, {kActor, 7, b(2.0f), 0x40, 0x80, 0, 0, 0});
    EXPECT_EQ(mem().u8(state(3) + 0x4B), 0x40u);
    EXPECT_EQ(mem().u8(state(2) + 0x4B), 0u);
}

}  // namespace library_effect_spawner_test
