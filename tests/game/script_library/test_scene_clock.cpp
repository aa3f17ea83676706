// The scene clock, the frame counter, the actor and frame timers, the pause's
// confirmation and the confirmation prompt against their contracts, with the
// conversions checked against the MIPS results.
#include <bit>

#include "game/vram/core.h"
#include "tests/game/script_library/library_fixture.h"
#include "tests/game/script_library/library_oracle_golden.h"

namespace scene_clock_test {

namespace sl = game::script_library;
namespace v = sl::vram;
using namespace sl;

class SceneClock : public gametest::LibraryTest {
protected:
    // An actor timer is two key words followed by a 64-bit start time; a frame timer is two key
    // words followed by one 32-bit word.
    uint32_t timer_record(uint32_t i) { return timers::kActor + timers::kActorSize * i; }
    uint32_t frame_record(uint32_t i) { return timers::kFrame + timers::kFrameSize * i; }
    // A record is free when both key words are 0xFFFFFFFF. The count is kept apart from the
    // records, so both have to be reset together.
    void free_timers() {
        for (uint32_t i = 0; i < 32; ++i) mem().words(timer_record(i), {0xFFFFFFFF, 0xFFFFFFFF, 0, 0});
        mem().u32(timers::kActorCount, 0);
    }
};

TEST_F(SceneClock, TheClockIsOsTimeLessThePausedTotalAndResetsToIt) {
    set_ticks(0x100000005ull);
    put_u64(clock::kPausedTotal, 7);
    run(v::scene_clock_now);
    // 0x100000005 - 7 borrows from the high word, so subtracting only the low halves would leave a
    // wrong upper word.
    EXPECT_EQ(result64(), 0xFFFFFFFEull);
    run(v::scene_clock_reset);
    EXPECT_EQ(u64(clock::kPausedTotal), 0u);
    // The reset stores the raw tick value: the paused total it clears is not subtracted from the
    // scene's start.
    EXPECT_EQ(u64(clock::kSceneStart), 0x100000005ull);
}

TEST_F(SceneClock, PassedComparesTheElapsedMicrosecondsUnsigned64) {
    uint64_t elapsed = 0;
    fake(v::scene_clock_elapsed_us).does([&](uint8_t*, vuderu_context* c) {
        // A 64-bit result comes back with its high word in r2 and its low word in r3.
        c->r2 = static_cast<uint32_t>(elapsed >> 32);
        c->r3 = static_cast<uint32_t>(elapsed);
    });
    struct Case {
        // The limit arrives as a high and a low word, and reaching it exactly counts as passed.
        // 0xFFFFFFFF against 1:0 fails although its low word is larger, and 0x80000000 against
        // 0x7FFFFFFF passes, which a signed comparison of the low words would get wrong.
        uint64_t elapsed;
        uint32_t hi, lo, passed;
    } cases[] = {{0, 0, 0, 1},           {1999999, 0, 2000000, 0}, {2000000, 0, 2000000, 1},
                 {0xFFFFFFFF, 1, 0, 0},  {0x100000000ull, 1, 0, 1}, {0x80000000ull, 0, 0x7FFFFFFF, 1}};
    for (const Case& c : cases) {
        elapsed = c.elapsed;
        EXPECT_EQ(run(v::scene_clock_passed, c.hi, c.lo), c.passed) << c.elapsed;
    }
}

TEST_F(SceneClock, FramesCountAndPassUnsigned) {
    run(v::scene_frames_reset);
    for (int i = 0; i < 3; ++i) run(v::scene_frames_tick);
    EXPECT_EQ(mem().u32(clock::kFrames), 3u);
    EXPECT_EQ(run(v::scene_frames_passed, 3), 1u);
    EXPECT_EQ(run(v::scene_frames_passed, 4), 0u);
    // Read as signed, this limit would be -1 and 3 frames would already have passed it.
    EXPECT_EQ(run(v::scene_frames_passed, 0xFFFFFFFFu), 0u);
    mem().u32(clock::kFrames, 0xFFFFFFFF);
    run(v::scene_frames_tick);  // wraps
    EXPECT_EQ(mem().u32(clock::kFrames), 0u);
}

TEST_F(SceneClock, ElapsedMicrosecondsAreTheMipsConversionOfTheTicks) {
    free_timers();
    for (const auto& g : library_oracle::kTicksToUs) {
        set_ticks(0);
        // The key 2, 9 stays running from one row to the next, so each start restarts the same
        // record instead of using up another. Starting at tick 0 makes the golden tick value the
        // elapsed time itself.
        run(v::actor_timer_start, 2, 9);
        set_ticks(g.ticks);
        run(v::actor_timer_elapsed_us, 2, 9);
        EXPECT_EQ(result64(), g.us) << std::hex << g.ticks;
    }
}

TEST_F(SceneClock, PassedAtTheMipsThresholdOfDurationTimesScale) {
    free_timers();
    // Each golden row gives the first microsecond at which duration times scale is reached. The
    // timer must have passed at that value and must not have passed one microsecond earlier.
    for (const auto& g : library_oracle::kThresholds) {
        put_u64(clock::kTimerScale, g.scale_bits);
        set_ticks(1000);
        run(v::actor_timer_start, 3, 8000);
        set_ticks(1000 + ticks_of_us(g.us));
        EXPECT_EQ(run(v::actor_timer_passed, 3, 8000, g.duration_bits), 1u) << std::hex << g.duration_bits;
        // A threshold of 0 has no earlier microsecond to try, and subtracting 1 would wrap the
        // unsigned value.
        if (g.us == 0) continue;
        set_ticks(1000 + ticks_of_us(g.us - 1));
        EXPECT_EQ(run(v::actor_timer_passed, 3, 8000, g.duration_bits), 0u) << std::hex << g.duration_bits;
    }
}

// Starts and stops on planted tables: the records and the count afterwards.
TEST_F(SceneClock, TimerStartsRestartOrTakeTheFirstFreeRecord) {
    // A start looks for its key only among the first count records, then takes the first free
    // record of the table and raises the count. With 1, 5 and 2, 7 planted and a count of 1,
    // record 1 is not looked at, so 2, 7 is written again into record 2 and the count becomes 2.
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> planted;  // keys of records 0.. (the rest free)
        uint32_t count;
        uint32_t expect_record, expect_count;
    } cases[] = {
        {"a new key takes the first free record", {{1, 5}}, 1, 1, 2},
        {"a running key among the first count restarts", {{1, 5}, {2, 7}}, 2, 1, 2},
        {"a key past the first count records takes another", {{1, 5}, {2, 7}}, 1, 2, 2},
        {"with a count of 0 the key is not looked for", {{2, 7}}, 0, 1, 1},
        {"a freed hole is taken first", {{1, 5}, {-1, -1}, {3, 3}}, 2, 1, 3},
    };
    for (const Case& c : cases) {
        free_timers();
        for (uint32_t i = 0; i < c.planted.size(); ++i)
            mem().words(timer_record(i), {static_cast<uint32_t>(c.planted[i].first),
                                          static_cast<uint32_t>(c.planted[i].second), 0, 0});
        mem().u32(timers::kActorCount, c.count);
        // The time is wider than 32 bits, so the check of the start covers both of its words.
        set_ticks(0x1234567890ull);
        run(v::actor_timer_start, 2, 7);
        const uint32_t r = timer_record(c.expect_record);
        EXPECT_EQ(mem().u32(r), 2u) << c.name;
        EXPECT_EQ(mem().u32(r + 4), 7u) << c.name;
        EXPECT_EQ(u64(r + 8), 0x1234567890ull) << c.name;
        EXPECT_EQ(mem().u32(timers::kActorCount), c.expect_count) << c.name;
    }
}

