// The scene clock's elapsed time with paused time removed (MIPS goldens), the
// pause with its START prompt and time-out, the actor and frame timers' starts
// and tests, and the confirmation prompt's confirmations.
#include <vector>

#include "game/vram/core.h"
#include "tests/game/script_library/library_fixture.h"
#include "tests/game/script_library/library_oracle_golden.h"

namespace scene_pause_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using namespace sl;

// Times in these tests are OS ticks at 46,875,000 a second, so one microsecond is 46.875 ticks.
constexpr uint64_t kSecond = 46875000;     // OS ticks
// The division is exact, so 300 frames add up to five seconds to the tick and the totals below can
// be compared with EXPECT_EQ.
constexpr uint64_t kFrame = kSecond / 60;  // 781,250 ticks

class ScenePause : public gametest::LibraryTest {
protected:
    ScenePause() { print_ = &neighbour(gv::text_print); }
    // The routine answers in 64 bits, so the value is taken from result64() straight after the
    // run, before another run can replace it.
    uint64_t elapsed_us() {
        run(v::scene_clock_elapsed_us);
        return result64();
    }
    uint32_t frame_record(uint32_t i) { return timers::kFrame + timers::kFrameSize * i; }
    gametest::Fake* print_ = nullptr;
};

TEST_F(ScenePause, ElapsedMicrosecondsAreTheMipsResultWithPausedTimeRemoved) {
    for (const auto& g : library_oracle::kSceneElapsed) {
        set_ticks(g.os_ticks);
        put_u64(clock::kPausedTotal, g.paused);
        put_u64(clock::kSceneStart, g.start);
        EXPECT_EQ(elapsed_us(), g.us) << std::hex << g.os_ticks;
        run(v::scene_clock_elapsed_ticks);
        // The tick form is checked as plain 64-bit subtraction: OS time less the paused total less
        // the scene start.
        EXPECT_EQ(result64(), g.os_ticks - g.paused - g.start) << std::hex << g.os_ticks;
    }
}

TEST_F(ScenePause, AFiveSecondPauseFreezesTheClockAndNeverTimesOutWhileAccumulated) {
    // The clock starts at seven seconds, not zero, so a reset that failed to record the scene
    // start would show up in the elapsed time.
    set_ticks(7 * kSecond);
    run(v::scene_pause_reset);
    run(v::scene_clock_reset);
    set_ticks(ticks() + kSecond);
    EXPECT_EQ(elapsed_us(), 1000000u);
    run(v::scene_clock_accumulate_pause);  // not paused: nothing
    EXPECT_EQ(u64(clock::kPausedTotal), 0u);
    run(v::scene_pause);
    EXPECT_EQ(run(v::scene_paused), 1u);
    EXPECT_EQ(u64(clock::kPauseMark), 8 * kSecond);
    // Each accumulation adds the time since the mark to the paused total and moves the mark up to
    // now. It has to run before the elapsed time is read, or the reading would be one frame too
    // high. As the mark keeps moving, the time-out measured from it never gets near its limit.
    for (int frame = 0; frame < 300; ++frame) {  // five seconds at 60 frames a second
        set_ticks(ticks() + kFrame);
        run(v::scene_clock_accumulate_pause);
        ASSERT_EQ(elapsed_us(), 1000000u) << frame;
        ASSERT_EQ(run(v::scene_pause_timed_out), 0u) << frame;
    }
    set_ticks(ticks() + kFrame / 2);  // half a frame not yet accumulated
    // Resume adds what is left since the last mark, 390,625 ticks, and then clears the mark. The
    // paused total becomes 234,375,000 + 390,625 = 234,765,625 ticks.
    run(v::scene_resume);
    EXPECT_EQ(run(v::scene_paused), 0u);
    EXPECT_EQ(u64(clock::kPauseMark), 0u);
    EXPECT_EQ(u64(clock::kPausedTotal), 5 * kSecond + kFrame / 2);
    set_ticks(ticks() + kSecond);
    EXPECT_EQ(elapsed_us(), 2000000u) << "OS time gave 7.0083 s; the pause is not counted";

    // A resume without a pause changes nothing on the clock.
    run(v::scene_resume);
    EXPECT_EQ(elapsed_us(), 2000000u);
    EXPECT_EQ(u64(clock::kPausedTotal), 5 * kSecond + kFrame / 2);

    // Without accumulation the pause times out ten seconds after its mark.
    run(v::scene_pause);
    // The limit is inclusive: 9,999,999 microseconds after the mark is still in time, and one more
    // microsecond is a time-out.
    set_ticks(ticks() + ticks_of_us(9999999));
    EXPECT_EQ(run(v::scene_pause_timed_out), 0u);
    set_ticks(ticks() + ticks_of_us(1));
    EXPECT_EQ(run(v::scene_pause_timed_out), 1u);
    run(v::scene_pause_reset);
    for (uint32_t a : {clock::kPaused, clock::kPausePrevious, clock::kPauseCurrent}) EXPECT_EQ(mem().u32(a), 0u);
    EXPECT_EQ(u64(clock::kPauseMark), 0u);
}

