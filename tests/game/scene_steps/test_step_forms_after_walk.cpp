// The forms of walks: after(...) actions made on every call once the branch
// the trigger took has made its own (in a step and in a stage, which still
// moves on or stays as before); walk_plan's word (target - field) / n in
// single precision against the MIPS oracle's rows, an n of 0 giving the
// infinity (0 / 0 a NaN) without a trap, a missing chain reported once and
// the word kept.
#include <cmath>

#include "game/scene_steps/script.h"
#include "tests/game/scene_101/scene_101_walks_golden.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace after_walk_forms_test {

using namespace game::steps;  // NOLINT
namespace sv = ::game::step_services;

constexpr uint32_t kWord = 0x80650000, kRecord = 0x80650100, kWords = 0x80650200, kStage = 0x80650400;
constexpr Target kField = through(kWord, 0x08, Width::f32);
constexpr uint32_t kQ = sv::cast_k50.anim_done;

inline constexpr auto kRows = script(
    step(0x80670000, 0, query(kQ), sound(1), hold(sound(2)), after(sound(3), sound(4))),
    staged_step(0x80670040, 1, kStage, stage(query(kQ), sound(1), after(sound(3))), stage(query(kQ), sound(5), after(sound(6)))),
    step(0x80670080, 2, walk_plan(kWords, word(kWords + 4), kField, word(kWords + 8)), to(2)));

class AfterWalkForms : public scenetest::SceneTest {
protected:
    AfterWalkForms() {
        map(script_routines<&kRows>);
        mem().u32(kWord, kRecord);
    }
    std::vector<uint32_t> sounds() {
        std::vector<uint32_t> out;
        for (const auto& c : calls_to(sv::support_sound_play)) out.push_back(c.a[0]);
        return out;
    }
};

TEST_F(AfterWalkForms, AfterActionsFollowEitherBranch) {
    struct Case {
        uint32_t holds;
        int32_t returns;
        std::vector<uint32_t> sounds;
    };
    for (const Case& c : {Case{1, 1, {1, 3, 4}}, Case{0, 0, {2, 3, 4}}}) {
        answer(kQ, c.holds);
        clear_calls();
        EXPECT_EQ(run_step(0x80670000), c.returns);
        EXPECT_EQ(sounds(), c.sounds);
    }
    // In a stage: the stage's own after its actions; the stage moves on, or the last goes on.
    mem().u32(kStage, 0);
    answer(kQ, 0);
    clear_calls();
    EXPECT_EQ(run_step(0x80670040), 1);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{3}));
    EXPECT_EQ(mem().u32(kStage), 0u);
    answer(kQ, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x80670040), 1);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(mem().u32(kStage), 1u);
    clear_calls();
    EXPECT_EQ(run_step(0x80670040), 2);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{5, 6}));
}

TEST_F(AfterWalkForms, WalkPlanDividesInSinglePrecisionAsTheMipsRows) {
    for (const auto& row : scene_101_walks_golden::kWalkPlan) {
        mem().u32(kWords + 4, row[0]).u32(kRecord + 8, row[1]).u32(kWords + 8, row[2]).u32(kWords, 0x12345678);
        EXPECT_EQ(run_step(0x80670080), 2);
        const float got = std::bit_cast<float>(mem().u32(kWords));
        if (std::isnan(std::bit_cast<float>(row[3])))
            EXPECT_TRUE(std::isnan(got)) << "0 / 0";
        else
            EXPECT_EQ(mem().u32(kWords), row[3]) << std::hex << row[0] << " " << row[1] << " " << row[2];
    }
}

TEST_F(AfterWalkForms, AWalkPlanWithoutItsFieldKeepsTheWordAndSaysSoOnce) {
    mem().u32(kWord, 0).u32(kWords, 0x12345678);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x80670080), 2);
    EXPECT_EQ(run_step(0x80670080), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mem().u32(kWords), 0x12345678u);
    EXPECT_NE(said.find("0x80670080"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x80670080", said.find("0x80670080") + 1), std::string::npos) << "once: " << said;
}

}  // namespace after_walk_forms_test
