// The uber raster pipelines on the machine's Vulkan device (Mesa's CPU driver
// without a GPU).
//
// UberPipelineCreation: the eight uber and three post-blend pipelines made and
// waited for, on 3 background threads (the driver's shader cache may be warm after
// the first iteration; run with MESA_SHADER_CACHE_DISABLE=true for a cold figure).
// UberPipelinesToFirstDraw/0 and /1: from the device's creation to the pipeline of
// a first draw state being there (the device, the shader library's programs and
// the uber object; then what a drawing workload waits for, and the state's
// pipeline): with the uber pipelines built ahead (/0, all eight) and on demand (/1,
// the one asked for), and /2, ahead on a device made without the extension that
// sets depth state while recording (eight compilations where /0 has two where the
// driver has it). The process's CPU time counts the building threads; the
// driver compiles each pipeline's programs anew whether its disk cache is warm or
// not.
// Draws2000At2x: 2,000 textured rectangles of 16x16 native pixels, one draw state,
// drawn into a 640x480 target (2x of 320x240) in one command list with the uber
// pipeline, submitted and waited for: a regression figure of the pixel program.
// Draws3072At1x: 3,072 such rectangles at 320x240, with the uber pipeline and with
// the pipeline specialised for the state. Draws3072At1080p: the same scene drawn
// into 1920x1080 (6 by 4.5 target pixels a native pixel), specialised only.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/renderer/bench_gpu.h"
#include "renderer/base/draw_data.h"
#include "renderer/rhi/vulkan_interface.h"
#include "renderer/shaders/raster_shader.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"
#include "tests/renderer/rhi/host_buffer.h"

