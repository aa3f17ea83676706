// One 16-voice audio frame through aspMain: per voice LOADBUFF, ADPCM, RESAMPLE
// and ENVMIXER for every chunk, then INTERLEAVE and SAVEBUFF, as the
// synthesizer's command list has it. The "realtime_x" counter is how many
// 16.7 ms frames of audio one core makes per 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "game/sdk_audio/audio_command_words.h"
#include "rsp/asp_isa.h"
#include "rsp/asp_main.h"
#include "rsp/rsp_dmem.h"
#include "rsp/ucode_data_loader.h"

namespace {

using namespace sdk_audio;

// Builds an audio command list in emulated RDRAM and times aspMain running it. A first list with
// A_INIT sets up the state of all sixteen voices outside the timing; a second list without it then
// replaces the first and is replayed in every iteration, carrying on from the state left in RDRAM.
// The task record and microcode data must be loaded before each aspMain call. The regions below
// are physical offsets that must not overlap; kVram is added where a command helper takes a
// virtual address.
constexpr uint32_t kVram = 0x80000000;
constexpr uint32_t kList = 0x00100000;
constexpr uint32_t kUcodeData = 0x00180000;
constexpr uint32_t kCodebook = 0x00190000;
// Voices are 256 bytes apart, which leaves room for the 144 bytes each one uses.
constexpr uint32_t kStates = 0x001A0000;  // per voice: ADPCM 32, RESAMPLE 32, ENVMIXER 80
constexpr uint32_t kSamples = 0x00200000;
constexpr uint32_t kOut = 0x00300000;
constexpr int kVoices = 16;
constexpr int kChunkSamples[4] = {136, 136, 136, 128};  // 536 samples: 16.75 ms at 32 kHz

// RDRAM is held as little-endian host words, so a big-endian byte address has its low two bits
// flipped: byte 0 is at index 3. Halfwords written through this come out high byte first.
void put_u8(uint8_t* rdram, uint32_t a, uint8_t v) { rdram[a ^ 3] = v; }
void put_u16(uint8_t* rdram, uint32_t a, uint16_t v) {
    put_u8(rdram, a, static_cast<uint8_t>(v >> 8));
    put_u8(rdram, a + 1, static_cast<uint8_t>(v));
}

// Microcode data as the audio microcode expects it (see the tests for the roles).
void make_ucode_data(uint8_t* rdram) {
    const uint16_t k[8] = {0, 1, 2, 0xFFFF, 32, 2048, 0x7FFF, 0x4000};
    const uint16_t entries[16] = {0x1118, 0x1470, 0x11DC, 0x1B38, 0x1214, 0x187C, 0x1254, 0x12D0,
                                  0x12EC, 0x1328, 0x140C, 0x1294, 0x1E24, 0x138C, 0x170C, 0x144C};
    // Each mask picks one nibble, and the multiplier beside it shifts that nibble to the top:
    // 0x0F00 * 16 and 0x000F * 4096 both give 0xF000.
    const uint16_t masks[4] = {0xF000, 0x0F00, 0x00F0, 0x000F}, mults[4] = {1, 16, 256, 4096};
    const uint16_t c060[8] = {0, 0, 2, 0, 8, 0, 0, 0};
    for (int i = 0; i < 8; ++i) put_u16(rdram, kUcodeData + 2 * i, k[i]);
    for (int i = 0; i < 16; ++i) put_u16(rdram, kUcodeData + 0x10 + 2 * i, entries[i]);
    for (int i = 0; i < 4; ++i) {
        put_u16(rdram, kUcodeData + 0x30 + 2 * i, masks[i]);
        put_u16(rdram, kUcodeData + 0x38 + 2 * i, mults[i]);
    }
    for (int l = 0; l < 8; ++l) {
        put_u16(rdram, kUcodeData + 0x40 + 2 * l, static_cast<uint16_t>(2 * l + 2));
        put_u16(rdram, kUcodeData + 0x50 + 2 * l, 1);
        put_u16(rdram, kUcodeData + 0x60 + 2 * l, c060[l]);
        // Row j has ones in lanes j and j + 4, so row 0 sets lanes 0 and 4.
        for (int j = 0; j < 4; ++j) put_u16(rdram, kUcodeData + 0x70 + 16 * j + 2 * l, (l % 4) == j);
        put_u16(rdram, kUcodeData + 0xB0 + 2 * l, static_cast<uint16_t>(l * 8192));
    }
    // Catmull-Rom weights for four neighbouring samples at 64 fractional positions. They sum to 1
    // at every t; at t = 0 the second weight is 1 and the others are 0, which passes the sample
    // through unchanged.
    for (int e = 0; e < 64; ++e) {
        const double t = e / 64.0;
        const double w[4] = {-0.5 * t * (1 - t) * (1 - t), 1 - 2.5 * t * t + 1.5 * t * t * t,
                             t * (0.5 + 2 * t - 1.5 * t * t), -0.5 * t * t * (1 - t)};
        for (int j = 0; j < 4; ++j)
            put_u16(rdram, kUcodeData + 0xC0 + 8 * e + 2 * j, static_cast<uint16_t>(w[j] * 32767.0));
    }
}

// Writes one frame at kList and returns its length in bytes. Each command helper returns the
// address after what it wrote, so cmd must be passed on from call to call. Read positions start at
// zero on every call.
uint32_t build_frame(uint8_t* rdram, bool first) {
    uint32_t cmd = kVram + kList;
    uint32_t read_pos[kVoices] = {};
    for (int c = 0; c < 4; ++c) {
        // Bytes of one channel of 16-bit samples: 136 samples make 272.
        const uint32_t n = 2 * static_cast<uint32_t>(kChunkSamples[c]);
        cmd = audio_cmd_segment(rdram, cmd, 0, 0);
        // The voices are mixed into these four buffers one after another, so each chunk has to
        // start from silence.
        for (uint32_t b : {AUDIO_BUF_MAIN_L, AUDIO_BUF_MAIN_R, AUDIO_BUF_AUX_L, AUDIO_BUF_AUX_R})
            cmd = audio_cmd_clearbuff(rdram, cmd, b, n);
        for (int v = 0; v < kVoices; ++v) {
            const uint32_t pitch = 0x4000 + 0x0800 * static_cast<uint32_t>(v);  // 0.5x to 1.44x
            // Input samples needed, with 0x8000 as a pitch of 1 and one spare for the fraction.
            // Voice 0 needs 136 / 2 + 1 = 69, which rounds up to 5 ADPCM frames of 16 samples, or
            // 45 bytes.
            const uint32_t inputs = (static_cast<uint32_t>(kChunkSamples[c]) * pitch * 2 >> 16) + 1;
            const uint32_t frames = (inputs + 15) / 16;
            const uint32_t states = kStates + 256 * static_cast<uint32_t>(v);
            // Only the very first chunk starts from cleared state; later chunks continue from what
            // the previous one saved.
            const uint32_t flags = first && c == 0 ? A_INIT : 0;
            cmd = audio_cmd_loadadpcm(rdram, cmd, 32, kCodebook);
            const uint32_t addr = kSamples + 0x4000 * static_cast<uint32_t>(v) + read_pos[v];
            read_pos[v] += 9 * frames;
            // Loads start on an 8-byte boundary, so up to 7 unwanted bytes may come first. The
            // length allows for them: after voice 0's first 45 bytes the next load starts at
            // offset 40, the decoder skips 5, and the 56 bytes loaded cover the 50 needed.
            cmd = audio_cmd_setbuff(rdram, cmd, 0, AUDIO_BUF_MAIN_IN, 0, (9 * frames + 15) & ~7u);
            cmd = audio_cmd_loadbuff(rdram, cmd, addr & ~7u);
            cmd = audio_cmd_setbuff(rdram, cmd, 0, AUDIO_BUF_MAIN_IN + (addr & 7), AUDIO_BUF_DECODER_OUT, 32 * frames);
            cmd = audio_cmd_adpcm(rdram, cmd, flags, states);
            // The resampler writes over the encoded input, which is no longer needed once decoded.
            cmd = audio_cmd_setbuff(rdram, cmd, 0, AUDIO_BUF_DECODER_OUT + 32, AUDIO_BUF_MAIN_IN, n);
            cmd = audio_cmd_resample(rdram, cmd, flags, pitch, states + 32);
            // Volumes and ramps are sent only with A_INIT; afterwards the mixer takes them from
            // the voice's saved state.
            if (flags) {
                cmd = audio_cmd_setvol(rdram, cmd, A_LEFT | A_VOL, 0x5000, 0, 0);
                cmd = audio_cmd_setvol(rdram, cmd, A_VOL, 0x3000, 0, 0);
                cmd = audio_cmd_setvol(rdram, cmd, A_LEFT, 0x6000, 1, 0x0400);
                cmd = audio_cmd_setvol(rdram, cmd, 0, 0x2000, 0, 0xF000);
                cmd = audio_cmd_setvol(rdram, cmd, A_AUX, 0x7000, 0, 0x2000);
            }
            cmd = audio_cmd_setbuff(rdram, cmd, 0, AUDIO_BUF_MAIN_IN, AUDIO_BUF_MAIN_L, n);
            // The mixer has one input and four outputs, more than one SETBUFF holds, so the A_AUX
            // form supplies the other three outputs.
            cmd = audio_cmd_setbuff(rdram, cmd, A_AUX, AUDIO_BUF_MAIN_R, AUDIO_BUF_AUX_L, AUDIO_BUF_AUX_R);
            cmd = audio_cmd_envmixer(rdram, cmd, flags | A_AUX, states + 64);
        }
        cmd = audio_cmd_setbuff(rdram, cmd, 0, 0, 0, n);
        cmd = audio_cmd_interleave(rdram, cmd, AUDIO_BUF_MAIN_L, AUDIO_BUF_MAIN_R);
        // The interleaved output holds both channels, so twice as many bytes are saved.
        cmd = audio_cmd_setbuff(rdram, cmd, 0, 0, 0, 2 * n);
        cmd = audio_cmd_savebuff(rdram, cmd, kVram + kOut + 0x1000 * static_cast<uint32_t>(c));
    }
    return cmd - kVram - kList;
}

// What the task runner does before each audio task: microcode data (through
// the runner's own loader) and task record.
void load_task(uint8_t* rdram, uint32_t list_bytes) {
    static rsp::UcodeDataLoader loader;
    loader.load(rdram, kUcodeData);
    rsp::dmem_set_u32(0xFF0, kList);
    rsp::dmem_set_u32(0xFF4, list_bytes);
}

void run_frames(benchmark::State& state) {
    std::vector<uint8_t> rdram(0x800000);
    uint8_t* r = rdram.data();
    std::mt19937 rng(7);
    make_ucode_data(r);
    for (int i = 0; i < 32; ++i) put_u16(r, kCodebook + 2 * i, static_cast<uint16_t>(rng() % 4096));
    for (uint32_t i = 0; i < 0x40000; ++i) put_u8(r, kSamples + i, static_cast<uint8_t>(rng()));
    for (uint32_t v = 0; v < kVoices; ++v)
        for (uint32_t f = 0; f < 0x4000; f += 9) put_u8(r, kSamples + 0x4000 * v + f, static_cast<uint8_t>(rng() % 0xB0));
    load_task(r, build_frame(r, true));
    aspMain(r, 0);  // voices initialised
    // Reuses kList, so it can only be built once the first list has run.
    const uint32_t bytes = build_frame(r, false);
    for (auto _ : state) {
        load_task(r, bytes);
        benchmark::DoNotOptimize(aspMain(r, 0));
    }
    state.counters["commands"] = bytes / 8;
    // Frame length times iterations over elapsed time: a frame made in 167 microseconds gives 100.
    state.counters["realtime_x"] = benchmark::Counter(0.0167, benchmark::Counter::kIsIterationInvariantRate);
}
void BM_AudioFrame16Voices(benchmark::State& state) { run_frames(state); }
BENCHMARK(BM_AudioFrame16Voices)->Unit(benchmark::kMicrosecond);

// The same with the commands kept to SSE2.
void BM_AudioFrame16VoicesSse2(benchmark::State& state) {
    rsp::asp_allow_ssse3(false);
    run_frames(state);
    // The switch outlives this function, so it is turned back on for benchmarks that run later.
    rsp::asp_allow_ssse3(true);
}
BENCHMARK(BM_AudioFrame16VoicesSse2)->Unit(benchmark::kMicrosecond);

}  // namespace
