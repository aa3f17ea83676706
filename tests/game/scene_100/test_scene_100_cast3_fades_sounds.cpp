// The three-member cast's cut, the fade script and the sound script through
// file 26's rows against the step kit's fakes: fades waited for (and one not),
// the skip halfword, sounds at their times, the two-sound sub-state steps and
// the run of sounds on the count of a step's own calls.
#include "game/scene_100/cast3_fades_sounds.h"
#include "tests/game/scene_100/cast3_steps.h"

namespace scene_100_cast3_test {

using namespace game::scene_100;  // NOLINT

class Cast3Fades : public Cast3Steps {
protected:
    std::vector<uint32_t> t = table<&cast3_fade_script>();
    void fading(bool on) { mem().u8(sv::kFadeRunningByte, on ? 1 : 0); }
    std::vector<uint32_t> fade_args() { return args(calls_to(sv::support_fade_begin).at(0), 7); }
};

// Fade starts: (0,0,0) kind 2 over 30 frames at 1 s, white kinds 1 and 2 over
// 15 at 77.0 / 77.5 s, black kind 1 over 15 at 102.1 s; each but step 2's
// waits for a running fade first (the clock is not asked then).
TEST_F(Cast3Fades, TheFourFadesStartAtTheirTimesOnceNoFadeRuns) {
    struct Case {
        size_t step;
        uint64_t us;
        std::vector<uint32_t> fade;
        bool waits_for_fade;
    };
    const Case cases[] = {{0, 1'000'000, {kDirector, 0, 0, 0, 30, 0, 2}, true},
                          {2, 77'033'333, {kDirector, 255, 255, 255, 15, 0, 1}, false},
                          {4, 77'533'333, {kDirector, 255, 255, 255, 15, 0, 2}, true},
                          {6, 102'133'333, {kDirector, 0, 0, 0, 15, 0, 1}, true}};
    for (const Case& c : cases) {
        const int32_t own = static_cast<int32_t>(c.step);
        mem().u16(sv::kSkipHalfword, 2);
        fading(true);
        set_clock_us(c.us + 5'000'000);
        clear_calls();
        EXPECT_EQ(run_step(t[c.step]), c.waits_for_fade ? own : own + 1) << c.step;
        if (c.waits_for_fade) {
            EXPECT_TRUE(calls().empty()) << "the clock is not asked while a fade runs";
            fading(false);
            set_clock_us(c.us - 1);
            EXPECT_EQ(run_step(t[c.step]), own);
            EXPECT_EQ(mem().u16(sv::kSkipHalfword), 2u);
            set_clock_us(c.us);
            clear_calls();
            EXPECT_EQ(run_step(t[c.step]), own + 1);
        }
        EXPECT_EQ(fade_args(), c.fade) << c.step;
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
    }
}

// Waits: 1 and 5 clear the skip halfword once the fade is over, 3 and 7
// leave it; the script ends at 8.
TEST_F(Cast3Fades, TheWaitStepsMoveOnWhenTheFadeEnds) {
    for (const auto& [step, clears] : {std::pair<size_t, bool>{1, true}, {3, false}, {5, true}, {7, false}}) {
        const int32_t own = static_cast<int32_t>(step);
        mem().u16(sv::kSkipHalfword, 2);
        fading(true);
        EXPECT_EQ(run_step(t[step]), own);
        fading(false);
        EXPECT_EQ(run_step(t[step]), own + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), clears ? 0u : 2u) << step;
    }
    EXPECT_EQ(run_step(t[8]), 8);
}

class Cast3Sounds : public Cast3Steps {
protected:
    std::vector<uint32_t> t = table<&cast3_sound_script>();
    std::vector<uint32_t> played() {
        std::vector<uint32_t> out;
        for (const auto& c : calls_to(sv::support_sound_play)) out.push_back(c.a[0]);
        return out;
    }
};

// The timed sounds: each plays once on the call that moves on.
TEST_F(Cast3Sounds, EachTimedSoundPlaysOnTheCallThatMovesOn) {
    const std::tuple<size_t, uint64_t, uint32_t> cases[] = {
        {2, 9'100'000, 484},   {3, 13'099'999, 999},  {4, 15'633'000, 1000}, {5, 16'099'999, 485},
        {6, 23'400'000, 486},  {7, 25'099'999, 488},  {8, 34'099'999, 500},  {11, 68'100'000, 1688},
        {13, 102'133'333, 10}, {14, 103'633'333, 502}};
    for (const auto& [step, us, id] : cases) {
        clear_calls();
        set_clock_us(us - 1);
        EXPECT_EQ(run_step(t[step]), static_cast<int32_t>(step));
        set_clock_us(us);
        EXPECT_EQ(run_step(t[step]), static_cast<int32_t>(step) + 1);
        EXPECT_EQ(played(), std::vector<uint32_t>{id}) << step;
    }
    for (size_t s = 15; s <= 19; ++s) EXPECT_EQ(run_step(t[s]), static_cast<int32_t>(s == 15 ? 15 : s + 1)) << s;
    EXPECT_EQ(run_step(t[20]), 20);
}