TEST_F(SceneClock, AFullTableIsWrittenPastItsEndInsideRdramAndAWalkStopsAtTheEnd) {
    free_timers();
    // None of these keys equals 4, 4 or 5, 5 and no record is free, so neither the restart nor a
    // free record inside the table can serve the starts below.
    for (uint32_t i = 0; i < 32; ++i) mem().words(timer_record(i), {9, i, 0, 0});
    mem().u32(timers::kActorCount, 32);
    // The frame timers that follow: none free at the timer walk's stride, then a free pair further on.
    for (uint32_t a = timer_record(32); a < timer_record(40); a += 4) mem().u32(a, 0);
    mem().words(timer_record(40), {0xFFFFFFFF, 0xFFFFFFFF});
    run(v::actor_timer_start, 4, 4);
    EXPECT_EQ(mem().u32(timer_record(40)), 4u);
    EXPECT_EQ(mem().u32(timers::kActorCount), 33u);
    // Nothing free up to the end of RDRAM: reported, nothing written.
    mem().words(timer_record(40), {1, 1});
    run(v::actor_timer_start, 5, 5);
    EXPECT_EQ(mem().u32(timers::kActorCount), 33u);
}

TEST_F(SceneClock, StopFreesTheRecordAndAMissingKeyIsPassedWithNothingElapsed) {
    free_timers();
    set_ticks(500);
    run(v::actor_timer_start, 1, 2);
    run(v::actor_timer_start, 3, 4);
    run(v::actor_timer_stop, 1, 2);
    EXPECT_EQ(mem().u32(timer_record(0)), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u32(timer_record(0) + 4), 0xFFFFFFFFu);
    EXPECT_EQ(u64(timer_record(0) + 8), 0u);
    // The count is the number of running timers, not an index past the last one: 3, 4 is still in
    // record 1 while the count is 1.
    EXPECT_EQ(mem().u32(timers::kActorCount), 1u);
    run(v::actor_timer_stop, 1, 2);  // no longer running: nothing
    EXPECT_EQ(mem().u32(timers::kActorCount), 1u);
    set_ticks(1000000);
    // A key that is not running answers passed even for a duration of 100.0, while its elapsed
    // time reads 0. A caller that polls a stopped timer therefore goes on at once instead of
    // waiting for ever.
    EXPECT_EQ(run(v::actor_timer_passed, 1, 2, std::bit_cast<uint32_t>(100.0f)), 1u);
    run(v::actor_timer_elapsed_us, 1, 2);
    EXPECT_EQ(result64(), 0u);
}

