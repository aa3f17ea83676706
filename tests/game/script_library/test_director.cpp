// The director's states, its cue and phase drivers, its skip test and its
// exits, against the state chain and the drivers' algorithms.
#include <algorithm>
#include <array>

#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "tests/game/script_library/library_fixture.h"

namespace director_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using namespace sl;

// One block of memory serves all tables: the list pointers of each cut at the start, cue lists at
// 0x100 and 0x200, the phase list pointers at 0x300 and the phases at 0x400. New lists must keep
// clear of these offsets.
constexpr uint32_t kDirector = 0x80394000;
constexpr uint32_t kTables = 0x80395000;
// This bit is ORed into the low word of a cue's time and makes it the end cue of its cut.
constexpr uint32_t kEnd = cue::kEndBit;

// One command as handed to actor_set_command: the actor's number and the command word. The
// defaulted comparison lets whole lists be checked at once, order included.
struct Given {
    uint32_t actor, word;
    bool operator==(const Given&) const = default;
};

// Runs the real drivers and states over fakes of their callees. The fakes that matter to the
// result keep their effect on memory: the clock is computed from the test's ticks, ending a cut
// restarts it, and going to the next cut advances the number. The rest only record their calls.
class Director : public gametest::LibraryTest {
protected:
    Director() {
        fake_actor_records();
        // The commands given, in order.
        neighbour(v::actor_set_command, [this](uint8_t*, vuderu_context* c) {
            // r4 and r5 carry the first two arguments and r2 the result, as the MIPS calling
            // convention has it.
            given_.push_back({static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5)});
            c->r2 = 1;
        });
        // The scene clock in microseconds, as the library computes it.
        neighbour(v::scene_clock_elapsed_us, [this](uint8_t*, vuderu_context* c) {
            // Time spent paused and the ticks before the scene's start are taken off first, so
            // moving either word moves the scene clock without touching the OS clock.
            const uint64_t t = ticks() - u64(clock::kPausedTotal) - u64(clock::kSceneStart);
            // The counter runs at 46.875 ticks per microsecond, which is 3000 / 64. For example
            // 93750000 ticks * 64 / 3000 = 2000000, two seconds. Multiplying before dividing keeps
            // the fraction.
            const uint64_t us = t * 64 / 3000;
            // A 64-bit result is returned in two registers, the high word in r2 and the low word
            // in r3.
            c->r2 = static_cast<uint32_t>(us >> 32);
            c->r3 = static_cast<uint32_t>(us);
        });
        // A cut's end: the clock restarts (the resets' effect the drivers see).
        neighbour(v::event_scene_end_cut, [this](uint8_t*, vuderu_context*) {
            put_u64(clock::kPausedTotal, 0);
            put_u64(clock::kSceneStart, ticks());
        });
        neighbour(v::event_scene_next_cut, [this](uint8_t*, vuderu_context*) {
            // The cue index must go back to 0 together with the step to the next cut, otherwise
            // the new list would be entered at the old position.
            mem().u32(director::kCutNumber, mem().u32(director::kCutNumber) + 1).u32(director::kCueIndex, 0);
        });
        states_ = &neighbour(gv::object_set_state);
        mem().u32(director::kSceneNumber, 2).u32(director::kCutNumber, 0).u32(director::kCueIndex, 0);
    }
    // Cut `c` of scene 2 gets the cue list at `list`.
    void cues(uint32_t c, uint32_t list, std::initializer_list<std::array<uint32_t, 4>> rows) {
        mem().u32(director::kCueLists + 4 * 2, kTables).u32(kTables + 4 * c, list);
        uint32_t at = list;
        for (const auto& r : rows) {
            mem().words(at, {r[0], r[1], r[2], r[3], 0x00070000 + r[3], 0x99});
            at += cue::kSize;
        }
    }
    // Answers 1 while the cut goes on and 0 on the frame that ends it.
    uint32_t tick() { return run(v::cue_driver_tick); }
    // The states set so far, oldest first, taken from the second argument of object_set_state. It
    // reads the fake's own calls, so clear_order does not shorten it.
    std::vector<uint32_t> installed() {
        std::vector<uint32_t> s;
        for (const auto& c : states_->calls()) s.push_back(c.a[1]);
        return s;
    }

    std::vector<Given> given_;
    gametest::Fake* states_ = nullptr;
};

