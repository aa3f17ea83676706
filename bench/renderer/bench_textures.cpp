// The texture cache.
//
// UseTexture: one `useTexture` (lock, hash look-up, access-list move) over a map
// of 1,000 textures, the per-draw-call cost (goal: under 100 ns).
// HashTMEMNewest: the newest TMEM hash of one tile (goal: under 2 us), for a
// 32x32 RGBA16 tile (0), a 64x64 CI4 tile with its palette using all sixteen
// entries (1) or eight (3), and a 32x32 RGBA32 tile (2).
// Batch100: 100 TMEM uploads of 32x32 or 64x64 texels queued at once until all of
// them are published in the texture map, on the machine's Vulkan device (goal:
// within one frame, 16.7 ms). The second argument 0 leaves the uploads undecoded:
// what the cache costs without the decoding dispatches.
// LoadZipPack: a zip pack of 50,000 images and its database of 50,000 entries
// (found by file name), without preloads, loaded into a cache: the archive
// mapped, its directory, the database and the replacement map (goal: under
// 100 ms, since the load holds the map mutex every frame's snapshot takes).
// Its counter "cpu_ms" is the loading thread's processor time per load, which
// a loaded machine inflates less than the time that passes; "wait_ms" is the
// longest a frame's texture snapshot (another thread taking the map mutex
// over and over) waited during the loads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "bench/renderer/bench_gpu.h"
#include "renderer/base/render_worker.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/textures/texture_cache.h"
#include "renderer/textures/tmem_hash.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace {

using namespace rhi;

struct GpuCache : BenchGpu {
    std::unique_ptr<VE64::RenderWorker> direct, copy;
    std::unique_ptr<VE64::TextureCache> cache;

    bool make() {
        if (!BenchGpu::make()) return false;
        direct = std::make_unique<VE64::RenderWorker>(device.get(), "Texture Direct", RenderCommandListType::DIRECT);
        copy = std::make_unique<VE64::RenderWorker>(device.get(), "Texture Copy", RenderCommandListType::COPY);
        cache = std::make_unique<VE64::TextureCache>(direct.get(), copy.get(), 1, library.get());
        return true;
    }
    ~GpuCache() {
        cache.reset();
        copy.reset();
        direct.reset();
    }
};

std::vector<uint8_t> randomTMEM() {
    std::mt19937 random(7);
    std::vector<uint8_t> tmem(4096);
    for (uint8_t& b : tmem) b = uint8_t(random());
    return tmem;
}

void UseTexture(benchmark::State& state) {
    GpuCache gpu;
    if (!gpu.make()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    constexpr uint64_t kCount = 1000;
    for (uint64_t h = 1; h <= kCount; h++) gpu.cache->queueUpload(h * 0x9E3779B97F4A7C15ull, 1, nullptr, 0, 32, 32, 0, {}, false);
    gpu.cache->waitForUploads();
    uint64_t i = 0, frame = 1;
    VE64::TextureUse use;
    for (auto _ : state) {
        const uint64_t h = (i % kCount + 1) * 0x9E3779B97F4A7C15ull;
        benchmark::DoNotOptimize(gpu.cache->useTexture(h, frame, use));
        if (++i % kCount == 0) frame++;
    }
}
BENCHMARK(UseTexture);

void HashTMEMNewest(benchmark::State& state) {
    auto tmem = randomTMEM();
    VE64::LoadTile tile;
    uint32_t width = 32, height = 32, tlut = 0;
    if (state.range(0) == 3)
        for (uint8_t& b : tmem) b &= 0x77;  // eight of the sixteen palette entries
    switch (state.range(0)) {
        case 0: tile.fmt = 0, tile.siz = 2, tile.line = 8; break;                          // RGBA16
        case 1:
        case 3: tile.fmt = 2, tile.siz = 0, tile.line = 4, width = height = 64, tlut = 0x8000; break;  // CI4
        default: tile.fmt = 0, tile.siz = 3, tile.line = 8; break;                         // RGBA32
    }
    for (auto _ : state) benchmark::DoNotOptimize(VE64::hashTMEM(tmem.data(), tile, width, height, tlut, 5));
}
BENCHMARK(HashTMEMNewest)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void Batch100(benchmark::State& state) {
    GpuCache gpu;
    if (!gpu.make()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    const auto tmem = randomTMEM();
    uint64_t next = 1;
    for (auto _ : state) {
        for (uint32_t i = 0; i < 100; i++) {
            VE64::LoadTile tile;
            tile.fmt = uint8_t(i % 5 == 1 ? 0 : i % 5);
            tile.siz = uint8_t(i % 3);
            tile.line = 8;
            const auto size = static_cast<uint32_t>(state.range(0));
            gpu.cache->queueUpload(next++, 1, tmem.data(), 4096, size, size, 0, tile, state.range(1) != 0);
        }
        gpu.cache->waitForUploads();
    }
}
BENCHMARK(Batch100)->Args({32, 1})->Args({64, 1})->Args({32, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void LoadZipPack(benchmark::State& state) {
    constexpr uint32_t kEntries = 50000;
    cvtest::TempDir dir;
    std::vector<cvtest::ZipEntry> entries;
    nlohmann::json textures = nlohmann::json::array();
    for (uint32_t i = 0; i < kEntries; i++) {
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016x", i + 1);
        textures.push_back({{"path", ""}, {"hashes", {{"ve64", hash}}}});
        entries.emplace_back(std::string("textures/") + hash + ".png", "not decoded here",
                             cvtest::ZipEntry::Method::Stored);
    }
    const nlohmann::json database = {{"configuration", {{"configurationVersion", 3}, {"hashVersion", 5},
                                                        {"defaultOperation", "stream"}}},
                                     {"textures", textures}};
    entries.emplace_back("ve64.json", database.dump(), cvtest::ZipEntry::Method::Deflated);
    cvtest::write_file(dir / "pack.rtz", cvtest::make_zip(entries));
    VE64::TextureCache cache;  // no GPU work: the pack's open, database and map
    const VE64::ReplacementDirectory pack{(dir / "pack.rtz").string(), ""};
    auto threadMilliseconds = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    double processorTime = 0;
    std::atomic<bool> loading{true};
    std::atomic<int64_t> longestWait{0};
    std::thread snapshots([&] {
        while (loading) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(cache.hasReplacement(1));
            const int64_t waited =
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
            if (waited > longestWait) longestWait = waited;
            std::this_thread::yield();
        }
    });
    for (auto _ : state) {
        cache.clearReplacementDirectories();
        const auto start = std::chrono::steady_clock::now();
        const double startProcessor = threadMilliseconds();
        if (!cache.loadReplacementDirectory(pack)) state.SkipWithError("the pack did not load");
        processorTime += threadMilliseconds() - startProcessor;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    loading = false;
    snapshots.join();
    state.counters["cpu_ms"] = benchmark::Counter(processorTime, benchmark::Counter::kAvgIterations);
    state.counters["wait_ms"] = double(longestWait.load()) / 1e6;
    if (!cache.loadReplacementDirectory(pack) || !cache.hasReplacement(kEntries))
        state.SkipWithError("the pack's map is not complete");
}
BENCHMARK(LoadZipPack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
