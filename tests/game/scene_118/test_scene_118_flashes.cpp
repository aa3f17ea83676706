// Scene 118's flashes of support parts 7 and 8 through file 44's rows on the
// kit's fakes: the listing's addresses, each flash placing and showing its part
// and starting its frame timer, part 7's 5-frame fade (255, 204, 153, 102, 51,
// then hidden) and part 8's 10-frame growing fade (scale 1.0, 2.9, 10.5, 18.1
// with alpha 255, 229, 127, 25), never alpha 0.
#include <vector>

#include "game/scene_118/support_flashes.h"
#include "tests/game/scene_steps/script_seen.h"
#include "tests/game/scene_steps/support_scene_fixture.h"

namespace scene_118_flashes_test {

namespace s118 = ::game::scene_118;
namespace sv = ::game::step_services;

// Runs the flash scripts of two support parts and follows what they write into the part's record
// and its shown byte. A flash step waits for another actor's slot to reach a given step, or for
// the clock, then places the part, resets its alpha and shows it. The fade step after it is run
// once per frame until it hides the part and moves on. Later flashes in a test reuse the record
// left by earlier ones, so the order of the calls matters.
class Scene118Flashes : public scenetest::SupportSceneTest {
protected:
    Scene118Flashes() : SupportSceneTest(s118::kFile, 3, 10, 12) {}
    uint32_t alpha(uint32_t n) { return mem().u8(record(n) + 0x4B); }
    uint32_t shown(uint32_t n) { return mem().u8(part(n) + 0x22); }
};

TEST(Scene118FlashListing, BothFlashScriptsAre21StepsAtTheirAddresses) {
    using script_seen::vrams;
    const auto seven = vrams<&s118::part7_flash_script>();
    const auto eight = vrams<&s118::part8_flash_script>();
    ASSERT_EQ(seven.size(), 21u);
    ASSERT_EQ(eight.size(), 21u);
    // Chosen steps pin the script, including both ends of evenly spaced runs: steps 7 to 14 span
    // 0x70 bytes, seven gaps of 16.
    const std::vector<std::pair<size_t, uint32_t>> at7 = {{0, 0x801E4E5C}, {1, 0x801E4EA0}, {5, 0x801E4EE0}, {6, 0x801E4FB8},
                                                          {7, 0x801E50F8}, {14, 0x801E5168}, {15, 0x801E5178}, {16, 0x801E524C},
                                                          {17, 0x801E538C}, {18, 0x801E539C}, {19, 0x801E53AC}, {20, 0x801E53BC}};
    for (const auto& [i, a] : at7) EXPECT_EQ(seven[i], a) << i;
    const std::vector<std::pair<size_t, uint32_t>> at8 = {{0, 0x801E53CC}, {1, 0x801E5410}, {5, 0x801E5450}, {6, 0x801E5550},
                                                          {7, 0x801E56CC}, {8, 0x801E57CC}, {9, 0x801E5948}, {16, 0x801E59B8},
                                                          {17, 0x801E59C8}, {18, 0x801E5AC4}, {19, 0x801E5C40}, {20, 0x801E5C50}};
    for (const auto& [i, a] : at8) EXPECT_EQ(eight[i], a) << i;
    const auto& i7 = script_seen::info_of<&s118::part7_flash_script>;
    const auto& i8 = script_seen::info_of<&s118::part8_flash_script>;
    EXPECT_EQ(i7[i7.size() - 1].next, 20) << "a rest";
    EXPECT_EQ(i8[i8.size() - 1].next, 20);
    // Entry 19 names itself as next, so part 8's script already rests there and does not advance
    // to entry 20.
    EXPECT_EQ(i8[i8.size() - 2].next, 19);
}

TEST_F(Scene118Flashes, PartSevenFlashesAtActorZerosStep17AndFadesOverFiveFrames) {
    setf(0x801EDD0C, 12.5f);
    setf(0x801EDD10, -3.0f);
    // One step short of 17, the flash must hold at 5 and leave the part hidden.
    set_slot_step(0, 0, 16);
    EXPECT_EQ(run_step(0x801E4EE0), 5);
    EXPECT_EQ(shown(7), 0u);
    set_slot_step(0, 0, 17);
    EXPECT_EQ(run_step(0x801E4EE0), 6);
    EXPECT_EQ(f(record(7) + 0x04), 12.5f);
    // The 10.5 was not planted, unlike the coordinates on either side, so it is the script's own
    // constant.
    EXPECT_EQ(f(record(7) + 0x08), 10.5f);
    EXPECT_EQ(f(record(7) + 0x0C), -3.0f);
    EXPECT_EQ(mem().u16(record(7) + 0x12), 6999u);
    EXPECT_EQ(alpha(7), 255u);
    EXPECT_EQ(shown(7), 1u);
    ASSERT_EQ(calls_to(sv::actor_frame_timer_start).size(), 1u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start)[0].a[0], 3u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start)[0].a[1], 7u);
    std::vector<uint32_t> a;
    int32_t next = 6;
    // The limit of six runs keeps a fade that never ends from hanging the test. Five runs write
    // 255 down to 51 in steps of 51, and the sixth returns 7.
    for (int k = 0; k < 6 && next == 6; ++k) {
        next = run_step(0x801E4FB8);
        a.push_back(alpha(7));
        next_frame();
    }
    EXPECT_EQ(next, 7);
    EXPECT_EQ(a, (std::vector<uint32_t>{255, 204, 153, 102, 51, 51})) << "the last frame hides without writing";
    EXPECT_EQ(shown(7), 0u);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
    // The timed flash: 1,149,999 us, at once when the clock has passed it.
    set_clock_us(2'000'000);
    EXPECT_EQ(run_step(0x801E5178), 16);
    EXPECT_EQ(mem().u16(record(7) + 0x12), 2168u);
    EXPECT_EQ(shown(7), 1u);
}

