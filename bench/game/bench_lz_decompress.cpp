// lz_decompress of a 1 MiB file, against memcpy of the same output size.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "bench/game/game_bench_support.h"
#include "runtime/rdram.h"

namespace {

// The output is an exact multiple of the encoder's 64 KiB block, so the data makes sixteen full
// blocks.
constexpr uint32_t kOutputSize = 1u << 20;
constexpr uint32_t kRomStart = 0x1000;
constexpr uint32_t kDest = 0x80200000;

// Game-like data: records of small numbers, zero padding, repeated phrases.
std::vector<uint8_t> sample_data() {
    // The fixed seed and the raw generator values, with no library distribution between, give the
    // same bytes on each run, so timings and the compressed size stay comparable.
    std::mt19937 rng(1234);
    std::vector<uint8_t> out;
    std::vector<std::vector<uint8_t>> phrases(64);
    for (auto& p : phrases) {
        p.resize(4 + rng() % 40);
        for (auto& b : p) b = static_cast<uint8_t>(rng() % 96 + 32);
    }
    while (out.size() < kOutputSize) {
        // Values 2 and 3 both take the default, so about half the picks repeat a phrase.
        switch (rng() % 4) {
            case 0: out.insert(out.end(), 8 + rng() % 120, 0); break;
            case 1: for (int i = rng() % 24; i > 0; --i) out.push_back(static_cast<uint8_t>(rng())); break;
            default: {
                const auto& p = phrases[rng() % phrases.size()];
                out.insert(out.end(), p.begin(), p.end());
            }
        }
    }
    // The last pick can run past the target size; the surplus is cut off here.
    out.resize(kOutputSize);
    return out;
}

// A greedy encoder into plain blocks of up to 64 KiB of output, each padded to 16 bytes.
std::vector<uint8_t> lz_encode(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> range;
    // Last position seen for each three-byte hash, as an offset into the whole input, -1 for none.
    // It is kept from block to block, so a match may reach back into the block before.
    std::vector<int64_t> last(1 << 16, -1);
    for (std::size_t start = 0; start < data.size(); start += 0x10000) {
        const std::size_t stop = std::min(data.size(), start + 0x10000);
        std::vector<uint8_t> tokens, literal;
        auto flush = [&] {
            if (literal.empty()) return;
            // The low five bits hold a count of 1 to 31, giving 0x81 to 0x9F. A count of 32 would
            // spill into 0xA0, the byte-run tokens, hence the flush at 31 below.
            tokens.push_back(static_cast<uint8_t>(0x80 | literal.size()));
            tokens.insert(tokens.end(), literal.begin(), literal.end());
            literal.clear();
        };
        for (std::size_t i = start; i < stop;) {
            std::size_t run = 1;
            while (i + run < stop && data[i + run] == data[i] && run < 257) ++run;
            if (data[i] == 0 && run >= 2) {
                flush();
                // Runs of 2 to 32 zeros give 0xE0 to 0xFE. 0xFF is kept for the long form, whose
                // second byte holds run - 2, so the scan's cap of 257 just fits as 255.
                if (run <= 32) {
                    tokens.push_back(static_cast<uint8_t>(0xE0 | (run - 2)));
                } else {
                    tokens.push_back(0xFF);
                    tokens.push_back(static_cast<uint8_t>(run - 2));
                }
                i += run;
                continue;
            }
            if (run >= 3) {
                // Five bits hold run - 2, so 33 is the longest run; what is left of a longer one
                // is taken up by the next pass.
                run = std::min<std::size_t>(run, 33);
                flush();
                tokens.push_back(static_cast<uint8_t>(0xA0 | (run - 2)));
                tokens.push_back(data[i]);
                i += run;
                continue;
            }
            if (i + 3 <= stop) {
                const uint32_t h = (data[i] * 2654435761u ^ data[i + 1] * 40503u ^ data[i + 2]) & 0xFFFF;
                const int64_t cand = last[h];
                last[h] = static_cast<int64_t>(i);
                // The distance has ten bits, hence 1023. Different bytes can share a hash, so the
                // loop below compares the real data.
                if (cand >= 0 && i - cand <= 1023 && i - cand >= 1) {
                    std::size_t len = 0;
                    while (len < 33 && i + len < stop && data[cand + len] == data[i + len]) ++len;
                    if (len >= 3) {
                        flush();
                        const uint32_t d = static_cast<uint32_t>(i - cand);
                        // Length 5 at distance 300 gives 3 << 2 | 1 = 0x0D, then 0x2C. Lengths 3
                        // to 33 keep this byte within 0x04 to 0x7F, below the literal tokens.
                        tokens.push_back(static_cast<uint8_t>(((len - 2) << 2) | (d >> 8)));
                        tokens.push_back(static_cast<uint8_t>(d));
                        i += len;
                        continue;
                    }
                }
            }
            literal.push_back(data[i++]);
            if (literal.size() == 31) flush();
        }
        flush();
        // The big-endian size counts its own four bytes but not the padding: 100 token bytes store
        // 104 and take up 112.
        const uint32_t size = static_cast<uint32_t>(tokens.size() + 4);
        range.insert(range.end(), {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                                   static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)});
        range.insert(range.end(), tokens.begin(), tokens.end());
        while (range.size() % 16 != 0) range.push_back(0);
    }
    return range;
}

void BM_lz_decompress(benchmark::State& state) {
    const auto data = sample_data();
    const auto range = lz_encode(data);
    auto& rom = gamebench::bench_rom();
    rom.assign(kRomStart, 0);
    rom.insert(rom.end(), range.begin(), range.end());
    gamebench::GameMachine m;
    for (auto _ : state) {
        const uint32_t end = m.run(0x80003824, {kRomStart, kDest, static_cast<uint32_t>(range.size())});
        benchmark::DoNotOptimize(end);
        if (end != kDest + kOutputSize) state.SkipWithError("wrong output size");
    }
    // The full comparison runs after the timed loop, so it costs the measurement nothing.
    for (uint32_t i = 0; i < kOutputSize; ++i)
        if (vuderu::load_u8(m.rdram.data(), kDest + i) != data[i]) {
            state.SkipWithError("wrong output");
            break;
        }
    // Throughput counts decompressed bytes, as the memcpy benchmark does, so the two rates compare
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kOutputSize);
    state.counters["compressed_bytes"] = static_cast<double>(range.size());
}
BENCHMARK(BM_lz_decompress)->Unit(benchmark::kMicrosecond);

void BM_memcpy_same_size(benchmark::State& state) {
    std::vector<uint8_t> src(kOutputSize, 1), dst(kOutputSize);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kOutputSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kOutputSize);
}
BENCHMARK(BM_memcpy_same_size)->Unit(benchmark::kMicrosecond);

}  // namespace
