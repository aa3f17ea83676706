/*
 * Picks the embedded SPIR-V programs of the raster pipelines and builds the eight uber pipelines
 * and the three post-blend ones from them. The constructor makes the shaders, the layout and one
 * setup per pipeline, then hands the setups to worker threads or keeps them for buildOnDemand,
 * which getPipeline calls. Workers past the first hold back until pipeline 0 has been tried, and
 * failures from any thread gather in one mutex-guarded list. waitForPipelineCreation joins the
 * workers, releases the shaders and raises that list as one error, so pipelines built ahead are
 * read after it. The destructor sets the abandon flag and goes through the same wait.
 */
#include "renderer/shaders/raster_shader_uber.h"

#include <algorithm>

#include "common/log.h"
#include "renderer/shaders/shader_library.h"

#include "post_blend_noise_add_frag.spv.h"
#include "post_blend_noise_negative_frag.spv.h"
#include "post_blend_noise_subtract_frag.spv.h"
#include "raster_spec_flat_ps_frag.spv.h"
#include "raster_spec_flat_ps_ms_frag.spv.h"
#include "raster_spec_flat_vs_vert.spv.h"
#include "raster_spec_indexed_flat_ps_frag.spv.h"
#include "raster_spec_indexed_flat_ps_ms_frag.spv.h"
#include "raster_spec_indexed_ps_frag.spv.h"
#include "raster_spec_indexed_ps_ms_frag.spv.h"
#include "raster_spec_ps_frag.spv.h"
#include "raster_spec_ps_ms_frag.spv.h"
#include "raster_spec_vs_vert.spv.h"
#include "raster_uber_frag.spv.h"
#include "raster_uber_indexed_frag.spv.h"
#include "raster_uber_indexed_ms_frag.spv.h"
#include "raster_uber_ms_frag.spv.h"
#include "raster_uber_vert.spv.h"