TEST_F(SceneClock, FrameTimersResetAndStopTheFirstMatchingRecord) {
    // The filler shows that the reset really writes the records and does not merely find them
    // clear.
    mem().fill(timers::kFrame, 32 * 12, 0x55);
    run(v::actor_frame_timers_reset);
    for (uint32_t i = 0; i < 32; ++i) {
        EXPECT_EQ(mem().u32(frame_record(i)), 0xFFFFFFFFu);
        EXPECT_EQ(mem().u32(frame_record(i) + 8), 0u);
    }
    EXPECT_EQ(mem().u32(timers::kFrameCount), 0u);
    // The same key is planted twice, told apart by 40 and 41. Both records lie beyond the first
    // two, so the stop cannot limit its search to the count as a start of an actor timer does.
    mem().words(frame_record(3), {2, 5, 40}).words(frame_record(6), {2, 5, 41}).u32(timers::kFrameCount, 2);
    run(v::actor_frame_timer_stop, 2, 5);
    EXPECT_EQ(mem().u32(frame_record(3)), 0xFFFFFFFFu);
    EXPECT_EQ(mem().u32(frame_record(3) + 8), 0u);
    EXPECT_EQ(mem().u32(frame_record(6) + 8), 41u);
    EXPECT_EQ(mem().u32(timers::kFrameCount), 1u);
    // A key that is not running: the walk ends at the end of RDRAM, nothing changes.
    run(v::actor_frame_timer_stop, 7, 7);
    EXPECT_EQ(mem().u32(timers::kFrameCount), 1u);
}

TEST_F(SceneClock, PauseConfirmedAsksThePromptThenTheTimeOut) {
    // Nothing is asked while the game is not paused. A prompt answer of exactly 1 confirms without
    // asking the time-out; any other answer, such as the 2 in the last row, leaves the result to
    // the time-out.
    struct Case {
        uint32_t paused, prompt, timed_out, result;
        std::vector<uint32_t> calls;
    } cases[] = {{0, 1, 1, 0, {}},
                 {1, 1, 0, 1, {v::scene_pause_prompt}},
                 {1, 0, 0, 0, {v::scene_pause_prompt, v::scene_pause_timed_out}},
                 {1, 2, 1, 1, {v::scene_pause_prompt, v::scene_pause_timed_out}}};
    for (const Case& c : cases) {
        clear_order();
        neighbour(v::scene_pause_prompt, c.prompt);
        neighbour(v::scene_pause_timed_out, c.timed_out);
        mem().u32(clock::kPaused, c.paused);
        EXPECT_EQ(run(v::scene_pause_confirmed), c.result);
        EXPECT_EQ(order(), c.calls);
    }
}

