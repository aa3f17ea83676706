// Volume output with its fades and ramps, the volume and pan commands and
// slides, and the effect commands.
#include <tuple>

#include "tests/game/sound/voice_fixture.h"

namespace gametest {
namespace {

using namespace game::sound;

// Tests set a track's fields, run an output, command or slide routine, and read the result from
// the recorded volume, pan and effect calls. The commands and slide steps change stored values and
// step sizes, and track_output_volume combines those with the envelope, controls and global fades
// into one volume and ramp. It makes a call only when one of the two differs from what was last
// sent.
class Volume : public VoiceTest {
protected:
    Volume() {
        mem().u32(t() + trk::request, 0x0101);  // sound id 257
        // These defaults give 100 * 0xFF00 >> 8 = 25500, the figure most expectations start from.
        // An envelope level of 256 is a factor of 1.
        mem().u8(t() + trk::velocity, 100).u16(t() + trk::volume, 0xFF00).u16(t() + trk::env_level, 256);
        // No test here uses a ramp of 0xFFFF, so the first output counts as a change.
        mem().u16(t() + trk::ramp_sent, 0xFFFF);
    }
    void set_s16(uint32_t off, int16_t v) { mem().u16(t() + off, static_cast<uint16_t>(v)); }
    // Runs the volume output; the call it made (one is expected).
    FakeCall output() {
        const std::size_t before = volume_.count();
        run(game::vram::track_output_volume);
        EXPECT_EQ(volume_.count(), before + 1);
        // The EXPECT above does not stop the function, so a missing call yields an empty record
        // here instead of reading back() from an empty or outdated list.
        return volume_.count() > before ? volume_.calls().back() : FakeCall{};
    }
};

// The defaults are neutral, so a case names only what it changes. A fade level of 0 means that the
// fade is inactive, not that it silences the track.
struct VolumeCase {
    const char* what;
    int32_t volume;
    uint32_t id = 257;
    int16_t loop_a = 0, loop_b = 0;
    uint16_t level = 256;
    int16_t control = 0, slide = 0;
    uint8_t fade = 0, a_level = 0, e_level = 0;
    uint16_t b_level = 0, c_level = 0, d_id = 0, d_level = 0;
};

TEST_F(Volume, OutputComposesVelocityVolumeEnvelopeControlsAndFades) {
    // Control acts as (256 + control) / 256, so 64 gives 25500 * 320 >> 8 = 31875. The control
    // slide is first divided by 64 towards zero: -70 becomes -1 and the factor 255. At -16320 the
    // factor is 1, and at -16384 it reaches 0 and the result is silence. The fades multiply one
    // after another with truncation: 25500, 12750, 6375, 3187.
    const VolumeCase cases[] = {
        {.what = "velocity 100 at full volume", .volume = 25500},
        {.what = "loop offsets add to the velocity", .volume = (110 * 0xFF00) >> 8, .loop_a = 20, .loop_b = -10},
        {.what = "a product from 0x800000 on saturates", .volume = 0x7FFF, .loop_a = 200},
        {.what = "a negative product is silence", .volume = 0, .loop_a = -101},
        {.what = "envelope level", .volume = 12750, .level = 128},
        {.what = "external control", .volume = (25500 * 320) >> 8, .control = 64},
        {.what = "external control clamps above", .volume = 0x7FFF, .control = 256},
        {.what = "external control has no lower clamp", .volume = -25500, .control = -512},
        {.what = "control slide", .volume = (25500 * 266) >> 8, .slide = 640},
        {.what = "control slide divides towards zero", .volume = (25500 * 255) >> 8, .slide = -70},
        {.what = "control slide at -255", .volume = 25500 >> 8, .slide = -16320},
        {.what = "control slide below -255 silences", .volume = 0, .slide = -16384},
        {.what = "control slide saturates", .volume = 0x7FFF, .slide = 0x7FFF},
        {.what = "track fade", .volume = 12750, .fade = 128},
        {.what = "fade B", .volume = 12750, .b_level = 0x8000},
        {.what = "fade B passes over 531", .volume = 25500, .id = 531, .b_level = 0x8000},
        {.what = "fade B passes over 286", .volume = 25500, .id = 286, .b_level = 0x8000},
        {.what = "fade C on music", .volume = 12750, .id = 200, .c_level = 0x8000},
        {.what = "fade C leaves effects", .volume = 25500, .c_level = 0x8000},
        {.what = "fade E on music", .volume = (25500 * 176) >> 8, .id = 200, .e_level = 176},
        {.what = "fade E leaves effects", .volume = 25500, .e_level = 176},
        {.what = "fade A", .volume = (25500 * 127) >> 8, .a_level = 127},
        {.what = "fade A passes over 260", .volume = 25500, .id = 260, .a_level = 127},
        {.what = "fade A passes over 768", .volume = 25500, .id = 768, .a_level = 127},
        {.what = "fade D on its sound", .volume = 6375, .d_id = 257, .d_level = 0x4000},
        {.what = "fade D on another sound", .volume = 25500, .d_id = 258, .d_level = 0x4000},
        {.what = "fades in turn: B, C, A", .volume = 3187, .id = 200, .a_level = 128, .b_level = 0x8000,
         .c_level = 0x8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mem().u32(t() + trk::request, 0x00010000u | c.id);  // parameter bytes do not count
        set_s16(trk::loop_a_volume, c.loop_a);
        set_s16(trk::loop_b_volume, c.loop_b);
        mem().u16(t() + trk::env_level, c.level);
        // The control and slide fields are pairs of halfwords: pitch at offset 0 and volume at
        // offset 2.
        set_s16(trk::control_value + 2, c.control);
        set_s16(trk::slide_value + 2, c.slide);
        mem().u8(t() + trk::fade_level, c.fade);
        mem().u8(fade_a_level, c.a_level).u8(fade_e_level, c.e_level);
        mem().u16(fade_b_level, c.b_level).u16(fade_c_level, c.c_level);
        mem().u16(fade_d_id, c.d_id).u16(fade_d_level, c.d_level);
        // 0x5555 equals none of the expected volumes, so every case has something to send. The
        // pitch flag is set to show that the output clears only its own.
        mem().u16(t() + trk::volume_sent, 0x5555).u8(t() + trk::flags, kFlagVolume | kFlagPitch);
        const FakeCall call = output();
        EXPECT_EQ(static_cast<int32_t>(call.a[2]), c.volume);
        EXPECT_EQ(s16(t() + trk::volume_sent), static_cast<int16_t>(c.volume));
        EXPECT_EQ(flags(), kFlagPitch);
        EXPECT_EQ(call.a[0], kSynth);
        EXPECT_EQ(call.a[1], v());
    }
}

// Each fade hands the ramp to scale_ramp with its factor and weight, in order.
TEST_F(Volume, FadesScaleTheRampInOrderWithTheirFactorsAndWeights) {
    // The fake returns its first argument plus 1, so the ramps 40 to 45 in the recorded calls
    // prove both the order and that each fade receives the result of the one before.
    Fake& scale = fake(game::vram::scale_ramp).does([](uint8_t*, vuderu_context* ctx) { ctx->r2 = ctx->r4 + 1; });
    mem().u32(t() + trk::request, 200).u16(t() + trk::env_ticks, 40);
    mem().u8(t() + trk::fade_level, 0x80);
    // Fades B and C pass the high byte of their level as the factor. Their weight is 4 minus the
    // high byte of the step: 0x0300 gives 1, and 0x0800 gives -4, which scale_ramp treats as 1.
    mem().u16(fade_b_level, 0x9100).u16(fade_b_step, 0x0300);
    mem().u16(fade_c_level, 0x4400).u16(fade_c_step, 0x0800);
    mem().u8(fade_e_level, 0xB0).u8(fade_e_step, 0xFC);
    mem().u8(fade_a_level, 0xC0).u8(fade_a_step, 0xFC);
    mem().u16(fade_d_id, 200).u16(fade_d_level, 0x1234).u16(fade_d_step, 0x0100);
    const FakeCall call = output();
    // (ramp, factor, weight)
    const std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> expected = {
        {40, 0x80, 2}, {41, 0x91, 1}, {42, 0x44, 0xFFFFFFFC}, {43, 0xB0, 2}, {44, 0xC0, 1}, {45, 0x34, 3}};
    ASSERT_EQ(scale.count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(std::make_tuple(scale.calls()[i].a[0], scale.calls()[i].a[1], scale.calls()[i].a[2]), expected[i])
            << i;
    }
    // The synthesizer receives the ramp times 5000, while ramp_sent keeps the plain tick count.
    EXPECT_EQ(call.a[3], 46u * 5000);
    EXPECT_EQ(mem().u16(t() + trk::ramp_sent), 46);

    // Fades A and E only shorten the ramp while they fade down.
    mem().u8(fade_e_step, 4).u8(fade_a_step, 4).u16(t() + trk::env_ticks, 10);
    output();
    // With positive steps fades A and E drop out, which leaves the track fade, B, C and D: four
    // more calls.
    EXPECT_EQ(scale.count(), expected.size() + 4);
}

struct RampCase {
    uint8_t phase;
    uint32_t ramp, factor, weight, result;
};

// Ramps below 512 are scaled by factor / 256, so 300 at 0x80 becomes 150. From 512 on the length
// is replaced by factor * weight * 2, whatever the ramp was. Factor and weight are cut to bytes,
// the weight being signed: 0x1C0 and 0x103 act as 0xC0 and 3 and give 1152.
TEST_F(Volume, ScaleRampShortensRampsFromSustainOn) {
    const RampCase cases[] = {
        {0, 300, 0x80, 2, 300},         {1, 0x7FFF, 0x80, 2, 0x7FFF},  // attack and decay: unchanged
        {2, 300, 0x80, 2, 150},         {3, 511, 0x40, 2, (0x40 * 511) >> 8},
        {2, 512, 0x80, 2, 0x80 * 2 * 2}, {2, 0x7FFF, 0x80, 4, 0x80 * 4 * 2},
        {2, 0x7FFF, 0x80, 0, 0x80 * 2},  {3, 0x7FFF, 0x80, 0xFFFFFFFC, 0x80 * 2},  // weights below 1 count as 1
        {2, 0x7FFF, 0x1C0, 0x103, 0xC0 * 3 * 2},                                   // byte arguments
    };
    for (const auto& c : cases) {
        mem().u8(t() + trk::env_phase, c.phase);
        EXPECT_EQ(run(game::vram::scale_ramp, c.ramp, c.factor, c.weight), c.result)
            << int(c.phase) << " " << c.ramp << " " << c.factor << " " << c.weight;
    }
}

// A held sustain has the ramp 0x7FFF, over which a fade would hardly be followed. The track fade's
// weight of 2 replaces it by 0x80 * 2 * 2 = 512 ticks.
TEST_F(Volume, HeldSustainUnderATrackFadeGetsAShortRamp) {
    mem().u8(t() + trk::env_phase, 2).u16(t() + trk::env_ticks, 0x7FFF).u8(t() + trk::fade_level, 0x80);
    const FakeCall call = output();
    EXPECT_EQ(call.a[2], 12750u);
    EXPECT_EQ(call.a[3], 0x80u * 2 * 2 * 5000);
}

TEST_F(Volume, UnchangedVolumeAndRampAreNotSentAgain) {
    mem().u16(t() + trk::env_ticks, 10).u8(t() + trk::env_phase, 2);
    EXPECT_EQ(output().a[3], 10u * 5000);
    // The routine is run directly because output() expects exactly one call, and here there must
    // be none.
    run(game::vram::track_output_volume);
    EXPECT_EQ(volume_.count(), 1u);
    // The envelope counts both the ramp and the ramp last sent down: still nothing to send.
    run(game::vram::envelope_step);
    // Both counters went from 10 to 9 together. If only the envelope's own were counted, the ramp
    // would look new on each tick and be sent again.
    run(game::vram::track_output_volume);
    EXPECT_EQ(volume_.count(), 1u);
    // A new volume is sent with the remaining ramp.
    mem().u8(t() + trk::velocity, 50);
    const FakeCall call = output();
    EXPECT_EQ(call.a[2], 12750u);
    EXPECT_EQ(call.a[3], 9u * 5000);
    // So is a new ramp with the same volume.
    mem().u16(t() + trk::env_ticks, 3);
    EXPECT_EQ(output().a[3], 3u * 5000);
}

// ---- Volume commands --------------------------------------------------------------

TEST_F(Volume, VolumeCommandScalesByTheSecondRequestParameter) {
    // (request parameter byte, volume byte, volume)
    const std::tuple<uint8_t, uint8_t, uint16_t> cases[] = {{0, 0x40, 0x4000}, {0x80, 0x40, 0x2000}, {0xFF, 0xFF, 0xFE01}};
    // The topmost request byte scales the volume, and 0 means no scaling: 0x40 with 0x80 gives
    // 0x4000 * 0x80 >> 8 = 0x2000. The byte 0x23 below it has no influence. A slide in progress is
    // cancelled by clearing its ticks, as it would otherwise overwrite the new volume.
    for (const auto& [param, byte, volume] : cases) {
        mem().u32(t() + trk::request, 0x00230101u | uint32_t{param} << 24).u8(t() + trk::volume_ticks, 4);
        operands({byte});
        run(game::vram::cmd_volume);
        EXPECT_EQ(read_pos(), kStream + 1);
        EXPECT_EQ(mem().u16(t() + trk::volume), volume);
        EXPECT_EQ(mem().u8(t() + trk::volume_ticks), 0);
    }
}

// The step is (target * 256 - volume) / ticks, truncated towards zero: 256 / 3 = 85 and -256 / 3 =
// -85. The remainder is made up when the slide ends.
TEST_F(Volume, VolumeSlideCommandComputesATruncatedStep) {
    // (volume, ticks, target byte, step)
    const std::tuple<uint16_t, uint8_t, uint8_t, int16_t> cases[] = {
        {0xFF00, 4, 0x80, (0x8000 - 0xFF00) / 4}, {0x0000, 3, 0x01, 85}, {0x0200, 3, 0x01, -85}, {0x1234, 1, 0x12, -0x34}};
    for (const auto& [volume, ticks, target, step] : cases) {
        mem().u16(t() + trk::volume, volume);
        operands({ticks, target});
        run(game::vram::cmd_volume_slide);
        EXPECT_EQ(read_pos(), kStream + 2);
        EXPECT_EQ(mem().u8(t() + trk::volume_ticks), ticks);
        EXPECT_EQ(mem().u8(t() + trk::volume_target), target);
        EXPECT_EQ(s16(t() + trk::volume_step), step);
    }
}

struct SlideStepCase {
    const char* what;
    uint16_t volume;
    int16_t step;
    uint8_t ticks;
    uint16_t volume_after;
};

// Intermediate values stay within 0..0xFF00, so 0xFE80 + 0x100 stops at 0xFF00 instead of running
// on. The last tick ignores the step and stores the target byte 0x42 as 0x4200.
TEST_F(Volume, VolumeSlideStepClampsAndEndsOnTheTarget) {
    const SlideStepCase cases[] = {
        {"step", 0x1000, 0x100, 3, 0x1100},
        {"would go negative", 0x0080, -0x100, 3, 0},
        {"would pass full", 0xFE80, 0x100, 3, 0xFF00},
        {"last tick: the target", 0x1000, 0x100, 1, 0x4200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mem().u16(t() + trk::volume, c.volume).u8(t() + trk::volume_ticks, c.ticks).u8(t() + trk::volume_target, 0x42);
        set_s16(trk::volume_step, c.step);
        mem().u8(t() + trk::flags, 0);
        run(game::vram::volume_slide_step);
        EXPECT_EQ(mem().u16(t() + trk::volume), c.volume_after);
        EXPECT_EQ(mem().u8(t() + trk::volume_ticks), c.ticks - 1);
        EXPECT_EQ(flags(), kFlagVolume);
    }
}

// Host safety: a slide of length 0 would divide by zero. It never runs (its
// ticks are 0); its step is the processor's quotient and the case is reported.
TEST_F(Volume, ZeroLengthSlidesGetTheProcessorsQuotientAndAreReported) {
    // (command, volume or pan, target, step)
    const std::tuple<uint32_t, const char*, uint32_t, uint16_t, uint8_t, int16_t> cases[] = {
        {game::vram::cmd_volume_slide, "cmd_volume_slide (0x8002487C)", trk::volume, 0x1000, 0x20, -1},
        {game::vram::cmd_volume_slide, "cmd_volume_slide (0x8002487C)", trk::volume, 0x3000, 0x20, 1},
        {game::vram::cmd_pan_slide, "cmd_pan_slide (0x80024D50)", trk::pan, 0x1000, 0x20, -1},
        {game::vram::cmd_pan_slide, "cmd_pan_slide (0x80024D50)", trk::pan, 0x3000, 0x20, 1},
    };
    // The processor's quotient depends only on the sign of the distance. From 0x1000 to 0x2000 it
    // is -1, and from 0x3000 down to 0x2000 it is +1.
    for (const auto& [command, name, field, from, target, step] : cases) {
        mem().u16(t() + field, from);
        operands({0, target});
        testing::internal::CaptureStderr();
        run(command);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string(name) + ": a slide of 0 ticks"), std::string::npos) << err;
        EXPECT_EQ(s16(t() + (field == trk::volume ? trk::volume_step : trk::pan_step)), step) << name;
        EXPECT_EQ(mem().u8(t() + (field == trk::volume ? trk::volume_ticks : trk::pan_ticks)), 0);
    }
}

// ---- Pan --------------------------------------------------------------------------

TEST_F(Volume, PanCommandSetsThePanAndSendsIt) {
    // (byte, pan, synthesizer pan)
    const std::tuple<uint8_t, uint16_t, uint32_t> cases[] = {{0x20, 0x2000, 32}, {0x7F, 0x7F00, 127}, {0x90, 0x9000, 16}};
    // The byte is stored whole in the upper half of the pan, but bit 7 marks a fixed pan and is
    // removed before sending: 0x90 is stored as 0x9000 and sent as 16. The starting value 0x8500
    // shows that this command also replaces an earlier fixed bit.
    for (const auto& [byte, pan, synth_pan] : cases) {
        mem().u16(t() + trk::pan, 0x8500).u8(t() + trk::pan_ticks, 6);
        operands({byte});
        run(game::vram::cmd_pan);
        EXPECT_EQ(read_pos(), kStream + 1);
        EXPECT_EQ(mem().u16(t() + trk::pan), pan);
        EXPECT_EQ(mem().u8(t() + trk::pan_ticks), 0);
        EXPECT_EQ(send_pan_.calls().back().a[0], kTrack);
        EXPECT_EQ(pan_.calls().back().a[1], v());
        EXPECT_EQ(pan_.calls().back().a[2], synth_pan);
    }
    // In mono every pan is sent as the middle.
    mem().u8(mono, 1);
    operands({0x10});
    run(game::vram::cmd_pan);
    // Mono changes only what is sent. The track keeps its own pan.
    EXPECT_EQ(mem().u16(t() + trk::pan), 0x1000);
    EXPECT_EQ(pan_.calls().back().a[2], 64u);
}

struct PanSlideCase {
    const char* what;
    uint16_t pan;
    bool drum;
    int16_t step;
};

// The fixed bit is left out of the distance, so 0xA000 counts as 0x2000 and gives the step 0x1000.
// For a free pan on a drum note the ticks and target are still stored, but the step is not
// computed, as the marker 0x0123 shows.
TEST_F(Volume, PanSlideCommandKeepsAnEarlierStepOnAFreeDrumNote) {
    const PanSlideCase cases[] = {
        {"free pan", 0x2000, false, (0x6000 - 0x2000) / 4},
        {"fixed pan counts without its bit", 0xA000, false, (0x6000 - 0x2000) / 4},
        {"fixed pan on a drum note", 0xA000, true, (0x6000 - 0x2000) / 4},
        {"free pan on a drum note: the old step", 0x2000, true, 0x0123},
        {"towards the left", 0x7000, false, (0x6000 - 0x7000) / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mem().u16(t() + trk::pan, c.pan).u16(t() + trk::pan_step, 0x0123);
        mem().u8(t() + trk::flags, c.drum ? kFlagDrum : 0);
        operands({4, 0x60});
        run(game::vram::cmd_pan_slide);
        EXPECT_EQ(read_pos(), kStream + 2);
        EXPECT_EQ(mem().u8(t() + trk::pan_ticks), 4);
        EXPECT_EQ(mem().u8(t() + trk::pan_target), 0x60);
        EXPECT_EQ(s16(t() + trk::pan_step), c.step);
    }
    // The command sends nothing itself. The pan goes out with each slide step.
    EXPECT_EQ(send_pan_.count(), 0u);
}

struct PanStepCase {
    const char* what;
    uint16_t pan;
    int16_t step;
    uint8_t ticks;
    uint16_t pan_after;
};

// The step is applied to the low 15 bits and the fixed bit is put back: 0xA000 - 0x400 gives
// 0x9C00. The limit and the value used beyond it differ: 0x7F80 is kept, while 0x8100 exceeds
// 0x7FFF and becomes 0x7F00.
TEST_F(Volume, PanSlideStepClampsKeepsTheFixedBitAndEndsOnTheTarget) {
    const PanStepCase cases[] = {
        {"step", 0x2000, 0x0400, 3, 0x2400},
        {"fixed bit kept", 0xA000, -0x0400, 3, 0x9C00},
        {"below 0", 0x0200, -0x0400, 3, 0x0000},
        {"above 0x7FFF: 0x7F00", 0x7E00, 0x0300, 3, 0x7F00},
        {"up to 0x7FFF is kept", 0x7E00, 0x0180, 3, 0x7F80},
        {"last tick: the target", 0x2000, 0x0400, 1, 0x6100},
        {"last tick keeps the fixed bit", 0x8000, 0x0400, 1, 0xE100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mem().u16(t() + trk::pan, c.pan).u8(t() + trk::pan_ticks, c.ticks).u8(t() + trk::pan_target, 0x61);
        set_s16(trk::pan_step, c.step);
        const std::size_t sends = send_pan_.count();
        run(game::vram::pan_slide_step);
        EXPECT_EQ(mem().u16(t() + trk::pan), c.pan_after);
        EXPECT_EQ(mem().u8(t() + trk::pan_ticks), c.ticks - 1);
        EXPECT_EQ(send_pan_.count(), sends + 1);
    }
}

// ---- Effects -----------------------------------------------------------------------

TEST_F(Volume, EffectSendAddsTheBaseOfMusicOrEffectsAndSendsChanges) {
    // The first base serves music and the second effects. The sum is cut to 8 bits before the
    // limit of 127 applies, so 200 + 100 becomes 44, but 200 + 10 = 210 becomes 127.
    mem().u8(fx_send_base, 20).u8(fx_send_base + 1, 200);
    // (sound id, byte, send; 0xFF = nothing sent)
    const std::tuple<uint32_t, uint8_t, uint32_t> cases[] = {
        {200, 30, 50},   {200, 30, 0xFF},  // unchanged: not sent again
        {200, 120, 127},                   // above 127
        {257, 100, 44},                    // the sum wraps in 8 bits
        {257, 10, 127},
    };
    // The order of the rows matters, because each is compared with the send left in fx_sent by the
    // one before.
    for (const auto& [id, byte, send] : cases) {
        mem().u32(t() + trk::request, id);
        const std::size_t before = fx_mix_.count();
        operands({byte});
        run(game::vram::cmd_effect_send);
        EXPECT_EQ(read_pos(), kStream + 1);
        if (send == 0xFF) {
            EXPECT_EQ(fx_mix_.count(), before);
            continue;
        }
        ASSERT_EQ(fx_mix_.count(), before + 1);
        EXPECT_EQ(fx_mix_.calls().back().a[0], kSynth);
        EXPECT_EQ(fx_mix_.calls().back().a[1], v());
        EXPECT_EQ(fx_mix_.calls().back().a[2], send);
        EXPECT_EQ(mem().u8(t() + trk::fx_sent), send);
    }
}

TEST_F(Volume, EffectParamsMuteTheSendWhileParametersChange) {
    mem().u32(fx_ref, 0x80123450);
    mem().u32(game::voice::kFxParam3Default, 0x1111).u32(game::voice::kFxParam4Default, 0x2222);
    mem().u8(t() + trk::fx_sent, 40);
    // The two bytes are scaled separately: 5 becomes 200 for parameter 3, and 3 becomes 384 for
    // parameter 4.
    operands({5, 3});
    run(game::vram::cmd_effect_params);
    EXPECT_EQ(read_pos(), kStream + 2);
    ASSERT_EQ(fx_params_.size(), 2u);
    EXPECT_EQ(fx_params_[0].effect, 0x80123450u);
    EXPECT_EQ(fx_params_[0].param, 3u);
    EXPECT_EQ(fx_params_[0].value, 200u);
    EXPECT_EQ(fx_params_[1].param, 4u);
    EXPECT_EQ(fx_params_[1].value, 384u);
    ASSERT_EQ(fx_mix_.count(), 2u);
    // The mix is first set to 0 and then back to the 40 remembered in fx_sent, which the command
    // itself must not lose.
    EXPECT_EQ(fx_mix_.calls()[0].a[2], 0u);
    EXPECT_EQ(fx_mix_.calls()[1].a[2], 40u);
    EXPECT_EQ(fx_mix_.calls()[1].a[1], v());

    // Bytes of 0 take the defaults; without a send the mix is left alone.
    mem().u8(t() + trk::fx_sent, 0);
    operands({0, 0});
    run(game::vram::cmd_effect_params);
    // The recorded parameters accumulate over both runs, so the second run's values are at 2 and
    // 3, and the mix count stays at 2.
    ASSERT_EQ(fx_params_.size(), 4u);
    EXPECT_EQ(fx_params_[2].value, 0x1111u);
    EXPECT_EQ(fx_params_[3].value, 0x2222u);
    EXPECT_EQ(fx_mix_.count(), 2u);
}

}  // namespace
}  // namespace gametest
