// Forms of choices, comparisons, falls and builds: runs of rests; a test of
// several holding at the first that holds; conditional actions; a float field
// against a single or a double; copies into fields; a query with a service's
// argument list; a guarded staged step; unsigned word tests; the fall's step
// and trigger on the fall timer; a stage built from templates, animations
// and fields, nothing written past the gathered count; the ramp recipes
// against the MIPS oracle's rows.
#include <cmath>

#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"
#include "tests/game/scene_101/scene_101_golden.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace choice_forms_test {

using namespace game::steps;  // NOLINT
namespace sv = ::game::step_services;

constexpr uint32_t kWord = 0x80650000, kRecord = 0x80650100, kWords = 0x80650200, kDouble = 0x80650300;
constexpr uint32_t kStage = 0x80650400, kDivisor = 0x80650410;
constexpr Target kField = through(kWord, 0x08, Width::f32);
constexpr Target kOther = through(kWord, 0x0C, Width::f32);
// Three queries of no argument, at addresses only the test answers.
constexpr uint32_t kQ[3] = {sv::cast_k87.anim_done, sv::cast_k49.anim_done, sv::cast_k50.anim_done};

inline constexpr auto kRests = script(end_steps(0x80660000, 0, 3), pass_steps(0x80660030, 3, 2));
inline constexpr auto kRows = script(
    step(0x80660100, 0, any_of(query(kQ[0]), query(kQ[1]), query(kQ[2]))),
    step(0x80660140, 1, when(query(kQ[0]), query(kQ[1]), sound(5), sound(6)), to(1)),
    step(0x80660180, 2, copy(kField, kOther), copy(kField, float_at(kWords)), to(2)),
    step(0x806601C0, 3, service_test(sv::cast_anim_two_step, {1, sv::cast_k49.anim_done, 0x03480007u, 0, 0x1000, 6.0f,
                                                                sv::cast_k49.transition_pending, 0x03480008u, 0, 1, 15.0f})),
    staged_step(0x80660200, 4, kStage, guard(query(kQ[2])), stage(sound(1)), stage(sound(2))),
    step(0x80660240, 5, module_word(kWords + 4, Compare::uge, 5)),
    step(0x80660280, 6, module_word(kWords + 4, Compare::ge, 5)),
    step(0x806602C0, 7, fall_done(kField, kWords + 8), fall_stop()),
    step(0x80660300, 8, fall_stopped(), hold(fall_step(kOther, kWords + 8))),
    step(0x80660340, 9,
         stage_build(kWords + 0x10, kWords + 0x14, 0x30, {0x8038D88C, 0x8038D88C, 0x8038D89C},
                     {animation(0, 722, 0), animation(2, 724, 8)},
                     {placed(0, 1.0f, 2.0f, 3.0f, 0x1000), placed(2, 5120.0f, word(kWords + 8), -42.0f, -4096, field_word(0x30, 0xC01D9110),
                             colour_bytes(102, 229, 229, 127))})));

// A build whose holder word (kWords + 0x18) the test leaves 0.
inline constexpr auto kHolderless =
    script(step(0x80660800, 0, stage_build(kWords + 0x18, kWords + 0x14, 0x30, {0x8038D88C}, {animation(0, 722, 0)},
                                           {placed(0, 1.0f, 2.0f, 3.0f, 0)})));

// field_compare: against 20.0 single, [A] single, 20.0 double and D(A).
inline constexpr auto kCompares = script(step(0x80660400, 0, field_compare(kField, Compare::gt, 20.0f)),
                                         step(0x80660440, 1, field_compare(kField, Compare::gt, word(kWords))),
                                         step(0x80660480, 2, field_compare(kField, Compare::gt, 20.0)),
                                         step(0x806604C0, 3, field_compare(kField, Compare::gt, dword(kDouble))),
                                         step(0x80660500, 4, field_compare(kField, Compare::le, 20.0)),
                                         step(0x80660540, 5, field_compare(kField, Compare::ne, 20.0f)));