TEST_F(Director, CuesAtZeroTwoAndFiveSecondsOfSceneClockNotCountingThePause) {
    // Bit n of the mask stands for actor n, so 0b101 gives the second command to actors 0 and 2,
    // in that order. 0x804C4B40 is 5000000 (0x4C4B40) with the end bit set: the cut ends at five
    // seconds.
    cues(0, kTables + 0x100, {{0, 0, 0b010, 0x80050000}, {0, 2000000, 0b101, 0x80060000}, {0, 0x804C4B40, 0b100, 0}});
    mem().u32(kTables + 4 * 1, 0);  // cut 1 has no cues
    EXPECT_EQ(tick(), 1u);
    EXPECT_EQ(given_, (std::vector<Given>{{1, 0x80050000}}));
    // One microsecond short of the second cue: nothing may be given yet. The single microsecond
    // added next makes it due, so a cue falls due at its time and not after it.
    advance_us(1999999);
    EXPECT_EQ(tick(), 1u);
    EXPECT_EQ(given_.size(), 1u);
    advance_us(1);
    EXPECT_EQ(tick(), 1u);
    EXPECT_EQ(given_, (std::vector<Given>{{1, 0x80050000}, {0, 0x80060000}, {2, 0x80060000}}));
    EXPECT_EQ(mem().u32(director::kCueIndex), 2u);
    put_u64(clock::kPausedTotal, ticks_of_us(1000000));  // a second paused
    advance_us(3000000);  // OS 5 s, scene clock 4 s
    EXPECT_EQ(tick(), 1u);
    // Takes the scene clock to 4999999, where the cut must still run; without the pause taken off
    // it would have ended a second earlier.
    advance_us(999999);
    EXPECT_EQ(tick(), 1u);
    advance_us(1);
    EXPECT_EQ(tick(), 0u);
    // The end cue's mask is kept for the cut's end and gives no command: the list of commands
    // stays at three.
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0b100u);
    EXPECT_EQ(mem().u32(director::kCutNumber), 1u);
    EXPECT_EQ(mem().u32(director::kCueIndex), 0u);
    // Set because cut 1, the one just stepped to, has a null cue list.
    EXPECT_EQ(mem().u32(director::kLastCut), 1u);
    EXPECT_EQ(given_.size(), 3u);
}

TEST_F(Director, PassedCuesAreAllGivenInOneFrameInListOrder) {
    // At 250 the cues of 100 and 200 are both overdue and are given in one tick, so actor 0 gets
    // two commands and the later one comes last. At 2000 the cue of 300 is given, but the end cue
    // at 900, overdue as well, is left for a tick that begins on it. The last commands thus get a
    // frame before the cut ends.
    cues(0, kTables + 0x100, {{0, 100, 0b1, 0x80050000}, {0, 200, 0b1, 0x80060000}, {0, 300, 0b10, 0x80070000},
                              {0, 900 | kEnd, 0, 0}});
    cues(1, kTables + 0x200, {{0, 0 | kEnd, 0, 0}});
    set_us(250);
    EXPECT_EQ(tick(), 1u);
    EXPECT_EQ(given_, (std::vector<Given>{{0, 0x80050000}, {0, 0x80060000}}));
    set_us(2000);
    EXPECT_EQ(tick(), 1u);  // the last cue, and the loop stops at the end cue
    EXPECT_EQ(mem().u32(director::kCueIndex), 3u);
    EXPECT_EQ(tick(), 0u);  // the end cue on the next frame
    EXPECT_EQ(mem().u32(director::kLastCut), 0u);  // cut 1 has a cue list
}

