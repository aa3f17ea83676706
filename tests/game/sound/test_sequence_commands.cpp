// The sequence commands: loops, mark, sections, rest and tie, control bytes,
// grouped sounds, random variants, cues, the speech flag, the operand skippers
// and the track stop.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/sound/sequencer_fixture.h"

namespace gametest {
namespace {

using namespace game::sound;
namespace vram = game::vram;

using Trace = std::vector<std::string>;

// Fixture for the command tests. A test either hands one command its operands through run_command
// and checks the position it returns, or plants a whole stream with start_track and reads it with
// play().
class Commands : public SequencerTest {
protected:
    // Reads events of track i until `count` notes have been read or the track
    // stopped; returns the notes (note field) and, per note, the base pitch.
    std::vector<int32_t> play(uint32_t i, uint32_t count) {
        std::vector<int32_t> pitches;
        // One pass is one call of track_read_event, and count limits the passes. The call that
        // meets the end of the stream clears the request word and adds no pitch, so a generous
        // count such as 20 lets a finite stream run out, while a stream without end stops at 20.
        for (uint32_t k = 0; k < count && mem().u32(track(i) + trk::request) != 0; ++k) {
            // 0xEE is a marker: if it is still there after the call, no note was read. A test
            // stream must therefore not use 0xEE as a note number.
            mem().u8(track(i) + trk::note, 0xEE);
            run_on(i, vram::track_read_event);
            if (mem().u8(track(i) + trk::note) != 0xEE)
                pitches.push_back(static_cast<int32_t>(mem().u32(track(i) + trk::base_pitch)));
        }
        return pitches;
    }
};

// ---- Loops ----------------------------------------------------------------------

struct LoopCase {
    // Command bytes that open and close the loop. The fields below are offsets into the track
    // record, so one test body can serve both loops.
    uint8_t start, end;
    uint32_t count_field, volume_field, pitch_field;
};
// Runs each loop test once with the fields of loop A and once with those of loop B.
class Loops : public Commands, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, CountedLoopPlaysItsPartCountTimesRisingEachPass) {
    // A note takes three bytes in the stream, and the loop end takes three operands: pass count,
    // volume step and pitch step. The steps are signed bytes.
    const LoopCase c = GetParam();
    // start, note 20, note 21, end(3, +2 volume, +1 pitch), note 30, end of stream
    start_track(0, 300, 128, {c.start, 0x14, 0x01, 0x80, 0x15, 0x01, 0x80, c.end, 3, 2, 1, 0x1E, 0x01, 0x80, kEnd});
    std::vector<int32_t> volumes;
    // Samples the loop's volume field while each note is being started. It has to be caught here
    // because the field is back at 0 once the loop is left, which the last sample, taken at note
    // 30, shows.
    fake(vram::track_output_pitch).does([&](uint8_t* r, vuderu_context*) {
        volumes.push_back(vuderu::load_s16(r, track_addr(0) + c.volume_field));
    });
    const auto pitches = play(0, 20);
    // A note n has base pitch n x 256, and one pitch step adds 8. Note 20 thus reads 5120, 5128
    // and 5136 over the three passes, and note 30 after the loop carries no offset.
    EXPECT_EQ(pitches, (std::vector<int32_t>{20 * 256, 21 * 256, 20 * 256 + 8, 21 * 256 + 8, 20 * 256 + 16,
                                             21 * 256 + 16, 30 * 256}));
    EXPECT_EQ(volumes, (std::vector<int32_t>{0, 0, 2, 2, 4, 4, 0}));
    // Leaving the loop clears the volume and pitch offsets but lets the pass counter stand at 3.
    // The next loop start is what resets it.
    EXPECT_EQ(mem().u8(track(0) + c.count_field), 3);
    EXPECT_EQ(mem().u16(track(0) + c.pitch_field), 0);
    EXPECT_EQ(mem().u32(track(0) + trk::request), 0u) << "ran on to the end";
}

TEST_P(Loops, CountZeroNeverLeavesAndNegativeStepsFall) {
    const LoopCase c = GetParam();
    // Count 0 means endless. The steps 0xFF and 0xFE are -1 and -2, so each pass lowers the volume
    // by 1 and the base pitch by 2 x 8 = 16.
    start_track(0, 300, 128, {c.start, 0x14, 0x01, 0x80, c.end, 0, 0xFF, 0xFE, kEnd});
    const auto pitches = play(0, 20);
    ASSERT_EQ(pitches.size(), 20u);
    for (uint32_t k = 0; k < pitches.size(); ++k) EXPECT_EQ(pitches[k], 20 * 256 - 16 * static_cast<int32_t>(k));
    // Twenty notes have passed the loop end only 19 times, as the first note comes before it;
    // hence -19.
    EXPECT_EQ(static_cast<int16_t>(mem().u16(track(0) + c.volume_field)), -19);
    // The request word is untouched: the track is still playing when play() gives up.
    EXPECT_EQ(mem().u32(track(0) + trk::request), 300u);
}

INSTANTIATE_TEST_SUITE_P(AandB, Loops,
                         ::testing::Values(LoopCase{SequencerTest::kLoopAStart, SequencerTest::kLoopAEnd, trk::loop_a_count, trk::loop_a_volume,
                                                    trk::loop_a_pitch},
                                           LoopCase{SequencerTest::kLoopBStart, SequencerTest::kLoopBEnd, trk::loop_b_count, trk::loop_b_volume,
                                                    trk::loop_b_pitch}));

TEST_F(Commands, LoopsNest) {
    // B( A( note 10 ) x2, note 11 ) x2
    start_track(0, 300, 128,
                {kLoopBStart, kLoopAStart, 0x0A, 0x01, 0x80, kLoopAEnd, 2, 0, 0, 0x0B, 0x01, 0x80, kLoopBEnd, 2, 0, 0x10,
                 kEnd});
    // The inner loop start runs again on the second outer pass and clears A's counter, so A plays
    // its note twice each time. B's pitch step 0x10 adds 16 x 8 = 128 to the whole second pass,
    // A's notes included.
    const auto pitches = play(0, 20);
    EXPECT_EQ(pitches, (std::vector<int32_t>{10 * 256, 10 * 256, 11 * 256, 10 * 256 + 128, 10 * 256 + 128, 11 * 256 + 128}));
}

TEST_F(Commands, LoopStartClearsItsFields) {
    const uint32_t t = track(0);
    // Leftovers of an earlier loop, planted so that the clearing shows.
    mem().u8(t + trk::loop_a_count, 5).u16(t + trk::loop_a_volume, 3).u16(t + trk::loop_a_pitch, 4);
    EXPECT_EQ(run_command(0, vram::cmd_loop_a_start, {}, kStream + 9), kStream + 9);
    EXPECT_EQ(mem().u8(t + trk::loop_a_count), 0);
    // The loop returns to the position just after the start command, so a later pass does not run
    // the start again and wipe the counter.
    EXPECT_EQ(mem().u32(t + trk::loop_a_start), kStream + 9);
    EXPECT_EQ(mem().u16(t + trk::loop_a_volume), 0);
    EXPECT_EQ(mem().u16(t + trk::loop_a_pitch), 0);
    EXPECT_EQ(mem().u32(t + trk::loop_b_start), 0u);
}

// ---- Mark and sections ------------------------------------------------------------

TEST_F(Commands, MarkRemembersAndJumps) {
    // The first note fills bytes 0 to 2 and the mark command byte 3, so the remembered position is
    // kStream + 4. The jump goes there each time it is met and keeps no count.
    start_track(0, 300, 128, {0x10, 0x01, 0x80, kSetMark, 0x11, 0x01, 0x80, kJumpMark});
    const auto pitches = play(0, 5);
    EXPECT_EQ(pitches, (std::vector<int32_t>{0x1000, 0x1100, 0x1100, 0x1100, 0x1100}));
    EXPECT_EQ(mem().u32(track(0) + trk::mark), kStream + 4);
}

TEST_F(Commands, SectionPlaysABACThenAOnceMore) {
    // start, a, end, b, end, c, end
    start_track(0, 300, 128,
                {kSectionStart, 0x0A, 0x01, 0x80, kSectionEnd, 0x0B, 0x01, 0x80, kSectionEnd, 0x0C, 0x01, 0x80,
                 kSectionEnd, 0x0D, 0x01, 0x80});
    // The first end falls through to B. The second jumps back to A, and when A reaches the first
    // end again, playback resumes behind the second, at C. The third end repeats this for D, so
    // one end command serves both as a plain separator and as a return.
    const auto pitches = play(0, 6);
    EXPECT_EQ(pitches, (std::vector<int32_t>{0x0A00, 0x0B00, 0x0A00, 0x0C00, 0x0A00, 0x0D00}));
    EXPECT_EQ(mem().u32(track(0) + trk::section_start), kStream + 1);
}

TEST_F(Commands, SectionStateMachine) {
    const uint32_t t = track(0);
    // Two addresses that differ from each other and from kStream, so the returned position tells
    // which field a state used. State 0 returns kStream, so it goes straight on and uses neither.
    mem().u32(t + trk::section_start, 0x80301000).u32(t + trk::section_resume, 0x80302000);
    struct Step {
        uint8_t state;
        uint32_t pos_after;
        uint8_t state_after;
    };
    // State 0 passes on and arms the section (1), state 1 jumps to the section start (2), and
    // state 2 goes to the resume position and is armed again (1). Any other value, here 3, changes
    // nothing.
    for (const Step s : {Step{0, kStream, 1}, Step{1, 0x80301000, 2}, Step{2, kStream, 1}, Step{3, kStream, 3}}) {
        mem().u8(t + trk::section_state, s.state);
        EXPECT_EQ(run_command(0, vram::cmd_section_end, {}), s.pos_after) << int(s.state);
        EXPECT_EQ(mem().u8(t + trk::section_state), s.state_after);
        // Sets the resume position that the step for state 2 expects to be sent to.
        mem().u32(t + trk::section_resume, kStream);
    }
}

// ---- Rest and tie -------------------------------------------------------------------

TEST_F(Commands, RestFadesASoundingVoice) {
    const uint32_t t = track(7);
    // The gate starts at 0 so that the 1 written by the rest can be seen.
    mem().u8(t + trk::voice_on, 1).u8(t + trk::gate, 0);
    EXPECT_EQ(run_command(7, vram::cmd_rest, {9}), kStream + 1);
    EXPECT_EQ(take_trace(), (Trace{"synth_set_volume v7 0,5000"}));
    // The rest only starts the fade. The countdown of 1 leaves the stopping of the voice to a
    // later sequencer tick.
    EXPECT_EQ(mem().u8(t + trk::stop_countdown), 1);
    EXPECT_EQ(mem().u8(t + trk::event_ticks), 9);
    EXPECT_EQ(mem().u8(t + trk::gate), 1);
    // With no voice sounding there is nothing to fade, so neither the synth call nor the countdown
    // may appear.
    mem().u8(t + trk::voice_on, 0).u8(t + trk::stop_countdown, 0);
    run_command(7, vram::cmd_rest, {3});
    EXPECT_TRUE(take_trace().empty());
    EXPECT_EQ(mem().u8(t + trk::stop_countdown), 0);
}

// One row: the track, the two operands (new length n and gate g), the envelope ticks set
// beforehand, then the expected gate countdown and calls.
struct TieCase {
    uint32_t track;
    uint8_t n, g;
    uint16_t env_ticks;
    uint8_t countdown;
    Trace trace;
};
class Tie : public Commands, public ::testing::WithParamInterface<TieCase> {};
TEST_P(Tie, NewLengthAndGate) {
    const TieCase& c = GetParam();
    const uint32_t t = track(c.track);
    // Three distinct leftovers: 77 and 66 must survive a tie, which changes the running event but
    // not the kept note values, while 55 shows whether the countdown was rewritten.
    mem().u8(t + trk::note_length, 77).u8(t + trk::gate_kept, 66).u8(t + trk::gate_countdown, 55);
    mem().u16(t + trk::env_ticks, c.env_ticks);
    EXPECT_EQ(run_command(c.track, vram::cmd_tie, {c.n, c.g}), kStream + 2);
    EXPECT_EQ(mem().u8(t + trk::event_ticks), c.n);
    EXPECT_EQ(mem().u8(t + trk::gate), c.g);
    // The rows fit n x g / 128: 8 x 64 / 128 = 4. For 1 x 1 the quotient would be 0, yet the
    // countdown is 1, so a gate other than 0 lasts at least one tick there; gate 0 gives 0.
    EXPECT_EQ(mem().u8(t + trk::gate_countdown), c.countdown);
    EXPECT_EQ(mem().u8(t + trk::note_length), 77);
    EXPECT_EQ(mem().u8(t + trk::gate_kept), 66);
    // The envelope is stepped only when its ticks are not 0, and before the volume is output, so
    // that the new level is the one sent.
    EXPECT_EQ(take_trace(), c.trace);
}
INSTANTIATE_TEST_SUITE_P(Table, Tie,
                         ::testing::Values(TieCase{0, 8, 64, 0, 4, {"track_output_volume"}},
                                           TieCase{0, 1, 1, 2, 1, {"envelope_step", "track_output_volume"}},
                                           TieCase{0, 8, 0, 0, 0, {"track_output_volume"}},
                                           TieCase{16, 8, 64, 2, 55, {}}));  // control track: counters only

// ---- Control bytes, groups, speech flag, skips -------------------------------------------

TEST_F(Commands, ControlScaleSetsScaleAndBase) {
    // The first operand is the index of the control, the next two its scale and base. The
    // neighbouring entries are checked to catch a write at the wrong index.
    const uint32_t t = track(2);
    EXPECT_EQ(run_command(2, vram::cmd_control_scale, {1, 0x40, 0xF0}), kStream + 3);
    EXPECT_EQ(mem().u8(t + trk::control_scale + 1), 0x40);
    EXPECT_EQ(mem().u8(t + trk::control_base + 1), 0xF0);
    EXPECT_EQ(mem().u8(t + trk::control_scale + 0), 0);
    EXPECT_EQ(mem().u8(t + trk::control_base + 2), 0);
}

// g counts groups from 1, so g = 2 selects the entry at +1, and g = 0 selects none. m chooses what
// is done with the parked sound.
struct GroupCase {
    uint8_t g, m, parked;
    uint8_t parked_after, pending_after;
};
class GroupRelease : public Commands, public ::testing::WithParamInterface<GroupCase> {};
TEST_P(GroupRelease, HandsTheParkedSoundOver) {
    const GroupCase c = GetParam();
    // Only group 2 has a parked sound, so the rows with g = 0 and g = 3 must leave it in place.
    mem().u8(group_parked + 1, c.parked);
    EXPECT_EQ(run_command(0, vram::cmd_group_release, {c.g, c.m}), kStream + 2);
    // Mode 0 moves the parked byte 0x33 to the group's slot and clears the parked place. Mode 1
    // keeps it parked and writes 0xF2 to the slot instead. An empty parked place leaves the slot
    // at 0.
    EXPECT_EQ(mem().u8(group_parked + 1), c.parked_after);
    EXPECT_EQ(mem().u8(group_slots + 1), c.pending_after);
    EXPECT_EQ(mem().u8(group_slots + 0), 0);
    EXPECT_EQ(mem().u8(group_slots + 2), 0);
}
INSTANTIATE_TEST_SUITE_P(Table, GroupRelease,
                         ::testing::Values(GroupCase{2, 0, 0x33, 0, 0x33}, GroupCase{2, 1, 0x33, 0x33, 0xF2},
                                           GroupCase{2, 0, 0, 0, 0}, GroupCase{0, 0, 0x33, 0x33, 0},
                                           GroupCase{3, 0, 0x33, 0x33, 0}));

TEST_F(Commands, ClearSpeechFlagOnlyOnTrack15) {
    // Tracks on both sides of 15, ordinary and control ones, must leave the flag alone.
    for (uint32_t i : {0u, 14u, 16u, 19u}) {
        mem().u8(speech_flag, 2);
        run_command(i, vram::cmd_clear_speech_flag, {});
        EXPECT_EQ(mem().u8(speech_flag), 2) << i;
    }
    run_command(15, vram::cmd_clear_speech_flag, {});
    EXPECT_EQ(mem().u8(speech_flag), 0);
}

TEST_F(Commands, SkippersConsumeTheirOperands) {
    const std::pair<uint32_t, uint32_t> rows[] = {{vram::cmd_skip1, 1}, {vram::cmd_skip2, 2}, {vram::cmd_skip3_a, 3},
                                                 {vram::cmd_skip3_b, 3}};
    for (auto [addr, n] : rows) EXPECT_EQ(run_command(0, addr, {1, 2, 3, 4}), kStream + n);
    // A skipper that took one byte too few or too many would leave the reader in the middle of the
    // operands, and the first note would not come out as 0x3C. All three commands are passed
    // within a single read.
    start_track(0, 300, 128, {kSkip2, 0xD0, 0xD0, kSkip3B, 0xFF, 0xFF, 0xFF, kSkip1, 0xF2, 0x3C, 0x01, 0x80});
    EXPECT_EQ(play(0, 1), (std::vector<int32_t>{0x3C00}));
}

TEST_F(Commands, VolumeProgramCombinations) {
    // Three operands are offered, but this form may use only two of them; the pan form uses the
    // third as well.
    EXPECT_EQ(run_command(0, vram::cmd_volume_program, {1, 2, 3}), kStream + 2);
    EXPECT_EQ(take_trace(), (Trace{"cmd_volume", "cmd_program"}));
    EXPECT_EQ(run_command(0, vram::cmd_volume_program_pan, {1, 2, 3}), kStream + 3);
    EXPECT_EQ(take_trace(), (Trace{"cmd_volume", "cmd_program", "cmd_pan"}));
}

// ---- Track stop ---------------------------------------------------------------------

TEST_F(Commands, TrackStopFreesTheTrackAndFadesItsVoice) {
    const uint32_t t = track(9);
    // The upper half of the request word is filled too, so the test shows that the whole word is
    // cleared.
    mem().u32(t + trk::request, 0x12340155).u8(t + trk::priority, 7).u8(t + trk::voice_on, 1);
    run_on(9, vram::track_stop);
    EXPECT_EQ(take_trace(), (Trace{"synth_set_volume v9 0,5000"}));
    EXPECT_EQ(mem().u32(t + trk::request), 0u);
    EXPECT_EQ(mem().u8(t + trk::priority), 0);
    EXPECT_EQ(mem().u8(t + trk::stop_countdown), 1);
    EXPECT_EQ(mem().u8(t + trk::voice_on), 1) << "stopped by the sequencer one tick later";
    // The countdown of 1 runs out on this tick, and only then is the voice stopped, after the fade
    // has been sent.
    tick(1);
    EXPECT_EQ(take_trace(), (Trace{"synth_stop_voice v9"}));
    // A track without a sounding voice is freed at once: no fade and no countdown.
    mem().u32(t + trk::request, 5).u8(t + trk::voice_on, 0);
    run_on(9, vram::track_stop);
    EXPECT_TRUE(take_trace().empty());
    EXPECT_EQ(mem().u8(t + trk::stop_countdown), 0);
}

// ---- Random variants -----------------------------------------------------------------------

class SoundVariants : public Commands {
protected:
    void SetUp() override {
        // A known table lets bits() work out the same random numbers as the command. As 37 is odd,
        // the 128 bytes are all different, so reading a wrong entry changes the result.
        for (uint32_t k = 0; k < 128; ++k) mem().u8(random_bytes + k, static_cast<uint8_t>(k * 37 + 11));
        mem().u32(track(0) + trk::request, 0xAB120055);
    }
    // t for counter value n (after the increment) at tick counter tc.
    uint32_t bits(uint32_t n, uint32_t tc) const {
        // Both indices wrap at 128: for n = 127 the second byte comes from entry 0. Example: n =
        // 0x124 and tc = 0x51 give r1 = 63 and r2 = 100, so t = 2 + 63 x 256 + 100 + 40 = 0x3F8E.
        const uint32_t r1 = (((n & 127) * 37) + 11) & 0xFF, r2 = ((((n + 1) & 127) * 37) + 11) & 0xFF;
        return ((n >> 7) + r1 * 256 + r2 + (tc >> 1)) & 0xFFFF;
    }
};

TEST_F(SoundVariants, AlwaysPlaysWithChance255AndFillsTheEntry) {
    mem().u16(random_counter, 0x0123).u16(tick_counter, 0x0051);
    // A set other than the one requested, so the rule against repeats does not interfere.
    mem().u8(variant_last_set, 9);
    EXPECT_EQ(run_command(0, vram::cmd_random_variant, {3, 255}), kStream + 2);
    // The counter is raised before the draw, so 0x0123 yields the number for 0x0124. The low byte
    // of t is set against the chance; the low three bits of its high byte pick the variant, here
    // 0x3F & 7 = 7.
    const uint32_t t = bits(0x124, 0x51);
    ASSERT_EQ(mem().u8(variant_count), 1);
    EXPECT_EQ(mem().u16(random_counter), 0x124);
    EXPECT_EQ(mem().u16(variants + 0), t);
    // A set holds eight records of 6 bytes, 48 in all. Set 3, variant 7 lies at 144 + 42 = 186
    // bytes into the records.
    EXPECT_EQ(mem().u32(variants + 4), variant_records + 48 * 3 + 6 * ((t >> 8) & 7));
    // The entry keeps the upper half of the request word of the track that ran the command.
    EXPECT_EQ(mem().u16(variants + 8), 0xAB12);
    EXPECT_EQ(mem().u8(variant_last_set), 3);
    EXPECT_EQ(mem().u8(variant_last_variant), (t >> 8) & 7);
}

TEST_F(SoundVariants, NeverTheSameVariantTwiceInARowWithinASet) {
    mem().u16(random_counter, 0x0040);
    const uint32_t t = bits(0x41, 0);
    // Claims that the variant about to be drawn was the last one played. Here t is 0x7095, so
    // variant 0 is drawn and 1 is taken instead; the mask makes variant 7 wrap to 0.
    mem().u8(variant_last_set, 5).u8(variant_last_variant, static_cast<uint8_t>((t >> 8) & 7));
    run_command(0, vram::cmd_random_variant, {5, 255});
    EXPECT_EQ(mem().u32(variants + 4), variant_records + 48 * 5 + 6 * (((t >> 8) + 1) & 7));
    // Another set may repeat it.
    mem().u8(variant_count, 0).u16(random_counter, 0x0040).u8(variant_last_set, 4);
    // The counter is back at 0x0040, so the same variant is drawn, but the last set is now 4 and
    // the draw stands.
    mem().u8(variant_last_variant, static_cast<uint8_t>((t >> 8) & 7));
    run_command(0, vram::cmd_random_variant, {5, 255});
    EXPECT_EQ(mem().u32(variants + 4), variant_records + 48 * 5 + 6 * ((t >> 8) & 7));
}

TEST_F(SoundVariants, ChanceIsCPlusOneIn256) {
    // Over the 65536 counter values the low byte of t covers each value equally
    // often per 256 steps of the counter's low byte... count exactly with the formula.
    for (uint8_t chance : {0, 15, 128}) {
        uint32_t expected = 0, queued = 0;
        mem().u16(random_counter, 0);
        for (uint32_t k = 1; k <= 2048; ++k) {
            // Emptying the queue on every pass keeps it from filling up, so the count read
            // afterwards is 0 or 1 for this draw alone.
            mem().u8(variant_count, 0).u16(tick_counter, static_cast<uint16_t>(k * 3));
            // Chance c passes the low bytes from 255 - c to 255, which is c + 1 values: one for 0,
            // sixteen for 15 (240 to 255), 129 for 128.
            if (static_cast<int32_t>(bits(k, k * 3) & 0xFF) >= 255 - chance) ++expected;
            run_command(0, vram::cmd_random_variant, {1, chance});
            queued += mem().u8(variant_count);
        }
        EXPECT_EQ(queued, expected) << int(chance);
        // Needed for chance 0, whose expected share of 1/256 is smaller than the tolerance below,
        // so that check would also accept no hits at all.
        EXPECT_GT(queued, 0u);
        EXPECT_NEAR(queued / 2048.0, (chance + 1) / 256.0, 0.05) << int(chance);
    }
}

TEST_F(SoundVariants, FullQueueOrFadingSound467QueuesNothing) {
    // The queue holds two entries. A full one ends the command before the counter moves, but both
    // operands are still consumed.
    mem().u8(variant_count, 2).u16(random_counter, 7);
    EXPECT_EQ(run_command(0, vram::cmd_random_variant, {1, 255}), kStream + 2);
    EXPECT_EQ(mem().u8(variant_count), 2);
    EXPECT_EQ(mem().u16(random_counter), 7) << "no random number drawn";
    // Sound 467 is refused while its fade level is not 0. With the level at 0 the same command
    // queues an entry.
    mem().u8(variant_count, 0).u32(track(0) + trk::request, 467).u8(track(0) + trk::fade_level, 200);
    run_command(0, vram::cmd_random_variant, {1, 255});
    EXPECT_EQ(mem().u8(variant_count), 0);
    mem().u8(track(0) + trk::fade_level, 0);
    run_command(0, vram::cmd_random_variant, {1, 255});
    EXPECT_EQ(mem().u8(variant_count), 1);
    run_command(0, vram::cmd_random_variant, {1, 255});
    EXPECT_EQ(mem().u8(variant_count), 2);
    EXPECT_EQ(mem().u16(variants + 12 + 8), 0) << "second entry at +12";
    // The variant depends on the draw and moves the address by up to 7 x 6 = 42 bytes, so the low
    // byte is left out of the comparison.
    EXPECT_EQ(mem().u32(variants + 12 + 4) & 0xFFFFFF00, (variant_records + 48) & 0xFFFFFF00);
}

// ---- Cues ------------------------------------------------------------------------------------

class Cues : public Commands {
protected:
    void SetUp() override {
        // Each index gets a value that names it, 0x100 + k, so a queued cue shows which index it
        // came from. Index 5 is then set to 0, which stands for no cue.
        for (uint32_t k = 1; k < 32; ++k) mem().u16(cue_values + 2 * k, static_cast<uint16_t>(0x100 + k));
        mem().u16(cue_values + 2 * 5, 0);
    }
    struct Cue {
        uint16_t value;
        uint8_t kind, length;
        int16_t target;
        // Lets whole lists of cues be compared in one expectation.
        bool operator==(const Cue&) const = default;
    };
    // Decodes the queue as the commands leave it: 6 bytes an entry, with the value at +0, kind at
    // +2, length at +3 and a signed target at +4.
    std::vector<Cue> queued() {
        std::vector<Cue> out;
        for (uint32_t k = 0; k < mem().u8(cue_count); ++k) {
            const uint32_t e = cues + 6 * k;
            out.push_back({mem().u16(e), mem().u8(e + 2), mem().u8(e + 3), static_cast<int16_t>(mem().u16(e + 4))});
        }
        return out;
    }
};

TEST_F(Cues, CommandsQueueTheirKindLengthAndTarget) {
    EXPECT_EQ(run_command(0, vram::cmd_cue_start, {1}), kStream + 1);
    EXPECT_EQ(run_command(0, vram::cmd_cue_fade, {2, 30}), kStream + 2);
    EXPECT_EQ(run_command(0, vram::cmd_cue_slide_pitch, {3, 10, 0x02}), kStream + 3);
    EXPECT_EQ(run_command(0, vram::cmd_cue_slide_volume, {4, 11, 0xFE}), kStream + 3);
    EXPECT_EQ(run_command(0, vram::cmd_cue_slide_pan, {6, 12, 0x80}), kStream + 3);
    // A slide's last operand is a signed byte that becomes the high byte of the target: 0x02 gives
    // 0x200, 0xFE gives -0x200 and 0x80 gives -0x8000. Start and fade leave the target at 0.
    EXPECT_EQ(queued(), (std::vector<Cue>{{0x101, 0, 0, 0},
                                          {0x102, 1, 30, 0},
                                          {0x103, 2, 10, 0x200},
                                          {0x104, 3, 11, -0x200},
                                          {0x106, 4, 12, -0x8000}}));
}

TEST_F(Cues, ValueZeroIsDroppedAndTheNinthToo) {
    run_command(0, vram::cmd_cue_start, {5});  // value 0
    run_command(0, vram::cmd_cue_start, {0});  // index 0: value 0 (nothing planted)
    EXPECT_TRUE(queued().empty());
    for (uint8_t k = 1; k <= 10; ++k) run_command(0, vram::cmd_cue_fade, {k, k});  // 5 has no value
    const auto q = queued();
    // Index 5 is dropped without using up a slot, so indices 1 to 4 and 6 to 9 fill the eight
    // places, and 10 is the one refused.
    ASSERT_EQ(q.size(), 8u);
    EXPECT_EQ(q.back().value, 0x109);
    EXPECT_EQ(mem().u16(cues + 6 * 8), 0) << "nothing written past the eighth entry";
}

TEST_F(Cues, PushWithAnIndexOutsideRdramIsDropped) {
    // The arguments are kind, index, length and target. The index is doubled to reach a 16-bit
    // value, so a large one can leave the table's memory; such a push must queue nothing.
    run(vram::cue_push, 0u, 0x40000000u, 0u, 0u);  // 0x800497A4 + 0x80000000 wraps below RDRAM
    run(vram::cue_push, 0u, 0x003FFFFFu, 0u, 0u);  // past the end of RDRAM
    EXPECT_TRUE(queued().empty());
    // Oversized arguments are cut to the width of their fields: length 0x1FF becomes 0xFF, and the
    // target keeps its low 16 bits, -0x8000.
    run(vram::cue_push, 1u, 7u, 0x1FFu, 0xFFFF8000u);
    EXPECT_EQ(queued(), (std::vector<Cue>{{0x107, 1, 0xFF, -0x8000}}));
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Every routine of the sequencer is reachable at its address, each a function of its own.
TEST_F(SequencerTest, EveryRoutineIsRegisteredAtItsAddress) {
    namespace v = game::vram;
    const uint32_t addrs[] = {
        v::sequencer_tick, v::track_tick, v::track_read_event, v::track_continue_note, v::track_refresh_if_faded,
        v::track_refresh, v::cmd_tempo, v::cmd_tempo_slide, v::tempo_slide_step, v::cmd_volume_program,
        v::cmd_volume_program_pan, v::cmd_group_release, v::cmd_skip3_a, v::cmd_loop_a_start, v::cmd_loop_a_end,
        v::cmd_loop_b_start, v::cmd_loop_b_end, v::cmd_set_mark, v::cmd_jump_mark, v::cmd_section_start,
        v::cmd_section_end, v::cmd_clear_speech_flag, v::cmd_rest, v::cmd_tie, v::cmd_control_scale,
        v::cmd_random_variant, v::cmd_cue_start, v::cmd_cue_fade, v::cmd_cue_slide_pitch, v::cmd_cue_slide_volume,
        v::cmd_cue_slide_pan, v::cue_push, v::cue_read3, v::track_stop, v::cmd_skip1, v::cmd_skip2, v::cmd_skip3_b};
    // Functions met so far, used to prove that no two addresses share one.
    std::set<vuderu_func*> seen;
    for (uint32_t a : addrs) {
        vuderu_func* f = nullptr;
        // A routine's address is the boot section's base plus the offset in its table row; an
        // address without a row leaves f null and ends the test.
        for (const auto& row : game::boot_section_routines())
            if (game::kBootVram + row.offset == a) f = row.func;
        ASSERT_NE(f, nullptr) << std::hex << a;
        // The insert fails if the function was already seen, as it would if cmd_skip3_a and
        // cmd_skip3_b, which both consume three operands, were registered as one.
        EXPECT_TRUE(seen.insert(f).second) << std::hex << a;
    }
    // Must be changed together with the list above; it catches a routine dropped from it by
    // accident.
    EXPECT_EQ(seen.size(), 37u);
}

}  // namespace
}  // namespace gametest
