#pragma once
// The display-list state on lavapipe linked to a workload queue, whose "VE64
// Workload" thread draws each workload through a frame renderer the test makes:
// the framebuffer and workload workers, the two buffer uploaders, the shared
// frame state (idle work off) and the present queue.
#include <memory>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/configuration.h"
#include "renderer/frame/present_queue.h"
#include "renderer/frame/workload_queue.h"
#include "renderer/textures/texture_cache.h"
#include "tests/renderer/shaders/shader_fixture.h"
#include "tests/renderer/support/renderer_fixture.h"

namespace cvtest {

class WorkloadThreadFixture : public shadertest::ShaderTest {
protected:
    void SetUp() override {
        ShaderTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        framebufferWorker = std::make_unique<VE64::RenderWorker>(device.get(), "Framebuffer Graphics",
                                                                 rhi::RenderCommandListType::DIRECT);
        workloadWorker = std::make_unique<VE64::RenderWorker>(device.get(), "Workload Graphics",
                                                              rhi::RenderCommandListType::DIRECT);
        uploaders[0] = std::make_unique<VE64::BufferUploader>(device.get());
        uploaders[1] = std::make_unique<VE64::BufferUploader>(device.get());
        std::lock_guard config(shared.configMutex);
        shared.userConfig.idleWorkActive = false;
    }

    // Starts the queue's thread over `renderer` and links the state to the queue;
    // `links` brings what the test adds (configurations, a texture cache).
    void startWorkloads(VE64::WorkloadFrameRenderer* renderer, VE64::ComponentLinks links = {}) {
        queue = std::make_unique<VE64::WorkloadQueue>();
        VE64::WorkloadQueueSetup setup;
        setup.textureCache = links.textureCache;
        setup.device = device.get();
        setup.worker = workloadWorker.get();
        setup.shaderLibrary = library.get();
        setup.sharedState = &shared;
        setup.presentQueue = &presentQueue;
        setup.frameRenderer = renderer;
        queue->setup(setup);

        dl = std::make_unique<RendererFixture>();
        links.displayListProcessor = &dl->processor();
        links.device = device.get();
        links.framebufferWorker = framebufferWorker.get();
        links.shaderLibrary = library.get();
        links.bufferUploaders[0] = uploaders[0].get();
        links.bufferUploaders[1] = uploaders[1].get();
        links.workloadQueue = queue.get();
        dl->state().setup(links);
    }

    // Ends the workload thread before what it draws with goes, then the state and
    // the render targets and tile copies it made. A test's TearDown calls it before
    // releasing its renderer.
    void stopWorkloads() {
        queue.reset();
        dl.reset();
        shared.renderTargetManager.destroyAll();
        shared.interpolationTargets.clear();
        shared.framebufferManager = VE64::FramebufferManager();
    }

    void TearDown() override {
        stopWorkloads();
        for (auto& u : uploaders) u.reset();
        workloadWorker.reset();
        framebufferWorker.reset();
        ShaderTest::TearDown();
    }

    // Waits until the workload thread has drawn the frame of workload `id`.
    void waitForFrame(uint64_t id) {
        queue->waitForWorkloadId(id);
        queue->waitForProcessing();
    }

    VE64::FrameSharedState shared;
    VE64::PresentQueue presentQueue;
    std::unique_ptr<VE64::RenderWorker> framebufferWorker;
    std::unique_ptr<VE64::RenderWorker> workloadWorker;
    std::unique_ptr<VE64::BufferUploader> uploaders[2];
    std::unique_ptr<VE64::WorkloadQueue> queue;
    std::unique_ptr<RendererFixture> dl;
};

}  // namespace cvtest
