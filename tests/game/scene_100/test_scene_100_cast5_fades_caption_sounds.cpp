// The five-member cast's cut, the closing fades, the caption with the kind-87
// loops' hand-over, and the sounds with the footsteps, through file 26's rows
// against the step kit's fakes.
#include "game/scene_100/cast5_fades_captions.h"
#include "game/scene_100/cast5_sounds.h"
#include "tests/game/scene_100/cast5_actor_steps.h"

namespace scene_100_cast5_fcs_test {

using namespace scene_100_test;
using namespace game::scene_100;  // NOLINT

using Cast5Fcs = Cast5Steps;

// Each fade waits for a running one and clears the skip halfword; the closing
// fade asks the clock first.
TEST_F(Cast5Fcs, TheFadesWaitForARunningFadeAndTheSkipFadeComesAt123_22s) {
    const auto t = table<&cast5_fade_script>();
    mem().u8(sv::kFadeRunningByte, 1).u16(sv::kSkipHalfword, 5);
    EXPECT_EQ(run_step(t[0]), 0);
    EXPECT_TRUE(calls().empty());
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    EXPECT_EQ(args(calls_to(sv::support_fade_begin).at(0), 7), (std::vector<uint32_t>{kDirector, 0, 0, 0, 1, 0, 2}));
    mem().u8(sv::kFadeRunningByte, 1);
    clear_calls();
    set_clock_us(123'216'665);
    EXPECT_EQ(run_step(t[2]), 2);
    set_clock_us(123'216'666);
    EXPECT_EQ(run_step(t[2]), 2);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::scene_clock_passed, sv::scene_clock_passed}));
    mem().u8(sv::kFadeRunningByte, 0);
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(args(calls_to(sv::support_fade_begin).at(0), 7), (std::vector<uint32_t>{kDirector, 0, 0, 0, 15, 0, 1}));
    EXPECT_EQ(run_step(t[3]), 4);
    EXPECT_EQ(run_step(t[4]), 4);
    for (int k = 5; k <= 9; ++k) EXPECT_EQ(run_step(t[static_cast<std::size_t>(k)]), k);
}

// The caption: 121 calls from the first to the move on; 23 prefixes, then one
// byte again without a sound; a space typed silently; y 186, or 166 in high
// resolution; then the two texts.
TEST_F(Cast5Fcs, TheCaptionTypesTwentyFourStrokesIn121Calls) {
    const auto t = table<&cast5_caption_script>();
    const char* caption = "THE LONG ROAD NORTH END";  // 23 bytes, 4 spaces
    for (uint32_t i = 0; i < 24; ++i) mem().u8(0x80690000 + i, static_cast<uint8_t>(caption[i]));
    mem().u32(kCast5Caption, 0x80690000);
    for (const bool hires : {false, true}) {
        answer(sv::high_resolution_option_set, hires ? 1 : 0);
        set_clock_us(5'500'000);
        EXPECT_EQ(run_step(t[0]), 1);
        clear_calls();
        int calls = 1;
        while (run_step(t[1]) == 1 && calls < 500) ++calls;
        EXPECT_EQ(calls, 121);
        const auto printed = calls_to(sv::text_print);
        ASSERT_EQ(printed.size(), 24u);
        EXPECT_EQ(printed[22].a[2], hires ? 166u : 186u);
        EXPECT_EQ(printed[22].a[1], 80u);
        EXPECT_EQ(calls_to(sv::support_sound_play).size(), 23u - 4u) << "spaces silent, the 24th stroke silent";
        EXPECT_EQ(mem().u8(kCast5Buffer), 'T');
        EXPECT_EQ(mem().u8(kCast5Buffer + 1), 0u) << "the 24th stroke: one byte";
    }
    clear_calls();
    EXPECT_EQ(run_step(t[2]), 3);
    EXPECT_EQ(args(calls_to(sv::text_print).at(1), 4), (std::vector<uint32_t>{1, 0, 0, kCast5TextB}));
    EXPECT_EQ(run_step(t[11]), 11);
}

// The hand-over: phases only at their times within the 206 calls; the 206th
// stops both loops; reached early, no hand-over at all.
TEST_F(Cast5Fcs, TheLoopHandOverRunsFor206CallsWhateverPhaseItReached) {
    const auto t = table<&cast5_caption_script>();
    struct Case {
        uint64_t us;
        uint32_t k87_starts, k87b_starts;  // loop switches to 1 during the run
    };
    for (const Case& c : {Case{91'616'666, 0, 0}, {92'616'666, 0, 1}, {96'116'666, 1, 1}, {97'116'666, 1, 2}}) {
        set_clock_us(91'616'666);
        EXPECT_EQ(run_step(t[9]), 10);
        clear_calls();
        int n = 1;
        for (; n <= 300; ++n) {
            if (n == 2) set_clock_us(c.us);
            if (run_step(t[10]) == 11) break;
        }
        EXPECT_EQ(n, 206) << c.us;
        uint32_t on87 = 0, on87b = 0;
        for (uint32_t v : ids(sv::cast_k87.set_anim_loop)) on87 += v;
        for (uint32_t v : ids(sv::cast_k87b.set_anim_loop)) on87b += v;
        EXPECT_EQ(on87, c.k87_starts) << c.us;
        EXPECT_EQ(on87b, c.k87b_starts) << c.us;
        EXPECT_EQ(ids(sv::cast_k87.set_anim_loop).back(), 0u);
        EXPECT_EQ(ids(sv::cast_k87b.set_anim_loop).back(), 0u);
        EXPECT_EQ(mem().u32(kLoopCalls), 206u);
    }
}