TEST_F(ScenePause, ThePromptAnswersOnceAPressAndPrintsThePauseTexts) {
    run(v::scene_pause_reset);
    pad0(0x1000, 0x1000);
    EXPECT_EQ(run(v::scene_pause_prompt), 0u) << "not paused";
    EXPECT_TRUE(print_->calls().empty());
    // Both words start as if START were already held. If scene_pause left them so, the first step
    // below would look like a held button and answer 0 instead of 1.
    mem().u32(clock::kPausePrevious, 1).u32(clock::kPauseCurrent, 1);
    run(v::scene_pause);  // clears both prompt words
    // The second pad0 argument is 0 in every step, so a press is found by comparing the held bits
    // with the prompt's own previous word. START held through steps one to three answers once, and
    // another button beside it changes nothing. Only after START is let go does it answer again.
    // The text follows START alone, so 0x2000 prints the plain one.
    struct Step {
        uint16_t held;
        uint32_t result, text;
    } steps[] = {{0x1000, 1, clock::kPauseTextHeld}, {0x1000, 0, clock::kPauseTextHeld},
                 {0x9000, 0, clock::kPauseTextHeld}, {0x0000, 0, clock::kPauseText},
                 {0x2000, 0, clock::kPauseText},     {0x1000, 1, clock::kPauseTextHeld}};
    for (const Step& s : steps) {
        pad0(s.held, 0);
        EXPECT_EQ(run(v::scene_pause_prompt), s.result) << std::hex << s.held;
        const auto& p = print_->calls().back();
        EXPECT_EQ((std::vector<uint32_t>{p.a[0], p.a[1], p.a[2], p.a[3]}), (std::vector<uint32_t>{7, 20, 40, s.text}));
    }
    // Every paused call prints exactly once, and pausing itself prints nothing.
    EXPECT_EQ(print_->calls().size(), std::size(steps));
}

TEST_F(ScenePause, FrameTimersPassAtZeroAndAtSixtyAndAStartedKeyTakesASecondRecord) {
    run(v::actor_frame_timers_reset);
    mem().u32(clock::kFrames, 100);
    run(v::actor_frame_timer_start, 2, 5);
    // Zero frames elapsed meets a limit of zero, so the test is elapsed >= limit.
    EXPECT_EQ(run(v::actor_frame_timer_passed, 2, 5, 0), 1u) << "on the frame of the start";
    struct Row {
        uint32_t frame, passed60, elapsed;
    } rows[] = {{101, 0, 1}, {159, 0, 59}, {160, 1, 60}, {400, 1, 300}};
    // The start was at frame 100: frame 159 gives 59 and fails the limit of 60, frame 160 gives 60
    // and passes.
    for (const Row& r : rows) {
        mem().u32(clock::kFrames, r.frame);
        EXPECT_EQ(run(v::actor_frame_timer_passed, 2, 5, 60), r.passed60) << r.frame;
        EXPECT_EQ(run(v::actor_frame_timer_elapsed, 2, 5), r.elapsed) << r.frame;
    }
    // Starting a key that already has a record does not restart it. A second record is added with
    // start 400, while lookups stop at the first, so elapsed stays 400 - 100 = 300.
    run(v::actor_frame_timer_start, 2, 5);
    EXPECT_EQ(mem().u32(timers::kFrameCount), 2u);
    EXPECT_EQ(mem().u32(frame_record(1) + timers::start), 400u);
    EXPECT_EQ(run(v::actor_frame_timer_elapsed, 2, 5), 300u) << "the first record is read";
    // A start below the counter (a counter reset since) compares unsigned.
    mem().u32(clock::kFrames, 50);
    // 50 - 100 wraps to 0xFFFFFFCE, far above 60, so the timer counts as passed.
    EXPECT_EQ(run(v::actor_frame_timer_passed, 2, 5, 60), 1u);
}

