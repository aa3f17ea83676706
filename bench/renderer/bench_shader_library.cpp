// The shader library on the machine's Vulkan device (Mesa's CPU driver without a GPU).
//
// ShaderLibrarySetup: a new library's common and single-sample multisampling
// set-up, as at the renderer's start (samplers, layouts, every pipeline).
// TextureDecode100Tiles: 100 TMEM tiles of 64x64 texels decoded into their own
// RGBA8 images in one command list, formats and sizes cycling, submitted and
// waited for; the descriptor sets are made beforehand, as the upload thread's are.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "renderer/rhi/vulkan_interface.h"
#include "renderer/shaders/shader_library.h"

namespace {

using namespace rhi;

// Times two jobs on a Vulkan device, and skips with an error when no device can be made. One
// benchmark builds and destroys a shader library per iteration. The other creates its textures,
// descriptor sets and TMEM contents once, then in each iteration records, submits and waits for
// 100 decode dispatches. The device member is declared after the interface, so it is destroyed
// before the interface that created it; everything made from the device is a later local and goes
// first of all.
struct Gpu {
    std::unique_ptr<RenderInterface> renderInterface;
    std::unique_ptr<RenderDevice> device;
    bool ready() const { return device != nullptr; }
};

// Without an interface, createDevice is not called and the device stays null, so callers must test
// ready() before they use either pointer.
Gpu makeGpu() {
    Gpu gpu;
    gpu.renderInterface = createVulkanInterface();
    if (gpu.renderInterface) gpu.device = gpu.renderInterface->createDevice();
    return gpu;
}

void ShaderLibrarySetup(benchmark::State& state) {
    Gpu gpu = makeGpu();
    if (!gpu.ready()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    for (auto _ : state) {
        // The library lives inside the loop, so its destruction is timed along with its set-up;
        // the device is made once outside.
        VE64::ShaderLibrary library(false, false);
        library.setupCommonShaders(gpu.renderInterface.get(), gpu.device.get());
        library.setupMultisamplingShaders(gpu.renderInterface.get(), gpu.device.get(), RenderMultisampling{});
        benchmark::DoNotOptimize(library.textureDecode.pipeline.get());
    }
}
// Wall-clock time is used because CPU time would leave out work done on other threads.
BENCHMARK(ShaderLibrarySetup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void TextureDecode100Tiles(benchmark::State& state) {
    Gpu gpu = makeGpu();
    if (!gpu.ready()) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    RenderDevice& device = *gpu.device;
    VE64::ShaderLibrary library(false, false);
    library.setupCommonShaders(gpu.renderInterface.get(), &device);
    auto queue = device.createCommandQueue(RenderCommandListType::DIRECT);
    auto list = queue->createCommandList();
    auto fence = device.createCommandFence();

    RenderTextureDesc tmemDesc;
    tmemDesc.dimension = RenderTextureDimension::TEXTURE_1D;
    tmemDesc.width = 4096, tmemDesc.height = 1, tmemDesc.depth = 1, tmemDesc.mipLevels = 1, tmemDesc.arraySize = 1;
    tmemDesc.format = RenderFormat::R8_UINT;
    auto tmem = device.createTexture(tmemDesc);
    RenderBufferDesc stagingDesc{4096, RenderHeapType::UPLOAD, RenderBufferFlag::NONE, false};
    auto staging = device.createBuffer(stagingDesc);
    // The fixed seed gives the same texel bytes on every run, which keeps runs comparable.
    std::mt19937 random(1);
    auto* bytes = static_cast<uint8_t*>(staging->map());
    for (uint32_t i = 0; i < 4096; i++) bytes[i] = uint8_t(random());
    staging->unmap();

    constexpr uint32_t kTiles = 100, kSize = 64;
    std::vector<std::unique_ptr<RenderTexture>> outputs;
    std::vector<std::unique_ptr<VE64::TextureDecodeDescriptorSet>> sets;
    // Copying the TMEM description keeps depth, mip levels and array size at 1; the lines below
    // replace the rest.
    RenderTextureDesc outputDesc = tmemDesc;
    outputDesc.dimension = RenderTextureDimension::TEXTURE_2D;
    outputDesc.width = outputDesc.height = kSize;
    outputDesc.format = RenderFormat::R8G8B8A8_UNORM;
    outputDesc.flags = RenderTextureFlag::STORAGE;
    for (uint32_t i = 0; i < kTiles; i++) {
        outputs.push_back(device.createTexture(outputDesc));
        sets.push_back(std::make_unique<VE64::TextureDecodeDescriptorSet>(&device));
        // The layouts named here must be the ones the textures are in when a dispatch runs. The
        // barriers at the head of each iteration bring that about.
        sets.back()->get()->setTexture(sets.back()->TMEM, tmem.get(), RenderTextureLayout::SHADER_READ);
        sets.back()->get()->setTexture(sets.back()->RGBA32, outputs.back().get(), RenderTextureLayout::GENERAL);
    }
    // Waiting for the fence before returning means the GPU has finished with the list, so the next
    // begin() can record over it and one list and one fence serve the whole benchmark.
    auto submit = [&] {
        const RenderCommandList* lists[] = {list.get()};
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        queue->waitForCommandFence(fence.get());
    };
    list->begin();
    RenderTextureBarrier toCopy{tmem.get(), RenderTextureLayout::COPY_DEST};
    list->barriers(RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
    RenderTextureCopyLocation dst, src;
    dst.texture = tmem.get();
    dst.type = RenderTextureCopyType::SUBRESOURCE;
    dst.subresource = {0, 0};
    src.buffer = staging.get();
    src.type = RenderTextureCopyType::PLACED_FOOTPRINT;
    // The staging bytes are described as a single row of 4096 texels from offset 0, matching the
    // 4096x1 texture.
    src.placedFootprint = {RenderFormat::R8_UINT, 4096, 1, 1, 4096, 0};
    list->copyTextureRegion(dst, src);
    list->end();
    submit();

    const uint32_t kFormats[][2] = {{0, 2}, {0, 3}, {2, 1}, {2, 0}, {3, 1}, {4, 0}, {3, 2}, {4, 1}};
    for (auto _ : state) {
        list->begin();
        // The first iteration moves TMEM out of the copy layout left by the upload. Later ones
        // find it already readable, but still record the barrier, so its cost is in every
        // iteration.
        RenderTextureBarrier read{tmem.get(), RenderTextureLayout::SHADER_READ};
        list->barriers(RenderBarrierStage::COMPUTE, nullptr, 0, &read, 1);
        std::vector<RenderTextureBarrier> general;
        for (auto& output : outputs) general.push_back({output.get(), RenderTextureLayout::GENERAL});
        list->barriers(RenderBarrierStage::COMPUTE, nullptr, 0, general.data(), uint32_t(general.size()));
        list->setPipeline(library.textureDecode.pipeline.get());
        list->setComputePipelineLayout(library.textureDecode.pipelineLayout.get());
        for (uint32_t i = 0; i < kTiles; i++) {
            const uint32_t* f = kFormats[i % 8];
            const uint32_t tlut = f[0] == 2 ? 0x8000 : 0;
            // The row length in bytes is the width shifted by the pair's second number, halved and
            // cut to a multiple of 8: 64 texels give 32, 64, 128 or 256 bytes for 0, 1, 2 or 3.
            const VE64::TextureDecodeCB cb{{kSize, kSize}, f[0], f[1], 0, (kSize << f[1]) / 2 / 8 * 8, tlut, i % 16};
            list->setComputePushConstants(0, &cb);
            list->setComputeDescriptorSet(sets[i]->get(), 0);
            // 64 / 8 gives 8 groups along each axis, 64 per tile. No barrier is needed between
            // dispatches, since each writes its own image.
            list->dispatch(kSize / 8, kSize / 8, 1);
        }
        list->end();
        submit();
    }
    // Counts tiles, not iterations, so the reported rate is tiles per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * kTiles);
}
BENCHMARK(TextureDecode100Tiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
