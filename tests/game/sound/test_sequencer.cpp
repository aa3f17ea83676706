// The sequencer tick: tempo into musical ticks, pause, start delay, voice stops,
// the global fades and the tempo boost; the per-track tick with its external
// controls, track fade and control slides; the tempo commands.
#include <gtest/gtest.h>

#include "tests/game/sound/sequencer_fixture.h"

namespace gametest {
namespace {

using namespace game::sound;
namespace vram = game::vram;

// Runs whole driver ticks through tick(n). The counter starts at 0, and work done every fourth or
// eighth tick already happens on tick 0.
class SequencerTick : public SequencerTest {};

// ---- Tempo into musical ticks -----------------------------------------------

struct TempoCase {
    // In 256ths of a musical tick per driver tick. It is kept as the high byte of the 16-bit track
    // tempo.
    uint8_t tempo;
    // Added on top of the tempo, but just for sequence ids.
    uint16_t boost;
    uint32_t id;
    uint32_t driver_ticks;
    // Expected whole musical ticks, rounded down: a tempo of 255 over 10 driver ticks gives 2550 /
    // 256, so 9.
    uint32_t musical_ticks;
};

class TempoAccumulation : public SequencerTest, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(TempoAccumulation, CountsMusicalTicks) {
    const TempoCase c = GetParam();
    // Every musical tick reads a one-tick event.
    Fake& read = fake(vram::track_read_event).does([](uint8_t* r, vuderu_context*) {
        // A duration of 1 runs out on the next musical tick, so each musical tick reads one event
        // and the number of reads equals the number of musical ticks.
        vuderu::store_u8(r, track_addr(0) + trk::event_ticks, 1);
    });
    stand_in(vram::track_refresh, "track_refresh");
    start_track(0, c.id, c.tempo, {});
    mem().u16(tempo_boost, c.boost);
    tick(c.driver_ticks);
    EXPECT_EQ(read.count(), c.musical_ticks);
    // The accumulator keeps just the fraction. In the last row of the table 456 is added per
    // driver tick, 2280 in all or more than 8 musical ticks, yet 5 run: whole ticks beyond the
    // first are dropped and not caught up later.
    EXPECT_LT(mem().u16(track(0) + trk::tick_acc), 256);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TempoAccumulation,
    ::testing::Values(TempoCase{0, 0, 300, 50, 0},        // tempo 0 stands still
                      TempoCase{128, 0, 300, 10, 5},      // one tick every second driver tick
                      TempoCase{255, 0, 300, 10, 9},      // 255/256 per driver tick
                      TempoCase{64, 0, 300, 16, 4},       //
                      TempoCase{127, 1, 100, 10, 5},      // the boost makes 128 for music
                      TempoCase{127, 1, 300, 10, 4},      // ...but not for effects
                      TempoCase{0, 200, 100, 10, 7},      // the boost alone moves music
                      TempoCase{200, 0x100, 100, 5, 5}));  // at most one musical tick per driver tick

TEST_F(SequencerTick, TempoZeroStillRefreshesAndStepsControls) {
    stand_in(vram::track_refresh, "track_refresh");
    Fake& read = stand_in(vram::track_read_event, "track_read_event");
    start_track(0, 300, 0, {});
    mem().u16(track(0) + trk::control_target + 2, 40);
    // With a target of 40 and a step of 16 the control goes 16, 32, 40. The last step is cut short
    // so that it doesn't reach 48.
    mem().u16(control_steps + 2, 16);
    tick(9);  // driver ticks 0, 4 and 8 step the external controls
    EXPECT_EQ(read.count(), 0u);
    EXPECT_EQ(mem().u16(track(0) + trk::control_value + 2), 40);
    // One refresh per driver tick, although a tempo of 0 never brings a musical tick.
    std::vector<std::string> refreshes(9, "track_refresh");
    EXPECT_EQ(trace(), refreshes);
}

// ---- Pause, start delay, voice stop ------------------------------------------

TEST_F(SequencerTick, PauseFreezesMusicButNotEffects) {
    // track_tick is replaced, so the tempo is not added to the accumulators. What they hold
    // afterwards is the boost alone, which the outer tick adds.
    Fake& tt = fake(vram::track_tick);
    start_track(0, 100, 128, {});
    start_track(1, 300, 128, {});
    start_track(2, 255, 128, {});
    mem().u8(track(0) + trk::start_delay, 2);
    mem().u16(tempo_boost, 7);
    mem().u8(game::sound::pause, 1);
    tick(3);
    ASSERT_EQ(tt.count(), 3u);  // only track 1
    // The delay of 2 ran out during the three paused ticks. Track 0 is therefore ready on the
    // first tick after the pause, which the count of six calls below relies on.
    EXPECT_EQ(mem().u8(track(0) + trk::start_delay), 0) << "the start delay counts down before the pause applies";
    EXPECT_EQ(mem().u16(track(0) + trk::tick_acc), 0);
    EXPECT_EQ(mem().u16(track(1) + trk::tick_acc), 0) << "effects get no boost";
    mem().u8(game::sound::pause, 0);
    tick(1);
    EXPECT_EQ(tt.count(), 6u);  // all three
    EXPECT_EQ(mem().u16(track(2) + trk::tick_acc), 7);
}

TEST_F(SequencerTick, StartDelayHoldsExactlyNTicks) {
    std::vector<uint32_t> seen;
    fake(vram::track_tick).does([&](uint8_t* r, vuderu_context*) {
        // The counter is raised after the tracks have run, so the first tick sees 0. A delay of 3
        // uses up ticks 0, 1 and 2, and the track first runs on 3.
        seen.push_back(vuderu::load_u16(r, tick_counter));
        // Routines below the tick use either the track address or the index, so both must name the
        // same track while it runs.
        EXPECT_EQ(vuderu::load_u32(r, current_track), track_addr(vuderu::load_u8(r, current_track_index)));
    });
    start_track(4, 300, 128, {});
    mem().u8(track(4) + trk::start_delay, 3);
    tick(5);
    EXPECT_EQ(seen, (std::vector<uint32_t>{3, 4}));
    // The index is left one past the last track after the loop. It names no track between ticks.
    EXPECT_EQ(mem().u8(current_track_index), 20);
}

TEST_F(SequencerTick, StopCountdownStopsTheVoiceOnceEvenOnAFreeTrack) {
    fake(vram::track_tick);
    // No request is set on these tracks. track_stop_at frees a track at once and leaves just the
    // countdown, so the countdown has to run on free tracks or the voice would never be ended.
    mem().u8(track(3) + trk::stop_countdown, 2).u8(track(3) + trk::voice_on, 1);
    mem().u8(track(5) + trk::stop_countdown, 1);  // voice already off: nothing to stop
    tick(1);
    EXPECT_TRUE(trace().empty());
    // Track 3 goes from 1 to 0 on the first of these ticks and stops its voice there. The other
    // two ticks show that a countdown of 0 does nothing more.
    tick(3);
    EXPECT_EQ(trace(), (std::vector<std::string>{"synth_stop_voice v3"}));
    EXPECT_EQ(mem().u8(track(3) + trk::voice_on), 0);
    EXPECT_EQ(mem().u8(track(3) + trk::stop_countdown), 0);
    EXPECT_EQ(mem().u8(track(5) + trk::stop_countdown), 0);
}

struct SequencerSpeechCase {
    uint8_t flag;
    // Whole request word of track 15. The tick masks it to the 15-bit id before the compare.
    uint32_t id15;
    uint8_t after;
};
class SpeechFlag : public SequencerTest, public ::testing::WithParamInterface<SequencerSpeechCase> {};
TEST_P(SpeechFlag, ClearedWhenTrack15NoLongerSpeaks) {
    fake(vram::track_tick);
    // Only a flag of 2 is dropped, and only when the id on track 15 is below 1543. A flag of 1
    // stays even with the track free.
    mem().u8(speech_flag, GetParam().flag);
    mem().u32(track(15) + trk::request, GetParam().id15);
    tick(1);
    EXPECT_EQ(mem().u8(speech_flag), GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Table, SpeechFlag,
                         ::testing::Values(SequencerSpeechCase{2, 1542, 0}, SequencerSpeechCase{2, 1543, 2}, SequencerSpeechCase{2, 0, 0},
                                           SequencerSpeechCase{2, 0x00FF8000 | 1550, 2},  // the parameter bits do not count
                                           SequencerSpeechCase{2, 0x8000 | 10, 0}, SequencerSpeechCase{1, 0, 1}));

// ---- Global fades and the tempo boost ------------------------------------------

struct LevelFadeCase {
    // Addresses of the fade's step and level bytes, so one test body covers fades A and E.
    uint32_t step_addr, level_addr;
    // Signed: a negative step lowers the level. The level itself is an unsigned byte in which 0
    // means full.
    int8_t step;
    uint8_t level;
    uint32_t driver_ticks;
    uint8_t end_level;
    int8_t end_step;
};
class LevelFades : public SequencerTest, public ::testing::WithParamInterface<LevelFadeCase> {};
TEST_P(LevelFades, StepEveryFourthTickAndSettle) {
    const LevelFadeCase c = GetParam();
    mem().u8(c.step_addr, static_cast<uint8_t>(c.step)).u8(c.level_addr, c.level);
    mem().u8(game::sound::pause, 1);  // A and E run while paused
    // Steps fall on ticks 0, 4, 8 and so on, so 4 * n driver ticks make n steps. From 255 by -4,
    // 31 steps give 131 and the 32nd gives 127, where the step is set to 0 and the fade is over.
    tick(c.driver_ticks);
    EXPECT_EQ(mem().u8(c.level_addr), c.end_level);
    // Memory holds the step as a plain byte, where -4 reads as 252, so it is cast back before the
    // compare.
    EXPECT_EQ(static_cast<int8_t>(mem().u8(c.step_addr)), c.end_step);
}
INSTANTIATE_TEST_SUITE_P(
    Table, LevelFades,
    ::testing::Values(
        // A down from 255 by 4: 32 steps to 127, then it settles at 127.
        LevelFadeCase{fade_a_step, fade_a_level, -4, 255, 4 * 31, 131, -4},
        LevelFadeCase{fade_a_step, fade_a_level, -4, 255, 4 * 32, 127, 0},
        LevelFadeCase{fade_a_step, fade_a_level, -4, 255, 4 * 40, 127, 0},
        LevelFadeCase{fade_a_step, fade_a_level, -4, 255, 1, 251, -4},  // tick 0 steps
        LevelFadeCase{fade_a_step, fade_a_level, -4, 255, 4, 251, -4},  // ticks 1-3 do not
        // A up wraps past 255 to 0 (full).
        LevelFadeCase{fade_a_step, fade_a_level, 4, 128, 4 * 31, 252, 4},
        LevelFadeCase{fade_a_step, fade_a_level, 4, 128, 4 * 32, 0, 0},
        // E down from 0 stops at 176, E up ends at 0.
        LevelFadeCase{fade_e_step, fade_e_level, -8, 0, 4 * 9, 184, -8},
        LevelFadeCase{fade_e_step, fade_e_level, -8, 0, 4 * 10, 176, 0},
        LevelFadeCase{fade_e_step, fade_e_level, -5, 0, 4 * 16, 176, 0},  // 176 is passed, not hit
        LevelFadeCase{fade_e_step, fade_e_level, 8, 176, 4 * 9, 248, 8},
        LevelFadeCase{fade_e_step, fade_e_level, 8, 176, 4 * 10, 0, 0},
        LevelFadeCase{fade_e_step, fade_e_level, 0, 200, 8, 200, 0}));

struct FallingFadeCase {
    uint32_t step_addr, level_addr;
    // Name the trace must show when the level has run out.
    const char* end_routine;
};
class FallingFades : public SequencerTest, public ::testing::WithParamInterface<FallingFadeCase> {};
TEST_P(FallingFades, FallEveryFourthTickAndCallTheirEnd) {
    const FallingFadeCase c = GetParam();
    // The fake replaces the routine that would clear the fade D id, so the id stays set and the
    // level can be watched falling on. Register r4 carries the first argument, which the tick
    // passes as 0.
    Fake& finish = fake(vram::sound_fade_finish).does([this](uint8_t*, vuderu_context* x) {
        take_trace();
        EXPECT_EQ(static_cast<uint32_t>(x->r4), 0u);
    });
    // Fade D is switched by its id, fades B and C by a nonzero level. Without an id the level of
    // fade D would not move.
    if (c.level_addr == fade_d_level) mem().u16(fade_d_id, 777);
    mem().u16(c.step_addr, 0x1000).u16(c.level_addr, 0x3000);
    mem().u8(game::sound::pause, 1);
    // These are ticks 0 to 7. Steps would fall on 0 and 4, but unlike fades A and E these fades
    // stand still during a pause.
    tick(8);
    EXPECT_EQ(mem().u16(c.level_addr), 0x3000) << "paused";
    mem().u8(game::sound::pause, 0);
    tick(5);  // ticks 8 and 12 step
    // Two steps take 0x3000 to 0x1000. The end comes when the level is below 0x1000, so this exact
    // value doesn't end the fade yet.
    EXPECT_EQ(mem().u16(c.level_addr), 0x1000);
    EXPECT_TRUE(trace().empty());
    tick(4);  // tick 16
    EXPECT_EQ(mem().u16(c.level_addr), 0);
    if (c.level_addr == fade_d_level) {
        EXPECT_EQ(finish.count(), 1u);
        // Fade D keeps falling (and ending) while its id is set.
        tick(4);
        // The set id keeps the fade running from 0, and subtracting 0x1000 wraps to 0xF000. Once
        // the id is 0 the next step leaves that value alone.
        EXPECT_EQ(mem().u16(c.level_addr), 0xF000);
        mem().u16(fade_d_id, 0);
        tick(4);
        EXPECT_EQ(mem().u16(c.level_addr), 0xF000);
    } else {
        // Fades B and C end in a full stop routine, replaced here by a trace entry. It must be
        // called once, on the step that reaches 0.
        EXPECT_EQ(take_trace(), (std::vector<std::string>{c.end_routine}));
        tick(8);  // a level of 0 is off
        EXPECT_EQ(mem().u16(c.level_addr), 0);
        EXPECT_TRUE(trace().empty());
    }
}
INSTANTIATE_TEST_SUITE_P(Table, FallingFades,
                         ::testing::Values(FallingFadeCase{fade_b_step, fade_b_level, "sound_stop_all"},
                                           FallingFadeCase{fade_c_step, fade_c_level, "sound_stop_music"},
                                           FallingFadeCase{fade_d_step, fade_d_level, "sound_fade_finish"}));

TEST_F(SequencerTick, FallingFadeWrapsBelowZeroStillEnds) {
    mem().u16(fade_b_step, 0x0800).u16(fade_b_level, 0x0400);
    tick(1);
    EXPECT_EQ(mem().u16(fade_b_level), 0xFC00) << "16-bit wrap, stored";
    EXPECT_TRUE(trace().empty()) << "0xFC00 is not below 0x1000";
}

TEST_F(SequencerTick, TempoBoostClimbsEveryEighthTickUnlessPaused) {
    // The step byte is the number of rises still to come. Each one adds 1 to the boost and takes 1
    // off the count, so three of them leave 3 and 13.
    mem().u8(tempo_boost_steps, 16).u16(tempo_boost, 0);
    tick(17);  // ticks 0 and 8 and 16
    EXPECT_EQ(mem().u16(tempo_boost), 3);
    EXPECT_EQ(mem().u8(tempo_boost_steps), 13);
    mem().u8(game::sound::pause, 1);
    // Ticks 24 and 32 fall into the pause. Their rises are not lost, since the count isn't lowered
    // either.
    tick(16);
    EXPECT_EQ(mem().u16(tempo_boost), 3);
    mem().u8(game::sound::pause, 0);
    // 160 ticks offer 20 chances, but only 13 rises are left, so the boost stops at 16.
    tick(8 * 20);
    EXPECT_EQ(mem().u16(tempo_boost), 16);
    EXPECT_EQ(mem().u8(tempo_boost_steps), 0);
}

// ---- The per-track tick --------------------------------------------------------

class TrackTick : public SequencerTest {
protected:
    // These tests call track_tick for one track instead of the whole driver tick. The counter
    // doesn't advance by itself, so each test sets it: a multiple of 4 steps the external
    // controls, 1 keeps them out. The three routines replaced here put their names in the trace,
    // which shows their order.
    void SetUp() override {
        stand_in(vram::track_refresh, "track_refresh");
        stand_in(vram::track_continue_note, "track_continue_note");
        stand_in(vram::track_read_event, "track_read_event");
    }
};

TEST_F(TrackTick, ExternalControlsGlideWithoutPassingTheTarget) {
    // The step sizes are shared by all tracks, one 16-bit value per control. Controls 0, 1 and 2
    // act on pitch, volume and pan.
    mem().u16(control_steps + 0, 100).u16(control_steps + 2, 30).u16(control_steps + 4, 5);
    const uint32_t t = track(2);
    mem().u16(t + trk::control_target + 0, 250).u16(t + trk::control_target + 2, static_cast<uint16_t>(-50));
    // Control 2 starts on its target, so the first runs must not resend the pan.
    mem().u16(t + trk::control_target + 4, 7).u16(t + trk::control_value + 4, 7);
    // A tempo of 0 keeps musical ticks out, so the trace shows the refresh alone.
    mem().u16(t + trk::tempo, 0);
    run_on(2, vram::track_tick);
    EXPECT_EQ(mem().u16(t + trk::control_value + 0), 100);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(t + trk::control_value + 2)), -30);
    EXPECT_EQ(mem().u8(t + trk::flags), kFlagPitch | kFlagVolume);
    EXPECT_EQ(take_trace(), (std::vector<std::string>{"track_refresh"}));
    mem().u16(tick_counter, 1);
    run_on(2, vram::track_tick);  // not a fourth tick
    EXPECT_EQ(mem().u16(t + trk::control_value + 0), 100);
    mem().u16(tick_counter, 4);
    // Two steps from 100 give 200 and then 250, cut short from 300. Control 1 goes from -30 to -50
    // and stays there.
    run_on(2, vram::track_tick);
    run_on(2, vram::track_tick);
    EXPECT_EQ(mem().u16(t + trk::control_value + 0), 250) << "lands on the target";
    EXPECT_EQ(static_cast<int16_t>(mem().u16(t + trk::control_value + 2)), -50);
    // Control 2 resends the pan of the current track.
    Fake& pan = fake(vram::track_send_pan);
    // The distance of 2 is smaller than the step of 5, so the control lands on 9 in one run.
    mem().u16(t + trk::control_target + 4, 9);
    run_on(2, vram::track_tick);
    ASSERT_EQ(pan.count(), 1u);
    EXPECT_EQ(pan.calls()[0].a[0], 2u);
    EXPECT_EQ(mem().u16(t + trk::control_value + 4), 9);
}

TEST_F(TrackTick, BetweenMusicalTicksRefreshAndJitterOnVoiceTracksOnly) {
    mem().u16(track(1) + trk::tempo, 0x4000).u8(track(1) + trk::jitter_rate, 3);
    // Counter 1 keeps the external controls out, and 0x40 in the accumulator is short of 256, so
    // this is a run without a musical tick.
    mem().u16(tick_counter, 1);
    run_on(1, vram::track_tick);
    EXPECT_EQ(take_trace(), (std::vector<std::string>{"track_refresh", "pitch_jitter_step"}));
    EXPECT_EQ(mem().u16(track(1) + trk::tick_acc), 0x40);
    mem().u16(track(17) + trk::tempo, 0x4000).u8(track(17) + trk::jitter_rate, 3);
    run_on(17, vram::track_tick);
    EXPECT_TRUE(take_trace().empty());
    // Control tracks still gather tempo. They skip just the refresh and the jitter, which need a
    // voice.
    EXPECT_EQ(mem().u16(track(17) + trk::tick_acc), 0x40);
}

TEST_F(TrackTick, MusicalTickOrderOnAVoiceTrack) {
    const uint32_t t = track(0);
    // 0x90 plus the tempo's high byte 0x80 is 0x110: one musical tick, with 0x10 carried over.
    mem().u16(t + trk::tempo, 0x8000).u16(t + trk::tick_acc, 0x90);
    mem().u8(t + trk::event_ticks, 3);
    mem().u8(t + trk::tempo_ticks, 2).u8(t + trk::tempo_target, 0x40).u16(t + trk::tempo_step, 0x10);
    mem().u8(t + trk::volume_ticks, 1).u8(t + trk::pan_ticks, 1).u8(t + trk::jitter_rate, 1);
    mem().u16(tick_counter, 1);
    run_on(0, vram::track_tick);
    EXPECT_EQ(mem().u16(t + trk::tick_acc), 0x10);
    EXPECT_EQ(mem().u8(t + trk::event_ticks), 2);
    // With time left on the event the note continues, and then the slides and the jitter run.
    // There is no track_refresh here, as that belongs to ticks between musical ticks.
    EXPECT_EQ(take_trace(), (std::vector<std::string>{"track_continue_note", "volume_slide_step", "pan_slide_step",
                                                       "pitch_jitter_step"}));
    EXPECT_EQ(mem().u16(t + trk::tempo), 0x8010) << "tempo slide stepped";
    // An event time of 1 runs out on this tick, so an event is read and the portamento check takes
    // the place of continuing the note. The accumulator is set again to force another musical
    // tick.
    mem().u8(t + trk::event_ticks, 1).u16(t + trk::tick_acc, 0x90);
    run_on(0, vram::track_tick);
    EXPECT_EQ(take_trace(), (std::vector<std::string>{"track_read_event", "track_check_portamento",
                                                       "pitch_jitter_step"}));
    // The last slide tick takes the target byte as the high byte, 0x40 to 0x4000, instead of
    // adding the step once more.
    EXPECT_EQ(mem().u16(t + trk::tempo), 0x4000) << "tempo slide ended on its target";
}

TEST_F(TrackTick, ControlTracksReadEventsButRunNothingElse) {
    const uint32_t t = track(18);
    // Two runs both reach a musical tick: 0x80 + 0xFF leaves 0x7F, and 0x7F + 0xFF is again above
    // 255. The event time goes from 2 to 1 and then runs out.
    mem().u16(t + trk::tempo, 0xFF00).u16(t + trk::tick_acc, 0x80);
    mem().u8(t + trk::event_ticks, 2).u8(t + trk::tempo_ticks, 2).u8(t + trk::jitter_rate, 1);
    run_on(18, vram::track_tick);
    EXPECT_TRUE(take_trace().empty());
    run_on(18, vram::track_tick);
    EXPECT_EQ(take_trace(), (std::vector<std::string>{"track_read_event", "track_check_portamento"}));
    EXPECT_EQ(mem().u8(t + trk::tempo_ticks), 2) << "no tempo slide on tracks 16-19";
}

struct FadeCase {
    // A level of 0 means no fade is running, so the step is ignored.
    uint8_t level, step;
    bool stops;
    uint8_t after;
};
class TrackFade : public TrackTick, public ::testing::WithParamInterface<FadeCase> {};
TEST_P(TrackFade, StepsEachMusicalTickAndStopsBelow16) {
    const FadeCase c = GetParam();
    const uint32_t t = track(6);
    start_track(6, 300, 255, {});
    // 0x10 + 0xFF passes 256, so this run is a musical tick. The event time of 5 shows whether the
    // run got past the fade.
    mem().u16(t + trk::tick_acc, 0x10).u8(t + trk::event_ticks, 5).u8(t + trk::voice_on, 1);
    mem().u8(t + trk::fade_level, c.level).u8(t + trk::fade_step, c.step).u8(t + trk::priority, 9);
    run_on(6, vram::track_tick);
    if (c.stops) {
        EXPECT_EQ(take_trace(), (std::vector<std::string>{"synth_set_volume v6 0,5000"}));
        EXPECT_EQ(mem().u32(t + trk::request), 0u);
        EXPECT_EQ(mem().u8(t + trk::priority), 0);
        // The fade stop leaves a countdown of 1, where track_stop_at leaves 2.
        EXPECT_EQ(mem().u8(t + trk::stop_countdown), 1);
        EXPECT_EQ(mem().u8(t + trk::fade_level), c.level) << "the level is not stored";
        // The tick ends with the stop: the event time isn't lowered, and no note or refresh
        // routine follows on the freed track.
        EXPECT_EQ(mem().u8(t + trk::event_ticks), 5);
    } else {
        EXPECT_EQ(mem().u8(t + trk::fade_level), c.after);
        EXPECT_EQ(mem().u8(t + trk::flags) & kFlagVolume, c.level ? kFlagVolume : 0);
        EXPECT_EQ(mem().u32(t + trk::request), 300u);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, TrackFade,
                         ::testing::Values(FadeCase{255, 16, false, 239}, FadeCase{32, 16, false, 16},
                                           FadeCase{31, 16, true, 0}, FadeCase{10, 200, true, 0},
                                           FadeCase{0, 200, false, 0}));

TEST_F(TrackTick, ControlSlidesStepEachMusicalTickAndLandOnTarget) {
    const uint32_t t = track(3);
    mem().u16(t + trk::tempo, 0xFF00).u16(t + trk::tick_acc, 0x10).u8(t + trk::event_ticks, 100);
    // Control 1 slides by -40 for three ticks. The first two add the step, and the third lands on
    // -100, where adding would give -120.
    mem().u8(t + trk::slide_ticks + 1, 3).u16(t + trk::slide_step + 2, static_cast<uint16_t>(-40));
    mem().u16(t + trk::slide_value + 2, 0).u16(t + trk::slide_target + 2, static_cast<uint16_t>(-100));
    Fake& pan = fake(vram::track_send_pan);
    // A one-tick slide needs no step: its only tick is the last one and takes the target. That is
    // also the one time the pan is sent.
    mem().u8(t + trk::slide_ticks + 2, 1).u16(t + trk::slide_target + 4, 0x300);
    std::vector<int16_t> values;
    for (int k = 0; k < 4; ++k) {
        mem().u16(tick_counter, 1);
        run_on(3, vram::track_tick);
        values.push_back(static_cast<int16_t>(mem().u16(t + trk::slide_value + 2)));
    }
    EXPECT_EQ(values, (std::vector<int16_t>{-40, -80, -100, -100}));
    EXPECT_EQ(mem().u16(t + trk::slide_value + 4), 0x300);
    EXPECT_EQ(pan.count(), 1u);
    EXPECT_EQ(mem().u8(t + trk::flags) & kFlagVolume, kFlagVolume);
}

// ---- Tempo commands -------------------------------------------------------------

TEST_F(SequencerTest, CmdTempoSetsTempoAndStopsTheSlide) {
    mem().u8(track(0) + trk::tempo_ticks, 5);
    // The command takes one byte and returns the stream address behind it. 0x99 is there to show
    // that a second byte is not consumed.
    EXPECT_EQ(run_command(0, vram::cmd_tempo, {0x7B, 0x99}), kStream + 1);
    EXPECT_EQ(mem().u16(track(0) + trk::tempo), 0x7B00);
    // A slide left running would overwrite the new tempo on the next musical tick.
    EXPECT_EQ(mem().u8(track(0) + trk::tempo_ticks), 0);
}

struct SlideCase {
    uint16_t tempo;
    uint8_t n, target;
    int16_t step;
};
class TempoSlide : public SequencerTest, public ::testing::WithParamInterface<SlideCase> {};
TEST_P(TempoSlide, StepIsTruncatedSignedDivision) {
    const SlideCase c = GetParam();
    // The target byte counts as the high byte. The step is the distance divided by the length:
    // from 0x4000 to 0x80 in 4 ticks, 0x4000 / 4 = 0x1000.
    mem().u16(track(0) + trk::tempo, c.tempo);
    EXPECT_EQ(run_command(0, vram::cmd_tempo_slide, {c.n, c.target}), kStream + 2);
    EXPECT_EQ(mem().u8(track(0) + trk::tempo_ticks), c.n);
    EXPECT_EQ(mem().u8(track(0) + trk::tempo_target), c.target);
    EXPECT_EQ(static_cast<int16_t>(mem().u16(track(0) + trk::tempo_step)), c.step);
}
INSTANTIATE_TEST_SUITE_P(Table, TempoSlide,
                         ::testing::Values(SlideCase{0x4000, 4, 0x80, 0x1000}, SlideCase{0x8000, 3, 0x40, -5461},
                                           SlideCase{0x4080, 7, 0x40, -18},  // -128/7 truncates towards 0
                                           SlideCase{0x0000, 1, 0xFF, -256},  // 0xFF00 as s16
                                           // Length 0: the divider's answer (-1 for a positive distance,
                                           // 1 for a negative one), and the slide stays off.
                                           SlideCase{0x4000, 0, 0x80, -1}, SlideCase{0x8000, 0, 0x40, 1},
                                           SlideCase{0x4000, 0, 0x40, -1}));

struct SlideStepCase {
    uint16_t tempo;
    int16_t step;
    uint8_t ticks, target;
    // Expected tempo: the sum kept within 0x0100 and 0xFF00, or on the last tick the target byte
    // shifted up.
    uint16_t after;
};
class TempoSlideStep : public SequencerTest, public ::testing::WithParamInterface<SlideStepCase> {};
TEST_P(TempoSlideStep, AddsClampsOrLands) {
    const SlideStepCase c = GetParam();
    const uint32_t t = track(0);
    mem().u16(t + trk::tempo, c.tempo).u16(t + trk::tempo_step, static_cast<uint16_t>(c.step));
    mem().u8(t + trk::tempo_ticks, c.ticks).u8(t + trk::tempo_target, c.target);
    // The sum has to be compared before it is cut to 16 bits: 0xFF00 + 0x7FFF is 0x17EFF, which
    // would shrink to 0x7EFF and slip past the upper limit. Landing skips the limits, so a target
    // of 0 does reach 0.
    run_on(0, vram::tempo_slide_step);
    EXPECT_EQ(mem().u16(t + trk::tempo), c.after);
    EXPECT_EQ(mem().u8(t + trk::tempo_ticks), c.ticks - 1);
}
INSTANTIATE_TEST_SUITE_P(Table, TempoSlideStep,
                         ::testing::Values(SlideStepCase{0x4000, 0x100, 3, 0x80, 0x4100},
                                           SlideStepCase{0x0180, -0x100, 3, 0x00, 0x0100},   // clamp low
                                           SlideStepCase{0x0100, -0x7FFF, 3, 0x00, 0x0100},  // never 0
                                           SlideStepCase{0xFE80, 0x100, 3, 0xFF, 0xFF00},    // clamp high
                                           SlideStepCase{0xFF00, 0x7FFF, 3, 0xFF, 0xFF00},   // never 65535
                                           SlideStepCase{0x1234, 0x100, 1, 0x00, 0x0000}));  // lands on target

TEST_F(SequencerTest, TempoSlideRunsToItsTargetThroughTheTick) {
    start_track(0, 300, 0x40, {});
    stand_in(vram::track_read_event, "track_read_event");
    stand_in(vram::track_continue_note, "track_continue_note");
    stand_in(vram::track_refresh, "track_refresh");
    // A long event keeps event reads out of the slide, so just the slide can change the tempo.
    mem().u8(track(0) + trk::event_ticks, 200);
    mem().u8(read_pos, 0);
    run_command(0, vram::cmd_tempo_slide, {4, 0xC0});
    std::vector<uint16_t> tempos;
    // The slide moves on musical ticks, which come closer together as the tempo rises, so the loop
    // records changes instead of counting driver ticks. The step is (0xC000 - 0x4000) / 4 =
    // 0x2000. There is room for a fifth change, which would show up if the slide ran past its
    // target.
    for (int k = 0; k < 40 && tempos.size() < 5; ++k) {
        const uint16_t before = mem().u16(track(0) + trk::tempo);
        tick(1);
        if (mem().u16(track(0) + trk::tempo) != before) tempos.push_back(mem().u16(track(0) + trk::tempo));
    }
    EXPECT_EQ(tempos, (std::vector<uint16_t>{0x6000, 0x8000, 0xA000, 0xC000}));
}

}  // namespace
}  // namespace gametest