TEST_F(Director, ACutWithoutCuesNeverEndsByItself) {
    // First the scene has no table of cuts at all; further down it has one whose entry for cut 0
    // is null. Both must answer 1 at whatever time is tried.
    mem().u32(director::kCueLists + 4 * 2, 0);
    for (uint64_t us : {0ull, 5000000ull, 1000000000ull}) {
        set_us(us);
        EXPECT_EQ(tick(), 1u);
    }
    cues(0, 0, {});
    EXPECT_EQ(tick(), 1u);
    EXPECT_TRUE(given_.empty());
    // Even the clock is not read: without a list the driver returns before it calls anything.
    EXPECT_TRUE(order().empty());
}

TEST_F(Director, ACueListWithoutAnEndCueStopsAtTheEndOfRdram) {
    // 256 bytes before the end of the 8 MB of RDRAM at 0x80800000. The cues planted there have
    // time 0 and no end bit, so at 10 microseconds all are due and only the end of memory can stop
    // the loop.
    const uint32_t near_end = 0x807FFF00;
    mem().u32(director::kCueLists + 4 * 2, kTables).u32(kTables, near_end);
    for (uint32_t at = near_end; at + cue::kSize <= 0x80800000; at += cue::kSize) mem().words(at, {0, 0, 0, 0x80050000});
    set_us(10);
    EXPECT_EQ(tick(), 1u);
    // The index stops after the last whole cue that fits; the integer division drops a remainder
    // too short for another one.
    EXPECT_EQ(mem().u32(director::kCueIndex), (0x80800000 - near_end) / cue::kSize);
}

// Script phases of scene 2 cut 0: the kinds planted, the phase routines faked
// (the next phase faithful), the clock real.
class Phases : public Director {
protected:
    static constexpr uint32_t kPhases = kTables + 0x400;
    Phases() {
        // The same two-step lookup as for cues: scene 2's entry leads to the table of cuts, whose
        // first entry leads to the phases.
        mem().u32(handover::kPhaseLists + 4 * 2, kTables + 0x300).u32(kTables + 0x300, kPhases);
        mem().u32(handover::kPhaseNumber, 0);
        neighbour(v::phase_next, [this](uint8_t*, vuderu_context* c) {
            mem().u32(handover::kPhaseNumber, mem().u32(handover::kPhaseNumber) + 1);
            c->r2 = mem().u32(handover::kPhaseNumber);
        });
        neighbour(v::phase_time, [this](uint8_t*, vuderu_context* c) {
            // A phase record is 32 bytes, its 64-bit time at 0x10 with the high word first. The
            // current phase number is read at each call, so the answer follows phase_next.
            const uint32_t r = kPhases + 32 * mem().u32(handover::kPhaseNumber);
            c->r2 = mem().u32(r + 0x10);
            c->r3 = mem().u32(r + 0x14);
        });
        // Unreached checkpoints are the default, so a phase goes on unless a test answers 1 or its
        // time comes.
        reached_ = &neighbour(v::phase_all_checkpoints_reached, 0);
        release_ = &neighbour(v::phase_release_checkpoints);
        neighbour(v::checkpoints_reset);
        neighbour(v::phase_run_actors);
        neighbour(v::phase_actor_mask, 0x1F);
        has_phases_ = &neighbour(v::cut_has_phases, 1);
        neighbour(v::scene_clock_reset);
        neighbour(v::scene_frames_reset);
    }
    void phase(uint32_t i, int32_t kind, uint64_t time_us) {
        mem().u32(kPhases + 32 * i + 4, static_cast<uint32_t>(kind));
        put_u64(kPhases + 32 * i + 0x10, time_us);
    }
    // Hides the cue driver's tick of the base class: in these tests a tick is one of the phase
    // driver.
    uint32_t tick() { return run(v::phase_driver_tick); }
    gametest::Fake* reached_ = nullptr;
    gametest::Fake* has_phases_ = nullptr;
    gametest::Fake* release_ = nullptr;
};

