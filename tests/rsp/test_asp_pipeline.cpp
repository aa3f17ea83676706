// A voice from ADPCM data to interleaved stereo: ADPCM -> RESAMPLE -> ENVMIXER ->
// INTERLEAVE over several tasks, with the per-voice states carried in RDRAM, as
// the synthesizer's command words build it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/sdk_audio/audio_command_words.h"
#include "rsp/asp_main.h"
#include "rsp/rsp_dmem.h"
#include "tests/rsp/adpcm_encoder.h"
#include "tests/rsp/asp_support.h"

namespace asptest {
namespace {

using namespace sdk_audio;

constexpr uint32_t kVram = 0x80000000;
constexpr uint32_t kList = 0x00100000;
constexpr uint32_t kCodebook = 0x00110000;
constexpr uint32_t kAdpcmState = 0x00110100;
constexpr uint32_t kResampleState = 0x00110200;
constexpr uint32_t kEnvState = 0x00110300;
constexpr uint32_t kData = 0x00120000;
constexpr uint32_t kOut = 0x00200000;

constexpr int kOutputsPerChunk = 128;
constexpr int kFramesPerChunk = 6;  // 96 inputs at pitch 0.75
constexpr uint32_t kPitch = 0x6000;
constexpr int kChunks = 12;

// Checksum of the pipeline's output for the sine below; see the end of the test.
constexpr uint64_t kPipelineChecksum = 0xEBEFB18074C26BE3ull;

TEST(AspPipeline, SineSurvivesDecodeResampleMixAndInterleave) {
    cvtest::RdramFixture fixture;
    uint8_t* rdram = fixture.rdram();

    const double omega = 2 * std::numbers::pi * 500.0 / 32000.0;
    const double amplitude = 12000.0;
    std::vector<int16_t> source(16 * kFramesPerChunk * kChunks);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(omega * double(i))));
    const AdpcmBook book = make_book(2 * std::cos(omega), -1.0);
    const std::vector<uint8_t> data = adpcm_encode(book, source);
    for (size_t i = 0; i < data.size(); ++i) rd_set_u8(rdram, kData + static_cast<uint32_t>(i), data[i]);
    for (int i = 0; i < 8; ++i) {
        rd_set_u16(rdram, kCodebook + 2 * i, static_cast<uint16_t>(book.book1[i]));
        rd_set_u16(rdram, kCodebook + 16 + 2 * i, static_cast<uint16_t>(book.book2[i]));
    }

