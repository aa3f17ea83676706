// Cut 2's scripts at their edges on the scene fakes: the column's wrap
// (415.0, 419.9, 420.0) and a table entry of 0 reported once; the turning
// lights' angle kept at twice the limit and reset past it, their direction
// bytes from the cosine and sine; the sound timeline with every time passed
// (one sound a call, the phase kept at the last); the first sound step moving
// on only at the call after its sound; the stage's four parameter objects
// with their fourteen arguments.
#include "game/scene_101/cut2_stage.h"
#include "game/scene_101/cut2_timing.h"
#include "tests/game/scene_steps/scene_fixture.h"
#include "tests/game/scene_steps/scene_trig_fakes.h"

namespace scene_101_cut2_steps_test {

using namespace game::scene_101;  // NOLINT
namespace sv = ::game::step_services;

// Actor 3's pair is two words, the holder first and the part table second. The holder leads to the
// parts as a linked list, the table as an array indexed by part number, so a test can break one
// path and leave the other whole.
constexpr uint32_t kHolder = 0x80610000, kTable = 0x80608000;

// Each test gets a fresh fixture, so each starts from an intact set of eighteen parts. A test
// drives one step by its address, and the value run_step gives back is the number of the step to
// run next.
class Cut2Steps : public scenetest::SceneTest {
protected:
    Cut2Steps() {
        map(script_routines<&cut2_light_script>);
        map(script_routines<&cut2_stage_script>);
        map(script_routines<&cut2_column_script>);
        map(script_routines<&cut2_sound_script>);
        scenetest::map_trig_fakes();
        // Actor 3's holder with eighteen parts, their compact records.
        mem().u32(kActor3Pair, kHolder).u32(kActor3Pair + 4, kTable);
        // `prev` is the address of the link word to fill, not of a part: first the list head at
        // holder + 0x24, then each part's own link at + 0x10. A part's link is zeroed when the
        // part is planted and overwritten in the next round, so only part 17 keeps the 0 that ends
        // the list.
        uint32_t prev = kHolder + 0x24;
        for (uint32_t k = 0; k < 18; ++k) {
            const uint32_t p = 0x80611000 + 0x100 * k;
            mem().u32(prev, p).u32(p + 0x10, 0).u32(p + 0x30, p + 0x40).u32(kTable + 4 * k, p);
            prev = p + 0x10;
        }
    }
    // Gives the address of part k's compact record, which the part's word at + 0x30 points to, and
    // not the part itself: piece(6) is 0x80611640, while part 6 is at 0x80611600.
    uint32_t piece(uint32_t k) { return 0x80611000 + 0x100 * k + 0x40; }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

TEST_F(Cut2Steps, TheColumnWrapsAPartThatReads420OrMoreAndScrollsEveryPartBy5) {
    struct Row {
        float y, after;
    };
    // The height is tested before the 5 is added. 419.9 is still under 420 and ends at 424.9;
    // 420.0 is first put at -420 and then scrolled, which gives -415.
    const Row rows[] = {{415.0f, 420.0f}, {419.9f, 424.9f}, {420.0f, -415.0f}, {424.9f, -415.0f}, {-420.0f, -415.0f}, {-0.5f, 4.5f}};
    for (const Row& r : rows) {
        for (uint32_t k = 6; k < 18; ++k) mem().f32(piece(k) + 8, r.y);
        EXPECT_EQ(run_step(0x801EB8D8), 2) << r.y;
        for (uint32_t k = 6; k < 18; ++k) EXPECT_EQ(f32(piece(k) + 8), r.after) << r.y << " part " << k;
    }
}

TEST_F(Cut2Steps, AColumnEntryOfZeroIsReportedOnceAndTheOtherPartsScroll) {
    // Only the table entry is cleared; part 9 stays linked in the list. That its height does not
    // move shows the step finds its parts through the table.
    mem().u32(kTable + 4 * 9, 0);
    for (uint32_t k = 6; k < 18; ++k) mem().f32(piece(k) + 8, 0.0f);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801EB8D8), 2);
    EXPECT_EQ(run_step(0x801EB8D8), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x801EB8D8"), std::string::npos) << said;
    // The second search starts one character past the first hit, so finding nothing means one
    // report over both calls. It proves this only together with the check above, since a missing
    // first hit would pass here too.
    EXPECT_EQ(said.find("0x801EB8D8", said.find("0x801EB8D8") + 1), std::string::npos) << "once: " << said;
    // Two calls of 5 each give 10.0. Parts 8 and 10 lie on either side of the cleared entry, so
    // the loop must go on past it.
    EXPECT_EQ(f32(piece(8) + 8), 10.0f);
    EXPECT_EQ(f32(piece(10) + 8), 10.0f);
    EXPECT_EQ(f32(piece(9) + 8), 0.0f) << "its record not reached";
}

TEST_F(Cut2Steps, TheColumnIsPlacedBackAtItsStartingHeights) {
    // None of the planted values is a starting value, so the checks below hold only if the step
    // writes all three fields.
    for (uint32_t k = 6; k < 18; ++k) mem().f32(piece(k) + 4, 9.0f).f32(piece(k) + 8, 99.0f).u16(piece(k) + 0x12, 77);
    EXPECT_EQ(run_step(0x801EB74C), 2);
    for (uint32_t k = 6; k < 18; ++k) {
        EXPECT_EQ(f32(piece(k) + 4), 0.0f);
        // Part 6 starts at -420 and part 17 at 350. Twelve parts 70 apart fill the 840 from -420
        // to 420, so a part that wraps comes in 70 below the lowest one and the spacing stays
        // even.
        EXPECT_EQ(f32(piece(k) + 8), -420.0f + 70.0f * static_cast<float>(k - 6)) << k;
        EXPECT_EQ(mem().u16(piece(k) + 0x12), 0u);
    }
}

// The angle restarts at 0.0 only past 2 x F(0x801F592C); each light's
// direction is (20, trunc(cos x 80.0), trunc(sin x 80.0)).
TEST_F(Cut2Steps, TheLightsTurnAndRestartOnlyPastTwiceTheLimit) {
    // The limit is 3.0, so the angle may reach 6.0. It grows by 0.25 a call, and 1.0 and -0.5 are
    // the second light's offsets for its cosine and its sine.
    mem().f32(0x801F592C, 3.0f).f32(0x801F5930, 0.25f).f32(0x801F5934, 1.0f).f32(0x801F5938, -0.5f);
    struct Row {
        float angle, after;
        float cos0, sin0, cos1, sin1;
        int32_t y0, z0, y1, z1;
    };
    // The products are cut toward zero, not rounded: -0.51 x 80.0 is -40.8 and gives -40, 0.999 x
    // 80.0 is 79.92 and gives 79.
    const Row rows[] = {
        {5.75f, 6.0f, 1.0f, 0.0f, 0.0f, 1.0f, 80, 0, 0, 80},           // equal to the limit: kept
        {5.8f, 0.0f, -0.51f, 0.999f, -1.0f, -0.0125f, -40, 79, -80, -1},  // past it: 0.0
        {0.0f, 0.25f, 0.5f, -0.5f, 0.2f, -0.2f, 40, -40, 16, -16},
    };
    for (const Row& r : rows) {
        mem().f32(kCut2LightAngle, r.angle);
        clear_calls();
        scenetest::g_trig_angles.clear();
        // The answers are used up in the order of the questions, so they must stand as cosine then
        // sine, light 0 before light 1.
        scenetest::g_trig_answers = {r.cos0, r.sin0, r.cos1, r.sin1};
        EXPECT_EQ(run_step(0x801EAB64), 2);
        EXPECT_EQ(f32(kCut2LightAngle), r.after) << r.angle;
        // The lights are asked for with the angle already advanced or reset. From 5.8 the
        // questions are therefore 0.0, 0.0, 1.0 and -0.5.
        const std::vector<float> asked = {r.after, r.after, r.after + 1.0f, r.after - 0.5f};
        EXPECT_EQ(scenetest::g_trig_angles, asked) << r.angle;
        const auto d = calls_to(sv::scene_light_direction_set);
        ASSERT_EQ(d.size(), 2u);
        const int32_t want[2][3] = {{20, r.y0, r.z0}, {20, r.y1, r.z1}};
        for (uint32_t k = 0; k < 2; ++k) {
            EXPECT_EQ(d[k].a[0], k);
            // Narrowing to a signed byte lets a negative direction compare equal whether its
            // argument word holds 216 or 0xFFFFFFD8 for -40.
            for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(static_cast<int8_t>(d[k].a[1 + i]), want[k][i]) << r.angle << " light " << k;
        }
        const auto c = calls_to(sv::scene_light_colour_set);
        ASSERT_EQ(c.size(), 2u);
        EXPECT_EQ(c[1].a[1], 0u);
        EXPECT_EQ(c[1].a[2], 255u);
        EXPECT_EQ(calls_to(sv::scene_ambient_set).at(0).a[0], 50u);
    }
}

// Every time passed: one sound a call, the last moving on with the phase kept.
TEST_F(Cut2Steps, TheTimelinePlaysOneSoundACallWhenEveryTimeHasPassed) {
    set_clock_us(31'000'000);
    mem().u32(kCut2SoundPhase, 0);
    // The clock stands still through all five calls, so only the phase can pick the next sound.
    // Step 10 comes with the fifth sound itself, not a call later.
    const int32_t next[] = {9, 9, 9, 9, 10};
    const uint32_t sound[] = {348, 349, 350, 351, 1708};
    for (int i = 0; i < 5; ++i) {
        clear_calls();
        EXPECT_EQ(run_step(0x801EA7A8), next[i]) << i;
        const auto s = calls_to(sv::support_sound_play);
        ASSERT_EQ(s.size(), 1u) << i;
        EXPECT_EQ(s[0].a[0], sound[i]);
    }
    EXPECT_EQ(mem().u32(kCut2SoundPhase), 4u) << "phase 4 kept";
    mem().u32(kCut2SoundPhase, 5);
    clear_calls();
    EXPECT_EQ(run_step(0x801EA7A8), 9) << "phase 5 or more: nothing";
    EXPECT_TRUE(calls().empty());
    // Phase 4 short of 30 s waits.
    set_clock_us(29'999'999);
    mem().u32(kCut2SoundPhase, 4);
    EXPECT_EQ(run_step(0x801EA7A8), 9);
}

TEST_F(Cut2Steps, TheFirstSoundStepMovesOnAtTheCallAfterItsSound) {
    mem().u32(kCut2SoundPhase, 0);
    set_clock_us(5'499'999);
    EXPECT_EQ(run_step(0x801EA548), 1);
    EXPECT_TRUE(calls_to(sv::support_sound_play).empty());
    set_clock_us(5'500'000);
    EXPECT_EQ(run_step(0x801EA548), 1);
    EXPECT_EQ(calls_to(sv::support_sound_play).size(), 1u);
    // Neither the clock nor the phase is touched by the test between these two calls, so the move
    // to step 2 comes from what the sounding call left behind. The recorded calls are not cleared,
    // and a total still at 1 means no second sound.
    EXPECT_EQ(run_step(0x801EA548), 2);
    EXPECT_EQ(calls_to(sv::support_sound_play).size(), 1u);
    mem().u32(kCut2SoundPhase, 7);
    EXPECT_EQ(run_step(0x801EA548), 1) << "another phase stays";
}

TEST_F(Cut2Steps, TheStageMakesFourParameterObjectsWithTheirFourteenArguments) {
    answer(sv::object_gather_parts, 18);
    EXPECT_EQ(run_step(0x801EAD90), 2);
    EXPECT_EQ(calls_to(sv::part_create).size(), 18u);
    EXPECT_EQ(calls_to(sv::part_create).at(5).a[1], kCompactB);
    EXPECT_EQ(calls_to(sv::set_part_animation).size(), 18u);
    EXPECT_EQ(f32(piece(17) + 8), 350.0f);
    EXPECT_EQ(mem().u8(piece(5) + 0x48), 102u);
    const auto p = calls_to(sv::param_object_create);
    ASSERT_EQ(p.size(), 4u);
    const int32_t bytes[4][3] = {{10, 45, 0}, {10, 18, 0}, {-10, 45, 0}, {-10, 18, 0}};
    // These ten words follow the four register arguments, the part and the three values above,
    // which makes fourteen. They are the same for all four objects.
    const uint32_t stack[10] = {254, 244, 197, 255, 208, 108, 0, 255, 0x801D8FA0, 100};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(p[i].a[0], 0x80611000u) << "gathered part 0";
        // The arguments are recorded as unsigned words, so -10 has to be cast back before it can
        // be compared.
        for (uint32_t j = 0; j < 3; ++j) EXPECT_EQ(static_cast<int32_t>(p[i].a[1 + j]), bytes[i][j]);
        for (uint32_t j = 0; j < 10; ++j) EXPECT_EQ(p[i].stack[j], stack[j]) << i << " " << j;
    }
}