TEST_F(Phases, APhaseEndsByItsCheckpointsAndATimedOneRestartsTheClock) {
    // Kind 3 ends by its checkpoints, and as long as they are not reached the driver only runs the
    // actors, without asking for a time. The phase after it is of kind 0 with a time of two
    // seconds.
    phase(0, 3, 0);
    phase(1, 0, 2000000);
    EXPECT_EQ(tick(), 1u);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::phase_all_checkpoints_reached, v::phase_run_actors}));
    clear_order();
    answer(v::phase_all_checkpoints_reached, 1);
    EXPECT_EQ(tick(), 1u);
    // The old phase's checkpoints are released before the number advances and cleared after it.
    // The clock and the frame count restart because the phase now entered is timed, so its two
    // seconds count from here. The actors are not run on the frame that changes phase.
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::phase_all_checkpoints_reached, v::phase_release_checkpoints,
                                              v::phase_next, v::checkpoints_reset, v::scene_clock_reset,
                                              v::scene_frames_reset}));
    const auto& r = release_->calls().back();
    EXPECT_EQ((std::vector<uint32_t>{r.a[0], r.a[1], r.a[2]}), (std::vector<uint32_t>{2, 0, actor::kRecordTable}));
    EXPECT_EQ(mem().u32(handover::kPhaseNumber), 1u);
}

TEST_F(Phases, ATimedPhaseEndsOnItsTimeLeavingTheCheckpointsAndTheClock) {
    phase(0, 0, 2000000);
    phase(1, 5, 0);
    // One microsecond short, the time and the clock are both read and the phase goes on; at
    // exactly 2000000 it ends.
    set_us(1999999);
    EXPECT_EQ(tick(), 1u);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::phase_all_checkpoints_reached, v::phase_time,
                                              v::scene_clock_elapsed_us, v::phase_run_actors}));
    clear_order();
    set_us(2000000);
    EXPECT_EQ(tick(), 1u);
    // Only the step to the next phase is taken here: no checkpoints released or cleared, and no
    // restart of the clock, since phase 1 is not a timed one.
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::phase_all_checkpoints_reached, v::phase_time,
                                              v::scene_clock_elapsed_us, v::phase_next}));
    EXPECT_EQ(mem().u32(handover::kPhaseNumber), 1u);
    // A checkpoint phase (kind 5) does not end by time; nor does a kind-0 phase of time 0.
    clear_order();
    set_us(900000000);
    EXPECT_EQ(tick(), 1u);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::phase_all_checkpoints_reached, v::phase_run_actors}));
    mem().u32(handover::kPhaseNumber, 0);
    phase(0, 0, 0);
    clear_order();
    EXPECT_EQ(tick(), 1u);
    // The time is read and found to be 0, so the clock is not consulted: 0 means no limit, not a
    // phase already over.
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::phase_all_checkpoints_reached, v::phase_time, v::phase_run_actors}));
}

TEST_F(Phases, TheEndMarkerEndsTheCutWithTheFirstPhasesMask) {
    phase(0, -1, 0);
    // The cut stepped to has no phases, which is what makes the cut just ended the last one.
    answer(v::cut_has_phases, 0);
    EXPECT_EQ(tick(), 0u);
    // The question whether the cut has phases comes after the step to the next cut, so it is asked
    // about the new cut; asked earlier it would concern the one ending. The mask of 0x1F from the
    // fake must arrive in the end-cut word.
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::event_scene_end_cut, v::phase_actor_mask, v::event_scene_next_cut,
                                              v::cut_has_phases}));
    EXPECT_EQ(mem().u32(director::kEndCutMask), 0x1Fu);
    EXPECT_EQ(mem().u32(director::kLastCut), 1u);
    EXPECT_EQ(mem().u32(director::kCutNumber), 1u);
}

