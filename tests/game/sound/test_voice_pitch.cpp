// Pitch output, tuning commands, the three portamento forms, vibrato and jitter.
#include <tuple>

#include "game/vram/sound.h"
#include "tests/game/sound/voice_fixture.h"

namespace gametest {
namespace {

using namespace game::sound;
using game::voice::kRandomBytes;
using game::voice::kRatioTable;
using game::voice::kVibratoWave;

// Tests plant track fields in emulated memory at t() plus an offset, run one routine by its
// address, then check the fields it left and the calls the pitch_ fake recorded. The portamento,
// vibrato and jitter fixtures derive from this one and add their own starting state. The
// modulation routines only change fields and raise kFlagPitch, while track_output_pitch turns the
// fields into a ratio and clears that flag, so the two halves are tested apart.
class Pitch : public VoiceTest {
protected:
    // With entry k of the ratio table equal to k, an expected ratio reads directly as a pitch in
    // semitones, and interpolation adds the low 8 bits divided by 256.
    Pitch() { plant_ratio_table(); }
    // Memory is written as unsigned halfwords, so the cast keeps the two's complement bits: -0x40
    // is stored as 0xFFC0.
    void set_s16(uint32_t off, int16_t v) { mem().u16(t() + off, static_cast<uint16_t>(v)); }
    void set_s32(uint32_t off, int32_t v) { mem().u32(t() + off, static_cast<uint32_t>(v)); }
    int32_t base() { return s32(t() + trk::base_pitch); }
    // The third argument is the raw bit pattern of a float. It has to be reinterpreted, not
    // converted: 0x42700000 reads as 60.0f.
    float sent_ratio(std::size_t i) { return std::bit_cast<float>(pitch_.calls()[i].a[2]); }
};

// The field types follow the track's own widths and signs. The base is 32 bits wide, three offsets
// are signed halfwords, and jitter is an unsigned one.
struct SumCase {
    const char* what;
    int32_t base;
    int16_t control, vibrato, slide;
    uint16_t jitter;
    float ratio;  // with F[k] = k: the clamped sum / 256
};

// The five terms are added, the sum is limited to 0..0x4800, its upper part picks the table entry
// and its low byte is the fraction. "every term" gives 0x3000 + 0x100 - 0x40 + 0x20 + 0x10 =
// 0x30F0, which is 48.9375.
TEST_F(Pitch, OutputSumsTheTermsClampsAndInterpolates) {
    // The last rows fix the arithmetic at its edges. Jitter 0xFFFF read as signed would be -1 and
    // give 0, so 72 proves it is zero-extended. 0x7FFFFFFF + 0x100 wraps to a negative number and
    // is clamped to 0, not to 72.
    const SumCase cases[] = {
        {"note 60", 0x3C00, 0, 0, 0, 0, 60.0f},
        {"fine tuning +32", 0x3C20, 0, 0, 0, 0, 60.125f},
        {"every term", 0x3000, 0x100, -0x40, 0x20, 0x10, 49.0f - 0.25f + 0.125f + 0.0625f},
        {"negative sum", 0x100, -0x200, 0, 0, 0, 0.0f},
        {"exactly 72 semitones", 0x4800, 0, 0, 0, 0, 72.0f},
        {"above 72 semitones", 0x4700, 0, 0, 0x200, 0, 72.0f},
        {"jitter is unsigned", 0, 0, 0, 0, 0xFFFF, 72.0f},
        {"sum wraps in 32 bits", 0x7FFFFFFF, 0x100, 0, 0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites all five terms, so nothing carries over from the case before.
        set_s32(trk::base_pitch, c.base);
        set_s16(trk::control_value, c.control);
        set_s16(trk::vibrato_offset, c.vibrato);
        set_s16(trk::slide_value, c.slide);
        mem().u16(t() + trk::jitter, c.jitter);
        mem().u32(t() + trk::ratio_sent, 0xFFFFFFFF);  // NaN: always sent
        // Two flags are raised so that the check below shows the output clearing the pitch flag
        // and leaving the volume flag pending.
        mem().u8(t() + trk::flags, kFlagPitch | kFlagVolume);
        const std::size_t before = pitch_.count();
        run(game::vram::track_output_pitch);
        // This must be an ASSERT, because sent_ratio(before) indexes the call that is expected
        // here.
        ASSERT_EQ(pitch_.count(), before + 1);
        EXPECT_EQ(sent_ratio(before), c.ratio);
        EXPECT_EQ(f32(t() + trk::ratio_sent), c.ratio);
        EXPECT_EQ(flags(), kFlagVolume);
    }
    const FakeCall& call = pitch_.calls().back();
    EXPECT_EQ(call.a[0], kSynth);
    EXPECT_EQ(call.a[1], v());
}

// Single precision in the order difference, x fraction, x 1/256, + F[k]
// (expected bits from the MIPS oracle).
TEST_F(Pitch, InterpolationMatchesTheFpuBitForBit) {
    // (F[k], F[k+1], fraction, ratio bits)
    const std::tuple<uint32_t, uint32_t, int32_t, uint32_t> cases[] = {
        {0x3F800000, 0x3F879C7D, 77, 0x3F824A12},
        {0x3EAAAAAB, 0x3EB4CF45, 255, 0x3EB4C520},
    };
    for (const auto& [lo, hi, fraction, bits] : cases) {
        // Entries 30 and 31 are replaced by real neighbouring ratios, and the base pitch then
        // points between them. In the first case 77/256 of the way from 1.0 to about 1.0595 gives
        // about 1.01789. The comparison is on bits because another order of operations could round
        // the last bit differently.
        mem().u32(kRatioTable + 4 * 30, lo).u32(kRatioTable + 4 * 31, hi);
        set_s32(trk::base_pitch, 30 * 256 + fraction);
        run(game::vram::track_output_pitch);
        EXPECT_EQ(mem().u32(t() + trk::ratio_sent), bits);
        EXPECT_EQ(pitch_.calls().back().a[2], bits);
    }
}

// ratio_sent remembers the last ratio, and an equal result makes no call. The smallest change of
// one term, 1/256 semitone of vibrato, is enough to send again.
TEST_F(Pitch, AnUnchangedRatioIsNotSentAgain) {
    set_s32(trk::base_pitch, 0x3C00);
    run(game::vram::track_output_pitch);
    run(game::vram::track_output_pitch);
    EXPECT_EQ(pitch_.count(), 1u);
    set_s16(trk::vibrato_offset, 1);
    run(game::vram::track_output_pitch);
    EXPECT_EQ(pitch_.count(), 2u);
    // A table entry that is not a number never compares equal: sent every time.
    mem().u32(kRatioTable + 4 * 10, 0x7FC00000);
    // 0x0A00 selects entry 10 with a fraction of 0. Since NaN differs even from itself, the stored
    // ratio cannot suppress the second run, and the count goes from 2 to 4.
    set_s32(trk::base_pitch, 0x0A00);
    set_s16(trk::vibrato_offset, 0);
    run(game::vram::track_output_pitch);
    run(game::vram::track_output_pitch);
    EXPECT_EQ(pitch_.count(), 4u);
}

// Both commands read one signed byte. Transpose counts semitones and multiplies by 256, so 0xF4 is
// -12 and gives -3072. Fine tuning multiplies by 4, so 0x80 is -128 and gives -512.
TEST_F(Pitch, TransposeAndFineTuneCommands) {
    // (command, byte, field, value)
    const std::tuple<uint32_t, uint8_t, uint32_t, int16_t> cases[] = {
        {game::vram::cmd_transpose, 12, trk::transpose, 12 * 256},
        {game::vram::cmd_transpose, 0xF4, trk::transpose, -12 * 256},
        {game::vram::cmd_transpose, 0x80, trk::transpose, -128 * 256},
        {game::vram::cmd_fine_tune, 8, trk::fine_tune, 32},
        {game::vram::cmd_fine_tune, 0xF8, trk::fine_tune, -32},
        {game::vram::cmd_fine_tune, 0x80, trk::fine_tune, -512},
    };
    for (const auto& [command, byte, field, value] : cases) {
        operands({byte});
        run(command);
        EXPECT_EQ(read_pos(), kStream + 1);
        EXPECT_EQ(s16(t() + field), value);
    }
}

// The tuning fields as the commands and the instrument entry leave them, added
// into a note's base pitch as the note event does, then the control offsets.
TEST_F(Pitch, TuningFieldsAndControlOffsetsReachTheRatio) {
    operands({0xFE});
    run(game::vram::cmd_transpose);  // -2 semitones
    operands({8});
    run(game::vram::cmd_fine_tune);  // +32/256
    // These words form the pointer chain for the instrument load below, each holding the address
    // of the next block: bank_files, 0x80310000, 0x80310100, 0x80311000, 0x80312000, and finally
    // 0x80400000.
    mem().u32(bank_files, 0x80310000).u32(0x80310004, 0x80310100).u32(0x8031010C, 0x80311000);
    mem().u32(0x80311010, 0x80312000).u32(0x80312008, 0x80400000);
    mem().bytes(0x80330000, {1, 4, 0, 0, 0, 0, 0});
    run(game::vram::track_load_instrument, 0x80330000u);  // +1 semitone +16/256
    set_s16(trk::loop_a_pitch, 8);
    set_s16(trk::loop_b_pitch, -16);
    int32_t base = 60 * 256;
    // In 1/256 semitones the fields are 272, -512, 32, 8 and -16, together -216. From 60 * 256
    // that leaves 59 * 256 + 40.
    for (uint32_t field : {trk::instrument_tune, trk::transpose, trk::fine_tune, trk::loop_a_pitch, trk::loop_b_pitch})
        base += s16(t() + field);
    EXPECT_EQ(base, 59 * 256 + 40);
    set_s32(trk::base_pitch, base);
    set_s16(trk::control_value, 0x100);
    set_s16(trk::slide_value, -0x20);
    // The control terms are added at output and not stored in the base pitch: 59 * 256 + 40 +
    // 0x100 - 0x20 is 60 * 256 + 8.
    run(game::vram::track_output_pitch);
    EXPECT_EQ(f32(t() + trk::ratio_sent), 60.0f + 8.0f / 256);
}

// ---- Slide to a note (0xE4 behind a note) -----------------------------------------

class Portamento : public Pitch {
protected:
    // The note number and the base pitch agree, 60 * 256 = 0x3C00, so the expected targets and
    // distances below can all be counted from 0x3C00.
    Portamento() {
        mem().u16(t() + trk::tempo, 0x8000);  // two driver ticks per musical tick
        mem().u32(t() + trk::stream, kStream);
        mem().u8(t() + trk::note, 60);
        set_s32(trk::base_pitch, 0x3C00);
    }
};

// Only the byte directly behind the note is examined. Here it is 0x3C, so the 0xE4 after it must
// not start a slide, and the stream pointer must stay where it was for the normal reader.
TEST_F(Portamento, AnotherByteBehindTheNoteIsLeftForTheNextRead) {
    operands({0x3C, 0xE4});
    run(game::vram::track_check_portamento);
    EXPECT_EQ(mem().u32(t() + trk::stream), kStream);
    EXPECT_EQ(mem().u8(t() + trk::porta_ticks), 0);
}

TEST_F(Portamento, SlideCommandSetsTargetAndStep) {
    // The bytes are the command, the delay, the length in musical ticks and the target note. The
    // trailing 0x50 belongs to whatever comes next, which is why the pointer may advance by 4 and
    // no further.
    operands({0xE4, 2, 4, 67, 0x50});
    run(game::vram::track_check_portamento);
    EXPECT_EQ(mem().u32(t() + trk::stream), kStream + 4);
    EXPECT_EQ(mem().u8(t() + trk::porta_mode), 0);
    EXPECT_EQ(mem().u8(t() + trk::porta_delay), 2);
    EXPECT_EQ(mem().u8(t() + trk::porta_ticks), 4);
    // Note 67 lies 7 semitones above note 60, so the distance is 1792 and the truncated step is
    // 1792 / 9 = 199.
    EXPECT_EQ(s32(t() + trk::porta_target), 0x3C00 + 7 * 256);
    // 4 musical ticks = 8 driver ticks; divisor 9
    EXPECT_EQ(s32(t() + trk::porta_step), 7 * 256 / 9);
}

TEST_F(Portamento, SlideCommandIsSkippedOnTracksWithoutVoiceOrUnderBendIn) {
    // The first pair selects a track without a voice, the second an ordinary track that already
    // has a bend-in interval. Either condition alone suppresses the slide.
    for (const auto& [track_index, interval] : {std::pair{16u, 0}, std::pair{kTrack, 0x0C00}}) {
        select_track(track_index);
        const uint32_t tr = track(track_index);
        mem().u32(tr + trk::stream, kStream).u16(tr + trk::bend_interval, static_cast<uint16_t>(interval));
        mem().u8(tr + trk::porta_ticks, 0);
        operands({0xE4, 2, 4, 67, 0x50});
        run(game::vram::track_check_portamento);
        // The command's four bytes are consumed although no slide starts. Otherwise its parameters
        // would be read as the next events.
        EXPECT_EQ(mem().u32(tr + trk::stream), kStream + 4);
        EXPECT_EQ(mem().u8(tr + trk::porta_ticks), 0);
        EXPECT_EQ(read_pos(), kStream + 4);
    }
}

// The distance is the target minus the base pitch, and its sign decides the direction of the step.
struct StepCase {
    uint8_t ticks;
    uint16_t tempo;
    int32_t distance, step;
};

// The musical ticks become driver ticks as ticks * 65536 / tempo, and the divisor is one more than
// that. For 4 ticks at 0x8000 that is 8, so 0x900 / 9 = 0x100. A quotient of 0 is replaced by 1 in
// the direction of the slide, or +1 for no distance, so the step is nonzero in each case.
TEST_F(Portamento, SetupStepDividesTheDistanceOverTheDriverTicks) {
    const StepCase cases[] = {
        {4, 0x8000, 0x900, 0x100},     // 8 driver ticks, divisor 9
        {4, 0x8000, -0x900, -0x100},
        {4, 0x8000, 100, 11},          // truncated
        {4, 0x8000, -100, -11},        // towards zero
        {4, 0x8000, 5, 1},             // a step of 0 becomes +1
        {4, 0x8000, -5, -1},           // or -1
        {4, 0x8000, 0, 1},
        {1, 0xFF00, 0x300, 0x180},     // 1 driver tick, divisor 2
        {255, 0x100, 0x10000, 1},      // 65280 driver ticks, divisor 65281
        {0, 0x8000, 0x123, 0x123},     // no ticks: divisor 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.ticks) << " " << c.tempo << " " << c.distance);
        mem().u8(t() + trk::porta_ticks, c.ticks).u16(t() + trk::tempo, c.tempo);
        set_s32(trk::porta_target, 0x3C00 + c.distance);
        run(game::vram::portamento_setup_step);
        EXPECT_EQ(s32(t() + trk::porta_step), c.step);
    }
}

// Host safety: tempo 0 would divide by zero twice; the steps are the processor's
// quotients (-1, or +1 for a falling slide) and the case is reported.
TEST_F(Portamento, ZeroTempoGivesTheProcessorsQuotientAndIsReported) {
    // Dividing the tick count by tempo 0 yields -1 on the processor, adding 1 makes the divisor 0,
    // and the second division yields -1 for a distance of 0 or more and +1 for a negative one.
    for (const auto& [distance, step] : {std::pair{0x300, -1}, std::pair{0, -1}, std::pair{-0x300, 1}}) {
        mem().u8(t() + trk::porta_ticks, 4).u16(t() + trk::tempo, 0);
        set_s32(trk::porta_target, 0x3C00 + distance);
        // Standard error is captured around this one run, so the message found below belongs to
        // this case.
        testing::internal::CaptureStderr();
        run(game::vram::portamento_setup_step);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("portamento_setup_step (0x80025460): tempo 0 and 4 ticks give a divisor of 0"),
                  std::string::npos)
            << err;
        EXPECT_EQ(s32(t() + trk::porta_step), step);
    }
}

struct TickCase {
    const char* what;
    uint8_t delay, ticks;
    int32_t base_after;
    uint8_t delay_after, ticks_after;
    bool pitch_flag;
};

// A musical tick either uses up one unit of delay without moving, or takes one step and counts the
// ticks down. On the last tick the pitch is set to the target itself, 0x4000 and not 0x3C50, which
// removes the remainder lost when the step was truncated.
TEST_F(Portamento, MusicalTickCountsDelayThenTicksAndEndsOnTheTarget) {
    const TickCase cases[] = {
        {"delay", 2, 3, 0x3C00, 1, 3, false},
        {"step", 0, 3, 0x3C00 + 0x50, 0, 2, true},
        {"last tick lands on the target", 0, 1, 0x4000, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_s32(trk::base_pitch, 0x3C00);
        set_s32(trk::porta_target, 0x4000);
        set_s32(trk::porta_step, 0x50);
        mem().u8(t() + trk::porta_delay, c.delay).u8(t() + trk::porta_ticks, c.ticks).u8(t() + trk::flags, 0);
        run(game::vram::portamento_tick);
        EXPECT_EQ(base(), c.base_after);
        EXPECT_EQ(mem().u8(t() + trk::porta_delay), c.delay_after);
        EXPECT_EQ(mem().u8(t() + trk::porta_ticks), c.ticks_after);
        EXPECT_EQ((flags() & kFlagPitch) != 0, c.pitch_flag);
    }
}

// The driver tick between musical ticks moves the pitch but leaves porta_ticks at 3, so only
// portamento_tick decides when a slide ends. While a delay is pending it neither moves the pitch
// nor raises a flag.
TEST_F(Portamento, DriverTickStepsWithoutCountingAfterTheDelay) {
    set_s32(trk::porta_step, -0x20);
    mem().u8(t() + trk::porta_ticks, 3).u8(t() + trk::porta_delay, 1);
    run(game::vram::portamento_refresh);
    EXPECT_EQ(base(), 0x3C00);
    EXPECT_EQ(flags(), 0);
    mem().u8(t() + trk::porta_delay, 0);
    run(game::vram::portamento_refresh);
    EXPECT_EQ(base(), 0x3C00 - 0x20);
    EXPECT_EQ(mem().u8(t() + trk::porta_ticks), 3);
    EXPECT_EQ(flags(), kFlagPitch);
}

// With porta_mode 1 both entry points pass control to glide_step. The fake does nothing, so the
// unchanged delay of 5 and base pitch show that the plain slide logic was not run as well.
TEST_F(Portamento, GlideModeHandsBothTicksToTheGlideStep) {
    Fake& glide = fake(game::vram::glide_step);
    mem().u8(t() + trk::porta_mode, 1).u8(t() + trk::porta_delay, 5).u8(t() + trk::porta_ticks, 1);
    run(game::vram::portamento_tick);
    run(game::vram::portamento_refresh);
    EXPECT_EQ(glide.count(), 2u);
    EXPECT_EQ(mem().u8(t() + trk::porta_delay), 5);
    EXPECT_EQ(base(), 0x3C00);
}

// A computed step of 0 moves by 1 per driver tick and lands on the target.
TEST_F(Portamento, ATinySlideMovesByOneAndLandsOnTheTarget) {
    operands({0xE4, 0, 2, 60, 0});  // a slide onto the same note, then a target 3/256 above
    run(game::vram::track_check_portamento);
    set_s32(trk::porta_target, 0x3C03);
    // 2 musical ticks are 4 driver ticks, so the computed step is 3 / 5 = 0 and becomes 1.
    run(game::vram::portamento_setup_step);
    EXPECT_EQ(s32(t() + trk::porta_step), 1);
    // musical tick, driver tick, musical tick (the last)
    run(game::vram::portamento_tick);
    run(game::vram::portamento_refresh);
    // Two moves of 1 have been made, one by each kind of tick. The final musical tick then sets
    // 0x3C03 directly.
    EXPECT_EQ(base(), 0x3C02);
    run(game::vram::portamento_tick);
    EXPECT_EQ(base(), 0x3C03);
    EXPECT_EQ(mem().u8(t() + trk::porta_ticks), 0);
}

// ---- Bend-in and glide ----------------------------------------------------------

TEST_F(Portamento, BendInAndGlideCommands) {
    // A bend-in takes a delay, a length and a signed number of semitones. The interval is stored
    // times 256, so 0xF4 becomes -12 * 256.
    operands({2, 8, 0xF4});
    run(game::vram::cmd_bend_in);
    EXPECT_EQ(read_pos(), kStream + 3);
    EXPECT_EQ(mem().u8(t() + trk::porta_mode), 0);
    EXPECT_EQ(mem().u8(t() + trk::bend_delay), 2);
    EXPECT_EQ(mem().u8(t() + trk::bend_length), 8);
    EXPECT_EQ(s16(t() + trk::bend_interval), -12 * 256);

    // A glide reuses bend_interval for its rate, unsigned and without scaling. porta_mode tells
    // which meaning the field has.
    operands({0xC0});
    run(game::vram::cmd_glide);
    EXPECT_EQ(read_pos(), kStream + 1);
    EXPECT_EQ(mem().u8(t() + trk::porta_mode), 1);
    EXPECT_EQ(s16(t() + trk::bend_interval), 0xC0);  // a rate, never negative
}

// The command only stores the delay, length and interval, and portamento_note_start applies them
// to the next note, so the command has to run first. The note's own pitch becomes the target and
// the start is 0x3C00 - (-0xC00) = 0x4800. The step is -3072 / 9 = -341.
TEST_F(Portamento, BendInStartsTheNoteAnIntervalAwayAndSlidesOntoIt) {
    operands({1, 4, 0xF4});  // 12 semitones down: the note starts 12 above
    run(game::vram::cmd_bend_in);
    run(game::vram::portamento_note_start);
    EXPECT_EQ(s32(t() + trk::porta_target), 0x3C00);
    EXPECT_EQ(base(), 0x4800);
    EXPECT_EQ(mem().u8(t() + trk::porta_delay), 1);
    EXPECT_EQ(mem().u8(t() + trk::porta_ticks), 4);
    EXPECT_EQ(s32(t() + trk::porta_step), -0xC00 / 9);
}

// In glide mode porta_step holds no step but the pitch to start from. porta_ticks is 1 here as a
// mark that the glide is running, not as a length.
TEST_F(Portamento, GlideStartsAtThePreviousNotesPitch) {
    operands({0x80});
    run(game::vram::cmd_glide);
    set_s32(trk::porta_step, 0x3000);  // the pitch before the note
    run(game::vram::portamento_note_start);
    EXPECT_EQ(s32(t() + trk::porta_target), 0x3C00);
    EXPECT_EQ(base(), 0x3000);
    EXPECT_EQ(mem().u8(t() + trk::porta_ticks), 1);
}

struct GlideCase {
    int32_t base, target;
    int16_t rate;
    int32_t base_after;
    uint8_t ticks_after;
};

// Each step moves by distance * rate / 256, at least 1 and at most the whole distance: 1000 * 64 /
// 256 = 250, while 3 * 64 / 256 = 0 is raised to 1. porta_ticks stays 1 until the target is
// reached and then drops to 0.
TEST_F(Portamento, GlideStepCoversItsRateOfTheRemainingDistance) {
    const GlideCase cases[] = {
        {0x3000, 0x3000 + 1000, 64, 0x3000 + 250, 1},
        {0x3000 + 1000, 0x3000, 64, 0x3000 + 750, 1},
        {0x3000, 0x3003, 64, 0x3001, 1},          // at least 1
        {0x3003, 0x3000, 64, 0x3002, 1},
        {0x3000, 0x3001, 255, 0x3001, 0},         // lands: the glide ends
        {0x3000, 0x3000, 255, 0x3000, 0},
        {0x3000, 0x3000 + 1000, 0x200, 0x3000 + 1000, 0},   // never past the target
        {0x3000 + 1000, 0x3000, 0x200, 0x3000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " -> " << c.target << " rate " << c.rate);
        set_s32(trk::base_pitch, c.base);
        set_s32(trk::porta_target, c.target);
        set_s16(trk::bend_interval, c.rate);
        mem().u8(t() + trk::porta_ticks, 1).u8(t() + trk::flags, 0);
        run(game::vram::glide_step);
        EXPECT_EQ(base(), c.base_after);
        EXPECT_EQ(mem().u8(t() + trk::porta_ticks), c.ticks_after);
        // The pitch flag is raised even when the base pitch already equals the target and nothing
        // moves.
        EXPECT_EQ(flags(), kFlagPitch);
    }
}

// ---- Vibrato ------------------------------------------------------------------------

class Vibrato : public Pitch {
protected:
    Vibrato() {
        // A plain ramp, entry i = 8 * i, makes each offset below computable by hand. The largest
        // entry is 248 and still fits a byte.
        for (uint32_t i = 0; i < 32; ++i) mem().u8(kVibratoWave + i, static_cast<uint8_t>(i * 8));
    }
};

// A larger selector trades finer phase steps for speed. Below 32 the rate is the selector times 8,
// below 64 times 4, below 128 times 2, and from 128 the selector itself, with steps 1, 2, 4 and 8.
// So 63 gives step 2 and rate 252. The value 255 is a case of its own with step 16.
TEST_F(Vibrato, RateSelectorGivesPhaseStepAndRate) {
    // (selector, phase step, rate)
    const std::tuple<uint8_t, uint8_t, uint8_t> cases[] = {
        {0, 1, 0},     {5, 1, 40},    {31, 1, 248},  {32, 2, 128}, {63, 2, 252}, {64, 4, 128},
        {127, 4, 254}, {128, 8, 128}, {254, 8, 254}, {255, 16, 255},
    };
    for (const auto& [selector, step, rate] : cases) {
        operands({10, selector, 3});
        run(game::vram::cmd_vibrato);
        EXPECT_EQ(read_pos(), kStream + 3);
        EXPECT_EQ(mem().u8(t() + trk::vib_phase_step), step) << int(selector);
        EXPECT_EQ(mem().u8(t() + trk::vib_rate), rate) << int(selector);
        EXPECT_EQ(mem().u16(t() + trk::vib_depth), 3 * 256);
    }
}

// The runs build on each other's fields, so their order matters. A first byte below 100 is a delay
// and keeps the fade-in. From 100 on, the excess is the fade-in and the delay is cleared, so 104
// means a fade-in of 4.
TEST_F(Vibrato, FirstByteIsADelayOrFrom100AFadeIn) {
    mem().u8(t() + trk::vib_fade, 5).u16(t() + trk::vib_depth_step, 0x1234);
    operands({30, 0, 0x10});
    run(game::vram::cmd_vibrato);
    EXPECT_EQ(mem().u8(t() + trk::vib_delay), 30);
    EXPECT_EQ(mem().u8(t() + trk::vib_fade), 5);                  // kept
    EXPECT_EQ(mem().u16(t() + trk::vib_depth_step), 0x1000 / 5);  // from the kept fade-in

    operands({104, 0, 0x10});
    run(game::vram::cmd_vibrato);
    EXPECT_EQ(mem().u8(t() + trk::vib_delay), 0);
    EXPECT_EQ(mem().u8(t() + trk::vib_fade), 4);
    EXPECT_EQ(mem().u16(t() + trk::vib_depth_step), 0x1000 / 4);

    operands({100, 0, 0x20});  // fade-in 0: the depth step is left as it was
    run(game::vram::cmd_vibrato);
    EXPECT_EQ(mem().u8(t() + trk::vib_fade), 0);
    EXPECT_EQ(mem().u16(t() + trk::vib_depth_step), 0x1000 / 4);

    // The fade command works on the depth stored by the last vibrato command, 0x20 * 256: 0x2000 /
    // 3 = 2730. A fade-in of 0 skips the division and leaves that step in place.
    operands({3});
    run(game::vram::cmd_vibrato_fade);
    EXPECT_EQ(mem().u8(t() + trk::vib_fade), 3);
    EXPECT_EQ(mem().u16(t() + trk::vib_depth_step), 0x2000 / 3);
    operands({0});
    run(game::vram::cmd_vibrato_fade);
    EXPECT_EQ(mem().u8(t() + trk::vib_fade), 0);
    EXPECT_EQ(mem().u16(t() + trk::vib_depth_step), 0x2000 / 3);
}

// Without a fade-in the current depth starts at the full 0x1800, with one it starts at 0 and is
// raised by the ticks. The nonzero accumulator, phase and depth planted first make the resets
// visible.
TEST_F(Vibrato, NoteResetRestartsDelayFadeAndPhase) {
    for (uint8_t fade : {0, 6}) {
        mem().u8(t() + trk::vib_delay, 7).u8(t() + trk::vib_fade, fade).u16(t() + trk::vib_depth, 0x1800);
        mem().u16(t() + trk::vib_acc, 0x55).u8(t() + trk::vib_phase, 40).u16(t() + trk::vib_current, 9);
        run(game::vram::vibrato_note_reset);
        EXPECT_EQ(mem().u8(t() + trk::vib_countdown), 7);
        EXPECT_EQ(mem().u8(t() + trk::vib_fade_countdown), fade);
        EXPECT_EQ(mem().u16(t() + trk::vib_current), fade == 0 ? 0x1800 : 0);
        EXPECT_EQ(mem().u16(t() + trk::vib_acc), 0);
        EXPECT_EQ(mem().u8(t() + trk::vib_phase), 0);
    }
}

// The tick that ends the delay does no vibrato step, so five ticks make four calls. Three
// additions of 0x0555 would reach only 0x0FFF, which is why the last fade tick stores the full
// depth itself.
TEST_F(Vibrato, MusicalTickWaitsOutTheDelayThenFadesTheDepthIn) {
    Fake& step = fake(game::vram::vibrato_step);
    mem().u16(t() + trk::vib_depth, 0x1000).u16(t() + trk::vib_depth_step, 0x0555);
    mem().u8(t() + trk::vib_countdown, 1).u8(t() + trk::vib_fade_countdown, 3).u16(t() + trk::vib_current, 0);
    run(game::vram::vibrato_tick);  // the delay runs out
    EXPECT_EQ(mem().u8(t() + trk::vib_countdown), 0);
    EXPECT_EQ(step.count(), 0u);
    run(game::vram::vibrato_tick);
    EXPECT_EQ(mem().u16(t() + trk::vib_current), 0x0555);
    run(game::vram::vibrato_tick);
    EXPECT_EQ(mem().u16(t() + trk::vib_current), 0x0AAA);
    run(game::vram::vibrato_tick);  // the fade-in ends on the full depth
    EXPECT_EQ(mem().u16(t() + trk::vib_current), 0x1000);
    EXPECT_EQ(mem().u8(t() + trk::vib_fade_countdown), 0);
    run(game::vram::vibrato_tick);
    EXPECT_EQ(mem().u16(t() + trk::vib_current), 0x1000);
    EXPECT_EQ(step.count(), 4u);
}

struct VibratoCase {
    const char* what;
    uint8_t phase, step;
    uint16_t depth;
    int16_t offset;
    uint8_t phase_after;
};

// The new phase is used: its low 5 bits index the wave and phases from 32 on negate the result.
// Below a depth byte of 128 the factor is depth >> 7 and the product is shifted by 8, so phase 1
// at 0x2000 gives 8 * 64 >> 8 = 2. From 128 on the factor is the byte minus 126 and the shift is
// 1: 0x85 gives 200 * 7 >> 1 = 700.
TEST_F(Vibrato, StepMovesThePhaseAndTakesTheOffsetFromTheWave) {
    const VibratoCase cases[] = {
        {"narrow", 0, 1, 0x2000, (8 * 0x40) >> 8, 1},
        {"narrow, deepest", 4, 4, 0x7FFF, (64 * 255) >> 8, 8},
        {"second half is negative", 32, 1, 0x2000, -((8 * 0x40) >> 8), 33},
        {"phase wraps at 64", 63, 2, 0x2000, (8 * 0x40) >> 8, 1},
        {"wide mode from depth byte 128", 24, 1, 0x8500, (200 * 7) >> 1, 25},
        {"wide, deepest, negative", 40, 16, 0xFF00, -((192 * 129) >> 1), 56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rate 0x80 on an accumulator of 0x80 reaches exactly 0x100, so each case takes one phase
        // step and leaves 0 behind.
        mem().u8(t() + trk::vib_countdown, 0).u8(t() + trk::vib_rate, 0x80).u16(t() + trk::vib_acc, 0x80);
        mem().u8(t() + trk::vib_phase, c.phase).u8(t() + trk::vib_phase_step, c.step);
        mem().u16(t() + trk::vib_current, c.depth).u8(t() + trk::flags, 0);
        run(game::vram::vibrato_step);
        EXPECT_EQ(mem().u16(t() + trk::vib_acc), 0);
        EXPECT_EQ(mem().u8(t() + trk::vib_phase), c.phase_after);
        EXPECT_EQ(s16(t() + trk::vibrato_offset), c.offset);
        EXPECT_EQ(flags(), kFlagPitch);
    }
}

TEST_F(Vibrato, StepWaitsForTheDelayAndTheRateAccumulator) {
    mem().u8(t() + trk::vib_rate, 0x60).u8(t() + trk::vib_phase_step, 1).u16(t() + trk::vib_current, 0x2000);
    // The offset 0x77 is a marker. It has to survive until the accumulator reaches 0x100, since
    // the offset is recomputed only when the phase moves.
    mem().u16(t() + trk::vibrato_offset, 0x77).u8(t() + trk::vib_countdown, 1);
    run(game::vram::vibrato_step);
    EXPECT_EQ(mem().u16(t() + trk::vib_acc), 0);  // the delay stops everything
    mem().u8(t() + trk::vib_countdown, 0);
    run(game::vram::vibrato_step);
    run(game::vram::vibrato_step);
    EXPECT_EQ(mem().u16(t() + trk::vib_acc), 0xC0);
    EXPECT_EQ(mem().u8(t() + trk::vib_phase), 0);
    EXPECT_EQ(s16(t() + trk::vibrato_offset), 0x77);
    EXPECT_EQ(flags(), 0);
    run(game::vram::vibrato_step);  // 0x120: the low 8 bits stay
    EXPECT_EQ(mem().u16(t() + trk::vib_acc), 0x20);
    EXPECT_EQ(mem().u8(t() + trk::vib_phase), 1);
    EXPECT_EQ(flags(), kFlagPitch);
}

// ---- Jitter -----------------------------------------------------------------------------

class Jitter : public Pitch {
protected:
    Jitter() {
        // Multiplying by the odd number 7 keeps all 128 bytes distinct, so a jitter value shows
        // which entries were read and in which order.
        for (uint32_t i = 0; i < 128; ++i) mem().u8(kRandomBytes + i, static_cast<uint8_t>(i * 7 + 3));
    }
};

// The mask is read high byte first, 0x01 then 0xFF. A new rate restarts the index and accumulator
// but keeps the present jitter until the next step, whereas rate 0 clears it, so no offset is left
// in the pitch.
TEST_F(Jitter, CommandSetsRateAndMaskAndRestarts) {
    mem().u8(t() + trk::jitter_index, 40).u16(t() + trk::jitter_acc, 0x33).u16(t() + trk::jitter, 0x1234);
    operands({0x40, 0x01, 0xFF});
    run(game::vram::cmd_pitch_jitter);
    EXPECT_EQ(read_pos(), kStream + 3);
    EXPECT_EQ(mem().u8(t() + trk::jitter_rate), 0x40);
    EXPECT_EQ(mem().u16(t() + trk::jitter_mask), 0x01FF);
    EXPECT_EQ(mem().u8(t() + trk::jitter_index), 0);
    EXPECT_EQ(mem().u16(t() + trk::jitter_acc), 0);
    EXPECT_EQ(mem().u16(t() + trk::jitter), 0x1234);  // kept while a rate runs
    operands({0, 0xFF, 0xFF});
    run(game::vram::cmd_pitch_jitter);
    EXPECT_EQ(mem().u16(t() + trk::jitter), 0);
}

TEST_F(Jitter, StepTakesTheNextRandomPairMasked) {
    auto r = [](uint32_t i) { return static_cast<uint8_t>(i * 7 + 3); };
    mem().u8(t() + trk::jitter_rate, 0x80).u16(t() + trk::jitter_mask, 0xFFFF).u8(t() + trk::jitter_index, 5);
    run(game::vram::pitch_jitter_step);  // 0x80: nothing yet
    EXPECT_EQ(mem().u16(t() + trk::jitter), 0);
    EXPECT_EQ(flags(), 0);
    run(game::vram::pitch_jitter_step);
    // The byte at the index is the low half and the next one the high half: 38 + 45 * 256. The
    // index moves by 1 and not 2, so consecutive pairs share a byte.
    EXPECT_EQ(mem().u16(t() + trk::jitter), r(5) + r(6) * 256);
    EXPECT_EQ(mem().u8(t() + trk::jitter_index), 6);
    EXPECT_EQ(mem().u16(t() + trk::jitter_acc), 0);
    EXPECT_EQ(flags(), kFlagPitch);

    // the index wraps within the 128 bytes; a mask of 0x00FF keeps the low byte
    mem().u8(t() + trk::jitter_index, 127).u16(t() + trk::jitter_mask, 0x00FF).u16(t() + trk::jitter_acc, 0xFF);
    // 0xFF + 0x80 = 0x17F passes the threshold at once and leaves 0x7F. Entry 127 is used for the
    // low byte, and the index goes on to 0.
    run(game::vram::pitch_jitter_step);
    EXPECT_EQ(mem().u16(t() + trk::jitter), r(127));
    EXPECT_EQ(mem().u8(t() + trk::jitter_index), 0);
    EXPECT_EQ(mem().u16(t() + trk::jitter_acc), 0x7F);
}

}  // namespace
}  // namespace gametest
