// Service calls of 17 arguments (a0-a3 and thirteen stack words, the last at
// sp+0x40, the mapped effect spawn's), and a staged step whose first stage is
// 1: at 0 (or past its last) it stays and calls nothing.
#include "game/scene_steps/script.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace wide_call_forms_test {

using namespace game::steps;  // NOLINT
namespace sv = ::game::step_services;

constexpr uint32_t kData = 0x80650000, kStage = 0x80650400;

inline constexpr auto kRows = script(
    step(0x80670000, 0,
         service(sv::spawn_effect_model_mapped,
                 {2, -8.0f, word(kData), -39.0f, 0, 335, 0, word(kData + 4), 0.5f, 200, 100, 40, 255, 255, 255, 3, 1})),
    staged_step(0x80670040, 1, kStage, no_stage(), stage(sound(1)), stage(query(sv::cast_k52.anim_done), sound(2)),
                stage(sound(3))));

class WideCallForms : public scenetest::SceneTest {
protected:
    WideCallForms() { map(script_routines<&kRows>); }
};

TEST_F(WideCallForms, SeventeenArgumentsReachTheStackToSp40) {
    mem().u32(kData, std::bit_cast<uint32_t>(12.0f)).u32(kData + 4, std::bit_cast<uint32_t>(0.75f));
    EXPECT_EQ(run_step(0x80670000), 1);
    const auto spawns = calls_to(sv::spawn_effect_model_mapped);
    ASSERT_EQ(spawns.size(), 1u);
    const auto& c = spawns[0];
    EXPECT_EQ(c.a[0], 2u);
    EXPECT_EQ(c.a[1], std::bit_cast<uint32_t>(-8.0f));
    EXPECT_EQ(c.a[2], std::bit_cast<uint32_t>(12.0f));  // [A] read at the call
    EXPECT_EQ(c.a[3], std::bit_cast<uint32_t>(-39.0f));
    const uint32_t stack[13] = {0,   335, 0,   std::bit_cast<uint32_t>(0.75f), std::bit_cast<uint32_t>(0.5f), 200, 100,
                                40,  255, 255, 255,                            3,                              1};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(c.stack[i], stack[i]) << "sp+0x" << std::hex << 0x10 + 4 * i;
}

TEST_F(WideCallForms, AStagedStepFromStageOneStaysAtZeroWithoutACall) {
    struct Case {
        int32_t stage;
        uint32_t done;
        int32_t returns;
        uint32_t stage_after;
        std::vector<uint32_t> sounds;
    };
    const Case cases[] = {
        {0, 1, 1, 0, {}},   // the stage before the first: nothing
        {1, 0, 1, 2, {1}},  // the first stage moves on
        {2, 0, 1, 2, {}},   // waits for its test
        {2, 1, 1, 3, {2}},
        {3, 0, 2, 3, {3}},  // the last goes on and keeps its stage
        {4, 1, 1, 4, {}},   // past the last: stays for good
        {-1, 1, 1, static_cast<uint32_t>(-1), {}},
    };
    for (const Case& k : cases) {
        mem().u32(kStage, static_cast<uint32_t>(k.stage));
        answer(sv::cast_k52.anim_done, k.done);
        clear_calls();
        EXPECT_EQ(run_step(0x80670040), k.returns) << k.stage;
        EXPECT_EQ(mem().u32(kStage), k.stage_after) << k.stage;
        std::vector<uint32_t> sounds;
        for (const auto& c : calls_to(sv::support_sound_play)) sounds.push_back(c.a[0]);
        EXPECT_EQ(sounds, k.sounds) << k.stage;
        if (k.stage == 0 || k.stage >= 4 || k.stage < 0) {
            EXPECT_TRUE(calls().empty()) << k.stage;
        }
    }
}

}  // namespace wide_call_forms_test