// The run state over its neighbours: the skip test with the real latch.
class RunState : public Director {
protected:
    // By default each neighbour lets the scene go on: the driver answers 1 and skipping is
    // allowed. The frame reset is run for real, because the test for frame 60 depends on the count
    // starting from 0.
    RunState() {
        for (uint32_t a : {v::scene_clock_accumulate_pause, v::event_scene_skip_allowed}) neighbour(a, 1);
        for (uint32_t a : support::kTicks) neighbour(a);
        neighbour(v::event_scene_cue_or_phase_tick, 1);
        transition_ = &neighbour(gv::get_transition_type, 0);
        run(v::scene_frames_reset);
    }
    // Frames run with START newly pressed on the listed ones; the frame the fade state came, or 0.
    uint32_t frames(uint32_t count, std::initializer_list<uint32_t> pressed_on) {
        for (uint32_t f = 1; f <= count; ++f) {
            // The second argument is the set of buttons newly pressed on this frame; START is
            // 0x1000.
            pad0(0, std::find(pressed_on.begin(), pressed_on.end(), f) != pressed_on.end() ? 0x1000 : 0);
            run(v::event_scene_run_state, kDirector);
            if (!states_->calls().empty()) return f;
        }
        return 0;
    }
    gametest::Fake* transition_ = nullptr;
};

TEST_F(RunState, EachFrameRunsTheClockTheDriverAndFile100sFrameRoutinesInOrder) {
    run(v::event_scene_run_state, kDirector);
    EXPECT_EQ(mem().u32(director::kRunning), 1u);
    EXPECT_EQ(mem().u32(director::kDirectorObject), kDirector);
    EXPECT_EQ(mem().u32(clock::kFrames), 1u);
    std::vector<uint32_t> expect = {v::scene_clock_accumulate_pause, v::event_scene_cue_or_phase_tick};
    for (uint32_t a : {0x8038BCE0u, 0x8038C914u, 0x8038CA8Cu, 0x8038D224u}) expect.push_back(a);  // file 100's frame routines
    // The transition type is asked for last, as part of the skip test, after the frame's work is
    // done.
    expect.push_back(gv::get_transition_type);
    EXPECT_EQ(order(), expect);
    // The cut's end: the cut-end state, nothing more.
    neighbour(v::event_scene_cue_or_phase_tick, 0);
    clear_order();
    run(v::event_scene_run_state, kDirector);
    // When the driver answers 0 the frame stops there: neither the other frame routines nor the
    // skip test run, so a START on that frame cannot replace the cut-end state with the fade.
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::scene_clock_accumulate_pause, v::event_scene_cue_or_phase_tick,
                                              gv::object_set_state}));
    EXPECT_EQ(installed(), std::vector<uint32_t>{v::event_scene_cut_end_state});
}

