// One animation step of a 48-part model whose keyframes stream from the
// cartridge: all parts on one channel, on eight channels, and one blend step.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>

#include "bench/game/game_bench_support.h"
#include "game/vram/dlist.h"
#include "runtime/rdram.h"

namespace {

// A keyframe holds kVectors vectors of three 16-bit values for each track: 48 * 2 * 3 * 2 = 576
// bytes.
constexpr uint32_t kParts = 48, kTracks = 48, kVectors = 2, kKeyframes = 30;
constexpr uint32_t kKind = 3, kFileA = 5, kRomA = 0x20000;
constexpr uint32_t kAsset = 0x80310000, kFiles = 0x80310010, kEntries = 0x80310020, kHeader = 0x80311000;
constexpr uint32_t kModel = 0x80320000, kTable = 0x80321000, kPartRecords = 0x80330000, kStates = 0x80340000;

// The high word goes to the lower address, the big-endian layout of a double.
void store_f64(uint8_t* r, uint32_t a, double v) {
    const uint64_t b = std::bit_cast<uint64_t>(v);
    vuderu::store_u32(r, a, static_cast<uint32_t>(b >> 32));
    vuderu::store_u32(r, a + 4, static_cast<uint32_t>(b));
}
void push16(std::vector<uint8_t>& rom, uint16_t v) {
    rom.push_back(static_cast<uint8_t>(v >> 8));
    rom.push_back(static_cast<uint8_t>(v));
}

// The kind, its animation 1 (keyframes and root-motion records in file A) and a
// model whose parts play it from frames that make `channels` channels.
void plant(uint8_t* r, uint32_t channels) {
    // A quarter wave of sines with both ends included: entry 2048 is sin(pi / 2) = 1.
    for (uint32_t i = 0; i <= 2048; ++i)
        vuderu::store_f32(r, 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
    store_f64(r, 0x8004C800, 64.0);
    store_f64(r, 0x8004C808, 64.0);
    vuderu::store_u32(r, 0x80171CEC + 4 * kKind, kAsset);
    vuderu::store_u32(r, kAsset, kFiles);
    vuderu::store_u32(r, kAsset + 4, kEntries);
    vuderu::store_u16(r, kFiles, kFileA);
    // File numbers count from 1, so file 5 has its ROM start in the table's fifth entry.
    vuderu::store_u32(r, 0x80038FF0 + 4 * (kFileA - 1), kRomA);
    auto& rom = gamebench::bench_rom();
    // Filling the ROM up to kRomA first makes the next byte pushed the first byte of file A; the
    // pushes below must therefore stay in file order.
    rom.assign(kRomA, 0);
    for (uint32_t k = 0; k < kKeyframes; ++k)
        for (uint32_t t = 0; t < kTracks; ++t) {
            for (uint32_t c = 0; c < 3; ++c) push16(rom, static_cast<uint16_t>(97 * k + 31 * t + 7 * c));
            for (uint32_t c = 0; c < 3; ++c) push16(rom, static_cast<uint16_t>(256 + k + c));
        }
    // Offset of the root-motion records from the start of the file, taken before they are pushed:
    // 30 keyframes of 576 bytes make 17280.
    const uint32_t records = static_cast<uint32_t>(rom.size()) - kRomA;
    // There is one record more than there are keyframes, 31 in all, each of six floats stored high
    // half first.
    for (uint32_t k = 0; k <= kKeyframes; ++k)
        for (uint32_t c = 0; c < 6; ++c) {
            const uint32_t b = std::bit_cast<uint32_t>(static_cast<float>(k * 3 + c));
            push16(rom, static_cast<uint16_t>(b >> 16));
            push16(rom, static_cast<uint16_t>(b));
        }
    // Entry 1 of the table, matching the animation number 1 in the low half of the words planted
    // below.
    vuderu::store_u32(r, kEntries + 4, kHeader);
    vuderu::store_u32(r, kHeader, 0);
    vuderu::store_u32(r, kHeader + 4, records);
    vuderu::store_u16(r, kHeader + 8, kKeyframes);
    vuderu::store_u16(r, kHeader + 0xA, 0x8000 | 45);
    vuderu::store_u8(r, kHeader + 0xC, kTracks);
    vuderu::store_u8(r, kHeader + 0xD, kVectors);

    for (uint32_t i = 0; i < kParts; ++i) {
        const uint32_t part = kPartRecords + 0x40 * i, s = kStates + 0x100 * i;
        vuderu::store_u32(r, kTable + 4 * i, part);
        vuderu::store_u32(r, part + 0x2C, s);
        // The clearing has to come before the fields are set, or it would wipe them.
        for (uint32_t k = 0; k < 0x100; k += 4) vuderu::store_u32(r, s + k, 0);
        for (uint32_t c = 0; c < 3; ++c) vuderu::store_f32(r, s + 0x18 + 4 * c, 1.0f);
        vuderu::store_u32(r, s + 0x28, i == 0 ? 0 : 0x80390000);
        vuderu::store_u32(r, s + 0x5C, (kKind << 16) | 1);
        // The frame sits in the high half, so the remainder decides how many different frames the
        // parts play. With 8 channels, parts 0, 8, 16 and so on share frame 0, six parts to a
        // frame; with 1, all 48 play frame 0. A count of zero would divide by zero.
        vuderu::store_u32(r, s + 0x60, ((i % channels) << 16) | 0x0100);  // frame, loop
        vuderu::store_f32(r, s + 0x64, 1.0f);
        vuderu::store_u8(r, s + 0x68, static_cast<uint8_t>(i == 0 ? 0 : i - 1));
    }
    for (uint32_t k = 0; k < 0x80; k += 4) vuderu::store_u32(r, kModel + k, 0);
    vuderu::store_u16(r, kModel + 0x0C, kParts);
    // The same kind and animation pair as in the parts: 0x00030001.
    vuderu::store_u32(r, kModel + 0x1C, (kKind << 16) | 1);
    vuderu::store_u32(r, kModel + 0x20, 0x0100);
    vuderu::store_f32(r, kModel + 0x24, 1.0f);
    vuderu::store_f32(r, kModel + 0x34, 1.0f);
}

// The model is planted once, outside the loop, so each iteration carries on from the state the one
// before left in memory.
void BM_model_animate_48_parts(benchmark::State& state) {
    gamebench::GameMachine m;
    const uint32_t channels = static_cast<uint32_t>(state.range(0));
    plant(m.rdram.data(), channels);
    for (auto _ : state) benchmark::DoNotOptimize(m.run(game::vram::model_animate, {kTable, kModel}));
    state.SetLabel(std::to_string(channels) + " channel(s)");
}
BENCHMARK(BM_model_animate_48_parts)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// One blend step toward another frame of the animation; the first part holds,
// so the blend goes on for ever.
void BM_model_animate_blend_48_parts(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    plant(r, 1);
    // Changes the low half of the word at 0x60 in the state of part index 1, from 0x0100 to
    // 0x0101. It must follow plant, which writes that whole word for every part.
    vuderu::store_u16(r, kStates + 0x100 + 0x62, 0x0101);
    // The fourth argument is packed like the parts' own word: frame 7 in the high half, 0x0100 in
    // the low. The 1.0 is passed as its bit pattern because the arguments are integer words.
    for (auto _ : state)
        benchmark::DoNotOptimize(m.run(game::vram::model_animate_blend,
                                       {kTable, kModel, (kKind << 16) | 1, 0x00070100, std::bit_cast<uint32_t>(1.0f), 8}));
}
BENCHMARK(BM_model_animate_blend_48_parts)->Unit(benchmark::kMicrosecond);

}  // namespace