namespace VE64 {
namespace {

// The symbol has to be the embedded array itself: sizeof then gives the program's length in bytes,
// where a pointer would give the pointer's own size.
#define CV_PROGRAM(symbol, label) RasterProgram{symbol, sizeof(symbol), label}

}  // namespace

RasterProgram RasterShaderUber::vertexProgram() {
    return CV_PROGRAM(raster_uber_vert, "uber vertex");
}

// A sample count of 0 or 1 selects the single-sampled program. The constructor passes the
// texture-array form it also builds the descriptor sets with, so program and layout agree.
RasterProgram RasterShaderUber::pixelProgram(TextureArrayForm form, uint32_t sampleCount) {
    const bool multisampled = sampleCount >= 2;
    if (form == TextureArrayForm::Boundless) {
        return multisampled ? CV_PROGRAM(raster_uber_indexed_ms_frag, "uber pixel, indexed, multisampled")
                            : CV_PROGRAM(raster_uber_indexed_frag, "uber pixel, indexed");
    }
    return multisampled ? CV_PROGRAM(raster_uber_ms_frag, "uber pixel, multisampled")
                        : CV_PROGRAM(raster_uber_frag, "uber pixel");
}

// The index is also the position in the target list of buildPostBlendPipelines. A value above 1
// gives the negative program, so there is no failing case.
RasterProgram RasterShaderUber::postBlendProgram(uint32_t index) {
    switch (index) {
    case 0: return CV_PROGRAM(post_blend_noise_add_frag, "post-blend noise add");
    case 1: return CV_PROGRAM(post_blend_noise_subtract_frag, "post-blend noise subtract");
    default: return CV_PROGRAM(post_blend_noise_negative_frag, "post-blend noise negative");
    }
}

RasterProgram RasterShaderUber::specialisableVertexProgram(bool flatColor) {
    return flatColor ? CV_PROGRAM(raster_spec_flat_vs_vert, "specialisable vertex, flat colour")
                     : CV_PROGRAM(raster_spec_vs_vert, "specialisable vertex");
}

// Three two-way choices lead to eight modules. Form is tested first, then flat colour, then sample
// count: Boundless, flat and 4 samples end at raster_spec_indexed_flat_ps_ms_frag.
RasterProgram RasterShaderUber::specialisablePixelProgram(bool flatColor, TextureArrayForm form,
                                                          uint32_t sampleCount) {
    const bool ms = sampleCount >= 2;
    if (form == TextureArrayForm::Boundless) {
        if (flatColor) {
            return ms ? CV_PROGRAM(raster_spec_indexed_flat_ps_ms_frag, "specialisable pixel, indexed, flat, ms")
                      : CV_PROGRAM(raster_spec_indexed_flat_ps_frag, "specialisable pixel, indexed, flat");
        }
        return ms ? CV_PROGRAM(raster_spec_indexed_ps_ms_frag, "specialisable pixel, indexed, ms")
                  : CV_PROGRAM(raster_spec_indexed_ps_frag, "specialisable pixel, indexed");
    }
    if (flatColor) {
        return ms ? CV_PROGRAM(raster_spec_flat_ps_ms_frag, "specialisable pixel, flat, ms")
                  : CV_PROGRAM(raster_spec_flat_ps_frag, "specialisable pixel, flat");
    }
    return ms ? CV_PROGRAM(raster_spec_ps_ms_frag, "specialisable pixel, ms")
              : CV_PROGRAM(raster_spec_ps_frag, "specialisable pixel");
}

#undef CV_PROGRAM

// Shared by all objects and read at each uber pipeline made, on whichever thread makes it, without
// a lock. The post-blend pipelines do not go through it.
RasterShaderUber::PipelineFactory RasterShaderUber::pipelineFactory = &createRasterPipeline;

// Pipeline 0 comes out first in the list of thread 0, which buildPipelines relies on: the other
// threads wait for it. With 3 threads and no sharing the lists are 0 3 6, 1 4 7 and 2 5; with
// sharing and 2 threads they are 0 1 2 3 and 4 5 6 7.
std::vector<std::vector<uint32_t>> RasterShaderUber::jobOrder(uint32_t threadCount, bool sharedDepthState) {
    // A count of 0 becomes one thread. Sharing caps it at 2 because there are two alpha groups and
    // a group must not be split.
    const uint32_t threads = std::clamp(threadCount, 1u, sharedDepthState ? 2u : kMaxThreads);
    std::vector<std::vector<uint32_t>> order(threads);
    for (uint32_t i = 0; i < kPipelineCount; i++) {
        // Pipelines 0-3 and 4-7 differ in depth state only.
        order[sharedDepthState ? (i / 4) % threads : i % threads].push_back(i);
    }
    return order;
}

// Bit 2 of the index is the alpha switch, so index 6 looks through 4, 5 and 7. The slots are read
// without a lock: a caller must be the one thread working on that group. Null means nothing in the
// group exists yet, and the pipeline being made gets no base to share.
const rhi::RenderPipeline* RasterShaderUber::depthStateBase(uint32_t index) const {
    const uint32_t group = index & 4u;
    for (uint32_t i = group; i < group + 4; i++) {
        if (i != index && pipelines[i] != nullptr) return pipelines[i].get();
    }
    return nullptr;
}

// Takes the setup by value, so the base pointer goes into a copy and the stored setup stays as the
// constructor wrote it.
std::unique_ptr<rhi::RenderPipeline> RasterShaderUber::makePipeline(RasterPipelineSetup setup) const {
    if (sharedDepthState_) {
        setup.dynamicDepth = true;
        // A setup carries no number, so its index is worked out again from the three switches.
        setup.dynamicDepthBase =
            depthStateBase(pipelineIndex(setup.depthCompare, setup.depthUpdate, setup.alphaAdd));
    }
    return pipelineFactory(setup);
}

RasterShaderUber::RasterShaderUber(rhi::RenderDevice* device, rhi::RenderShaderFormat shaderFormat,
                                   const rhi::RenderMultisampling& multisampling, const ShaderLibrary* shaderLibrary,
                                   uint32_t threadCount, UberBuild build)
    : build_(build) {
    // Marking the pipelines as created lets later waits return at once instead of raising an
    // error; the pipeline slots stay null.
    if (shaderFormat != rhi::RenderShaderFormat::SPIRV || device == nullptr || shaderLibrary == nullptr) {
        // Nothing to build: this build carries SPIR-V programs only.
        pipelinesCreated = true;
        return;
    }
    // setupCommonShaders of the library chooses this form, so it has to run before this
    // constructor.
    textureArrayForm = shaderLibrary->textureArrayForm;
    const RasterProgram vertex = vertexProgram();
    const RasterProgram pixel = pixelProgram(textureArrayForm, multisampling.sampleCount);
    vertexShader = device->createShader(vertex.words, vertex.size, "main", shaderFormat);
    pixelShader = device->createShader(pixel.words, pixel.size, "main", shaderFormat);

    PipelineLayoutBuilder layout;
    layout.begin(false, true);
    layout.addPushConstant(0, 0, 0, sizeof(RasterParams),
                           rhi::RenderShaderStageFlag::VERTEX | rhi::RenderShaderStageFlag::PIXEL);
    const DrawDataDescriptorSet drawData(shaderLibrary, device->getCapabilities().raytracing);
    const uint32_t capacity = TextureArrayDescriptorSet::capacity(textureArrayForm);
    const TextureArrayDescriptorSet textures(capacity, textureArrayForm);
    const TextureArrayDescriptorSet tmem(capacity, textureArrayForm);
    const FramebufferDescriptorSet framebuffer;
    // The order of these calls gives the set numbers: draw data is set 0, textures 1, tmem 2 and
    // the framebuffer 3, the numbers the constant buffers in the header are declared for.
    layout.addDescriptorSet(drawData.desc());
    layout.addDescriptorSet(textures.desc());
    layout.addDescriptorSet(tmem.desc());
    layout.addDescriptorSet(framebuffer.desc());
    layout.end();
    pipelineLayout = layout.create(device);
    // Thrown while no worker exists yet. Once threads run, leaving the constructor by an exception
    // would destroy joinable threads, which ends the process.
    if (vertexShader == nullptr || pixelShader == nullptr || pipelineLayout == nullptr) {
        throw RasterShaderError(std::string("Raster pipelines: the device could not make the ") +
                                (pipelineLayout == nullptr ? "pipeline layout" : "uber programs") + ".");
    }

    // Has to be set before the first worker starts, since makePipeline reads it there without a
    // lock.
    sharedDepthState_ = device->getCapabilities().dynamicDepthState;
    // On demand the order is empty, so no job lists and no threads come from the loops below; the
    // setups are filled in all the same.
    const std::vector<std::vector<uint32_t>> order =
        build_ == UberBuild::Ahead ? jobOrder(threadCount, sharedDepthState_) : std::vector<std::vector<uint32_t>>{};
    const uint32_t threads = uint32_t(order.size());
    threadJobs.resize(threads);
    for (uint32_t i = 0; i < kPipelineCount; i++) {
        RasterPipelineSetup setup;
        setup.device = device;
        setup.pipelineLayout = pipelineLayout.get();
        setup.vertexShader = vertexShader.get();
        setup.pixelShader = pixelShader.get();
        setup.memoryBlend = true;
        setup.cullFront = false;
        setup.depthClipOff = true;
        // The bits of i follow pipelineIndex: i = 5 tests depth, does not write it and accumulates
        // alpha. buildPipelines turns the switches back into the slot number, so both must change
        // together.
        setup.depthCompare = (i & 1u) != 0;
        setup.depthUpdate = (i & 2u) != 0;
        setup.alphaAdd = (i & 4u) != 0;
        setup.highColor = shaderLibrary->usesHDR;
        setup.multisampling = multisampling;
        setups_[i] = setup;
    }
    for (uint32_t k = 0; k < threads; k++) {
        for (const uint32_t i : order[k]) threadJobs[k].push_back(setups_[i]);
    }
    // Starts after all the job lists are complete, because workers read them without a lock.
    for (uint32_t k = 0; k < threads; k++) pipelineThreads.emplace_back([this, k] { buildPipelines(k); });

    // Runs beside the workers and uses the vertex shader and layout they use; none of these is
    // released before the full wait.
    buildPostBlendPipelines(device, multisampling, shaderLibrary->colorFormat());
}

RasterShaderUber::~RasterShaderUber() {
    // Pipelines not begun yet are not wanted any more: quitting during the
    // start waits for the ones being compiled only.
    {
        // The flag is atomic, yet it is set under the mutex so that a worker cannot test it, find
        // it false and fall asleep after the notification has gone by.
        std::lock_guard<std::mutex> lock(pipelinesMutex);
        abandoned = true;
    }
    pipelinesCondition.notify_all();
    try {
        waitForPipelineCreation();
    } catch (const RasterShaderError&) {
        // Already reported when it was raised, or the object is torn down during
        // the failed start-up that raised it.
    }
    // No worker is left at this point: the wait joins them before it can raise, and an early
    // return means they were joined before.
    vertexShader.reset();
    pixelShader.reset();
    pipelineThreads.clear();
    threadJobs.clear();
    for (auto& pipeline : pipelines) pipeline.reset();
    postBlendNoiseAddPipeline.reset();
    postBlendNoiseSubtractPipeline.reset();
    postBlendNoiseNegativePipeline.reset();
    pipelineLayout.reset();
}

void RasterShaderUber::buildPipelines(uint32_t thread) {
    if (thread != 0) {
        std::unique_lock<std::mutex> lock(pipelinesMutex);
        // The condition is tested before sleeping, so a worker that starts after pipeline 0 was
        // tried does not wait for a notification already sent.
        pipelinesCondition.wait(lock, [this] { return firstPipelineDone || abandoned; });
        // Without pipeline 0 start-up fails: building the rest would only delay it.
        if (abandoned || pipelines[0] == nullptr) return;
    }
    for (const RasterPipelineSetup& setup : threadJobs[thread]) {
        // Tested between pipelines; a compilation under way runs to its end.
        if (abandoned) return;
        const uint32_t index = pipelineIndex(setup.depthCompare, setup.depthUpdate, setup.alphaAdd);
        // When sharing, this thread alone writes the slots of its alpha groups.
        std::unique_ptr<rhi::RenderPipeline> pipeline = makePipeline(setup);
        if (pipeline == nullptr) {
            std::lock_guard<std::mutex> lock(failuresMutex);
            failures.push_back("uber pipeline " + std::to_string(index));
        }
        if (index == 0) {
            {
                // The slot and the flag change under one lock, so a woken worker sees the result
                // of the attempt. The flag is set on failure too, or the others would sleep until
                // the object goes away.
                std::lock_guard<std::mutex> lock(pipelinesMutex);
                pipelines[0] = std::move(pipeline);
                firstPipelineDone = true;
            }
            pipelinesCondition.notify_all();
            if (pipelines[0] == nullptr) return;
        } else {
            // No lock is needed: each index stands in one job list, and other threads read the
            // slot after the join.
            pipelines[index] = std::move(pipeline);
        }
    }
}

void RasterShaderUber::buildPostBlendPipelines(rhi::RenderDevice* device,
                                               const rhi::RenderMultisampling& multisampling,
                                               rhi::RenderFormat colorFormat) {
    std::unique_ptr<rhi::RenderPipeline>* targets[] = {&postBlendNoiseAddPipeline, &postBlendNoiseSubtractPipeline,
                                                       &postBlendNoiseNegativePipeline};
    // A failure is noted and the loop goes on, so the later error can name all the programs that
    // failed, not just the first.
    for (uint32_t i = 0; i < 3; i++) {
        const RasterProgram program = postBlendProgram(i);
        std::unique_ptr<rhi::RenderShader> shader =
            device->createShader(program.words, program.size, "main", rhi::RenderShaderFormat::SPIRV);
        if (shader == nullptr) {
            std::lock_guard<std::mutex> lock(failuresMutex);
            failures.push_back(program.name);
            continue;
        }
        rhi::RenderGraphicsPipelineDesc desc;
        desc.pipelineLayout = pipelineLayout.get();
        desc.vertexShader = vertexShader.get();
        desc.pixelShader = shader.get();
        desc.primitiveTopology = rhi::RenderPrimitiveTopology::TRIANGLE_LIST;
        desc.cullMode = rhi::RenderCullMode::NONE;
        desc.frontFace = rhi::RenderFrontFace::CLOCKWISE;
        // Depth is neither tested nor written, but the depth format is still given so that the
        // pipeline matches a framebuffer with a depth attachment.
        desc.depthEnabled = false;
        desc.depthWriteEnabled = false;
        desc.depthClipEnabled = false;
        desc.renderTargetCount = 1;
        desc.renderTargetFormat[0] = colorFormat;
        desc.depthTargetFormat = rhi::RenderFormat::D32_FLOAT;
        desc.multisampling = multisampling;
        desc.inputSlots = rasterInputSlots(desc.inputSlotsCount);
        desc.inputElements = rasterInputElements(desc.inputElementsCount);
        rhi::RenderBlendDesc& blend = desc.renderTargetBlend[0];
        blend.blendEnabled = true;
        blend.srcBlend = rhi::RenderBlend::ONE;
        blend.dstBlend = rhi::RenderBlend::ONE;
        // With both factors ONE the result is target plus noise for index 0 and target minus noise
        // for 1 and 2: a target of 0.5 and noise of 0.1 give 0.6 or 0.4.
        blend.blendOp = i == 0 ? rhi::RenderBlendOperation::ADD : rhi::RenderBlendOperation::REV_SUBTRACT;
        // Factors ZERO and ONE keep the target's alpha as it is.
        blend.srcBlendAlpha = rhi::RenderBlend::ZERO;
        blend.dstBlendAlpha = rhi::RenderBlend::ONE;
        blend.blendOpAlpha = rhi::RenderBlendOperation::ADD;
        *targets[i] = device->createGraphicsPipeline(desc);
        if (*targets[i] == nullptr) {
            std::lock_guard<std::mutex> lock(failuresMutex);
            failures.push_back(program.name);
        }
    }
}

void RasterShaderUber::buildOnDemand(uint32_t index) {
    // Callers asking for the same index at once wait for the first and then see its slot filled. A
    // failed attempt counts as done, so the slot stays null and is not tried again.
    std::call_once(onDemandOnce_[index], [this, index] {
        // When sharing, one thread at a time makes a group's pipelines: the first
        // compiles the device pipeline, the later ones share it.
        std::unique_lock<std::mutex> group(groupMutex_[(index >> 2) & 1u], std::defer_lock);
        if (sharedDepthState_) group.lock();
        std::unique_ptr<rhi::RenderPipeline> pipeline = makePipeline(setups_[index]);
        if (pipeline == nullptr) {
            const std::string name = "uber pipeline " + std::to_string(index);
            cvlog::log(cvlog::Renderer, "Raster pipelines: the device could not make %s.", name.c_str());
            std::lock_guard<std::mutex> lock(failuresMutex);
            failures.push_back(name);
        }
        // Still under the group lock when sharing, so the next pipeline of the group finds this
        // one as its base.
        pipelines[index] = std::move(pipeline);
    });
}

void RasterShaderUber::waitForDrawing() {
    if (build_ == UberBuild::Ahead) waitForPipelineCreation();
}

// The created flag and the thread list have no lock, so the first full wait must not run on two
// threads at once.
void RasterShaderUber::waitForPipelineCreation() {
    if (pipelinesCreated) {
        return;
    }
    if (build_ == UberBuild::OnDemand) {
        // The ones not asked for yet are made now, unless the object is going away.
        for (uint32_t i = 0; i < kPipelineCount && !abandoned; i++) buildOnDemand(i);
    }
    for (std::thread& thread : pipelineThreads) {
        if (thread.joinable()) thread.join();
    }
    pipelineThreads.clear();
    for (auto& jobs : threadJobs) jobs.clear();
    // The pipelines have been attempted by now, or given up at destruction, and nothing builds
    // from the shaders after this.
    vertexShader.reset();
    pixelShader.reset();
    // Set before the error is raised, so a second call returns at once and the error comes up a
    // single time.
    pipelinesCreated = true;
    if (!failures.empty() && !failureReported) {
        failureReported = true;
        std::string names;
        // Read without the mutex, as the workers are joined. The names stand in the order the
        // failures happened, for example "uber pipeline 3, post-blend noise add".
        for (const std::string& failure : failures) names += (names.empty() ? "" : ", ") + failure;
        const std::string message = "Raster pipelines: the device could not make " + names + ".";
        cvlog::log(cvlog::Renderer, "%s", message.c_str());
        throw RasterShaderError(message);
    }
}

// Built ahead, the slot is read without a lock, so a caller goes through waitForDrawing first.
const rhi::RenderPipeline* RasterShaderUber::getPipeline(bool depthCompare, bool depthUpdate, bool alphaAdd) const {
    const uint32_t index = pipelineIndex(depthCompare, depthUpdate, alphaAdd);
    // The object is never const itself: asking makes the pipeline.
    if (build_ == UberBuild::OnDemand) const_cast<RasterShaderUber*>(this)->buildOnDemand(index);
    return pipelines[index].get();
}

}  // namespace VE64
