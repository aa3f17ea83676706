#pragma once
// Synthetic game data for running the whole sound driver: one bank file in the
// test cartridge with two programs (square waves of 32 and 64 samples a period,
// ADPCM with a zero predictor), its sample table, the sound effect page of one
// effect id, the command handler table of the voice tracks, the instrument
// entries, the time and pitch ratio tables, the effect parameter list and the
// constants the synthesizer reads. Nothing here comes from the game.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/sound.h"
#include "runtime/rdram.h"
#include "tests/game/synth_scene.h"

namespace soundscene {

// ---- Where the driver looks for its data (game addresses) --------------------
inline constexpr uint32_t kBankRomStarts = 0x80047960;   // u32[6]
inline constexpr uint32_t kBankRomEnds = 0x80047978;     // u32[6]
inline constexpr uint32_t kSampleTableRoms = 0x80047990;  // u32[6]
inline constexpr uint32_t kEffectPages = 0x800479A4;     // u32 per id >> 8
inline constexpr uint32_t kFxParamList = 0x800479C0;     // the effect's parameter list
inline constexpr uint32_t kHandlerTable = 0x80047B10;    // u32 per command byte, tracks 0-15
inline constexpr uint32_t kControlSteps = 0x80047FD0;    // s16[3]
inline constexpr uint32_t kRatioTable = 0x80047FD8;      // f32[74]
inline constexpr uint32_t kTimeTable = 0x800481FE;       // u16, T[i] at kTimeTable - 2 i
inline constexpr uint32_t kInstrumentArrays = 0x800482A0;  // u32 per bank 0 and 1
inline constexpr uint32_t kMicrocodeData = 0x8004D910;   // the audio task's microcode data

// ---- Where this scene puts its own records -----------------------------------
inline constexpr uint32_t kStream = 0x80130000;       // the effect's event stream
inline constexpr uint32_t kInstruments = 0x80130100;  // 7-byte entries of bank 0
inline constexpr uint32_t kEffectPage = 0x80130200;   // page 3: ids 768-1023

// ---- The test cartridge -------------------------------------------------------
inline constexpr uint32_t kRomSize = 0x8000;
inline constexpr uint32_t kBankRom = 0x1000;     // bank file 0
inline constexpr uint32_t kSamplesRom = 0x2000;  // its sample table
inline constexpr uint32_t kWave0Offset = 0x000;  // program 0: period 32
inline constexpr uint32_t kWave1Offset = 0x400;  // program 1: period 64
inline constexpr uint32_t kWaveFrames = 64;      // 9-byte frames of 16 samples

// The effect the tests play: one track, driver-chosen, priority 10, bank 0.
inline constexpr uint16_t kEffectId = 784;
inline constexpr uint8_t kEffectPriority = 10;

// The command bytes this scene's handler table gives meaning to.
namespace cmd {
inline constexpr uint8_t tempo = 0xD0, program = 0xD1, volume = 0xD2, pan = 0xD3, loop_start = 0xD4, loop_end = 0xD5,
                         rest = 0xF2, tie = 0xF3, end = 0xFF;
}

// Time table: T[i] = i driver ticks.
inline uint16_t time_entry(uint32_t i) { return static_cast<uint16_t>(i); }
// Ratio table: equal temperament with note 60 at ratio 1.
inline float ratio_of(uint32_t k) { return static_cast<float>(std::exp2((static_cast<double>(k) - 60.0) / 12.0)); }

// A square wave of `period` samples (a multiple of 32): runs of +7 and -7 at
// scale 10 in whole 16-sample frames, decoded with zero predictor weights.
inline std::vector<uint8_t> square_wave(uint32_t period) {
    std::vector<uint8_t> out;
    const uint32_t half = period / 32;  // frames per half period
    for (uint32_t f = 0; f < kWaveFrames; ++f) {
        out.push_back(10 << 4);
        for (int b = 0; b < 8; ++b) out.push_back((f / half) % 2 == 0 ? 0x77 : 0x99);
    }
    return out;
}

// The bank file, offsets relative to its start as the bank loader expects them:
// one bank of two instruments, one sound each, one wave table each, a shared
// zero codebook and a loop per wave over whole periods, starting on a frame
// boundary at the start of a half period.
inline std::vector<uint8_t> bank_file() {
    std::vector<uint8_t> f(0x1B0, 0);
    const auto u16 = [&](uint32_t at, uint16_t v) {
        f[at] = static_cast<uint8_t>(v >> 8);
        f[at + 1] = static_cast<uint8_t>(v);
    };
    const auto u32 = [&](uint32_t at, uint32_t v) {
        u16(at, static_cast<uint16_t>(v >> 16));
        u16(at + 2, static_cast<uint16_t>(v));
    };
    u16(0x00, 0x4231);  // revision
    u16(0x02, 1);       // one bank
    u32(0x04, 0x10);
    // Bank: two instruments, no percussion.
    u16(0x10, 2);
    u32(0x1C, 0x30);
    u32(0x20, 0x50);
    // Instruments 0 and 1 at 0x30 and 0x50: one sound each, at 0x70 and 0x90.
    for (uint32_t i = 0; i < 2; ++i) {
        u16(0x30 + 0x20 * i + 0x0E, 1);
        u32(0x30 + 0x20 * i + 0x10, 0x70 + 0x20 * i);
        // The sound: envelope and key map unused here, its wave table at 0xB0 or 0xD0.
        u32(0x70 + 0x20 * i + 0x08, 0xB0 + 0x20 * i);
    }
    const uint32_t wave_offsets[2] = {kWave0Offset, kWave1Offset};
    const uint32_t loops[2] = {0x100, 0x180};
    const uint32_t loop_starts[2] = {32, 64};
    for (uint32_t i = 0; i < 2; ++i) {
        const uint32_t wt = 0xB0 + 0x20 * i;
        u32(wt + 0x00, wave_offsets[i]);
        u32(wt + 0x04, 9 * kWaveFrames);
        f[wt + 0x08] = 0;  // ADPCM
        u32(wt + 0x0C, loops[i]);
        u32(wt + 0x10, 0x140);
        u32(loops[i] + 0x00, loop_starts[i]);
        u32(loops[i] + 0x04, 16 * kWaveFrames);
        u32(loops[i] + 0x08, 0xFFFFFFFF);  // forever
        // The decoder state at the loop start: the decoded samples of the frame
        // it lies in (the first frame of a half period: +7 at scale 10).
        for (uint32_t k = 0; k < 16; ++k) u16(loops[i] + 0x0C + 2 * k, 7 << 10);
    }
    u32(0x140, 2);  // order
    u32(0x144, 1);  // one predictor, all weights 0
    return f;
}

// One instrument entry: transposition, fine tuning, attack index, decay
// selector and drop, sustain fade index, release selector, default pan.
struct Instrument {
    int8_t transpose = 0, fine = 0, attack = 0;
    uint8_t decay = 0, sustain_fade = 0;
    int8_t release = 0, pan = 64;
};

// The constants of the audio library (tests/game/synth_scene.h), and the two
// time units the sound driver's configuration also reads.
inline void plant_synth_constants(uint8_t* r) {
    synthscene::plant_constants(r);
    synthscene::f64(r, 0x8004D398, 1000.0);
    synthscene::f64(r, 0x8004D3C0, 1000.0);
}

// Everything the driver reads, with bank file 0 and its samples in `rom`
// (the five other bank slots empty) and `stream` as the effect's events.
inline void plant(uint8_t* r, std::vector<uint8_t>& rom, const std::vector<uint8_t>& stream,
                  const Instrument (&programs)[2]) {
    namespace vram = game::vram;
    plant_synth_constants(r);

    // Cartridge: the bank file and both waves.
    rom.assign(kRomSize, 0);
    const std::vector<uint8_t> bank = bank_file();
    std::copy(bank.begin(), bank.end(), rom.begin() + kBankRom);
    const std::vector<uint8_t> w0 = square_wave(32), w1 = square_wave(64);
    std::copy(w0.begin(), w0.end(), rom.begin() + kSamplesRom + kWave0Offset);
    std::copy(w1.begin(), w1.end(), rom.begin() + kSamplesRom + kWave1Offset);
    const uint32_t bank_end = kBankRom + static_cast<uint32_t>(bank.size());
    for (uint32_t i = 0; i < 6; ++i) {
        vuderu::store_u32(r, kBankRomStarts + 4 * i, i == 0 ? kBankRom : bank_end);
        vuderu::store_u32(r, kBankRomEnds + 4 * i, bank_end);
        vuderu::store_u32(r, kSampleTableRoms + 4 * i, kSamplesRom);
    }

    // The effect, type 6: one section, a short delay line, no modulation, no low-pass.
    const uint32_t fx[10] = {1, 0x400, 0, 0x200, 0x1000, 0x2000, 0x3000, 0, 0, 0};
    for (uint32_t i = 0; i < 10; ++i) vuderu::store_u32(r, kFxParamList + 4 * i, fx[i]);

    // Sound effect page 3 and the entry of the test effect: priority, bank 0 with
    // the track left to the driver, the stream address.
    vuderu::store_u32(r, kEffectPages + 4 * (kEffectId >> 8), kEffectPage);
    const uint32_t entry = kEffectPage + 8 * (kEffectId & 0xFF);
    vuderu::store_u8(r, entry + 0, kEffectPriority);
    vuderu::store_u8(r, entry + 1, 0);
    vuderu::store_u32(r, entry + 4, kStream);
    for (uint32_t i = 0; i < stream.size(); ++i) vuderu::store_u8(r, kStream + i, stream[i]);

    // The handler table of tracks 0-15 for the command bytes the scene uses.
    const auto handler = [&](uint8_t byte, uint32_t vram_addr) {
        vuderu::store_u32(r, kHandlerTable + 4 * byte, vram_addr);
    };
    handler(cmd::tempo, vram::cmd_tempo);
    handler(cmd::program, vram::cmd_program);
    handler(cmd::volume, vram::cmd_volume);
    handler(cmd::pan, vram::cmd_pan);
    handler(cmd::loop_start, vram::cmd_loop_a_start);
    handler(cmd::loop_end, vram::cmd_loop_a_end);
    handler(cmd::rest, vram::cmd_rest);
    handler(cmd::tie, vram::cmd_tie);
    handler(cmd::end, vram::track_stop);

    // Instruments of bank 0 (bank 1 shares the array).
    vuderu::store_u32(r, kInstrumentArrays + 0, kInstruments);
    vuderu::store_u32(r, kInstrumentArrays + 4, kInstruments);
    for (uint32_t p = 0; p < 2; ++p) {
        const Instrument& in = programs[p];
        const uint8_t bytes[7] = {static_cast<uint8_t>(in.transpose), static_cast<uint8_t>(in.fine),
                                  static_cast<uint8_t>(in.attack),    in.decay,
                                  in.sustain_fade,                    static_cast<uint8_t>(in.release),
                                  static_cast<uint8_t>(in.pan)};
        for (uint32_t b = 0; b < 7; ++b) vuderu::store_u8(r, kInstruments + 7 * p + b, bytes[b]);
    }

    for (uint32_t i = 0; i < 128; ++i) vuderu::store_u16(r, kTimeTable - 2 * i, time_entry(i));
    for (uint32_t k = 0; k < 74; ++k) vuderu::store_f32(r, kRatioTable + 4 * k, ratio_of(k));
    for (uint32_t c = 0; c < 3; ++c) vuderu::store_u16(r, kControlSteps + 2 * c, 16);
}

}  // namespace soundscene