// The recipes from the clock (window from 0 us, the divisor at kDivisor) and from actor timer (4, 0).
inline constexpr auto kRecipes = script(
    step(0x80660600, 0, at_time(100'000'000),
         hold(from_time(0, clock_interp(Rounding::u_single, kDivisor, 0.0, 2.0, {{float_at(kWords + 0x20), 2.5, -2.5}})))),
    step(0x80660640, 1, at_time(100'000'000),
         hold(from_time(0, clock_interp(Rounding::single, kDivisor, 0.0, 2.0, {{float_at(kWords + 0x24), -2.5, 2.5}})))),
    step(0x80660680, 2, at_time(100'000'000),
         hold(from_time(0, clock_interp(Rounding::single, kDivisor, 0.0, 18.0,
                                        {product_of(float_at(kWords + 0x28), 8.0), product_of(float_at(kWords + 0x2C), -8.0)})))),
    step(0x806606C0, 3, at_time(100'000'000),
         hold(from_time(0, clock_interp(Rounding::single, kDivisor, 0.0, 9.0,
                                        {heading_from_degrees(field_at(kWords + 0x30, Width::u16), 180.0),
                                         heading_from_degrees(field_at(kWords + 0x34, Width::u16), -180.0)})))),
    step(0x80660700, 4, seconds_ramp(4, 0, 3.0f, kDivisor, recipe(Recipe::widened, ramp_to(float_at(kWords + 0x38), 19.5f, -2.0f))),
         to(4)),
    step(0x80660740, 5, seconds_ramp(4, 1, 18.0f, kDivisor, recipe(Recipe::product, ramp_to(float_at(kWords + 0x3C), 0.0f, 8.0f))),
         to(5)),
    step(0x80660780, 6,
         seconds_ramp(4, 2, 9.0f, kDivisor, recipe(Recipe::degrees, ramp_to(field_at(kWords + 0x40, Width::u16), 0.0f, 180.0f))),
         to(6)));

class ChoiceForms : public scenetest::SceneTest {
protected:
    ChoiceForms() {
        map(script_routines<&kRests>);
        map(script_routines<&kRows>);
        map(script_routines<&kCompares>);
        map(script_routines<&kRecipes>);
        map(script_routines<&kHolderless>);
        mem().u32(kWord, kRecord);
    }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
};

TEST_F(ChoiceForms, RestsReturnTheirOwnNumbersAndPassStepsTheNext) {
    EXPECT_EQ(kRests.info()[0].next, 0);
    const std::pair<uint32_t, int32_t> rows[] = {{0x80660000, 0}, {0x80660010, 1}, {0x80660020, 2}, {0x80660030, 4}, {0x80660040, 5}};
    for (const auto& [vram, returns] : rows) EXPECT_EQ(run_step(vram), returns) << std::hex << vram;
    EXPECT_TRUE(calls().empty());
}

// any_of holds at the first test that holds; the later ones are not called.
// when() makes its actions only when all its tests hold, the later tests not
// called after one fails.
TEST_F(ChoiceForms, AnyOfStopsAtTheFirstHoldingTestAndWhenActsOnlyWhenAllHold) {
    struct Case {
        uint32_t answers[3];
        int32_t any;
        size_t any_calls;
        size_t when_calls;  // queries made by when()
        bool sounds;
    };
    const Case cases[] = {{{0, 0, 0}, 0, 3, 1, false}, {{1, 0, 0}, 1, 1, 2, false}, {{0, 2, 0}, 1, 2, 1, false},
                          {{0, 0, 1}, 1, 3, 1, false}, {{1, 1, 0}, 1, 1, 2, true}};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) answer(kQ[i], c.answers[i]);
        clear_calls();
        EXPECT_EQ(run_step(0x80660100), c.any);
        EXPECT_EQ(calls().size(), c.any_calls);
        for (size_t i = 0; i < calls().size(); ++i) EXPECT_EQ(calls()[i].vram, kQ[i]) << "in order";
        clear_calls();
        EXPECT_EQ(run_step(0x80660140), 1);
        EXPECT_EQ(calls().size(), c.when_calls + (c.sounds ? 2 : 0));
        const auto sounds = calls_to(sv::support_sound_play);
        ASSERT_EQ(sounds.size(), c.sounds ? 2u : 0u);
        if (c.sounds) {
            EXPECT_EQ(sounds[0].a[0] * 10 + sounds[1].a[0], 56u) << "5, then 6";
        }
    }
}

