#pragma once
// The uber raster pipelines: one vertex and one pixel program that read each draw's
// state from the per-draw buffer, so any draw state draws at once. Eight pipelines,
// one per combination of depth test, depth write and alpha accumulation, built on
// background threads (pipeline 0 first and alone), and the three post-blend noise
// pipelines, built on the constructing thread meanwhile. Also owns the pipeline
// layout of every raster pipeline. Built on demand instead, each of the eight is
// made by the first call that asks for it, and the others only by a full wait: for
// a renderer that draws a few known states and goes (a driver compiles the large
// pixel program anew for each pipeline).
//
// On a device that sets depth state while recording, the four pipelines of one
// alpha-accumulation switch share one device pipeline: the first of them made
// compiles it, the other three carry only their depth test and write, which binding
// them sets. So two compilations make the eight, and each group is built on one
// thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "renderer/rhi/render_interface.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/raster_pipeline.h"

namespace VE64 {

class ShaderLibrary;

// A raster pipeline the device could not make: start-up cannot go on.
class RasterShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The push constants of every raster draw.
struct RasterParams {
    uint32_t renderIndex = 0;
    // The draw's own RenderIndices fields that the pixel stage reads at every
    // pixel, given again here (the same values as the draw's record): a CPU
    // driver reads a constant once per draw where a storage-buffer read at an
    // index it cannot see is the same draw's costs it at every pixel.
    uint32_t instanceIndex = 0;
    uint32_t rdpTileIndex = 0;
    uint32_t rdpTileCount = 0;
    float screenScale[2] = {1.0f, 1.0f};
    float screenOffset[2] = {0.0f, 0.0f};
};
static_assert(sizeof(RasterParams) == 32);

// Constant buffer at set 0, binding 1.
struct FrameParams {
    uint32_t frameCount = 0;
    uint32_t viewUbershaders = 0;
    float ditherNoiseStrength = 0.0f;
};
static_assert(sizeof(FrameParams) == 12);

// Constant buffer at set 3, binding 0.
struct FramebufferParams {
    float resolution[2] = {};
    float resolutionScale[2] = {1.0f, 1.0f};
    float horizontalMisalignment = 0.0f;
};
static_assert(sizeof(FramebufferParams) == 20);

// An embedded SPIR-V program.
struct RasterProgram {
    const uint32_t* words = nullptr;
    uint64_t size = 0;
    const char* name = "";
};

class RasterShaderUber {
public:
    static constexpr uint32_t kPipelineCount = 8;
    static constexpr uint32_t kMaxThreads = 8;

    RasterShaderUber(rhi::RenderDevice* device, rhi::RenderShaderFormat shaderFormat,
                     const rhi::RenderMultisampling& multisampling, const ShaderLibrary* shaderLibrary,
                     uint32_t threadCount, UberBuild build = UberBuild::Ahead);
    RasterShaderUber(const RasterShaderUber&) = delete;
    RasterShaderUber& operator=(const RasterShaderUber&) = delete;
    ~RasterShaderUber();

    // Blocks until the eight pipelines exist; cheap after the first call. Raises
    // RasterShaderError, once, naming every pipeline the device could not make.
    // Built on demand, it makes the ones not asked for yet.
    void waitForPipelineCreation();
    // What a workload that draws waits for: every pipeline when they are built
    // ahead, nothing when each is made on demand.
    void waitForDrawing();
    // Pipeline depthCompare + 2 depthUpdate + 4 alphaAdd. Built on demand, the
    // first call for a pipeline makes it (null when the device cannot: the failure
    // is logged once and named by waitForPipelineCreation).
    const rhi::RenderPipeline* getPipeline(bool depthCompare, bool depthUpdate, bool alphaAdd) const;
    UberBuild build() const { return build_; }
    static uint32_t pipelineIndex(bool depthCompare, bool depthUpdate, bool alphaAdd) {
        return uint32_t(depthCompare) + 2u * uint32_t(depthUpdate) + 4u * uint32_t(alphaAdd);
    }

    // The programs of a texture-array form and sample count (the multisampled pixel
    // program for 2 samples or more).
    static RasterProgram vertexProgram();
    static RasterProgram pixelProgram(TextureArrayForm form, uint32_t sampleCount);
    // Post-blend programs: 0 additive, 1 subtractive, 2 negative.
    static RasterProgram postBlendProgram(uint32_t index);
    // The specialisable modules: vertex with or without flat colour, pixel by flat
    // colour, sample count and texture-array form.
    static RasterProgram specialisableVertexProgram(bool flatColor);
    static RasterProgram specialisablePixelProgram(bool flatColor, TextureArrayForm form, uint32_t sampleCount);

    // The order in which thread k builds its pipelines (for `threadCount` threads):
    // round robin, or, when the depth state is shared, each alpha group whole on one
    // of at most two threads.
    static std::vector<std::vector<uint32_t>> jobOrder(uint32_t threadCount, bool sharedDepthState = false);
    // Whether the pipelines of one alpha switch share a device pipeline.
    bool sharedDepthState() const { return sharedDepthState_; }

    std::unique_ptr<rhi::RenderPipeline> pipelines[kPipelineCount];
    std::unique_ptr<rhi::RenderPipeline> postBlendNoiseAddPipeline;
    std::unique_ptr<rhi::RenderPipeline> postBlendNoiseSubtractPipeline;
    std::unique_ptr<rhi::RenderPipeline> postBlendNoiseNegativePipeline;
    std::mutex pipelinesMutex;
    std::condition_variable pipelinesCondition;
    bool pipelinesCreated = false;
    std::unique_ptr<rhi::RenderPipelineLayout> pipelineLayout;
    std::vector<std::vector<RasterPipelineSetup>> threadJobs;
    std::vector<std::thread> pipelineThreads;
    std::unique_ptr<rhi::RenderShader> vertexShader;
    std::unique_ptr<rhi::RenderShader> pixelShader;
    TextureArrayForm textureArrayForm = TextureArrayForm::Limited;

    // What makes each uber pipeline: createRasterPipeline; tests put a failing one
    // in its place before construction.
    using PipelineFactory = std::unique_ptr<rhi::RenderPipeline> (*)(const RasterPipelineSetup&);
    static PipelineFactory pipelineFactory;
    // Set when the object is destroyed: pipelines not begun are skipped.
    std::atomic<bool> abandoned{false};

private:
    void buildPipelines(uint32_t thread);
    void buildOnDemand(uint32_t index);
    // The pipeline to share: one of the same alpha group made already, if any.
    const rhi::RenderPipeline* depthStateBase(uint32_t index) const;
    std::unique_ptr<rhi::RenderPipeline> makePipeline(RasterPipelineSetup setup) const;
    void buildPostBlendPipelines(rhi::RenderDevice* device, const rhi::RenderMultisampling& multisampling,
                                 rhi::RenderFormat colorFormat);

    // Whether pipeline 0 has been attempted (made or failed), under pipelinesMutex.
    bool firstPipelineDone = false;
    std::vector<std::string> failures;
    std::mutex failuresMutex;
    bool failureReported = false;
    UberBuild build_ = UberBuild::Ahead;
    // Each pipeline's setup; on demand, whether it has been attempted.
    RasterPipelineSetup setups_[kPipelineCount];
    std::once_flag onDemandOnce_[kPipelineCount];
    bool sharedDepthState_ = false;
    // On demand with shared depth state: one alpha group is made by one thread at a time.
    std::mutex groupMutex_[2];
};

}  // namespace VE64