namespace {

using namespace rhi;

std::unique_ptr<BenchGpu> makeGpu() {
    auto gpu = std::make_unique<BenchGpu>();
    if (!gpu->make()) return nullptr;
    gpu->library->setupMultisamplingShaders(gpu->renderInterface.get(), gpu->device.get(), RenderMultisampling{});
    return gpu;
}

void UberPipelineCreation(benchmark::State& state) {
    auto gpu = makeGpu();
    if (!gpu) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    for (auto _ : state) {
        VE64::RasterShaderUber uber(gpu->device.get(), RenderShaderFormat::SPIRV, RenderMultisampling{},
                                    gpu->library.get(), 3);
        uber.waitForPipelineCreation();
        benchmark::DoNotOptimize(uber.pipelines[7].get());
    }
}
BENCHMARK(UberPipelineCreation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void UberPipelinesToFirstDraw(benchmark::State& state) {
    const VE64::UberBuild build = state.range(0) == 1 ? VE64::UberBuild::OnDemand : VE64::UberBuild::Ahead;
    rhi::VulkanInterfaceOptions options;
    if (state.range(0) == 2) options.disabledDeviceExtensions.insert(VK_EXT_EXTENDED_DYNAMIC_STATE_EXTENSION_NAME);
    for (auto _ : state) {
        BenchGpu gpu;
        if (!gpu.make(options)) {
            state.SkipWithError("no Vulkan device");
            return;
        }
        gpu.library->setupMultisamplingShaders(gpu.renderInterface.get(), gpu.device.get(), RenderMultisampling{});
        VE64::RasterShaderUber uber(gpu.device.get(), RenderShaderFormat::SPIRV, RenderMultisampling{},
                                    gpu.library.get(), 3, build);
        uber.waitForDrawing();
        const RenderPipeline* pipeline = uber.getPipeline(false, false, true);
        if (pipeline == nullptr) {
            state.SkipWithError("the device could not make the pipeline");
            return;
        }
        benchmark::DoNotOptimize(pipeline);
    }
    state.SetLabel(state.range(0) == 2 ? "ahead, fixed depth state"
                   : build == VE64::UberBuild::Ahead ? "ahead" : "on demand");
}
BENCHMARK(UberPipelinesToFirstDraw)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

using rhitest::hostBuffer;

std::unique_ptr<RenderTexture> texture2D(RenderDevice& device, uint32_t w, uint32_t h, RenderFormat format,
                                         RenderTextureDimension dimension, RenderTextureFlags flags) {
    RenderTextureDesc desc = RenderTextureDesc::Texture2D(w, h, 1, format, flags);
    desc.dimension = dimension;
    return device.createTexture(desc);
}

// `draws` textured rectangles of 16x16 native pixels in one command list at
// `scaleX` by `scaleY` times 320x240, through the uber pipeline or one specialised
// for the draw state.
void drawRectangles(benchmark::State& state, uint32_t kDraws, float scaleX, float scaleY, bool specialised) {
    auto gpu = makeGpu();
    if (!gpu) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    RenderDevice& device = *gpu->device;
    VE64::RasterShaderUber uber(&device, RenderShaderFormat::SPIRV, RenderMultisampling{}, gpu->library.get(), 3);
    uber.waitForPipelineCreation();
    const uint32_t kWidth = uint32_t(320 * scaleX), kHeight = uint32_t(240 * scaleY);

    // One draw state: texel 0 times shade, translucent, three-point filtered.
    VE64::RenderParams rp;
    rp.omH = 2u << 12;
    rp.omL = 1u << 14 | 1u << 8 | 1u << 22 | 1u << 18;
    rp.ccL = 1u << 5 | 4u;
    rp.ccH = 15u << 24 | 7u << 6 | 1u << 21 | 7u << 3 | 4u << 18 | 7u;
    rp.flags = 1u | 1u << 3 | 1u << 17;
    VE64::RDPParams rdp{};
    VE64::RDPTile tile;
    tile.siz = 2;
    tile.shifts = tile.shiftt = 1.0f;
    tile.masks = tile.maskt = 32;
    VE64::GPUTile gpuTile{};
    gpuTile.ulScale[0] = gpuTile.ulScale[1] = gpuTile.tcScale[0] = gpuTile.tcScale[1] = 1.0f;
    gpuTile.texelMask[0] = gpuTile.texelMask[1] = 0xFFFFFFFFu;
    gpuTile.textureDimensions[0] = gpuTile.textureDimensions[1] = 32.0f;
    gpuTile.textureDimensions[2] = 1.0f;
    std::vector<VE64::RenderIndices> indices(kDraws);
    for (uint32_t i = 0; i < kDraws; i++) indices[i].instanceIndex = i % 4;
    std::vector<VE64::RDPParams> rdps(4, rdp);
    std::vector<VE64::RenderParams> params(4, rp);
    auto rdpBuffer = hostBuffer(device, rdps.data(), sizeof(VE64::RDPParams) * 4, RenderBufferFlag::STORAGE);
    auto paramsBuffer = hostBuffer(device, params.data(), sizeof(VE64::RenderParams) * 4, RenderBufferFlag::STORAGE);
    auto tileBuffer = hostBuffer(device, &tile, sizeof(tile), RenderBufferFlag::STORAGE);
    auto gpuTileBuffer = hostBuffer(device, &gpuTile, sizeof(gpuTile), RenderBufferFlag::STORAGE);
    auto indexBuffer =
        hostBuffer(device, indices.data(), sizeof(VE64::RenderIndices) * kDraws, RenderBufferFlag::STORAGE);
    VE64::FrameParams frame;
    auto frameBuffer = hostBuffer(device, &frame, sizeof(frame), RenderBufferFlag::CONSTANT);
    VE64::FramebufferParams fb;
    fb.resolution[0] = 320.0f, fb.resolution[1] = 240.0f;
    fb.resolutionScale[0] = scaleX;
    fb.resolutionScale[1] = scaleY;
    auto fbBuffer = hostBuffer(device, &fb, sizeof(fb), RenderBufferFlag::CONSTANT);

    VE64::DrawDataDescriptorSet set0(gpu->library.get(), device.getCapabilities().raytracing, &device);
    set0.get()->setBuffer(set0.FrParams, frameBuffer.get());
    set0.get()->setBuffer(set0.instanceRDPParams, rdpBuffer.get());
    set0.get()->setBuffer(set0.RDPTiles, tileBuffer.get());
    set0.get()->setBuffer(set0.GPUTiles, gpuTileBuffer.get());
    set0.get()->setBuffer(set0.instanceRenderIndices, indexBuffer.get());
    set0.get()->setBuffer(set0.DynamicRenderParams, paramsBuffer.get());
    const VE64::TextureArrayForm form = gpu->library->textureArrayForm;
    const uint32_t capacity = VE64::TextureArrayDescriptorSet::capacity(form);
    VE64::TextureArrayDescriptorSet set1(capacity, form, &device), set2(capacity, form, &device);
    auto tex = texture2D(device, 32, 32, RenderFormat::R8G8B8A8_UNORM, RenderTextureDimension::TEXTURE_2D, 0);
    auto tmem = texture2D(device, 4096, 1, RenderFormat::R8_UINT, RenderTextureDimension::TEXTURE_1D, 0);
    auto depthImage = texture2D(device, kWidth, kHeight, RenderFormat::R32_FLOAT, RenderTextureDimension::TEXTURE_2D, 0);
    for (uint32_t i = 0; i < std::min<uint32_t>(capacity, 8); i++) {
        set1.get()->setTexture(set1.gTextures + i, tex.get(), RenderTextureLayout::SHADER_READ);
        set2.get()->setTexture(set2.gTMEM + i, tmem.get(), RenderTextureLayout::SHADER_READ);
    }
    VE64::FramebufferDescriptorSet set3(&device);
    set3.get()->setBuffer(set3.FbParams, fbBuffer.get());
    set3.get()->setTexture(set3.gBackgroundColor, depthImage.get(), RenderTextureLayout::SHADER_READ);
    set3.get()->setTexture(set3.gBackgroundDepth, depthImage.get(), RenderTextureLayout::SHADER_READ);

    // Rectangles in clip space, each 16x16 native pixels at a random place.
    std::mt19937 random(5);
    std::vector<float> positions, uvs, colors;
    const float corners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 1}, {1, 0}};
    for (uint32_t i = 0; i < kDraws; i++) {
        const float x0 = float(random() % 304), y0 = float(random() % 224);
        for (const auto& c : corners) {
            const float x = x0 + c[0] * 16.0f, y = y0 + c[1] * 16.0f;
            positions.insert(positions.end(), {x / 160.0f - 1.0f, 1.0f - y / 120.0f, 0.5f, 1.0f});
            uvs.insert(uvs.end(), {c[0] * 16.0f, c[1] * 16.0f});
            colors.insert(colors.end(), {1.0f, 0.8f, 0.6f, 0.7f});
        }
    }
    auto positionBuffer = hostBuffer(device, positions.data(), positions.size() * 4, RenderBufferFlag::VERTEX);
    auto uvBuffer = hostBuffer(device, uvs.data(), uvs.size() * 4, RenderBufferFlag::VERTEX);
    auto colorBuffer = hostBuffer(device, colors.data(), colors.size() * 4, RenderBufferFlag::VERTEX);
    auto target = texture2D(device, kWidth, kHeight, RenderFormat::R8G8B8A8_UNORM, RenderTextureDimension::TEXTURE_2D,
                            RenderTextureFlag::RENDER_TARGET);
    auto depth = texture2D(device, kWidth, kHeight, RenderFormat::D32_FLOAT, RenderTextureDimension::TEXTURE_2D,
                           RenderTextureFlag::DEPTH_TARGET);
    const RenderTexture* attached[] = {target.get()};
    RenderFramebufferDesc fbDesc;
    fbDesc.colorAttachments = attached;
    fbDesc.colorAttachmentsCount = 1;
    fbDesc.depthAttachment = depth.get();
    auto framebuffer = device.createFramebuffer(fbDesc);
    std::unique_ptr<VE64::RasterShader> shader;
    if (specialised) {
        VE64::SpirvParser modules[VE64::kRasterModuleSlots];
        VE64::loadRasterSpecializationModules(modules, form);
        shader = std::make_unique<VE64::RasterShader>(&device, rp, uber.pipelineLayout.get(), RenderShaderFormat::SPIRV,
                                                      RenderMultisampling{}, nullptr, modules);
    }
    const RenderPipeline* pipeline = specialised ? shader->pipeline.get() : uber.getPipeline(false, false, true);
    auto queue = device.createCommandQueue(RenderCommandListType::DIRECT);
    auto list = queue->createCommandList();
    auto fence = device.createCommandFence();