TEST_F(ScenePause, AThirtyThirdFrameTimerIsWrittenPastTheArray) {
    run(v::actor_frame_timers_reset);
    // Past the 32 records: the signal words (set, so not free), then the
    // checkpoint list's free records on the same 12-byte stride.
    for (uint32_t n = 0; n < 9; ++n) mem().u32(handover::kSignals + 4 * n, 1);
    for (uint32_t i = 0; i < 32; ++i) mem().words(handover::kCheckpoints + 12 * i, {0xFFFFFFFF, 0xFFFFFFFF, 0});
    mem().u32(clock::kFrames, 7);
    for (uint32_t i = 0; i < 33; ++i) run(v::actor_frame_timer_start, 1, i);
    EXPECT_EQ(mem().u32(timers::kFrameCount), 33u);
    // The checkpoint list begins 36 strides of 12 bytes, or 432 bytes, after the first frame
    // timer, so a record there can be addressed as frame timer 36.
    EXPECT_EQ(frame_record(36), handover::kCheckpoints);
    EXPECT_EQ((std::vector<uint32_t>{mem().u32(handover::kCheckpoints), mem().u32(handover::kCheckpoints + 4),
                                     mem().u32(handover::kCheckpoints + 8)}),
              (std::vector<uint32_t>{1, 32, 7}));
    EXPECT_EQ(run(v::actor_frame_timer_elapsed, 1, 32), 0u) << "found again past the array";
    for (uint32_t n = 0; n < 9; ++n) EXPECT_EQ(mem().u32(handover::kSignals + 4 * n), 1u);
}

TEST_F(ScenePause, ActorTimersResetAndActorOnesTimerStarts) {
    for (uint32_t i = 0; i < 32; ++i) mem().words(timers::kActor + timers::kActorSize * i, {i, i, 9, 9});
    mem().u32(timers::kActorCount, 32);
    run(v::actor_timers_reset);
    // One word is checked in each record, chosen by i % 4, so each of the four word positions is
    // covered by eight records. The two key words become 0xFFFFFFFF and the two words of the start
    // time become 0.
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(mem().u32(timers::kActor + timers::kActorSize * i + 4 * (i % 4)), i % 4 < 2 ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(mem().u32(timers::kActorCount), 0u);
    // The value needs more than 32 bits, so a start that stored only the low word would fail.
    set_ticks(0x123456789ull);
    // The caller passes only the second key word; the routine supplies 1 as the first.
    run(v::actor_timer_start_1, 14);
    EXPECT_EQ(mem().u32(timers::kActor), 1u);
    EXPECT_EQ(mem().u32(timers::kActor + 4), 14u);
    EXPECT_EQ(u64(timers::kActor + timers::start), 0x123456789ull);
    EXPECT_EQ(mem().u32(timers::kActorCount), 1u);
}

TEST_F(ScenePause, ConfirmationsCountPressesAndEveryCallAfterTheTimeOut) {
    run(v::prompt_reset);
    pad0(0x1000, 0);
    EXPECT_EQ(run(v::prompt_confirmed), 0u) << "not active";
    set_ticks(kSecond);
    run(v::prompt_begin);
    // A press counts once while START stays held, and the held START of the inactive call above
    // does not hide the first press. The fifth step is 199.999 seconds after prompt_begin and the
    // sixth is exactly 200 seconds. From then on each call confirms, even with START held over or
    // released, which takes the count from 2 to 4.
    struct Step {
        uint16_t held;
        uint64_t advance_us;
        uint32_t result, count;
    } steps[] = {{0x1000, 0, 1, 1},         {0x1000, 0, 0, 1},         {0, 0, 0, 1}, {0x1000, 0, 1, 2},
                 {0x1000, 199999000, 0, 2}, {0x1000, 1000, 1, 3},      {0, 0, 1, 4}};
    for (const Step& s : steps) {
        set_ticks(ticks() + ticks_of_us(s.advance_us));
        pad0(s.held, 0);
        EXPECT_EQ(run(v::prompt_confirmed), s.result) << s.count;
        EXPECT_EQ(mem().u32(prompt::kCount), s.count);
    }
    EXPECT_EQ(run(v::prompt_confirmations_reached, 4), 1u);
    EXPECT_EQ(run(v::prompt_confirmations_reached, 5), 0u);
    // Read as signed, the limit would be -1 and a count of 4 would reach it.
    EXPECT_EQ(run(v::prompt_confirmations_reached, 0xFFFFFFFF), 0u) << "unsigned";
    // Ending the prompt clears the active flag and the mark but keeps the count, so it can still
    // be read afterwards.
    run(v::prompt_end);
    EXPECT_EQ(mem().u32(prompt::kActive), 0u);
    EXPECT_EQ(u64(prompt::kMark), 0u);
    EXPECT_EQ(run(v::prompt_confirmed), 0u);
    EXPECT_EQ(mem().u32(prompt::kCount), 4u);
}

}  // namespace scene_pause_test
