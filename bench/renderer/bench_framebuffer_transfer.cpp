// Framebuffer transfers on the machine's Vulkan device (Mesa's CPU driver without
// a GPU).
//
// UploadRAM320x240Compare: the framebuffer manager's upload of one 16-bit 320x240
// framebuffer that the CPU changed, compared with its previous upload (the list
// runs and is waited for inside, to read the change flag back), per call.
// UploadRAM320x240Plain: the same image's first upload of a frame (no comparison),
// recorded, submitted and waited for.
// SwapWords8MB: the byte swap between RDRAM and GPU order over 8 MB.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/renderer/bench_gpu.h"
#include "renderer/base/render_worker.h"
#include "renderer/frame/framebuffer_manager.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/shaders/shader_library.h"
#include "runtime/rdram.h"

namespace {

using namespace rhi;

constexpr uint32_t kAddress = 0x100000, kWidth = 320, kHeight = 240;

struct Setup : BenchGpu {
    std::unique_ptr<VE64::RenderWorker> worker;
    std::unique_ptr<VE64::TexturePool> pool;
    std::unique_ptr<VE64::FramebufferManager> manager;
    std::vector<uint8_t> rdram;
    VE64::Framebuffer* fb = nullptr;

    bool make() {
        if (!BenchGpu::make()) return false;
        worker = std::make_unique<VE64::RenderWorker>(device.get(), "Bench", RenderCommandListType::DIRECT);
        pool = std::make_unique<VE64::TexturePool>();
        manager = std::make_unique<VE64::FramebufferManager>();
        rdram.assign(vuderu::kRdramSize, 0);
        std::mt19937 random(3);
        for (uint32_t i = 0; i < kWidth * kHeight * 2; ++i) rdram[kAddress + i] = uint8_t(random());
        fb = &manager->get(kAddress, 2, kWidth, kHeight);
        fb->RAMBytes = kWidth * kHeight * 2;
        fb->format = 0;
        return true;
    }
    ~Setup() {
        manager.reset();
        pool.reset();
        worker.reset();
    }
};

void UploadRAM320x240Compare(benchmark::State& state) {
    Setup s;
    if (!s.make()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    std::vector<VE64::FramebufferOperation> uploads;
    std::vector<uint32_t> discards;
    uint32_t pixel = 0;
    for (auto _ : state) {
        s.rdram[kAddress + (pixel++ % (kWidth * kHeight)) * 2] ^= 0x5A;  // a CPU write
        {
            VE64::RenderWorkerExecution execution(s.worker.get());
            s.manager->uploadRAM(s.worker.get(), {s.fb}, *s.pool, s.rdram.data(), false, uploads, discards,
                                 s.library.get());
        }
        s.fb->transfer.nextFrame();
        s.pool->markAllUnused();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 2);
}
BENCHMARK(UploadRAM320x240Compare)->Unit(benchmark::kMicrosecond)->UseRealTime();

void UploadRAM320x240Plain(benchmark::State& state) {
    Setup s;
    if (!s.make()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    VE64::PooledTexture* texture = s.pool->use(s.worker.get(), false, kWidth, kHeight, false);
    for (auto _ : state) {
        VE64::RenderWorkerExecution execution(s.worker.get());
        s.fb->uploadRAM(s.worker.get(), texture, s.rdram.data() + kAddress, kWidth * kHeight * 2, 0, kHeight, 0, true,
                        s.library.get());
        s.fb->transfer.nextFrame();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 2);
}
BENCHMARK(UploadRAM320x240Plain)->Unit(benchmark::kMicrosecond)->UseRealTime();

void SwapWords8MB(benchmark::State& state) {
    std::vector<uint32_t> source(vuderu::kRdramSize / 4), destination(source.size());
    std::mt19937 random(5);
    for (uint32_t& w : source) w = random();
    for (auto _ : state) {
        VE64::swapWords(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * vuderu::kRdramSize);
}
BENCHMARK(SwapWords8MB)->Unit(benchmark::kMicrosecond);

}  // namespace
