#pragma once
// A workload thread whose frames the pair renderer draws (with the uber pipelines
// and a texture cache when a test asks for them), with render to RAM off unless
// the test asks for it: each full sync's workload is drawn into the render side's
// targets, which the test reads (with render to RAM the calling thread, as the
// Gfx thread does, also draws it into RDRAM at its full sync). A test sets
// emulatorConfig's other fields before this SetUp runs.
#include <memory>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/workload_frame_renderer.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/textures/texture_cache.h"
#include "tests/renderer/frame/workload_thread_fixture.h"

namespace cvtest {

class PairRendererFixture : public WorkloadThreadFixture {
protected:
    void SetUp() override {
        WorkloadThreadFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        if (withUber()) {
            uber = std::make_unique<VE64::RasterShaderUber>(device.get(), rhi::RenderShaderFormat::SPIRV,
                                                            rhi::RenderMultisampling{}, library.get(), 3,
                                                            VE64::UberBuild::OnDemand);
        }
        // With render to RAM the calling thread's state uses the uploaders at the
        // same time, so the workload thread is given none (as in the program).
        std::vector<VE64::BufferUploader*> given;
        if (!withRenderToRAM()) given = {uploaders[0].get(), uploaders[1].get()};
        renderer = std::make_unique<VE64::PairFrameRenderer>(uber.get(), given);
        if (withTextures()) {
            textureDirect = std::make_unique<VE64::RenderWorker>(device.get(), "Texture Direct",
                                                                 rhi::RenderCommandListType::DIRECT);
            textureCopy = std::make_unique<VE64::RenderWorker>(device.get(), "Texture Copy",
                                                               rhi::RenderCommandListType::COPY);
            textureCache = std::make_unique<VE64::TextureCache>(textureDirect.get(), textureCopy.get(), 1, library.get());
        }
        VE64::ComponentLinks links;
        links.textureCache = textureCache.get();
        emulatorConfig.framebuffer.renderToRAM = withRenderToRAM();
        if (withRenderToRAM()) {
            shaderCache = std::make_unique<VE64::RasterShaderCache>();
            shaderCache->uber = uber.get();
            links.rasterShaderCache = shaderCache.get();
        }
        links.emulatorConfig = &emulatorConfig;
        links.enhancementConfig = &enhancementConfig;
        startWorkloads(renderer.get(), links);
    }
    void TearDown() override {
        stopWorkloads();
        renderer.reset();
        shaderCache.reset();
        textureCache.reset();
        textureCopy.reset();
        textureDirect.reset();
        uber.reset();
        WorkloadThreadFixture::TearDown();
    }

    virtual bool withUber() const { return false; }
    virtual bool withTextures() const { return false; }
    virtual bool withRenderToRAM() const { return false; }

    VE64::EmulatorConfiguration emulatorConfig;
    VE64::EnhancementConfiguration enhancementConfig;
    std::unique_ptr<VE64::RenderWorker> textureDirect, textureCopy;
    std::unique_ptr<VE64::TextureCache> textureCache;
    std::unique_ptr<VE64::RasterShaderUber> uber;
    std::unique_ptr<VE64::RasterShaderCache> shaderCache;  // the render to RAM's pipelines
    std::unique_ptr<VE64::PairFrameRenderer> renderer;
};

}  // namespace cvtest
