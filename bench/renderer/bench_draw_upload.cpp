// One frame's draw data filled and uploaded on the machine's Vulkan device (Mesa's
// CPU driver without a GPU). Goal: 20k vertices in 2k draw calls under 1 ms.
//
// FillAndUpload: a workload begun anew, 20,000 vertices appended array by
// array, 2,000 draw calls (their parameters, render words, one tile each, ten
// triangles each), then the whole hand-over: ranges, the draw
// buffers on one uploader, the output buffers, the transforms on a second, both
// waited for until the staging copies are done. The buffers have their size from
// the first iteration, as in a steady scene.
// FillAndUploadWithGpuCopy: the same, then the staging-to-GPU copies recorded,
// submitted and waited for (the copies run on the CPU driver).
// FillOnly: the filling alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/workload.h"
#include "renderer/rhi/vulkan_interface.h"

namespace {

using namespace rhi;

constexpr uint32_t kVertices = 20000;
constexpr uint32_t kDraws = 2000;

void fill(VE64::Workload& w) {
    VE64::DrawData& d = w.drawData;
    const auto grow = [](auto& array, size_t count) {
        const size_t at = array.size();
        array.resize(at + count);
        return array.data() + at;
    };
    float* pos = grow(d.posFloats, 3 * kVertices);
    float* vel = grow(d.velFloats, 3 * kVertices);
    float* tc = grow(d.tcFloats, 2 * kVertices);
    float* tcVel = grow(d.tcVelFloats, 2 * kVertices);
    uint8_t* col = grow(d.normColBytes, 4 * kVertices);
    uint16_t* viewProj = grow(d.viewProjIndices, kVertices);
    uint16_t* fog = grow(d.fogIndices, kVertices);
    uint16_t* light = grow(d.lightIndices, kVertices);
    uint8_t* lightCount = grow(d.lightCounts, kVertices);
    uint16_t* lookAt = grow(d.lookAtIndices, kVertices);
    float* clip = grow(d.posTransformed, 4 * kVertices);
    float* screen = grow(d.posScreen, 4 * kVertices);
    uint16_t* world = grow(d.worldIndices, kVertices);
    for (uint32_t i = 0; i < 3 * kVertices; ++i) pos[i] = static_cast<float>(i);
    std::fill_n(vel, 3 * kVertices, 0.0f);
    for (uint32_t i = 0; i < 2 * kVertices; ++i) tc[i] = static_cast<float>(i);
    std::fill_n(tcVel, 2 * kVertices, 0.0f);
    for (uint32_t i = 0; i < 4 * kVertices; ++i) col[i] = static_cast<uint8_t>(i);
    std::fill_n(viewProj, kVertices, uint16_t{1});
    std::fill_n(fog, kVertices, uint16_t{0});
    std::fill_n(light, kVertices, uint16_t{0});
    std::fill_n(lightCount, kVertices, uint8_t{2});
    std::fill_n(lookAt, kVertices, uint16_t{0});
    for (uint32_t i = 0; i < 4 * kVertices; ++i) clip[i] = screen[i] = static_cast<float>(i);
    for (uint32_t v = 0; v < kVertices; ++v) world[v] = static_cast<uint16_t>(1 + v / 100);
    for (uint32_t k = 0; k < kVertices / 100; ++k) d.worldTransforms.push_back(VE64::Matrix4::identity());
    d.viewProjTransforms.push_back(VE64::Matrix4::identity());
    d.rspLights.resize(2);
    uint32_t* faces = grow(d.faceIndices, 30 * size_t{kDraws});
    for (uint32_t i = 0; i < 30 * kDraws; ++i) faces[i] = (i * 7) % kVertices;
    for (uint32_t k = 0; k < kDraws; ++k) {
        d.rdpParams.push_back(VE64::RDPParams{});
        d.renderParams.push_back({k, k, k, k, k});
        d.rdpTiles.push_back({});
        d.callTileStates.push_back({k});
    }
}

void run(benchmark::State& state, bool gpuCopy) {
    auto renderInterface = createVulkanInterface();
    auto device = renderInterface ? renderInterface->createDevice() : nullptr;
    if (device == nullptr) {
        state.SkipWithError("no Vulkan device");
        return;
    }
    {
        VE64::RenderWorker worker(device.get(), "Bench Graphics", RenderCommandListType::DIRECT);
        VE64::BufferUploader uploader(device.get());
        VE64::BufferUploader transformUploader(device.get());
        auto workload = std::make_unique<VE64::Workload>();
        for (auto _ : state) {
            workload->begin(1);
            fill(*workload);
            workload->uploadDrawData(&worker, &uploader, &transformUploader);
            uploader.wait();
            transformUploader.wait();
            if (gpuCopy) {
                VE64::RenderWorkerExecution execution(&worker);
                for (VE64::BufferUploader* u : {&uploader, &transformUploader}) {
                    u->recordBarriersBefore(worker.commandList.get());
                    u->recordCopies(worker.commandList.get());
                    u->recordBarriersAfter(worker.commandList.get());
                }
            }
        }
        state.counters["bytes"] = static_cast<double>(uploader.copiedBytes() + transformUploader.copiedBytes()) /
                                  static_cast<double>(state.iterations());
    }
}

void FillAndUpload(benchmark::State& state) { run(state, false); }
void FillOnly(benchmark::State& state) {
    auto workload = std::make_unique<VE64::Workload>();
    for (auto _ : state) {
        workload->begin(1);
        fill(*workload);
        benchmark::DoNotOptimize(workload->drawData.posFloats.data());
    }
}
BENCHMARK(FillOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();
void FillAndUploadWithGpuCopy(benchmark::State& state) { run(state, true); }

BENCHMARK(FillAndUpload)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(FillAndUploadWithGpuCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
