// Scene 114's prop scripts after the set-up (code file 40): next and stay of
// each step, the rests; prop part 1's descent and rises on
// timer (3, 1) (the stop frames writing nothing, the rises unclamped from
// exactly 25.0 and 147.0); the pulse script's reset once and a pulse frame on
// every call of its step 2.
#include <bit>
#include <tuple>
#include <vector>

#include "game/scene_114/props.h"
#include "game/scene_114/scene_114.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_114_props_test {

using namespace game::scene_114;  // NOLINT
namespace sv = ::game::step_services;
// Each script's routines in step order and the whole file's rows:
// Scene114Listing.*.

TEST(Scene114Props, EachStepMovesOnOrStaysAndTheRestsHold) {
    const auto check = [](const auto& info, std::vector<int32_t> rests) {
        for (const auto& r : info) {
            if (r.later) continue;
            for (uint32_t k = 0; k < r.count; ++k) {
                const int32_t i = r.index + static_cast<int32_t>(k);
                const bool rest = std::find(rests.begin(), rests.end(), i) != rests.end();
                EXPECT_EQ(r.next, rest ? r.index : r.index + 1) << i;
                EXPECT_EQ(r.stay, r.index) << i;
            }
        }
    };
    check(script_seen::info_of<&prop1_script>, {7});
    check(script_seen::info_of<&hold_a_script>, {1, 2, 3});
    check(script_seen::info_of<&hold_b_script>, {1, 2, 3});
    check(script_seen::info_of<&short_c_script>, {3});
    check(script_seen::info_of<&short_d_script>, {3});
    check(script_seen::info_of<&pulse_script>, {2, 3});
    check(script_seen::info_of<&short_e_script>, {3});
}

class Scene114PropSteps : public scenetest::SupportSceneTest {
protected:
    Scene114PropSteps() : SupportSceneTest(kFile, 0, 7) {}
};

TEST_F(Scene114PropSteps, PartOneDescendsThenRisesUnclampedOnItsTimer) {
    for (uint32_t d : {0x801E87F8u, 0x801E8808u, 0x801E8810u}) setd(d, 1'000'000.0);
    setf(0x801E8800, 9.0f);
    set_clock_us(21'933'333);
    EXPECT_EQ(run_step(0x801E3A38), 2);
    EXPECT_TRUE(sounds().empty());
    set_clock_us(21'933'334);
    EXPECT_EQ(run_step(0x801E3A38), 3);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{578}));
    // 4.5 s of 9.0: 145 - 120 x 0.5.
    advance_us(4'500'000);
    EXPECT_EQ(run_step(0x801E3A90), 3);
    EXPECT_EQ(f(record(1) + 0x08), 85.0f);
    // The timer passes: stopped, sound 579, nothing written.
    advance_us(4'600'000);
    setf(record(1) + 0x08, -1.0f);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3A90), 4);
    EXPECT_EQ(f(record(1) + 0x08), -1.0f);
    EXPECT_EQ(sounds(), (std::vector<uint32_t>{579}));
    EXPECT_EQ(calls_to(sv::actor_timer_stop).size(), 1u);
    // The first rise from exactly 25.0 on a restarted timer, restarted again at its end.
    run_args(sv::actor_timer_start, {3, 1});
    EXPECT_EQ(run_step(0x801E3BA0), 5);
    EXPECT_EQ(f(record(1) + 0x08), 25.0f) << "from exactly 25.0";
    advance_us(3'999'999);
    EXPECT_EQ(run_step(0x801E3BA0), 5);
    EXPECT_LT(f(record(1) + 0x08), 147.0f) << "ends short of 147.0";
    EXPECT_GT(f(record(1) + 0x08), 146.99f);
    advance_us(1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3BA0), 6);
    EXPECT_EQ(calls_to(sv::actor_timer_start).size(), 1u) << "restarted for the next rise";
    advance_us(2'000'000);
    EXPECT_EQ(run_step(0x801E3C58), 6);
    EXPECT_EQ(f(record(1) + 0x08), 207.5f);  // 147 + 121 x 0.5
    EXPECT_EQ(f(record(0) + 0x08), 0.0f) << "part 0 untouched";
}

TEST_F(Scene114PropSteps, ThePulseScriptResetsOnceThenPulsesEveryFrame) {
    mem().u32(kPulse.counter, 9).u32(kPulse.phase, 1);
    EXPECT_EQ(run_step(0x801E415C), 2);
    EXPECT_EQ(mem().u32(kPulse.counter), 0u);
    EXPECT_EQ(mem().u32(kPulse.phase), 0u);
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(run_step(0x801E4184), 2);
        EXPECT_EQ(mem().u32(kPulse.counter), k + 1);
    }
    EXPECT_EQ(mem().u8(record(6) + 0x48), 136u);  // trunc(128 + 127 x 2 / 30)
}

}  // namespace scene_114_props_test