// A float field against a value: single for immediates and [A], widened to
// double for a double; 0.1f is above 0.1 only in double; NaN fails all.
TEST_F(ChoiceForms, AFieldComparesInSingleOrWidenedAndUnorderedFails) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    mem().f32(kWords, 0.1f);
    vuderu::store_u64(rdram(), kDouble, std::bit_cast<uint64_t>(0.1));
    struct Case {
        float field;
        float vs_word;  // the [A] single
        double vs_d;    // D(A)
        bool gt20, gt_word, gt20d, gt_d, le20d, ne20;
    };
    const Case cases[] = {
        {20.0f, 0.1f, 0.1, false, true, false, true, true, false},
        {20.000002f, 20.0f, 20.0, true, true, true, true, false, true},
        {0.1f, 0.1f, 0.1, false, false, false, true, true, true},
        {nan, 0.1f, 0.1, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        mem().f32(kRecord + 8, c.field).f32(kWords, c.vs_word);
        vuderu::store_u64(rdram(), kDouble, std::bit_cast<uint64_t>(c.vs_d));
        EXPECT_EQ(run_step(0x80660400), c.gt20 ? 1 : 0) << c.field;
        EXPECT_EQ(run_step(0x80660440), c.gt_word ? 2 : 1) << c.field;
        EXPECT_EQ(run_step(0x80660480), c.gt20d ? 3 : 2) << c.field;
        EXPECT_EQ(run_step(0x806604C0), c.gt_d ? 4 : 3) << c.field;
        EXPECT_EQ(run_step(0x80660500), c.le20d ? 5 : 4) << c.field;
        EXPECT_EQ(run_step(0x80660540), c.ne20 ? 6 : 5) << c.field;
    }
}

TEST_F(ChoiceForms, CopiesKeepTheBitsAndAMissingSourceWritesNothing) {
    for (uint32_t bits : {0x80000000u, 0x7FC00001u, 0x41980000u}) {
        mem().u32(kRecord + 8, bits).u32(kRecord + 0xC, 1).u32(kWords, 2);
        EXPECT_EQ(run_step(0x80660180), 2);
        EXPECT_EQ(mem().u32(kRecord + 0xC), bits);
        EXPECT_EQ(mem().u32(kWords), bits);
    }
    mem().u32(kWord, 0).u32(kWords, 9);
    testing::internal::CaptureStderr();
    run_step(0x80660180);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("0x80660180"), std::string::npos);
    EXPECT_EQ(mem().u32(kWords), 9u);
}