// With transition 1 the first frame's press is not accepted, because the latch is still clear, and
// the second one's is: presses on 1 and 2 fade on 2. With other transitions presses on 2, 30 and
// 59 are ignored and one on 60 fades at once. Only this second way marks the scene as skipped,
// which later decides the exit.
TEST_F(RunState, SkipNeedsTheLatchAndFromFrameSixtyUnlessEnteredByTransitionOne) {
    struct Case {
        const char* name;
        uint32_t transition;
        uint8_t flags;
        uint32_t allowed;
        std::initializer_list<uint32_t> pressed;
        uint32_t fade_frame, skipped;
    } cases[] = {
        {"transition 1: the second frame", 1, 0, 1, {1, 2}, 2, 0},
        {"transition 1: a press on the first frame only sets the latch", 1, 0, 1, {1}, 0, 0},
        {"other transitions: not before frame 60", 3, 0, 1, {2, 30, 59}, 0, 0},
        {"other transitions: frame 60", 3, 0, 1, {60}, 60, 1},
        {"skipping not possible (bit 7)", 1, 0x80, 1, {2, 3, 4}, 0, 0},
        {"refused (a scene that forbids it)", 1, 0, 0, {2, 3, 4}, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh fake for each case: a state change left from the case before would make frames
        // return 1 at once.
        states_ = &neighbour(gv::object_set_state);
        neighbour(v::event_scene_skip_allowed, c.allowed);
        answer(gv::get_transition_type, c.transition);
        // Latch and skipped mark are cleared for the same reason, as they outlive a case in
        // memory.
        mem().u8(director_uses::kStateFlagsByte, c.flags).u32(director::kSkipLatch, 0).u32(director::kSkipped, 0);
        run(v::scene_frames_reset);
        EXPECT_EQ(frames(70, c.pressed), c.fade_frame) << c.name;
        if (c.fade_frame) {
            EXPECT_EQ(installed(), std::vector<uint32_t>{v::event_scene_fade_state}) << c.name;
        }
        EXPECT_EQ(mem().u32(director::kSkipped), c.skipped) << c.name;
    }
}

TEST_F(RunState, SkipPressedKeepsTheLatchOnlyWhileSkippingIsPossible) {
    struct Case {
        uint32_t latch;
        uint8_t flags;
        uint16_t skip_half, pressed;
        // The latch lets a press through only if an earlier call set it: from 0, START answers 0
        // but leaves 1. Of the flags only bit 7 blocks, as 0x7F still lets the press through. When
        // that bit or the halfword blocks, the latch is cleared too, so one more call is needed
        // once skipping is possible again.
        uint32_t result, latch_after;
    } cases[] = {{1, 0, 0, 0x1000, 1, 1}, {0, 0, 0, 0x1000, 0, 1}, {1, 0, 0, 0x0800, 0, 1},
                 {1, 0x80, 0, 0x1000, 0, 0}, {1, 0x7F, 0, 0x1000, 1, 1}, {1, 0, 1, 0x1000, 0, 0}};
    for (const Case& c : cases) {
        mem().u32(director::kSkipLatch, c.latch).u8(director_uses::kStateFlagsByte, c.flags);
        mem().u16(director_uses::kSkipHalfword, c.skip_half);
        pad0(0, c.pressed);
        EXPECT_EQ(run(v::event_scene_skip_pressed), c.result);
        EXPECT_EQ(mem().u32(director::kSkipLatch), c.latch_after);
    }
}

TEST_F(Director, InitResetsThenWaitsForReadiness) {
    for (uint32_t a : {support::kInit, support::kResets[0], support::kResets[1], support::kResets[2]}) neighbour(a);
    const uint32_t resets[] = {v::actor_records_init_all, v::actor_signals_reset, v::checkpoints_reset,
                               v::step_waits_reset, v::phase_reset, v::scene_pause_reset, v::prompt_reset,
                               v::actor_timers_reset, v::actor_frame_timers_reset};
    for (uint32_t a : resets) neighbour(a);
    // Nonzero beforehand, so the zeros checked below must come from the init state.
    mem().u32(director::kCutNumber, 4).u32(director::kCueIndex, 3).u32(director::kSkipLatch, 1).u32(director::kEndCutMask, 7);
    run(v::event_scene_init_state, kDirector);
    std::vector<uint32_t> expect = {0x8038BC00, 0x8038C8D0, 0x8038CA40, 0x8038D1E0};  // file 100's resets
    expect.insert(expect.end(), std::begin(resets), std::end(resets));
    expect.push_back(gv::object_set_state);
    // The readiness state is set last, after every reset has run.
    EXPECT_EQ(order(), expect);
    for (uint32_t a : {director::kCutNumber, director::kCueIndex, director::kSkipLatch, director::kEndCutMask})
        EXPECT_EQ(mem().u32(a), 0u);
    EXPECT_EQ(states_->calls()[0].a[0], kDirector);
    EXPECT_EQ(installed(), std::vector<uint32_t>{v::event_scene_wait_ready_state});
}

TEST_F(Director, TheSkipFadesToBlackThenSkipsTheCutOnceTheFadeEnds) {
    auto& fade = neighbour(0x8038C97C);  // support_fade_begin
    mem().u16(director_uses::kSkipHalfword, 1);
    run(v::event_scene_fade_state, kDirector);
    EXPECT_EQ(mem().u16(director_uses::kSkipHalfword), 0u);
    ASSERT_EQ(fade.calls().size(), 1u);
    const auto& f = fade.calls()[0];
    // The first four arguments travel in registers and the other three on the stack, hence the two
    // sources.
    EXPECT_EQ((std::vector<uint32_t>{f.a[0], f.a[1], f.a[2], f.a[3], f.stack[0], f.stack[1], f.stack[2]}),
              (std::vector<uint32_t>{kDirector, 0, 0, 0, 15, 0, 1}));
    neighbour(gv::pak_screen_text_reset);
    neighbour(v::event_scene_skip_cut);
    // While this byte is nonzero the fade is still running, and the wait state must do nothing at
    // all.
    mem().u8(director_uses::kFadeByte, 1);
    clear_order();
    run(v::event_scene_fade_wait_state, kDirector);
    EXPECT_TRUE(order().empty());
    mem().u8(director_uses::kFadeByte, 0);
    run(v::event_scene_fade_wait_state, kDirector);
    EXPECT_EQ(order(), (std::vector<uint32_t>{gv::pak_screen_text_reset, v::event_scene_skip_cut, gv::object_set_state}));
    // Both states appear although clear_order ran in between: it empties the common order, not the
    // calls kept by the fake.
    EXPECT_EQ(installed(), (std::vector<uint32_t>{v::event_scene_fade_wait_state, v::event_scene_cut_end_state}));
}

TEST_F(Director, NextCutRecreatesTheBaseObjectsOrLeavesAfterTheLast) {
    auto& children = neighbour(gv::object_create_child, 0x80396000);
    neighbour(v::event_scene_exit);
    // Not the last cut: the two driver objects are created again as children of the director and
    // the run state follows. The latch is cleared, so a press that was armed in the old cut does
    // not carry over.
    mem().u32(director::kLastCut, 0).u32(director::kSkipLatch, 1);
    run(v::event_scene_next_cut_state, kDirector);
    ASSERT_EQ(children.calls().size(), 2u);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(children.calls()[i].a[0], kDirector);
        EXPECT_EQ(children.calls()[i].a[1], (std::array<uint32_t, 2>{0x8038D81C, 0x8038D878})[i]);  // the driver objects' templates
    }
    EXPECT_EQ(mem().u32(director::kSkipLatch), 0u);
    // After the last cut the exit runs and the done state is set; the exact order below also shows
    // that no child is created.
    mem().u32(director::kLastCut, 1);
    clear_order();
    run(v::event_scene_next_cut_state, kDirector);
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::event_scene_exit, gv::object_set_state}));
    EXPECT_EQ(installed(), (std::vector<uint32_t>{v::event_scene_run_state, v::event_scene_done_state}));
    run(v::event_scene_set_mode_cues, 1);
    run(v::event_scene_set_number, 21);
    EXPECT_EQ(mem().u32(director::kModeCues), 1u);
    EXPECT_EQ(mem().u32(director::kSceneNumber), 21u);
}