class ClockPrompt : public SceneClock {
protected:
    ClockPrompt() {
        print_ = &neighbour(game::vram::text_print);
        // A paused total other than 0 lets the tests tell the scene clock from raw ticks.
        put_u64(clock::kPausedTotal, 100);
    }
    const std::vector<gametest::FakeCall>& prints() { return print_->calls(); }
    gametest::Fake* print_ = nullptr;
};

TEST_F(ClockPrompt, ResetClearsBeginMarksTheSceneClock) {
    mem().words(prompt::kCount, {3, 1, 1, 1, 9, 9});
    run(v::prompt_reset);
    // The range ends at kMark + 8 because the mark is a 64-bit value.
    for (uint32_t a = prompt::kCount; a < prompt::kMark + 8; a += 4) EXPECT_EQ(mem().u32(a), 0u);
    mem().u32(prompt::kPrevious, 1).u32(prompt::kCurrent, 1);
    set_ticks(5000);
    run(v::prompt_begin);
    EXPECT_EQ(mem().u32(prompt::kActive), 1u);
    EXPECT_EQ(mem().u32(prompt::kPrevious), 0u);
    EXPECT_EQ(mem().u32(prompt::kCurrent), 0u);
    // The mark is scene time: 5000 ticks less the 100 paused.
    EXPECT_EQ(u64(prompt::kMark), 4900u);
    EXPECT_EQ(run(v::prompt_active), 1u);
    mem().u32(prompt::kCount, 4);
    EXPECT_EQ(run(v::prompt_confirmations), 4u);
}

TEST_F(ClockPrompt, PollCountsStartGoingDownAndPrintsInSlotSeven) {
    mem().u32(prompt::kActive, 0);
    pad0(0x1000, 0x1000);
    // An inactive prompt ignores Start and draws nothing.
    EXPECT_EQ(run(v::prompt_poll), 0u);
    EXPECT_TRUE(prints().empty());
    mem().u32(prompt::kActive, 1);
    // Start is 0x1000, and only the poll where it goes down answers 1. Keeping it held along with
    // another button (0x9000) answers 0 but still shows the held text; after a poll without it
    // (0x8000), the next press counts again.
    struct Step {
        uint16_t held;
        uint32_t result, text;
    } steps[] = {{0, 0, prompt::kText},       {0x1000, 1, prompt::kTextHeld}, {0x9000, 0, prompt::kTextHeld},
                 {0x8000, 0, prompt::kText},  {0x1000, 1, prompt::kTextHeld}};
    for (const Step& s : steps) {
        const std::size_t before = prints().size();
        pad0(s.held, 0);
        EXPECT_EQ(run(v::prompt_poll), s.result) << s.held;
        // An active prompt prints once on each poll, whether or not Start is down.
        ASSERT_EQ(prints().size(), before + 1);
        const auto& p = prints().back();
        EXPECT_EQ(p.a[0], 7u);
        EXPECT_EQ(p.a[1], 20u);
        EXPECT_EQ(p.a[2], 40u);
        EXPECT_EQ(p.a[3], s.text);
    }
}

TEST_F(ClockPrompt, TimesOutAtTwoHundredSecondsOfSceneClockAfterTheMark) {
    set_ticks(1000);
    run(v::prompt_begin);
    // One microsecond short of 200 seconds. The mark and the present time both have the same 100
    // ticks taken off, so these cancel out.
    set_ticks(1000 + ticks_of_us(199999999));
    EXPECT_EQ(run(v::prompt_timed_out), 0u);
    set_ticks(1000 + ticks_of_us(200000000));
    EXPECT_EQ(run(v::prompt_timed_out), 1u);
    // Paused time added to the total holds the clock back.
    put_u64(clock::kPausedTotal, 100 + ticks_of_us(1));
    // One more microsecond of paused time turns 200000000 elapsed back into 199999999, so the
    // prompt is waiting again.
    EXPECT_EQ(run(v::prompt_timed_out), 0u);
}

}  // namespace scene_clock_test