    const BeMem ucode = synthetic_microcode_data();
    for (int c = 0; c < kChunks; ++c) {
        const bool first = c == 0;
        const uint32_t n = 2 * kOutputsPerChunk;
        uint32_t cmd = kVram + kList;
        cmd = audio_cmd_segment(rdram, cmd, 0, 0);
        cmd = audio_cmd_loadadpcm(rdram, cmd, 32, kCodebook);
        const uint32_t addr = kData + 9 * kFramesPerChunk * static_cast<uint32_t>(c);
        const uint32_t align = addr & 7;
        cmd = audio_cmd_setbuff(rdram, cmd, 0, AUDIO_BUF_MAIN_IN, 0, (9 * kFramesPerChunk + align + 7) & ~7u);
        cmd = audio_cmd_loadbuff(rdram, cmd, addr - align);
        cmd = audio_cmd_setbuff(rdram, cmd, 0, AUDIO_BUF_MAIN_IN + align, AUDIO_BUF_DECODER_OUT, 32 * kFramesPerChunk);
        cmd = audio_cmd_adpcm(rdram, cmd, first ? A_INIT : 0, kAdpcmState);
        cmd = audio_cmd_setbuff(rdram, cmd, 0, AUDIO_BUF_DECODER_OUT + 32, AUDIO_BUF_DELAY_MOD_IN, n);
        cmd = audio_cmd_resample(rdram, cmd, first ? A_INIT : 0, kPitch, kResampleState);
        for (uint32_t b : {AUDIO_BUF_MAIN_L, AUDIO_BUF_MAIN_R, AUDIO_BUF_AUX_L, AUDIO_BUF_AUX_R})
            cmd = audio_cmd_clearbuff(rdram, cmd, b, n);
        cmd = audio_cmd_setvol(rdram, cmd, A_LEFT | A_VOL, 0x7FFF, 0, 0);
        cmd = audio_cmd_setvol(rdram, cmd, A_VOL, 0x4000, 0, 0);
        cmd = audio_cmd_setvol(rdram, cmd, A_LEFT, 0x7FFF, 1, 0);
        cmd = audio_cmd_setvol(rdram, cmd, 0, 0x4000, 1, 0);
        cmd = audio_cmd_setvol(rdram, cmd, A_AUX, 0x7FFF, 0, 0);
        cmd = audio_cmd_setbuff(rdram, cmd, 0, AUDIO_BUF_DELAY_MOD_IN, AUDIO_BUF_MAIN_L, n);
        cmd = audio_cmd_setbuff(rdram, cmd, A_AUX, AUDIO_BUF_MAIN_R, AUDIO_BUF_AUX_L, AUDIO_BUF_AUX_R);
        cmd = audio_cmd_envmixer(rdram, cmd, first ? (A_INIT | A_AUX) : A_AUX, kEnvState);
        cmd = audio_cmd_setbuff(rdram, cmd, 0, 0, 0, n);
        cmd = audio_cmd_interleave(rdram, cmd, AUDIO_BUF_MAIN_L, AUDIO_BUF_MAIN_R);
        cmd = audio_cmd_setbuff(rdram, cmd, 0, 0, 0, 2 * n);
        cmd = audio_cmd_savebuff(rdram, cmd, kVram + kOut + 2 * n * static_cast<uint32_t>(c));

        // What the task runner does: the microcode's data, then the task record.
        for (uint32_t a = 0; a < 0xF80; ++a) rsp::dmem_set_u8(a, ucode.b[a]);
        rsp::dmem_set_u32(0xFF0, kList);
        rsp::dmem_set_u32(0xFF4, cmd - kVram - kList);
        ASSERT_EQ(aspMain(rdram, 0), MicrocodeExit::BreakReached) << c;
    }

    // Output k sits at input position 0.75 k; the 4-tap filter centres it 3
    // samples back. Fit the gain and measure what is left.
    const int total = kOutputsPerChunk * kChunks;
    double sig = 0, cross = 0;
    std::vector<double> left, right, ideal;
    for (int k = 16; k < total; ++k) {
        const double t = 0.75 * k - 3;
        ideal.push_back(amplitude * std::sin(omega * t));
        left.push_back(rd_s16(rdram, kOut + 4 * static_cast<uint32_t>(k)));
        right.push_back(rd_s16(rdram, kOut + 4 * static_cast<uint32_t>(k) + 2));
    }
    for (size_t i = 0; i < ideal.size(); ++i) {
        sig += ideal[i] * ideal[i];
        cross += ideal[i] * left[i];
    }
    const double gain = cross / sig;
    double noise = 0;
    for (size_t i = 0; i < ideal.size(); ++i) noise += std::pow(left[i] - gain * ideal[i], 2);
    const double snr = 10 * std::log10(gain * gain * sig / noise);
    RecordProperty("snr_db", std::to_string(snr));
    std::printf("pipeline SNR %.1f dB, gain %.4f\n", snr, gain);
    EXPECT_GT(snr, 55.0);
    EXPECT_NEAR(gain, 1.0, 0.01);  // left volume and dry gain both full scale
    for (size_t i = 0; i < left.size(); ++i) EXPECT_NEAR(right[i], left[i] / 2, 2.0) << i;

    // The exact output, as a guard against any change of rounding in the chain
    // (FNV-1a over every interleaved sample of every chunk).
    uint64_t checksum = 0xCBF29CE484222325ull;
    for (int k = 0; k < 2 * total; ++k) {
        const uint16_t sample = static_cast<uint16_t>(rd_s16(rdram, kOut + 2 * static_cast<uint32_t>(k)));
        for (int byte = 0; byte < 2; ++byte) {
            checksum = (checksum ^ ((sample >> (8 * byte)) & 0xFF)) * 0x100000001B3ull;
        }
    }
    EXPECT_EQ(checksum, kPipelineChecksum) << std::hex << "0x" << checksum;
}

}  // namespace
}  // namespace asptest
