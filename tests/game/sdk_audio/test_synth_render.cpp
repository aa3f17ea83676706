// End to end: a synthetic bank's ADPCM wave played on two voices by the game's
// synthesizer, its command lists run by the audio microcode, one second of
// output checked for pitch (zero crossings) and stereo pan.
#include <bit>
#include <cmath>

#include "game/sdk_audio/audio_records.h"
#include "game/vram/sdk_audio.h"
#include "rsp/asp_main.h"
#include "rsp/rsp_dmem.h"
#include "tests/game/game_fixture.h"
#include "tests/game/synth_scene.h"
#include "tests/rsp/asp_support.h"

namespace {
using gametest::GameTest;
namespace vram = game::vram;

class SynthRender : public GameTest {};

// A square wave of period 32 samples: frames alternately all +7 and all -7
// (scale 10), decoded with zero coefficients.
uint8_t square_frames(uint32_t i) {
    const uint32_t frame = i / 9;
    if (i % 9 == 0) return 10 << 4;
    return frame % 2 == 0 ? 0x77 : 0x99;
}

struct Channel {
    uint32_t crossings = 0;
    double energy = 0;
};

TEST_F(SynthRender, TwoVoicesPannedApartPlayAtTheirPitches) {
    const synthscene::Run r = [this](uint32_t v, std::initializer_list<uint32_t> args) { return run_args(v, args); };
    synthscene::build(rdram(), r, 4, 64, square_frames, 32);
    synthscene::start_voice(rdram(), r, 0, 0.5f, 0x7FFF, 0);     // 500 Hz, left
    synthscene::start_voice(rdram(), r, 1, 0.75f, 0x7FFF, 127);  // 750 Hz, right
    asptest::put_dmem(asptest::synthetic_microcode_data());

    constexpr uint32_t kFrame = 640, kFrames = 50;  // one second at 32 kHz
    const uint32_t out = synthscene::kOutput & 0x1FFFFFFF;
    for (uint32_t k = 0; k < kFrames; ++k) {
        run(vram::synth_audio_frame, synthscene::kList, synthscene::kCount, out + 4 * kFrame * k, kFrame);
        rsp::dmem_set_u32(0xFF0, synthscene::kList & 0x1FFFFFFF);
        rsp::dmem_set_u32(0xFF4, 8 * mem().u32(synthscene::kCount));
        ASSERT_EQ(aspMain(rdram(), 0), MicrocodeExit::BreakReached);
    }
    Channel ch[2];
    int prev[2] = {0, 0};
    for (uint32_t i = 0; i < kFrame * kFrames; ++i) {
        for (int c = 0; c < 2; ++c) {
            const int16_t s = static_cast<int16_t>(mem().u16(synthscene::kOutput + 4 * i + 2 * c));
            ch[c].energy += static_cast<double>(s) * s;
            const int sign = s > 0 ? 1 : (s < 0 ? -1 : 0);
            if (sign != 0 && prev[c] != 0 && sign != prev[c]) ++ch[c].crossings;
            if (sign != 0) prev[c] = sign;
        }
    }
    // Two crossings per period.
    EXPECT_NEAR(ch[0].crossings, 1000.0, 20.0);
    EXPECT_NEAR(ch[1].crossings, 1500.0, 30.0);
    const double rms_left = std::sqrt(ch[0].energy / (kFrame * kFrames));
    const double rms_right = std::sqrt(ch[1].energy / (kFrame * kFrames));
    EXPECT_GT(rms_left, 2000.0);
    EXPECT_GT(rms_right, 2000.0);
    EXPECT_NEAR(rms_left / rms_right, 1.0, 0.25);
    EXPECT_EQ(mem().u32(synthscene::kGlobals + 0x20), kFrame * kFrames);
}

TEST_F(SynthRender, ACentredVoiceIsEqualOnBothSides) {
    const synthscene::Run r = [this](uint32_t v, std::initializer_list<uint32_t> args) { return run_args(v, args); };
    synthscene::build(rdram(), r, 4, 64, square_frames, 32);
    synthscene::start_voice(rdram(), r, 0, 0.5f, 0x7FFF, 64);
    asptest::put_dmem(asptest::synthetic_microcode_data());
    const uint32_t out = synthscene::kOutput & 0x1FFFFFFF;
    double e[2] = {0, 0};
    for (uint32_t k = 0; k < 10; ++k) {
        run(vram::synth_audio_frame, synthscene::kList, synthscene::kCount, out, 640);
        rsp::dmem_set_u32(0xFF0, synthscene::kList & 0x1FFFFFFF);
        rsp::dmem_set_u32(0xFF4, 8 * mem().u32(synthscene::kCount));
        ASSERT_EQ(aspMain(rdram(), 0), MicrocodeExit::BreakReached);
        for (uint32_t i = 0; i < 640; ++i)
            for (int c = 0; c < 2; ++c) {
                const int16_t s = static_cast<int16_t>(mem().u16(synthscene::kOutput + 4 * i + 2 * c));
                e[c] += static_cast<double>(s) * s;
            }
    }
    ASSERT_GT(e[0], 0.0);
    // gain[64] and gain[63] of the equal-power table: within a few per cent.
    EXPECT_NEAR(std::sqrt(e[0] / e[1]), 1.0, 0.05);
}

}  // namespace
