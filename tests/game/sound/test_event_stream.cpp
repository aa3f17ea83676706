// The event stream: note decoding (length and gate bytes optional, drums), the
// voice start or tie, commands before a note, the rest, tie and end commands,
// the per-tick note continuation and refresh, and broken streams.
#include <gtest/gtest.h>

#include "tests/game/sound/sequencer_fixture.h"

namespace gametest {
namespace {

using namespace game::sound;
namespace vram = game::vram;

using Trace = std::vector<std::string>;

// Fixture for tests that call the decoder directly, without the driver tick, so one read() handles
// one event. The position is kept in the track, which is why a second read() goes on behind the
// first event; the tied-note and end-of-RDRAM tests depend on that.
class EventStream : public SequencerTest {
protected:
    // Reads one event of track i at the stream position it has.
    void read(uint32_t i = 0) { run_on(i, vram::track_read_event); }
};

// ---- Note decoding --------------------------------------------------------------

struct NoteCase {
    // Becomes part of the gtest name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<uint8_t> bytes;
    uint8_t kept_length, kept_gate;  // from an earlier note
    // Expected track fields after the read. The countdown is length * gate / 128, rounded down: 10
    // ticks at gate 127 give 1270 / 128 = 9. A 0 from a nonzero gate is raised to 1, while gate 0
    // keeps 0.
    uint8_t note, length, ticks, gate, countdown, velocity;
    bool drum;
    uint32_t consumed;
};

class NoteDecoding : public EventStream, public ::testing::WithParamInterface<NoteCase> {};

// Plants the kept values and the parts of the pitch, reads one event and compares the track with
// the row. Fields are planted with values the read has to replace, so a field it leaves alone
// shows up.
TEST_P(NoteDecoding, FieldsAndPosition) {
    const NoteCase& c = GetParam();
    const uint32_t t = track(0);
    start_track(0, 300, 128, c.bytes);
    mem().u8(t + trk::note_length, c.kept_length).u8(t + trk::gate_kept, c.kept_gate);
    // The flag starts as the opposite of what the row expects: a drum has to set it and a melodic
    // note has to clear it.
    mem().u8(t + trk::flags, c.drum ? 0 : kFlagDrum);
    // The pitch parts are signed halfwords. -0x200 is stored as 0xFE00; without sign extension it
    // would add 65024 instead of taking away 512.
    mem().u16(t + trk::instrument_tune, 0x10).u16(t + trk::transpose, static_cast<uint16_t>(-0x200));
    mem().u16(t + trk::fine_tune, 3).u16(t + trk::loop_a_pitch, 8).u16(t + trk::loop_b_pitch, static_cast<uint16_t>(-16));
    // Has to reach porta_step before the new pitch overwrites it, since a slide needs the pitch it
    // comes from.
    mem().u32(t + trk::base_pitch, 0x1234);
    uint8_t drum_key = 0;
    // The key is visible only while this fake runs, because a drum's note field ends as 60. If no
    // drum loads, drum_key keeps its 0 and the last check fails for the drum rows.
    fake(vram::track_load_drum).does([&](uint8_t* r, vuderu_context*) { drum_key = vuderu::load_u8(r, t + trk::note); });
    read();
    EXPECT_EQ(mem().u8(t + trk::note), c.note);
    EXPECT_EQ(mem().u8(t + trk::note_length), c.length);
    EXPECT_EQ(mem().u8(t + trk::event_ticks), c.ticks);
    EXPECT_EQ(mem().u8(t + trk::gate), c.gate);
    EXPECT_EQ(mem().u8(t + trk::gate_kept), c.gate);
    EXPECT_EQ(mem().u8(t + trk::gate_countdown), c.countdown);
    EXPECT_EQ(mem().u8(t + trk::velocity), c.velocity);
    EXPECT_EQ((mem().u8(t + trk::flags) & kFlagDrum) != 0, c.drum);
    // 256 steps per note plus five signed offsets. Note 60 gives 15360 + 16 - 512 + 3 + 8 - 16 =
    // 14859. A drum is pitched by the 60 it plays as, not by its key.
    EXPECT_EQ(static_cast<int32_t>(mem().u32(t + trk::base_pitch)), c.note * 256 + 0x10 - 0x200 + 3 + 8 - 16);
    EXPECT_EQ(mem().u32(t + trk::porta_step), 0x1234u) << "the pitch before the note";
    EXPECT_EQ(mem().u32(t + trk::stream), kStream + c.consumed);
    if (c.drum) {
        EXPECT_NE(drum_key, 0) << "the drum key is in the note field when the drum loads";
    }
}

// First bytes 0 to 103 are the note with a length byte behind it; 104 to 207 are the note plus 104
// and keep the old length, so 0xA4 = 164 is note 60 and 0xCF = 207 is 103. In the next byte a
// clear bit 7 means a gate, with the velocity behind it; a set bit 7 means the velocity itself and
// keeps the old gate, so 0xFF is velocity 127.
INSTANTIATE_TEST_SUITE_P(
    Table, NoteDecoding,
    ::testing::Values(
        // note, length 24, gate 64, velocity 100: released after 12 ticks
        NoteCase{"full", {0x3C, 0x18, 0x40, 0x64}, 0, 0, 60, 24, 24, 64, 12, 100, false, 4},
        // note 60 again without length or gate: kept 24 and 64; velocity E4 & 7F
        NoteCase{"kept", {0xA4, 0xE4}, 24, 64, 60, 24, 24, 64, 12, 100, false, 2},
        // length byte, no gate byte
        NoteCase{"no_gate", {0x30, 0x08, 0xFF}, 0, 32, 48, 8, 8, 32, 2, 127, false, 3},
        // gate byte without length byte
        NoteCase{"no_length", {0x98, 0x7F, 0x80}, 10, 0, 48, 10, 10, 127, 9, 0, false, 3},
        // a gate of 1 over one tick gives 0, raised to 1
        NoteCase{"gate_min", {0x3C, 0x01, 0x01, 0x64}, 0, 0, 60, 1, 1, 1, 1, 100, false, 4},
        // gate 0: tied, no countdown
        NoteCase{"tied", {0x3C, 0x10, 0x00, 0x40}, 0, 9, 60, 16, 16, 0, 0, 64, false, 4},
        // drums: notes 72..102 are their own key and play as 60
        NoteCase{"drum", {0x50, 0x06, 0x40, 0x7F}, 0, 0, 60, 6, 6, 64, 3, 127, true, 4},
        NoteCase{"drum_kept", {0xB0, 0x90}, 6, 0, 60, 6, 6, 0, 0, 16, true, 2},
        // note 103 takes its key from the next byte
        NoteCase{"drum_key", {0x67, 0x2A, 0x04, 0xE4}, 0, 0, 60, 4, 4, 0, 0, 100, true, 4},
        NoteCase{"drum_key_kept", {0xCF, 0x2A, 0xE4}, 4, 0, 60, 4, 4, 0, 0, 100, true, 3},
        // 71 is the last melodic note
        NoteCase{"top", {0x47, 0x02, 0x90}, 0, 0, 71, 2, 2, 0, 0, 16, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventStream, Note103LoadsTheDrumOfItsKeyByte) {
    // The table accepts any nonzero key; this pins it to the byte behind the 103, not the 103
    // itself.
    start_track(0, 300, 128, {0x67, 0x2A, 0x04, 0xE4});
    uint8_t key = 0;
    fake(vram::track_load_drum).does([&](uint8_t* r, vuderu_context*) { key = vuderu::load_u8(r, track_addr(0) + trk::note); });
    read();
    EXPECT_EQ(key, 0x2A);
}

// ---- Voice start, tie, control tracks -------------------------------------------

TEST_F(EventStream, GatedNoteStartsTheVoice) {
    // A voice that is still on is stopped before the new pitch and envelope are set, and the start
    // comes last. The pending stop_countdown has to be cleared too, or it would cut off the new
    // voice.
    const uint32_t t = track(3);
    start_track(3, 300, 128, {0x3C, 0x18, 0x40, 0x64});
    // The trace shows the low half of this address in decimal: 0x1234 is 4660.
    mem().u32(t + trk::wave_table, 0x80201234).u16(t + trk::ramp_sent, 7);
    mem().u8(t + trk::voice_on, 1).u8(t + trk::stop_countdown, 1);  // the previous note still sounds
    mem().u16(t + trk::vibrato_offset, 99).u8(t + trk::porta_ticks, 4);
    read(3);
    EXPECT_EQ(take_trace(), (Trace{"synth_stop_voice v3", "track_output_pitch", "envelope_start",
                                   "synth_start_voice v3 wt4660"}));
    EXPECT_EQ(mem().u8(t + trk::voice_on), 1);
    EXPECT_EQ(mem().u8(t + trk::stop_countdown), 0);
    EXPECT_EQ(mem().u16(t + trk::ramp_sent), 0xFFFF);
    EXPECT_EQ(mem().u16(t + trk::vibrato_offset), 0);
    EXPECT_EQ(mem().u8(t + trk::porta_ticks), 0);
}

TEST_F(EventStream, PortamentoAndVibratoStartWithTheNote) {
    const uint32_t t = track(1);
    start_track(1, 300, 128, {0x3C, 0x18, 0x40, 0x64});
    // A nonzero bend_interval and vib_depth bring in the two note-start routines, both ahead of
    // the pitch output. The reader then leaves porta_ticks to the portamento routine, so the
    // planted 4 stays, where the test above sees it cleared.
    mem().u16(t + trk::bend_interval, 0x0100).u16(t + trk::vib_depth, 0x0200).u8(t + trk::porta_ticks, 4);
    read(1);
    EXPECT_EQ(take_trace(), (Trace{"portamento_note_start", "vibrato_note_reset", "track_output_pitch",
                                   "envelope_start", "synth_start_voice v1 wt0"}));
    EXPECT_EQ(mem().u8(t + trk::porta_ticks), 4);
}

TEST_F(EventStream, TiedNotesShareOneVoice) {
    const uint32_t t = track(0);
    // Two notes of 4 ticks with gate 0, first 60 and then 64.
    start_track(0, 300, 128, {0x3C, 0x04, 0x00, 0x64, 0x40, 0x04, 0x00, 0x64});
    read();
    EXPECT_EQ(take_trace(), (Trace{"track_output_pitch", "envelope_start", "synth_start_voice v0 wt0"}));
    // A running envelope ramp makes the second note step the envelope. No stop or start appears,
    // only the new pitch and volume.
    mem().u16(t + trk::env_ticks, 3);
    read();  // the gate of the note that ended is 0: legato
    EXPECT_EQ(take_trace(), (Trace{"track_output_pitch", "envelope_step", "track_output_volume"}));
    EXPECT_EQ(mem().u8(t + trk::voice_on), 1);
    EXPECT_EQ(mem().u32(t + trk::base_pitch), 64u * 256);
}

TEST_F(EventStream, LegatoWithoutEnvelopeRampStillSendsTheVolume) {
    start_track(0, 300, 128, {0x40, 0x04, 0x00, 0x64});
    // Stands for a tied note before this one. With env_ticks at 0 the envelope step drops out, but
    // the new velocity still has to reach the synth.
    mem().u8(track(0) + trk::gate, 0);
    read();
    EXPECT_EQ(take_trace(), (Trace{"track_output_pitch", "track_output_volume"}));
}

TEST_F(EventStream, ControlTracksUseTheirOwnTableAndStartNoVoice) {
    const uint32_t t = track(17);
    start_track(17, 300, 128, {0xD0, 0x40, 0x3C, 0x08, 0x40, 0x64});
    // The table is indexed by the whole command byte, four bytes an entry, not by its distance
    // from the first command.
    mem().u32(handlers_control + 4 * 0xD0, vram::cmd_skip1);  // a table of its own
    mem().u8(t + trk::voice_on, 0);
    read(17);
    EXPECT_TRUE(take_trace().empty());
    EXPECT_EQ(mem().u16(t + trk::tempo), 128u << 8) << "0xD0 went through the control table";
    EXPECT_EQ(mem().u8(t + trk::event_ticks), 8);
    EXPECT_EQ(mem().u8(t + trk::gate_countdown), 4);
    EXPECT_EQ(mem().u8(t + trk::voice_on), 0);
    // Two bytes for the skipped command and four for the note.
    EXPECT_EQ(mem().u32(t + trk::stream), kStream + 6);
}

// ---- Commands in the stream -----------------------------------------------------

TEST_F(EventStream, CommandsRunInOrderBeforeTheNote) {
    const uint32_t t = track(0);
    start_track(0, 300, 128, {kVolume, 0x70, kTempo, 0x60, kProgram, 0x05, 0x3C, 0x02, 0x90});
    read();
    EXPECT_EQ(take_trace(), (Trace{"cmd_volume", "cmd_program", "track_output_pitch", "envelope_start",
                                   "synth_start_voice v0 wt0"}));
    // The tempo command leaves nothing in the trace, so its effect is checked: the operand 0x60
    // lands in the high byte.
    EXPECT_EQ(mem().u16(t + trk::tempo), 0x6000);
    // Three commands of two bytes each, then a note of three bytes without a gate byte.
    EXPECT_EQ(mem().u32(t + trk::stream), kStream + 9);
}

TEST_F(EventStream, RestEndsTheReadBehindItsOperand) {
    const uint32_t t = track(2);
    start_track(2, 300, 128, {kTempo, 0x20, kRest, 0x05, 0x3C});
    // A tied voice has no gate to release it, so the rest has to silence it: the volume goes to 0
    // and stop_countdown to 1, which lets the driver stop it a tick later.
    mem().u8(t + trk::voice_on, 1).u8(t + trk::gate, 0);  // tied into the rest
    read(2);
    EXPECT_EQ(take_trace(), (Trace{"synth_set_volume v2 0,5000"}));
    EXPECT_EQ(mem().u32(t + trk::stream), kStream + 4);
    EXPECT_EQ(mem().u8(t + trk::event_ticks), 5);
    EXPECT_EQ(mem().u8(t + trk::gate), 1);
    EXPECT_EQ(mem().u8(t + trk::stop_countdown), 1);
}

TEST_F(EventStream, TieEndsTheReadBehindItsOperands) {
    const uint32_t t = track(2);
    start_track(2, 300, 128, {kTie, 0x08, 0x40, 0x3C});
    // The tie carries its own length and gate: 8 * 64 / 128 = 4 ticks until the release. The voice
    // goes on, so only the volume is sent, and the 0x3C behind it stays unread.
    mem().u8(t + trk::gate, 0);
    read(2);
    EXPECT_EQ(take_trace(), (Trace{"track_output_volume"}));
    EXPECT_EQ(mem().u32(t + trk::stream), kStream + 3);
    EXPECT_EQ(mem().u8(t + trk::event_ticks), 8);
    EXPECT_EQ(mem().u8(t + trk::gate_countdown), 4);
}

TEST_F(EventStream, EndLeavesThePositionWhereTheReadBegan) {
    const uint32_t t = track(5);
    // With the stop faked, the two positions show the reader's own work: read_pos moves with each
    // byte, while the track's stream is written back only when a read ends normally.
    Fake& end = fake(vram::track_stop);
    start_track(5, 300, 128, {kTempo, 0x20, kEnd, 0x3C});
    read(5);
    EXPECT_EQ(end.count(), 1u);
    EXPECT_EQ(mem().u32(t + trk::stream), kStream);
    EXPECT_EQ(mem().u32(read_pos), kStream + 3);
}

TEST_F(EventStream, HandlerComesFromTheTableEntryOfItsByte) {
    Fake& odd = fake(0x80400000);
    // This handler takes no operand, so decoding goes on at the byte right behind 0xEE.
    mem().u32(handlers_voice + 4 * 0xEE, 0x80400000);
    start_track(0, 300, 128, {0xEE, 0x3C, 0x01, 0x80});
    read();
    EXPECT_EQ(odd.count(), 1u);
    EXPECT_EQ(mem().u8(track(0) + trk::note), 60);
}

// ---- Broken streams ---------------------------------------------------------------

TEST_F(EventStream, StreamOutsideRdramStopsTheTrack) {
    const uint32_t t = track(4);
    // The first address past 8 MB of RDRAM. The track stops before a byte is used, and its tied
    // voice is silenced as by a rest.
    start_track(4, 300, 128, {}, 0x80800000);
    mem().u8(t + trk::voice_on, 1).u8(t + trk::gate, 0);
    read(4);
    EXPECT_EQ(take_trace(), (Trace{"synth_set_volume v4 0,5000"}));
    EXPECT_EQ(mem().u32(t + trk::request), 0u);
    EXPECT_EQ(mem().u32(t + trk::stream), 0x80800000u);
}

TEST_F(EventStream, JumpOutOfRdramStopsTheTrackAtTheNextByte) {
    const uint32_t t = track(4);
    start_track(4, 300, 128, {kJumpMark});
    // An address outside the RDRAM segment. The jump itself is accepted; the check comes with the
    // next byte fetch.
    mem().u32(t + trk::mark, 0x00001000);
    read(4);
    EXPECT_EQ(mem().u32(t + trk::request), 0u);
}

TEST_F(EventStream, NoteRunningOffTheEndOfRdramReadsZeros) {
    const uint32_t t = track(4);
    // The last byte of RDRAM, so the note byte is valid and its operands are not. The check is
    // made where an event or command begins, not for operands.
    start_track(4, 300, 128, {0x3C}, 0x807FFFFF);
    read(4);
    EXPECT_EQ(mem().u8(t + trk::note_length), 0);
    EXPECT_EQ(mem().u32(t + trk::stream), 0x80800003u);  // length, gate and velocity read as 0
    EXPECT_EQ(mem().u32(t + trk::request), 300u);
    read(4);  // the next read finds the position outside and stops the track
    EXPECT_EQ(mem().u32(t + trk::request), 0u);
}

TEST_F(EventStream, EndlessCommandLoopStopsTheTrack) {
    const uint32_t t = track(0);
    // The mark is set behind the first byte and the jump returns there, so no note, rest or end is
    // ever reached. The read has to give up by itself or it would hang the audio thread.
    start_track(0, 300, 128, {kSetMark, kJumpMark});
    read();
    EXPECT_EQ(mem().u32(t + trk::request), 0u);
    EXPECT_EQ(mem().u32(t + trk::stream), kStream);
}

// ---- Note continuation and refresh ---------------------------------------------

struct ContinueCase {
    const char* name;
    uint8_t porta_ticks, flags, gate, ticks_left, countdown;
    uint16_t vib_depth, env_ticks;
    Trace trace;
    // Shows whether this tick used up a gate tick: the last tick of a note leaves the countdown
    // alone, and 0 stays 0 instead of wrapping to 255.
    uint8_t countdown_after;
};
class ContinueNote : public SequencerTest, public ::testing::WithParamInterface<ContinueCase> {};
TEST_P(ContinueNote, Trace) {
    const ContinueCase& c = GetParam();
    const uint32_t t = track(0);
    // Replaced by a recorder, so the trace shows the choice to call it and not its outcome, which
    // RefreshIfFaded covers.
    stand_in(vram::track_refresh_if_faded, "track_refresh_if_faded");
    mem().u8(t + trk::porta_ticks, c.porta_ticks).u8(t + trk::flags, c.flags).u8(t + trk::gate, c.gate);
    mem().u8(t + trk::event_ticks, c.ticks_left).u8(t + trk::gate_countdown, c.countdown);
    mem().u16(t + trk::vib_depth, c.vib_depth).u16(t + trk::env_ticks, c.env_ticks);
    run_on(0, vram::track_continue_note);
    EXPECT_EQ(take_trace(), c.trace);
    EXPECT_EQ(mem().u8(t + trk::gate_countdown), c.countdown_after);
}
// One outcome decides the envelope part. The last tick of a gated note does a quick release, and a
// countdown going from 1 to 0 does a normal release; both take the place of the envelope step and
// the volume output. A tied note has gate 0 and passes its last tick without a release.
INSTANTIATE_TEST_SUITE_P(
    Table, ContinueNote,
    ::testing::Values(
        ContinueCase{"quiet", 0, 0, 64, 5, 3, 0, 0, {"track_refresh_if_faded"}, 2},
        ContinueCase{"everything", 2, kFlagPitch | kFlagVolume, 64, 5, 3, 9, 4,
                     {"portamento_tick", "vibrato_tick", "track_output_pitch", "envelope_step", "track_output_volume"}, 2},
        ContinueCase{"last_tick", 0, kFlagVolume, 64, 1, 3, 0, 4, {"envelope_quick_release"}, 3},
        ContinueCase{"tied_last_tick", 0, kFlagVolume, 0, 1, 0, 0, 0, {"track_output_volume"}, 0},
        ContinueCase{"gate_expires", 0, kFlagVolume, 64, 5, 1, 0, 4, {"envelope_release"}, 0},
        ContinueCase{"no_countdown", 0, kFlagVolume, 64, 5, 0, 0, 0, {"track_output_volume"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequencerTest, RefreshRunsWhatIsActive) {
    const uint32_t t = track(0);
    // Nothing is active on a fresh track, so the first run must stay silent. The second calls
    // portamento_refresh and vibrato_step, not the tick routines that a note continuation uses.
    run_on(0, vram::track_refresh);
    EXPECT_TRUE(take_trace().empty());
    mem().u8(t + trk::porta_ticks, 1).u16(t + trk::vib_depth, 1).u8(t + trk::flags, kFlagPitch | kFlagVolume);
    mem().u16(t + trk::env_ticks, 2);
    run_on(0, vram::track_refresh);
    EXPECT_EQ(take_trace(), (Trace{"portamento_refresh", "vibrato_step", "track_output_pitch", "envelope_step",
                                   "track_output_volume"}));
}

struct FadedCase {
    const char* name;
    uint32_t id;
    // Where the fade value is planted; 0 plants nothing.
    uint32_t addr;
    uint16_t value;  // written as a byte for the s8 steps
    bool byte;
    bool sends;
};
class RefreshIfFaded : public SequencerTest, public ::testing::WithParamInterface<FadedCase> {};
TEST_P(RefreshIfFaded, SendsOnlyUnderAFade) {
    const FadedCase& c = GetParam();
    mem().u32(track(0) + trk::request, c.id);
    if (c.addr) {
        // The width has to match the field: on this big-endian machine a halfword 4 would leave 0
        // in the byte at addr and put the 4 behind it.
        if (c.byte)
            mem().u8(c.addr, static_cast<uint8_t>(c.value));
        else
            mem().u16(c.addr, c.value);
    }
    run_on(0, vram::track_refresh_if_faded);
    EXPECT_EQ(take_trace(), c.sends ? Trace{"track_output_volume"} : Trace{});
}
// Fades a and e count by their step, b and c by their level. c and e reach only ids below 256,
// judged by the low halfword: 0x00FF0000 | 255 still counts as 255. d compares ids without bit 15,
// so 0x8000 | 777 matches 777, and a free track with id 0 matches an idle d of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, RefreshIfFaded,
    ::testing::Values(FadedCase{"none", 100, 0, 0, false, false},
                      FadedCase{"a_step", 300, fade_a_step, 0xFC, true, true},
                      FadedCase{"a_level_only", 300, fade_a_level, 200, true, false},
                      FadedCase{"b_level", 300, fade_b_level, 1, false, true},
                      FadedCase{"c_level_music", 100, fade_c_level, 1, false, true},
                      FadedCase{"c_level_effect", 300, fade_c_level, 1, false, false},
                      FadedCase{"e_step_music", 0x00FF0000 | 255, fade_e_step, 4, true, true},
                      FadedCase{"e_step_effect", 256, fade_e_step, 4, true, false},
                      FadedCase{"d_id", 0x8000 | 777, fade_d_id, 777, false, true},
                      FadedCase{"d_other", 778, fade_d_id, 777, false, false},
                      FadedCase{"d_id_zero_free", 0, 0, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A short stream through the driver tick --------------------------------------

TEST_F(SequencerTest, PerTickTraceOfAShortStream) {
    // Tempo byte 128: a musical tick on every second driver tick. Note 60 for 4
    // ticks with gate 64 (released after 2), a rest of 1, then the end.
    start_track(0, 300, 128, {0x3C, 0x04, 0x40, 0x64, kRest, 0x01, kEnd});
    // Half a musical tick in advance: the first driver tick adds the other half, so the note
    // starts at k = 0 and musical ticks fall on the even k.
    mem().u16(track(0) + trk::tick_acc, 0x80);
    std::vector<Trace> ticks;
    for (int k = 0; k < 12; ++k) {
        tick(1);
        ticks.push_back(take_trace());
    }
    // One entry per driver tick. The odd entries stay empty except k = 7, because stop_countdown
    // runs on driver ticks and not on musical ones.
    const std::vector<Trace> expected{
        {"track_output_pitch", "envelope_start", "synth_start_voice v0 wt0", "track_check_portamento"},
        {},
        {},  // gate countdown 2 -> 1
        {},
        {"envelope_release"},  // gate countdown runs out
        {},
        {"envelope_quick_release"},  // last tick of the note
        {"synth_stop_voice v0"},     // one driver tick later
        {"track_check_portamento"},  // the rest: the voice is already off
        {},
        {"track_check_portamento"},  // the end command stops the track
        {},
    };
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(mem().u32(track(0) + trk::request), 0u);
    // Four bytes of note and two of rest; the end command does not move the position.
    EXPECT_EQ(mem().u32(track(0) + trk::stream), kStream + 6);
}

}  // namespace
}  // namespace gametest