// The two-step query with its eleven arguments (a0-a3, then seven stack words)
// on the faithful fake: the request, the transition once the first test
// (kind 49's anim_done, through the lookup) answers nonzero, the answer 1 once
// the second (its transition_pending) answers 0, and 0 again after that.
TEST_F(ChoiceForms, AServiceTestPassesItsArgumentListAndHoldsOnItsAnswer) {
    run(sv::cast_anim_two_step_reset, 1);
    struct Row {
        uint32_t done, pending;
        int32_t returns;
        std::vector<uint32_t> made;  // what the call made after itself
    };
    const Row rows[] = {
        {0, 1, 3, {sv::cast_request_anim}},
        {0, 1, 3, {sv::cast_k49.anim_done}},
        {1, 1, 3, {sv::cast_k49.anim_done, sv::cast_request_anim_transition}},
        {1, 1, 3, {sv::cast_k49.transition_pending}},
        {1, 0, 4, {sv::cast_k49.transition_pending}},
        {1, 0, 3, {}},
    };
    for (const Row& r : rows) {
        answer(sv::cast_k49.anim_done, r.done);
        answer(sv::cast_k49.transition_pending, r.pending);
        clear_calls();
        EXPECT_EQ(run_step(0x806601C0), r.returns);
        ASSERT_GE(calls().size(), 1u);
        const auto& c = calls()[0];
        EXPECT_EQ(c.vram, sv::cast_anim_two_step);
        EXPECT_EQ(c.a[0], 1u);
        EXPECT_EQ(c.a[1], sv::cast_k49.anim_done);
        EXPECT_EQ(c.a[2], 0x03480007u);
        EXPECT_EQ(c.a[3], 0u);
        const uint32_t stack[7] = {0x1000, std::bit_cast<uint32_t>(6.0f), sv::cast_k49.transition_pending, 0x03480008, 0, 1,
                                   std::bit_cast<uint32_t>(15.0f)};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(c.stack[i], stack[i]) << i;
        std::vector<uint32_t> made;
        for (size_t i = 1; i < calls().size(); ++i) made.push_back(calls()[i].vram);
        EXPECT_EQ(made, r.made);
        for (const auto& q : calls_to(sv::cast_request_anim_transition)) {
            EXPECT_EQ(q.a[0], 1u);
            EXPECT_EQ(q.a[1], 0x03480008u);
            EXPECT_EQ(q.a[3], 1u);
            EXPECT_EQ(q.stack[0], std::bit_cast<uint32_t>(15.0f));
        }
        for (const auto& q : calls_to(sv::cast_request_anim)) {
            EXPECT_EQ(q.a[1], 0x03480007u);
            EXPECT_EQ(q.a[3], 0x1000u);
            EXPECT_EQ(q.stack[0], std::bit_cast<uint32_t>(6.0f));
        }
    }
}

// While the guard fails the step stays whatever the stage (no call, no write);
// then the stages run; a stage past the last stays.
TEST_F(ChoiceForms, AGuardedStagedStepStaysUntilItsGuardHolds) {
    struct Case {
        uint32_t guard;
        int32_t stage;
        int32_t returns, stage_after;
        int sound;
    };
    const Case cases[] = {{0, 0, 4, 0, 0}, {0, 7, 4, 7, 0}, {1, 0, 4, 1, 1}, {1, 1, 5, 1, 2}, {1, 2, 4, 2, 0}, {1, -1, 4, -1, 0}};
    for (const Case& c : cases) {
        answer(kQ[2], c.guard);
        mem().u32(kStage, static_cast<uint32_t>(c.stage));
        clear_calls();
        EXPECT_EQ(run_step(0x80660200), c.returns) << c.guard << " " << c.stage;
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kStage)), c.stage_after);
        const auto s = calls_to(sv::support_sound_play);
        EXPECT_EQ(s.size(), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_EQ(s[0].a[0], static_cast<uint32_t>(c.sound));
        }
    }
}

TEST_F(ChoiceForms, UnsignedWordTestsReadNegativesAsLarge) {
    for (const auto& [w, uge, ge] : {std::tuple{5u, true, true}, {4u, false, false}, {0xFFFFFFFFu, true, false}, {0x80000000u, true, false}}) {
        mem().u32(kWords + 4, w);
        EXPECT_EQ(run_step(0x80660240), uge ? 6 : 5) << w;
        EXPECT_EQ(run_step(0x80660280), ge ? 7 : 6) << w;
    }
}

