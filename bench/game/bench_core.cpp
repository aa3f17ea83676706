// Core services on their hot paths: a sine through the address lookup, a heap
// request over 255 live blocks, and a 320 x 240 16-bit 'PIC' image decoded.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "bench/game/game_bench_support.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "tests/game/pic_encoder.h"

namespace {

void BM_angle_sin(benchmark::State& state) {
    gamebench::GameMachine m;
    for (uint32_t i = 0; i <= 2048; ++i)
        vuderu::store_f32(m.rdram.data(), 0x80044930 + 4 * i, static_cast<float>(std::sin(i * 2.0 * M_PI / 8192.0)));
    uint32_t angle = 0;
    float sum = 0;
    for (auto _ : state) {
        m.ctx.r4 = angle;
        get_function(static_cast<int32_t>(0x8001EAD0))(m.rdram.data(), &m.ctx);
        sum += m.ctx.f0.fl;
        angle += 97;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_angle_sin);

// One request and its free with 255 blocks live: both walk the whole chain.
void BM_heap_alloc_255_live(benchmark::State& state) {
    gamebench::GameMachine m;
    vuderu::store_u32(m.rdram.data(), 0x80047940, 7);
    m.run(0x8001F204, {0x80200000, 0x200000});
    for (int i = 0; i < 255; ++i) m.run(0x8001F290, {static_cast<uint32_t>(64 + 8 * (i % 16))});
    for (auto _ : state) {
        const uint32_t a = m.run(0x8001F290, {256});
        m.run(0x8001F540, {a});
    }
}
BENCHMARK(BM_heap_alloc_255_live)->Unit(benchmark::kMicrosecond);

// A picture-like image: colour bands with shapes, runs of a few pixels; or
// noise, a new colour at every pixel.
gametest::PicImage picture(bool noise) {
    std::mt19937 rng(5);
    gametest::PicImage img;
    img.depth = 16, img.width = 320, img.height = 240;
    img.pixels.resize(320 * 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            img.pixels[static_cast<std::size_t>(y * 320 + x)] = static_cast<uint16_t>(((y / 4) << 11) | ((x / 6) << 6) | 1);
    for (int r = 0; r < 200; ++r) {
        const int x0 = static_cast<int>(rng() % 320), y0 = static_cast<int>(rng() % 240);
        const uint16_t c = static_cast<uint16_t>(rng() | 1);
        for (int y = y0; y < std::min(240, y0 + 12); ++y)
            for (int x = x0; x < std::min(320, x0 + 16); ++x) img.pixels[static_cast<std::size_t>(y * 320 + x)] = c;
    }
    if (noise)
        for (auto& p : img.pixels) p = static_cast<uint16_t>(rng() % 400 * 97 | 1);
    return img;
}

void BM_pic_decode_320x240_16bit(benchmark::State& state) {
    gamebench::GameMachine m;
    uint8_t* r = m.rdram.data();
    vuderu::store_u32(r, 0x80047940, 7);
    m.run(0x8001F204, {0x80600000, 0x100000});
    const auto blob = gametest::encode_pic(picture(state.range(0) != 0));
    for (std::size_t i = 0; i < blob.size(); ++i) vuderu::store_u8(r, 0x80300000 + static_cast<uint32_t>(i), blob[i]);
    for (auto _ : state) {
        m.run(0x80015420, {0x80300000, 0x80200000});
        m.run(0x80015488, {0x80300000, 0x80400000, 0x80200000});
    }
    state.counters["blob_bytes"] = static_cast<double>(blob.size());
}
BENCHMARK(BM_pic_decode_320x240_16bit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