// The exits: by transition type, flag byte, skipped flag and chain.
class Exits : public Director {
protected:
    // The skip halfword starts at 1 so that an exit can be seen to clear it. The exit helpers are
    // fakes that write nothing, so an area number found in memory was stored by event_scene_exit
    // itself.
    Exits() {
        transition_ = &neighbour(gv::get_transition_type, 0);
        sound_ = &neighbour(gv::sound_play_twin);
        neighbour(gv::pads_reset_repeat);
        area_ = &neighbour(gv::func_8012FE50_1028620);
        for (uint32_t a : {v::event_scene_set_exit_area, v::event_scene_set_exit_area_number,
                           v::event_scene_request_field_mode, v::event_scene_exit_to_field})
            neighbour(a);
        has_exit_ = &neighbour(v::event_scene_has_exit_area, 1);
        mem().u16(director_uses::kSkipHalfword, 1);
    }
    // The latest area change as its five arguments, the fifth taken from the stack.
    std::vector<uint32_t> area_change() {
        const auto& c = area_->calls().back();
        return {c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]};
    }
    gametest::Fake *transition_ = nullptr, *area_ = nullptr, *has_exit_ = nullptr, *sound_ = nullptr;
};

TEST_F(Exits, TransitionOneLeavesToArea115) {
    answer(gv::get_transition_type, 1);
    run(v::event_scene_exit);
    EXPECT_EQ(order(), (std::vector<uint32_t>{gv::get_transition_type, gv::sound_play_twin, gv::pads_reset_repeat,
                                              gv::func_8012FE50_1028620}));
    EXPECT_EQ(sound_->calls().back().a[0], 1u);
    EXPECT_EQ(mem().u16(director_uses::kSkipHalfword), 0u);
    // The area goes two ways, into the halfword and as the second argument of the change, and both
    // must say 115.
    EXPECT_EQ(mem().u16(director_uses::kAreaHalf), 115u);
    EXPECT_EQ(area_change(), (std::vector<uint32_t>{2, 115, 1, 6, 0}));
}