TEST_F(Scene118Flashes, PartEightGrowsAsItFadesOverTenFrames) {
    set_slot_step(0, 0, 17);
    // Leaves the record as a finished flash would, at scale 18.1 and alpha 25, so the reset to 1.0
    // and 255 can be seen.
    setf(record(8) + 0x18, 18.1f);
    mem().u8(record(8) + 0x4B, 25);
    EXPECT_EQ(run_step(0x801E5450), 6);
    EXPECT_EQ(f(record(8) + 0x18), 1.0f);
    EXPECT_EQ(f(record(8) + 0x1C), 1.0f);
    EXPECT_EQ(alpha(8), 255u);
    std::vector<float> s;
    std::vector<uint32_t> a;
    int32_t next = 6;
    for (int k = 0; k < 11 && next == 6; ++k) {
        next = run_step(0x801E5550);
        // The eleventh run hides the part and returns 7, so its values are not collected and ten
        // samples remain.
        if (next == 6) {
            s.push_back(f(record(8) + 0x18));
            a.push_back(alpha(8));
            EXPECT_EQ(f(record(8) + 0x1C), s.back());
        }
        next_frame();
    }
    EXPECT_EQ(next, 7);
    // Guards the indexing below, since s and a are filled together.
    ASSERT_EQ(s.size(), 10u);
    EXPECT_EQ(s[0], 1.0f);
    EXPECT_FLOAT_EQ(s[1], 2.9f);
    EXPECT_FLOAT_EQ(s[5], 10.5f);
    EXPECT_FLOAT_EQ(s[9], 18.1f);
    EXPECT_EQ((std::vector<uint32_t>{a[0], a[1], a[5], a[9]}), (std::vector<uint32_t>{255, 229, 127, 25}));
    for (int n = 0; n < 10; ++n) {
        const float fr = static_cast<float>(n) / 10.0f;
        // Exact equality holds the step to this order of single-precision operations. For n = 5
        // the fraction is 0.5, giving 0.5 * 19 + 1 = 10.5.
        EXPECT_EQ(s[n], fr * 19.0f + 1.0f) << n;
        // The cast to int drops the fraction: n = 5 gives 127.5 and so 127, n = 9 gives 25.5 and
        // so 25.
        EXPECT_EQ(a[n], static_cast<uint32_t>(static_cast<int>(fr * -255.0f + 255.0f)) & 0xFF) << n;
    }
    EXPECT_EQ(shown(8), 0u);
    // Actor 4's slot 0 at step 30: the second flash.
    setf(0x801EDD28, 4.0f);
    // Step 29 is one short of the trigger, so step 7 of the script holds; at 30 it goes on to 8.
    set_slot_step(4, 0, 29);
    EXPECT_EQ(run_step(0x801E56CC), 7);
    set_slot_step(4, 0, 30);
    EXPECT_EQ(run_step(0x801E56CC), 8);
    EXPECT_EQ(f(record(8) + 0x04), 4.0f);
    // The planted 4.0 supplies the first coordinate, while -78.5 comes from the script itself.
    EXPECT_EQ(f(record(8) + 0x0C), -78.5f);
    EXPECT_EQ(mem().u16(record(8) + 0x12), 7161u);
}

}  // namespace scene_118_flashes_test