// Footsteps of step 6 by window: nothing before 23.7 s, 1699 alone, 1698 then
// 1699 in one call, the later windows' single sounds, none from 44.4 s.
TEST_F(Cast5Fcs, Step6PlaysTheFootstepsOfItsWindow) {
    const auto t = table<&cast5_sound_script>();
    answer(sv::cast_k43.current_anim_is, 1);
    struct Case {
        uint64_t us;
        int32_t next;
        std::vector<uint32_t> sounds;
    };
    const Case cases[] = {{23'699'999, 6, {}},          {23'700'000, 6, {1699}}, {27'900'000, 6, {1698, 1699}},
                          {29'900'000, 6, {1699}},      {37'900'000, 6, {1698}}, {42'900'000, 6, {1700}},
                          {44'400'000, 7, {}}};
    for (const Case& c : cases) {
        clear_calls();
        set_clock_us(c.us);
        EXPECT_EQ(run_step(t[6]), c.next) << c.us;
        EXPECT_EQ(ids(sv::support_sound_play), c.sounds) << c.us;
    }
    clear_calls();
    set_clock_us(43'000'000);
    run_step(t[6]);
    EXPECT_EQ(args(calls_to(sv::cast_k43.current_anim_is).at(0), 2), (std::vector<uint32_t>{0x01680003, 20}));
    answer(sv::cast_k43.current_anim_is, 0);
    clear_calls();
    run_step(t[6]);
    EXPECT_EQ(calls_to(sv::cast_k43.current_anim_is).size(), 2u) << "the second frame asked when the first fails";
    EXPECT_TRUE(ids(sv::support_sound_play).empty());
}

// Steps 7, 9 and 11 play no footstep on the frame their time passes; step 10
// plays both kinds' footsteps in one call; a held frame plays on every call.
TEST_F(Cast5Fcs, TheFootstepStepsPlayOnlyWhileWaiting) {
    const auto t = table<&cast5_sound_script>();
    answer(sv::cast_k43.current_anim_is, 1);
    answer(sv::cast_k321.current_anim_is, 1);
    set_clock_us(46'399'999);
    for (int f = 0; f < 2; ++f) EXPECT_EQ(run_step(t[7]), 7);
    EXPECT_EQ(ids(sv::support_sound_play), (std::vector<uint32_t>{1699, 1699}));
    clear_calls();
    set_clock_us(46'400'000);
    EXPECT_EQ(run_step(t[7]), 8);
    EXPECT_EQ(ids(sv::support_sound_play), std::vector<uint32_t>{1690});
    clear_calls();
    set_clock_us(49'400'000);
    EXPECT_EQ(run_step(t[9]), 10);
    EXPECT_TRUE(ids(sv::support_sound_play).empty());
    EXPECT_EQ(ids(sv::support_sound_ring_add), (std::vector<uint32_t>{1577, 1578, 1579}));
    clear_calls();
    EXPECT_EQ(run_step(t[10]), 10);
    EXPECT_EQ(ids(sv::support_sound_play), (std::vector<uint32_t>{1698, 1696}));
    clear_calls();
    set_clock_us(64'000'000);
    EXPECT_EQ(run_step(t[11]), 12);
    EXPECT_TRUE(ids(sv::support_sound_play).empty());
    EXPECT_EQ(ids(sv::support_sound_ring_add), (std::vector<uint32_t>{1580, 1581}));
}

// The timed sounds: step 20 waits silently; step 27's two phases; the end.
TEST_F(Cast5Fcs, TheTimedSoundsAndTheTwoPhaseStep) {
    const auto t = table<&cast5_sound_script>();
    set_clock_us(84'116'666);
    EXPECT_EQ(run_step(t[20]), 21);
    EXPECT_TRUE(ids(sv::support_sound_play).empty());
    set_clock_us(99'916'666);
    mem().u32(kCast5SoundPhase, 9);
    EXPECT_EQ(run_step(t[26]), 27);
    EXPECT_EQ(mem().u32(kCast5SoundPhase), 0u);
    clear_calls();
    set_clock_us(200'000'000);
    EXPECT_EQ(run_step(t[27]), 27);
    EXPECT_EQ(run_step(t[27]), 28);
    EXPECT_EQ(ids(sv::support_sound_play), (std::vector<uint32_t>{473, 474}));
    mem().u32(kCast5SoundPhase, 2);
    EXPECT_EQ(run_step(t[27]), 27);
    EXPECT_EQ(run_step(t[5]), 6);
    EXPECT_EQ(run_step(t[31]), 31);
}

}  // namespace scene_100_cast5_fcs_test