// Step 1's eighteen parts: each part's kind and entry, and each compact
// record's place, heading and further fields as the build lists them (fields
// it leaves keep the planted -9.0 and 0x5555); the column's parts 6 to 17 at
// -420 + 70 k.
TEST_F(Cut2Steps, TheStageBuildsItsEighteenListedParts) {
    mem().f32(0x801F593C, 0.75f);
    answer(sv::object_gather_parts, 18);
    for (uint32_t k = 0; k < 18; ++k) {
        // The place at + 0x04 to + 0x0C must be overwritten in all eighteen records. The three
        // fields from + 0x18 must change in part 5 alone, where they take the 0.75 planted above.
        for (uint32_t off : {0x04u, 0x08u, 0x0Cu, 0x18u, 0x1Cu, 0x20u}) mem().f32(piece(k) + off, -9.0f);
        mem().u16(piece(k) + 0x12, 0x5555).u32(piece(k) + 0x24, 0x5555).u32(piece(k) + 0x30, 0x5555).u32(piece(k) + 0x48, 0x5555);
    }
    EXPECT_EQ(run_step(0x801EAD90), 2);
    EXPECT_EQ(calls_to(sv::part_create).size(), 18u);
    struct Row {
        uint32_t kind, entry;
        float y;
        uint16_t heading;
    };
    std::vector<Row> rows = {{722, 0, 0.0f, 0}, {724, 0, 0.0f, 0}, {724, 1, 0.0f, 0}, {724, 5, -8.0f, 4096}, {724, 6, 11.0f, 4096}, {724, 7, 34.0f, 0}};
    for (uint32_t k = 0; k < 12; ++k) rows.push_back({724, 4, -420.0f + 70.0f * static_cast<float>(k), 0});
    const auto kinds = calls_to(sv::set_part_animation);
    ASSERT_EQ(kinds.size(), 18u);
    for (uint32_t k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        const Row& r = rows[k];
        const bool glass = k == 5;
        // The call number equals the part number, so the parts must also be given their kinds in
        // order from 0 to 17.
        EXPECT_EQ(kinds[k].a[1], k);
        EXPECT_EQ(kinds[k].a[2], r.kind);
        EXPECT_EQ(kinds[k].a[3], r.entry);
        EXPECT_EQ(f32(piece(k) + 0x04), 0.0f);
        EXPECT_EQ(f32(piece(k) + 0x08), r.y);
        EXPECT_EQ(f32(piece(k) + 0x0C), 0.0f);
        EXPECT_EQ(mem().u16(piece(k) + 0x12), r.heading);
        for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) EXPECT_EQ(f32(piece(k) + off), glass ? 0.75f : -9.0f) << std::hex << off;
        EXPECT_EQ(mem().u32(piece(k) + 0x30), glass ? 0xC01D9110u : 0x5555u);
        EXPECT_EQ(mem().u32(piece(k) + 0x24), glass ? 256u : 0x5555u);
        EXPECT_EQ(mem().u32(piece(k) + 0x48), glass ? 0x66E5E57Fu : 0x5555u) << "colour 102, 229, 229, 127";
    }
}

}  // namespace scene_101_cut2_steps_test