// The fall on the fake fall timer: d = k t t with k = 4.0; the trigger writes
// [V] + d while the distance answers 0 and holds without writing at 5 s; the
// step writes while the timer is active and goes on without a write after.
TEST_F(ChoiceForms, TheFallWritesTheKeptHeightPlusTheDistanceAndEndsWithoutAWrite) {
    mem().f32(0x801DD220, 4.0f).f32(kWords + 8, 10.0f);
    set_clock_us(1'000'000);
    run(sv::fall_timer_start);
    struct Row {
        uint64_t at;
        int32_t done_returns, step_returns;
        float y;
    };
    const Row rows[] = {{1'000'000, 7, 8, 10.0f}, {1'500'000, 7, 8, 11.0f}, {3'000'000, 7, 8, 26.0f}, {5'999'999, 7, 8, 10.0f + 4.0f * 4.999999f * 4.999999f}};
    for (const Row& r : rows) {
        set_clock_us(r.at);
        EXPECT_EQ(run_step(0x806602C0), r.done_returns);
        EXPECT_EQ(f32(kRecord + 8), r.y) << r.at;
        EXPECT_EQ(run_step(0x80660300), r.step_returns);
        EXPECT_EQ(f32(kRecord + 0xC), r.y) << r.at;
        const auto d = calls_to(sv::fall_timer_distance);
        EXPECT_EQ(d.back().a[0], d.back().sp + 0x10) << "d on the emulated stack, in the caller's frame";
    }
    const float kept = f32(kRecord + 8);
    set_clock_us(6'000'000);
    EXPECT_EQ(run_step(0x806602C0), 8) << "the end: held";
    EXPECT_EQ(f32(kRecord + 8), kept) << "no last write";
    EXPECT_EQ(mem().u32(0x801DA288), 0u) << "stopped";
    EXPECT_EQ(run_step(0x80660300), 9);
    EXPECT_EQ(f32(kRecord + 0xC), kept);
}

// The build: part_create per template, the gather, the animations, then the
// fields of each part through the table; with a count of 2 part 2 is skipped
// (its animation and fields), reported once.
TEST_F(ChoiceForms, AStageIsBuiltAndNothingIsWrittenPastTheGatheredCount) {
    constexpr uint32_t kHolder = 0x80651000, kTable = 0x80652000, kParts = 0x80653000;
    mem().u32(kWords + 0x10, kHolder).u32(kWords + 0x14, kTable).f32(kWords + 8, 7.5f);
    for (uint32_t k = 0; k < 3; ++k) mem().u32(kTable + 4 * k, kParts + 0x100 * k).u32(kParts + 0x100 * k + 0x30, kParts + 0x100 * k + 0x40);
    for (uint32_t count : {3u, 2u}) {
        answer(sv::object_gather_parts, count);
        mem().fill(kParts, 0x300, 0);
        for (uint32_t k = 0; k < 3; ++k) mem().u32(kParts + 0x100 * k + 0x30, kParts + 0x100 * k + 0x40);
        clear_calls();
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_step(0x80660340), 10);
        const std::string said = testing::internal::GetCapturedStderr();
        const std::vector<uint32_t> order = called();
        std::vector<uint32_t> want = {sv::part_create, sv::part_create, sv::part_create, sv::object_gather_parts, sv::set_part_animation};
        if (count == 3) want.push_back(sv::set_part_animation);
        EXPECT_EQ(order, want) << count;
        EXPECT_EQ(calls()[2].a[1], 0x8038D89Cu);
        EXPECT_EQ(calls()[0].a[0], kHolder);
        const auto anim = calls_to(sv::set_part_animation);
        EXPECT_EQ(anim[0].a[0], kHolder);
        EXPECT_EQ(anim[0].a[2], 722u);
        const uint32_t r0 = kParts + 0x40, r2 = kParts + 0x240;
        EXPECT_EQ(f32(r0 + 4), 1.0f);
        EXPECT_EQ(f32(r0 + 0xC), 3.0f);
        EXPECT_EQ(mem().u16(r0 + 0x12), 0x1000u);
        if (count == 3) {
            EXPECT_EQ(anim[1].a[1], 2u);
            EXPECT_EQ(anim[1].a[3], 8u);
            EXPECT_EQ(f32(r2 + 4), 5120.0f);
            EXPECT_EQ(f32(r2 + 8), 7.5f) << "[A]";
            EXPECT_EQ(mem().u16(r2 + 0x12), 0xF000u);
            EXPECT_EQ(mem().u32(r2 + 0x30), 0xC01D9110u);
            EXPECT_EQ(mem().u32(r2 + 0x48), 0x66E5E57Fu);
            EXPECT_TRUE(said.empty()) << said;
        } else {
            for (uint32_t off = 0; off < 0x50; off += 4) EXPECT_EQ(mem().u32(r2 + off), 0u) << off;
            EXPECT_NE(said.find("past the gathered count"), std::string::npos) << said;
        }
    }
}

