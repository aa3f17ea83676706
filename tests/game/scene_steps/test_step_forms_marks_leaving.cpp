// Marks for steps another set of the module's routines gives (nothing
// registered, the table's checks kept) and the two ways a staged step leaves
// apart from its last stage: a stage returning a step number of its own, and
// tests made before the stages that end the step whatever the stage.
#include <algorithm>
#include <type_traits>

#include "game/scene_steps/script.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace marks_leaving_test {

using namespace game::steps;  // NOLINT
namespace sv = ::game::step_services;

constexpr uint32_t kStage = 0x80650400;
constexpr uint32_t kQ = sv::cast_k41.anim_done;

// Steps 0 and 2-4 marked: only step 1 and step 5 have routines.
inline constexpr auto kMarked = script(later_steps(0x80670000, 0, 1), step(0x80670040, 1, sound(1)),
                                       later_steps(0x80670080, 2, 3), end_step(0x80670200, 5));

TEST(LaterStepsMark, RegistersOnlyTheRowsItDoesNotMark) {
    const auto& rows = script_routines<&kMarked>;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].vram, 0x80670040u);
    EXPECT_EQ(rows[1].vram, 0x80670200u);
    EXPECT_EQ((script_vrams<&kMarked>), (std::array<uint32_t, 2>{0x80670040u, 0x80670200u}));
    // The table still counts the marked steps: six steps, the marks' rows flagged.
    const auto info = kMarked.info();
    EXPECT_EQ(info[2].index, 2);
    EXPECT_EQ(info[2].count, 3u);
    EXPECT_TRUE(info[0].later && info[2].later);
    EXPECT_FALSE(info[1].later || info[3].later);
    EXPECT_EQ(info[3].index, 5);
}

// A table is constant only when its checks pass.
template <auto Make>
constexpr bool builds() {
    return requires { typename std::integral_constant<std::size_t, (Make(), std::size_t{0})>; };
}
constexpr auto good = [] { return script(later_steps(0x80670000, 0, 2), step(0x80670040, 2)).kRows; };
constexpr auto steps_skipped = [] { return script(later_steps(0x80670000, 0, 2), step(0x80670040, 3)).kRows; };
constexpr auto vram_back = [] { return script(step(0x80670040, 0), later_steps(0x80670000, 1, 2)).kRows; };
constexpr auto vram_same = [] { return script(step(0x80670040, 0), later_steps(0x80670040, 1, 1)).kRows; };
constexpr auto unaligned = [] { return script(later_steps(0x80670002, 0, 1)).kRows; };
constexpr auto empty_mark = [] { return script(later_steps(0x80670000, 0, 0)).kRows; };
constexpr auto leave_in_step = [] { return script(step(0x80670000, 0, leave(3))).kRows; };

TEST(LaterStepsMark, KeepsTheTablesStepAndVramChecks) {
    EXPECT_TRUE(builds<good>());
    EXPECT_FALSE(builds<steps_skipped>());
    EXPECT_FALSE(builds<vram_back>());
    EXPECT_FALSE(builds<vram_same>());
    EXPECT_FALSE(builds<unaligned>());
    EXPECT_FALSE(builds<empty_mark>());
    // leave(k) is a stage's clause, never a step's.
    EXPECT_FALSE(builds<leave_in_step>());
}

class MarkedTable : public scenetest::SceneTest {};

TEST_F(MarkedTable, TheRowsBesideAMarkRunAsBefore) {
    map(script_routines<&kMarked>);
    EXPECT_EQ(run_step(0x80670040), 2);
    EXPECT_EQ(calls_to(sv::support_sound_play).size(), 1u);
}

// Stage 2 and stage 4 leave with numbers of their own, the stage word kept;
// the others move on and stay.
inline constexpr auto kLeaving = script(later_steps(0x8067FF00, 0, 9), staged_step(
    0x80680000, 9, kStage, stage(query(kQ), sound(10)), stage(query(kQ), sound(11)), stage(query(kQ), sound(12), leave(11)),
    stage(query(kQ), sound(13)), stage(query(kQ), sound(14), leave(10))));

// Before the stages: the clock at 13,966,667 us ends the step (17) whatever the stage.
inline constexpr auto kEnding = script(later_steps(0x8068FF00, 0, 16), staged_step(0x80690000, 16, kStage, ends_when(at_time(13'966'667)),
                                                   stage(query(kQ), sound(20)), stage(query(kQ), sound(21)),
                                                   stage(query(kQ), sound(22))));

class LeavingStages : public scenetest::SceneTest {
protected:
    LeavingStages() {
        map(script_routines<&kLeaving>);
        map(script_routines<&kEnding>);
    }
    std::vector<uint32_t> sounds() {
        std::vector<uint32_t> out;
        for (const auto& c : calls_to(sv::support_sound_play)) out.push_back(c.a[0]);
        return out;
    }
};

TEST_F(LeavingStages, AStageLeavesWithItsOwnNumberAndKeepsTheStageWord) {
    struct Case {
        int32_t stage;
        uint32_t done;
        int32_t returns, stage_after;
        std::vector<uint32_t> sounds;
    };
    for (const Case& c : {Case{0, 1, 9, 1, {10}}, Case{1, 1, 9, 2, {11}}, Case{2, 1, 11, 2, {12}}, Case{2, 0, 9, 2, {}},
                          Case{3, 1, 9, 4, {13}}, Case{4, 1, 10, 4, {14}}, Case{4, 0, 9, 4, {}}, Case{5, 1, 9, 5, {}},
                          Case{-1, 1, 9, -1, {}}}) {
        SCOPED_TRACE(c.stage);
        mem().u32(kStage, static_cast<uint32_t>(c.stage));
        answer(kQ, c.done);
        clear_calls();
        EXPECT_EQ(run_step(0x80680000), c.returns);
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kStage)), c.stage_after);
        EXPECT_EQ(sounds(), c.sounds);
    }
}

TEST_F(LeavingStages, TheEndingTestComesBeforeAnyStage) {
    answer(kQ, 1);
    for (int32_t stage : {0, 1, 7, -3}) {
        SCOPED_TRACE(stage);
        mem().u32(kStage, static_cast<uint32_t>(stage));
        // One microsecond short: the stages run as usual.
        set_clock_us(13'966'666);
        clear_calls();
        const int32_t before = run_step(0x80690000);
        EXPECT_EQ(before, 16);
        EXPECT_EQ(sounds().size(), stage == 0 || stage == 1 ? 1u : 0u);
        // On the time: 17 at once, no stage runs, the stage word as it was.
        mem().u32(kStage, static_cast<uint32_t>(stage));
        set_clock_us(13'966'667);
        clear_calls();
        EXPECT_EQ(run_step(0x80690000), 17);
        EXPECT_TRUE(sounds().empty());
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kStage)), stage);
    }
}

}  // namespace marks_leaving_test
