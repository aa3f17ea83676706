#pragma once
// A synthesizer set up through the game's own routines over synthetic data:
// the constants the audio library reads, a heap, a configuration without an
// effect, a sample DMA routine that finds the samples where they lie, one
// player, and a looping ADPCM wave in a bank-like record. Shared by the tests
// and the benchmark; `run(vram, {args})` calls a routine through the lookup.
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "runtime/vuderu_context.h"

namespace synthscene {

inline constexpr uint32_t kHeapRecord = 0x80100100, kConfig = 0x80100000, kGlobals = 0x80110000, kPlayer = 0x80120000,
                          kVoices = 0x80121000, kVoiceConfig = 0x80122000, kWave = 0x80130000, kBook = 0x80130100,
                          kLoop = 0x80130200, kSamples = 0x80140000, kList = 0x80300000, kCount = 0x80100200,
                          kOutput = 0x80340000, kFactory = 0x80401000, kDma = 0x80401100, kEvent = 0x80401200;

inline void f64(uint8_t* r, uint32_t a, double d) {
    const uint64_t b = std::bit_cast<uint64_t>(d);
    vuderu::store_u32(r, a, static_cast<uint32_t>(b >> 32));
    vuderu::store_u32(r, a + 4, static_cast<uint32_t>(b));
}

// The library's constants: gains, ramp logarithms, the time unit and the pitch limit.
inline void plant_constants(uint8_t* r) {
    for (uint32_t i = 0; i < 128; ++i)
        vuderu::store_u16(r, 0x8004AD10 + 2 * i,
                          static_cast<uint16_t>(std::lround(32767.0 * std::cos(i / 127.0 * 1.5707963267948966))));
    for (uint32_t k = 0; k < 8; ++k) f64(r, 0x8004AE10 + 8 * k, std::log2((8.0 + k + 0.5) / 16.0));
    f64(r, 0x8004D418, 0.6931471805599453);
    f64(r, 0x8004D420, 65535.0);
    f64(r, 0x8004D370, 1000000.0);
    f64(r, 0x8004D458, 1.99996);
    vuderu::store_f32(r, 0x8004D460, 1.99996f);
}

inline void dma_factory(uint8_t*, vuderu_context* ctx) { ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(kDma))); }
// The samples already lie in RDRAM: their physical address, as the microcode reads it.
inline void dma_in_place(uint8_t*, vuderu_context* ctx) { ctx->r2 = ctx->r4 & 0x1FFFFFFF; }
inline void player_event(uint8_t*, vuderu_context* ctx) { ctx->r2 = 1000000; }  // one second to the next event

using Run = std::function<uint32_t(uint32_t vram, std::initializer_list<uint32_t> args)>;

// The synthesizer with `voices` physical voices, one player, and a looping
// ADPCM wave of `frames` 9-byte frames (bytes given by `frame_byte`).
inline void build(uint8_t* r, const Run& run, uint32_t voices, uint32_t frames,
                  const std::function<uint8_t(uint32_t)>& frame_byte, uint32_t loop_start = 16) {
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kFactory), dma_factory);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kDma), dma_in_place);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(kEvent), player_event);
    plant_constants(r);
    run(0x800305D0, {kHeapRecord, 0x80200000, 0x80000});  // audio_heap_init
    vuderu::store_u32(r, kConfig + 0x04, voices);
    vuderu::store_u32(r, kConfig + 0x08, 64);
    vuderu::store_u32(r, kConfig + 0x10, kFactory);
    vuderu::store_u32(r, kConfig + 0x14, kHeapRecord);
    vuderu::store_u32(r, kConfig + 0x18, 32000);
    vuderu::store_u8(r, kConfig + 0x1C, 0);
    vuderu::store_u32(r, 0x800498F0, 0);
    run(0x8002691C, {kGlobals, kConfig});  // synth_init_globals
    vuderu::store_u32(r, kPlayer + 0x08, kEvent);
    vuderu::store_u32(r, kPlayer + 0x10, 0);
    vuderu::store_u32(r, kGlobals, kPlayer);
    // The wave: ADPCM, order 2 with one predictor (coefficients as RDRAM holds them),
    // looping forever from loop_start to its end.
    for (uint32_t i = 0; i < 9 * frames; ++i) vuderu::store_u8(r, kSamples + i, frame_byte(i));
    vuderu::store_u32(r, kWave + 0x00, kSamples);
    vuderu::store_u32(r, kWave + 0x04, 9 * frames);
    vuderu::store_u8(r, kWave + 0x08, 0);
    vuderu::store_u32(r, kWave + 0x0C, kLoop);
    vuderu::store_u32(r, kWave + 0x10, kBook);
    vuderu::store_u32(r, kBook + 0, 2);
    vuderu::store_u32(r, kBook + 4, 1);
    vuderu::store_u32(r, kLoop + 0, loop_start);
    vuderu::store_u32(r, kLoop + 4, 16 * frames);
    vuderu::store_u32(r, kLoop + 8, 0xFFFFFFFF);
}

// Voice v allocated and started: pitch ratio, volume, pan, no effect mix, no attack.
inline void start_voice(uint8_t* r, const Run& run, uint32_t v, float pitch, uint16_t volume, uint8_t pan) {
    const uint32_t voice = kVoices + 28 * v;
    vuderu::store_u16(r, kVoiceConfig, 1);
    vuderu::store_u16(r, kVoiceConfig + 2, 0);
    vuderu::store_u8(r, kVoiceConfig + 4, 0);
    run(0x800288C8, {kGlobals, voice, kVoiceConfig});                      // synth_alloc_voice
    run(0x80033D20, {kGlobals, voice, kWave, std::bit_cast<uint32_t>(pitch), volume, pan, 0, 0});  // start with parameters
}

}  // namespace synthscene
