// Draw-command building of the framebuffer renderer: one pair of 1,000 draw
// calls (half world triangles under eight perspective projections, a quarter
// rectangles, a quarter fills) in a 4:3 pair drawn into a 16:9 target, so every
// widescreen path runs. CPU time per pair, i.e. per 1,000 draw calls.
// Then the textures of 1,000 textured rectangles sampling 100 framebuffer tile
// copies, on each texture-set layout (the limited one cuts the draws into runs of
// sets of 8): building and texture resolution per 1,000 draw calls.
#include <benchmark/benchmark.h>

#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/render_target_manager.h"
#include "renderer/frame/workload.h"
#include "renderer/shaders/shader_library.h"

namespace {

using VE64::DrawCall;
using VE64::FixedRect;
using VE64::Projection;

// A pair drawing the 320-wide 16-bit colour image, scissored to the whole screen.
VE64::FramebufferPair& addScreenPair(VE64::Workload& workload) {
    VE64::FramebufferPair& pair = workload.pairs.emplace_back();
    pair.colorWidth = 320;
    pair.colorSiz = 2;
    pair.scissorRect = FixedRect(0, 0, 1280, 960);
    return pair;
}

void FramebufferRendererDrawCalls(benchmark::State& bench) {
    VE64::Workload workload;
    VE64::FramebufferPair& pair = addScreenPair(workload);
    VE64::DrawData& data = workload.drawData;
    data.rspViewports.assign(9, {{160, -120, 0.5f}, {160, 120, 0.5f}});
    data.clipRatios.assign(36, 1);
    data.viewportOrigins.assign(9, 2048);
    uint32_t id = 0;
    for (uint32_t block = 0; block < 8; ++block) {
        pair.addProjection(block + 1, Projection::kPerspective);
        for (uint32_t k = 0; k < 63; ++k) {
            DrawCall call;
            call.id = id++;
            call.scissor = FixedRect(0, 0, 1280, 960);
            call.faceStart = 30 * call.id;
            call.triangleCount = 10;
            call.otherMode = 0x30;
            pair.projections.back().addDrawCall(call);
            data.renderParams.push_back({1, 2, 0x30, 0, 0});
        }
        pair.addProjection(0, Projection::kRectangle);
        for (uint32_t k = 0; k < 62; ++k) {
            DrawCall call;
            call.id = id++;
            call.scissor = FixedRect(0, 0, 1280, 960);
            call.rect = FixedRect(4 * k, 8 * k, 4 * k + 64, 8 * k + 64);
            call.triangleCount = 2;
            if (k & 1) call.otherMode = uint64_t(0x00300000u) << 32;
            call.fillColor = 0xF801F801u;
            pair.projections.back().addDrawCall(call);
            data.renderParams.push_back({});
        }
    }
    VE64::RenderTarget target(0x100000, VE64::RenderTarget::kUsageColor, {}, false);
    VE64::FramebufferStorageEntry storage;
    storage.colorTarget = &target;
    VE64::FramebufferRenderer renderer(nullptr, true, 0, nullptr);
    VE64::DrawParams params;
    params.workload = &workload;
    params.storage = &storage;
    params.width = 320;
    params.targetWidth = 427;
    params.targetHeight = 240;
    params.resolutionScale[0] = 4.0f / 3.0f;
    params.targetAspect = 16.0f / 9.0f;
    params.alignment = 0.5f;
    for (auto _ : bench) {
        renderer.beginFrame(false, 0.0f, {});
        renderer.drawCalls(params);
        benchmark::DoNotOptimize(renderer.commands().data());
    }
    bench.counters["draw calls"] = double(id);
    bench.SetItemsProcessed(int64_t(bench.iterations()) * id);
}
BENCHMARK(FramebufferRendererDrawCalls);

// A texture object that only stands for one: the resolution never touches it.
struct StandInTexture : rhi::RenderTexture {
    std::unique_ptr<rhi::RenderTextureView> createTextureView(const rhi::RenderTextureViewDesc&) override {
        return nullptr;
    }
    void setName(const std::string&) override {}
};

void FramebufferRendererDrawCallTextures(benchmark::State& bench) {
    const bool limited = bench.range(0) != 0;
    constexpr uint32_t kDraws = 1000, kCopies = 100;
    VE64::FramebufferManager framebuffers;
    std::vector<uint64_t> copies;
    for (uint32_t k = 0; k < kCopies; ++k) {
        const uint64_t id = framebuffers.allocateTileCopy(32, 32);
        VE64::TileCopy* copy = framebuffers.findTileCopy(id);
        copy->texture = std::make_unique<StandInTexture>();
        copies.push_back(id);
    }
    VE64::Workload workload;
    VE64::FramebufferPair& pair = addScreenPair(workload);
    VE64::DrawData& data = workload.drawData;
    pair.addProjection(0, Projection::kRectangle);
    for (uint32_t k = 0; k < kDraws; ++k) {
        DrawCall call;
        call.id = k;
        call.scissor = FixedRect(0, 0, 1280, 960);
        call.rect = FixedRect(0, 0, 128, 128);
        call.triangleCount = 2;
        call.firstTile = k;
        call.tileCount = 1;
        pair.projections.back().addDrawCall(call);
        data.renderParams.push_back({});
        VE64::DrawCallTile tile;
        tile.valid = true;
        tile.fromFramebuffer = true;
        tile.textureReference = copies[(k * 7) % kCopies];
        tile.framebufferWidth = tile.framebufferHeight = 32;
        data.callTiles.push_back(tile);
    }
    VE64::ShaderLibrary library(false, false);
    library.textureArrayForm = limited ? VE64::TextureArrayForm::Limited : VE64::TextureArrayForm::Boundless;
    VE64::RenderTarget target(0x100000, VE64::RenderTarget::kUsageColor, {}, false);
    VE64::FramebufferStorageEntry storage;
    storage.colorTarget = &target;
    VE64::FramebufferRenderer renderer(nullptr, true, 0, &library);
    VE64::DrawParams params;
    params.workload = &workload;
    params.storage = &storage;
    params.width = 320;
    params.targetWidth = 320;
    params.targetHeight = 240;
    for (auto _ : bench) {
        renderer.beginFrame(false, 0.0f, {});
        renderer.drawCalls(params);
        renderer.updateDrawCallTextures(workload, nullptr, 1, &framebuffers);
        benchmark::DoNotOptimize(renderer.gpuTiles().data());
    }
    bench.counters["texture sets"] = double(renderer.textureRuns().size());
    bench.SetItemsProcessed(int64_t(bench.iterations()) * kDraws);
}
BENCHMARK(FramebufferRendererDrawCallTextures)->ArgName("limited")->Arg(0)->Arg(1);

}  // namespace