    auto frameOnce = [&] {
        list->begin();
        RenderTextureBarrier barriers[] = {{tex.get(), RenderTextureLayout::SHADER_READ},
                                           {tmem.get(), RenderTextureLayout::SHADER_READ},
                                           {depthImage.get(), RenderTextureLayout::SHADER_READ},
                                           {target.get(), RenderTextureLayout::COLOR_WRITE},
                                           {depth.get(), RenderTextureLayout::DEPTH_WRITE}};
        list->barriers(RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, 5);
        list->setFramebuffer(framebuffer.get());
        list->clearColor(0, {0, 0, 0, 1});
        const RenderViewport viewport{0, 0, float(kWidth), float(kHeight), 0, 1};
        const RenderRect scissor{0, 0, int32_t(kWidth), int32_t(kHeight)};
        list->setViewports(&viewport, 1);
        list->setScissors(&scissor, 1);
        uint32_t slotCount = 0;
        const RenderInputSlot* slots = VE64::rasterInputSlots(slotCount);
        const RenderVertexBufferView views[] = {
            {RenderBufferReference(positionBuffer.get()), uint32_t(positions.size() * 4)},
            {RenderBufferReference(uvBuffer.get()), uint32_t(uvs.size() * 4)},
            {RenderBufferReference(colorBuffer.get()), uint32_t(colors.size() * 4)}};
        list->setVertexBuffers(0, views, 3, slots);
        list->setPipeline(pipeline);
        list->setGraphicsPipelineLayout(uber.pipelineLayout.get());
        list->setGraphicsDescriptorSet(set0.get(), 0);
        list->setGraphicsDescriptorSet(set1.get(), 1);
        list->setGraphicsDescriptorSet(set2.get(), 2);
        list->setGraphicsDescriptorSet(set3.get(), 3);
        for (uint32_t i = 0; i < kDraws; i++) {
            VE64::RasterParams constants;
            constants.renderIndex = i;
            constants.instanceIndex = indices[i].instanceIndex;
            constants.rdpTileIndex = indices[i].rdpTileIndex;
            constants.rdpTileCount = indices[i].rdpTileCount;
            list->setGraphicsPushConstants(0, &constants);
            list->drawInstanced(6, 1, i * 6, 0);
        }
        list->end();
        const RenderCommandList* lists[] = {list.get()};
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        queue->waitForCommandFence(fence.get());
    };
    frameOnce();  // the driver compiles its first variant here
    for (auto _ : state) frameOnce();
    state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
}
void Draws2000At2x(benchmark::State& state) { drawRectangles(state, 2000, 2, 2, false); }
BENCHMARK(Draws2000At2x)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A frame of 3,072 rectangles at 320x240: argument 0 through the uber pipeline,
// 1 through the pipeline specialised for its state.
void Draws3072At1x(benchmark::State& state) { drawRectangles(state, 3072, 1, 1, state.range(0) != 0); }
BENCHMARK(Draws3072At1x)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void Draws3072At1080p(benchmark::State& state) { drawRectangles(state, 3072, 6, 4.5f, true); }
BENCHMARK(Draws3072At1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