// A missing holder: no call is made for it and nothing is written, one report.
TEST_F(ChoiceForms, AStageWithoutItsHolderMakesNoCallsAndIsReportedOnce) {
    mem().u32(kWords + 0x18, 0).u32(kWords + 0x14, 0x80652000).u32(0x80652000, 0x80653000).u32(0x80653030, 0x80653040);
    answer(sv::object_gather_parts, 3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x80660800), 1);
    EXPECT_EQ(run_step(0x80660800), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(mem().u32(0x80653044), 0u) << "no field written";
    EXPECT_NE(said.find("the holder object"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x80660800", said.find("0x80660800") + 1), std::string::npos) << "once: " << said;
}

// The recipes on the clock and on actor timer (4, 0), against the oracle:
// f = 0, 0.5, 1, and NaN from a divisor of 0 at 0 us.
TEST_F(ChoiceForms, TheRampRecipesMatchTheMipsOracle) {
    const uint64_t at[4] = {0, 1, 2, 0};  // in units of the windows' halves
    for (int i = 0; i < 4; ++i) {
        const auto& g = scene_101_golden::kRecipes[i];
        vuderu::store_u64(rdram(), kDivisor, std::bit_cast<uint64_t>(i == 3 ? 0.0 : 1e6));
        const auto check = [&](uint32_t addr, uint32_t want) {
            const uint32_t got = mem().u32(addr);
            if (i == 3)
                EXPECT_TRUE(std::isnan(std::bit_cast<float>(got))) << std::hex << addr;
            else
                EXPECT_EQ(got, want) << std::hex << addr << " row " << i;
        };
        set_clock_us(at[i] * 1'000'000);
        EXPECT_EQ(run_step(0x80660600), 0);
        check(kWords + 0x20, g.sum_widened);
        EXPECT_EQ(run_step(0x80660640), 1);
        check(kWords + 0x24, g.sum_single);
        set_clock_us(at[i] * 9'000'000);
        EXPECT_EQ(run_step(0x80660680), 2);
        check(kWords + 0x28, g.product_plus);
        check(kWords + 0x2C, g.product_minus);
        if (i == 0) {
            EXPECT_EQ(mem().u32(kWords + 0x2C), 0x80000000u) << "no start added: -0.0 kept";
        }
        set_clock_us(at[i] * 4'500'000);
        EXPECT_EQ(run_step(0x806606C0), 3);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kWords + 0x30)), g.heading_plus) << i;
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kWords + 0x34)), g.heading_minus) << i;
        set_clock_us(10'000'000);
        for (uint32_t id : {0u, 1u, 2u}) run(sv::actor_timer_start, 4, id);
        set_clock_us(10'000'000 + at[i] * 1'000'000);
        EXPECT_EQ(run_step(0x80660700), 4);
        check(kWords + 0x38, g.lowered);
        // The actor-timer ramps' product and heading recipes, f = float(t) / S in single.
        set_clock_us(10'000'000 + at[i] * 9'000'000);
        EXPECT_EQ(run_step(0x80660740), 5);
        check(kWords + 0x3C, g.product_plus);
        set_clock_us(10'000'000 + at[i] * 4'500'000);
        EXPECT_EQ(run_step(0x80660780), 6);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kWords + 0x40)), g.heading_plus) << i;
    }
    vuderu::store_u64(rdram(), kDivisor, std::bit_cast<uint64_t>(1e6));
    set_clock_us(10'000'000 + 1'522'655);
    run_step(0x80660700);
    EXPECT_EQ(mem().u32(kWords + 0x38), scene_101_golden::kWidenedAt1522655) << "t and the sum in double";
}

}  // namespace choice_forms_test