// Step 0 plays 481 on the first call (T >= 0 holds); step 1 plays 482 at 1.0 s
// and 128 at 3.1 s one call later; step 12 plays 258 and 501 the same way; a
// sub-state neither 0 nor 1 holds them silent.
TEST_F(Cast3Sounds, TheTwoSoundStepsPlayTheirSoundsOnTheSubState) {
    mem().u32(kCast3SoundStage, 7);
    EXPECT_EQ(run_step(t[0]), 1);
    EXPECT_EQ(mem().u32(kCast3SoundStage), 0u);
    set_clock_us(999'999);
    EXPECT_EQ(run_step(t[1]), 1);
    set_clock_us(3'100'000);
    EXPECT_EQ(run_step(t[1]), 1);
    EXPECT_EQ(run_step(t[1]), 2);
    EXPECT_EQ(played(), (std::vector<uint32_t>{481, 482, 128}));
    EXPECT_EQ(mem().u32(kCast3SoundStage), 1u);
    clear_calls();
    mem().u32(kCast3SoundStage, 0);
    set_clock_us(77'533'333);
    EXPECT_EQ(run_step(t[12]), 12);
    EXPECT_EQ(run_step(t[12]), 13);
    EXPECT_EQ(played(), (std::vector<uint32_t>{258, 501}));
    clear_calls();
    for (uint32_t stage : {2u, 0xFFFFFFFFu}) {
        mem().u32(kCast3SoundStage, stage);
        EXPECT_EQ(run_step(t[1]), 1);
        EXPECT_EQ(run_step(t[12]), 12);
    }
    EXPECT_TRUE(played().empty());
}

// Step 10 frame by frame from 42.1 s (step 9 resets the sub-state and the
// count): the cues on the counted calls 1, 31, 55, 85, 115, 175, 214, 403; the
// timed sounds at 52.1, 54.1 and 57.1 s, where the step moves on without
// counting. At 25 frames a second the run ends after 375 calls and the cue of
// 402 never plays.
TEST_F(Cast3Sounds, TheCountedRunPlaysItsCuesAndTheTimedSoundsToTheEnd) {
    const std::vector<uint32_t> all = {1, 31, 55, 85, 115, 175, 214, 403};
    for (const auto& [frame_us, cues_heard] :
         {std::pair<uint64_t, std::vector<uint32_t>>{16'667, all}, {40'000, std::vector<uint32_t>(all.begin(), all.end() - 1)}}) {
        mem().u32(kCast3SoundStage, 5).u32(kCast3SoundCalls, 99);
        set_clock_us(42'099'999);
        EXPECT_EQ(run_step(t[9]), 10);
        EXPECT_EQ(mem().u32(kCast3SoundStage), 0u);
        EXPECT_EQ(mem().u32(kCast3SoundCalls), 0u);
        std::vector<uint32_t> cues, timed;
        uint32_t n = 0;
        int32_t step = 10;
        while (step == 10 && n < 2000) {
            ++n;
            clear_calls();
            step = run_step(t[10]);
            for (uint32_t id : played()) {
                if (id == 496 || id == 487 || id == 498)
                    timed.push_back(id);
                else
                    cues.push_back(n);
            }
            advance_us(frame_us);
        }
        EXPECT_EQ(step, 11);
        EXPECT_EQ(cues, cues_heard) << frame_us;
        EXPECT_EQ(timed, (std::vector<uint32_t>{496, 487, 498})) << frame_us;
        EXPECT_EQ(mem().u32(kCast3SoundCalls), n - 1) << "the last call is not counted";
        EXPECT_EQ(mem().u32(kCast3SoundStage), 0u);
    }
}

// A call at 52.1 s that is also a cue's call plays the timed sound first.
TEST_F(Cast3Sounds, ACallPlaysTheTimedSoundBeforeItsCue) {
    mem().u32(kCast3SoundStage, 0).u32(kCast3SoundCalls, 30);
    set_clock_us(52'099'999);
    EXPECT_EQ(run_step(t[10]), 10);
    EXPECT_EQ(played(), (std::vector<uint32_t>{496, 490}));
    EXPECT_EQ(mem().u32(kCast3SoundCalls), 31u);
    EXPECT_EQ(mem().u32(kCast3SoundStage), 1u);
}

// The sub-state sounds at their exact times: step 10's 496, 487 and 498 (the
// last moving on), step 12's 258 and 501; a microsecond before each, none.
TEST_F(Cast3Sounds, TheSubStateSoundsComeAtTheirExactTimes) {
    const auto has = [&](uint32_t id) {
        const auto p = played();
        return std::count(p.begin(), p.end(), id);
    };
    struct Row {
        size_t step;
        uint32_t stage_before;
        uint64_t at_us;
        uint32_t sound, stage_after;
        int32_t next;
    };
    const Row rows[] = {{10, 0, 52'099'999, 496, 1, 10}, {10, 1, 54'099'999, 487, 2, 10}, {10, 2, 57'099'999, 498, 0, 11},
                        {12, 0, 70'533'333, 258, 1, 12}, {12, 1, 77'533'333, 501, 1, 13}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sound);
        mem().u32(kCast3SoundStage, r.stage_before);
        set_clock_us(r.at_us - 1);
        clear_calls();
        EXPECT_EQ(run_step(t[r.step]), static_cast<int32_t>(r.step));
        EXPECT_EQ(has(r.sound), 0);
        EXPECT_EQ(mem().u32(kCast3SoundStage), r.stage_before);
        set_clock_us(r.at_us);
        clear_calls();
        EXPECT_EQ(run_step(t[r.step]), r.next);
        EXPECT_EQ(has(r.sound), 1);
        EXPECT_EQ(mem().u32(kCast3SoundStage), r.stage_after);
    }
}

}  // namespace scene_100_cast3_test