// With the flag at 1, a scene played to its end that has an exit area leaves through the three
// request helpers. A skipped scene, or one without an exit area, goes straight to area 194.
TEST_F(Exits, TheFlagLeavesToTheScenesExitOrArea194) {
    struct Case {
        uint32_t skipped, has_exit;
        std::vector<uint32_t> calls;
        uint16_t area;
    } cases[] = {{0, 1, {v::event_scene_set_exit_area, v::event_scene_set_exit_area_number, v::event_scene_request_field_mode}, 0},
                 {1, 1, {gv::sound_play_twin, gv::pads_reset_repeat, gv::func_8012FE50_1028620}, 194},
                 {0, 0, {gv::sound_play_twin, gv::pads_reset_repeat, gv::func_8012FE50_1028620}, 194}};
    mem().u8(director_uses::kExitFlagByte, 1).u32(director::kSceneNumber, 11);
    for (const Case& c : cases) {
        // The area is set back to 0 so that a 194 from the case before cannot stand in for a
        // store.
        mem().u32(director::kSkipped, c.skipped).u16(director_uses::kAreaHalf, 0);
        answer(v::event_scene_has_exit_area, c.has_exit);
        clear_order();
        run(v::event_scene_exit);
        std::vector<uint32_t> expect = {gv::get_transition_type};
        // For a skipped scene the exit area is not even asked for, so the answer of 1 in the
        // second case has no effect.
        if (c.skipped == 0) expect.push_back(v::event_scene_has_exit_area);
        expect.insert(expect.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(order(), expect);
        EXPECT_EQ(mem().u16(director_uses::kAreaHalf), c.area);
        if (c.area == 194) {
            EXPECT_EQ(area_change(), (std::vector<uint32_t>{15, 194, 1, 6, 2}));
        }
    }
    EXPECT_EQ(has_exit_->calls().back().a[0], 11u);
    // Flag 2 takes another way out: the field exit alone, with no sound, pad reset or area change
    // from here.
    mem().u8(director_uses::kExitFlagByte, 2);
    clear_order();
    run(v::event_scene_exit);
    EXPECT_EQ(order(), (std::vector<uint32_t>{gv::get_transition_type, v::event_scene_exit_to_field}));
}

TEST_F(Exits, ASkippedChainTakesTheExitAreaOfItsLastScene) {
    auto& chain = neighbour(v::event_scene_last_of_chain, [this](uint8_t*, vuderu_context* c) {
        // The argument is the address of the scene number, not its value: the routine moves the
        // number on in place, here from 11 to 13, the last of its chain.
        const uint32_t at = static_cast<uint32_t>(c->r4);
        if (mem().u32(at) == 11) mem().u32(at, 13);  // 11, 12, 13
    });
    mem().u32(director::kSceneNumber, 11);
    // Scenes 11 and 13 get different entries so that the result tells which one was used. The low
    // half of an entry is the area: 0x63 shows that the lookup came after the move to scene 13,
    // where 0x2A would mean scene 11.
    mem().u32(director::kExitAreas + 4 * 11, 0x0005002A).u32(director::kExitAreas + 4 * 13, 0x00010063);
    run(v::event_scene_set_exit_area_skipped);
    EXPECT_EQ(chain.calls().back().a[0], director::kSceneNumber);
    EXPECT_EQ(mem().u32(director::kSceneNumber), 13u);
    EXPECT_EQ(mem().u16(director_uses::kAreaHalf), 0x63u);
}

}  // namespace director_test
