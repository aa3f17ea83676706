// The GPU operations of a render target beyond clearing: conversions between
// colour and depth, resolves and downsampling.
#include <algorithm>
#include <cmath>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/texture_pool.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/shader_library.h"

namespace VE64 {

namespace {

using rhi::RenderTextureLayout;

bool usable(const ShaderPipelineEntry* entry, const char* what) {
    if (entry != nullptr && entry->built()) return true;
    static cvlog::Limiter limiter(4);
    if (limiter.allow()) cvlog::log(cvlog::Renderer, "Render target: no pipeline for %s", what);
    return false;
}

}  // namespace

// Clips the drawn rectangle to the target's left and top edges and passes the rest to
// copyFromTarget. False means that nothing was handed on, because the source was missing or empty
// or because no area was left.
bool RenderTarget::copyDrawnAreaFrom(RenderWorker* worker, RenderTarget* source, const FixedRect& drawn,
                                     const ShaderLibrary* shaderLibrary) {
    const int32_t left = std::max(0, drawn.left(false)), top = std::max(0, drawn.top(false));
    // Measured from the clamped edges, so the part cut off is not counted: a left of -5 with a
    // right of 20 gives left 0 and width 20, not 25.
    const int32_t width = drawn.right(true) - left, height = drawn.bottom(true) - top;
    // The sizes are tested while still signed. A right of 10 with a left of 30 gives -20, which
    // would turn into a huge width in the uint32_t cast below.
    if (source == nullptr || source->isEmpty() || width <= 0 || height <= 0) return false;
    copyFromTarget(worker, source, uint32_t(left), uint32_t(top), uint32_t(width), uint32_t(height), shaderLibrary);
    return true;
}

// Draws the source into this target with a shader that converts between colour and depth. The
// direction follows from this target's usage and the source's format, and a pair that fits neither
// direction returns before any command is recorded.
void RenderTarget::copyFromTarget(RenderWorker* worker, RenderTarget* source, uint32_t left, uint32_t top,
                                  uint32_t w, uint32_t h, const ShaderLibrary* shaderLibrary) {
    if (isEmpty() || source == nullptr || source->isEmpty()) return;
    // A multisampled texture is read through a different shader resource type than a plain one, so
    // each direction has two pipelines.
    const bool multisampledSource = source->multisampling.sampleCount > 1;
    const ShaderPipelineEntry* entry = nullptr;
    RenderTextureLayout layout;
    if (usage != kUsageDepth && source->format == depthBufferFormat()) {
        entry = multisampledSource ? &shaderLibrary->renderTargetCopyDepthToColorMultisampled
                                   : &shaderLibrary->renderTargetCopyDepthToColor;
        layout = RenderTextureLayout::COLOR_WRITE;
        ensureColorFramebuffer(worker->device);
    } else if (usage == kUsageDepth && source->format == colorBufferFormat(usesHDR)) {
        // The test above uses this target's own usesHDR, so a colour source whose format differs
        // from that setting is not copied.
        entry = multisampledSource ? &shaderLibrary->renderTargetCopyColorToDepthMultisampled
                                   : &shaderLibrary->renderTargetCopyColorToDepth;
        layout = RenderTextureLayout::DEPTH_WRITE;
        ensureDepthFramebuffer(worker->device);
    } else {
        return;  // colour to colour and depth to depth are not offered
    }
    // Tested only after the ensure calls, since on first use the framebuffer may not exist before
    // them. Nothing has been recorded yet, so returning here leaves the command list and `dirty`
    // as they were.
    if (!usable(entry, "a copy between colour and depth") || !framebuffer) return;

    // The set is kept on the source and written once, so later copies from the same source reuse
    // it. It stays bound to the texture and view the source has now; code that replaces those must
    // drop the set too.
    if (!source->targetCopySet) {
        source->targetCopySet = std::make_unique<RenderTargetCopyDescriptorSet>(worker->device);
        source->targetCopySet->get()->setTexture(source->targetCopySet->gInput, source->texture.get(),
                                                 RenderTextureLayout::SHADER_READ, source->textureView.get());
    }
    rhi::RenderCommandList* list = worker->commandList.get();
    rhi::RenderTextureBarrier barriers[3] = {{texture.get(), layout},
                                             {source->texture.get(), RenderTextureLayout::SHADER_READ}};
    uint32_t count = 2;
    // The depth pass also has the dummy texture as a colour attachment, which needs a writable
    // layout of its own; the array's third entry is kept for it.
    if (usage == kUsageDepth) barriers[count++] = {dummyTexture.get(), RenderTextureLayout::COLOR_WRITE};
    list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, count);
    list->setFramebuffer(framebuffer.get());
    const rhi::RenderViewport viewport{float(left), float(top), float(w), float(h), 0.0f, 1.0f};
    // The viewport takes a size but the scissor takes far edges: left 16, top 8, w 320 and h 200
    // give a scissor from (16, 8) to (336, 208).
    const rhi::RenderRect scissor{int32_t(left), int32_t(top), int32_t(left + w), int32_t(top + h)};
    list->setViewports(&viewport, 1);
    list->setScissors(&scissor, 1);
    list->setPipeline(entry->pipeline.get());
    list->setGraphicsPipelineLayout(entry->pipelineLayout.get());
    list->setGraphicsDescriptorSet(source->targetCopySet->get(), 0);
    const RenderTargetCopyCB constants{usesHDR ? 1u : 0u};
    list->setGraphicsPushConstants(0, &constants);
    list->drawInstanced(3, 1, 0, 0);
    // Makes the next resolveIfNeeded refresh the resolved texture; without it a multisampled
    // target would go on showing its earlier contents to readers.
    dirty = true;
}

// Records only the draw that turns a multisampled source into single samples, over w by h pixels
// from the origin. The caller must already have moved the source to SHADER_READ and the
// destination to COLOR_WRITE, and must pass a source that is not null.
void RenderTarget::shaderResolve(RenderWorker* worker, RenderTarget* source, rhi::RenderFramebuffer* destination,
                                 uint32_t w, uint32_t h, const ShaderLibrary* shaderLibrary) {
    const ShaderPipelineEntry& entry = shaderLibrary->textureCopyMultisampled;
    if (!usable(&entry, "the shader resolve") || destination == nullptr) return;
    // Cached on the source like the set in copyFromTarget and bound to the same texture and view,
    // but laid out for the resolve pipeline, so the two sets cannot stand in for each other.
    if (!source->resolveSet) {
        source->resolveSet = std::make_unique<TextureCopyDescriptorSet>(worker->device);
        source->resolveSet->get()->setTexture(source->resolveSet->gInput, source->texture.get(),
                                              RenderTextureLayout::SHADER_READ, source->textureView.get());
    }
    rhi::RenderCommandList* list = worker->commandList.get();
    list->setFramebuffer(destination);
    const rhi::RenderViewport viewport{0.0f, 0.0f, float(w), float(h), 0.0f, 1.0f};
    const rhi::RenderRect scissor{0, 0, int32_t(w), int32_t(h)};
    list->setViewports(&viewport, 1);
    list->setScissors(&scissor, 1);
    list->setPipeline(entry.pipeline.get());
    list->setGraphicsPipelineLayout(entry.pipelineLayout.get());
    list->setGraphicsDescriptorSet(source->resolveSet->get(), 0);
    const TextureCopyCB constants{{0.0f, 0.0f}, {float(w), float(h)}};
    list->setGraphicsPushConstants(0, &constants);
    // No vertex data is supplied, so the three vertices of the draw have to come from the vertex
    // shader itself.
    list->setVertexBuffers(0, nullptr, 0, nullptr);
    list->drawInstanced(3, 1, 0, 0);
}

// Brings resolvedTexture up to date with the multisampled texture. `dirty` makes repeated calls
// free until something is drawn again; a target with one sample returns at once and keeps its
// flag.
void RenderTarget::resolveIfNeeded(RenderWorker* worker, const ShaderLibrary* shaderLibrary) {
    if (!dirty || !isMultisampled()) return;
    rhi::RenderCommandList* list = worker->commandList.get();
    if (shaderLibrary->usesHardwareResolve) {
        const rhi::RenderTextureBarrier barriers[] = {{texture.get(), RenderTextureLayout::RESOLVE_SOURCE},
                                                      {resolvedTexture.get(), RenderTextureLayout::RESOLVE_DEST}};
        list->barriers(rhi::RenderBarrierStage::COPY, nullptr, 0, barriers, 2);
        list->resolveTexture(resolvedTexture.get(), texture.get());
    } else {
        const rhi::RenderTextureBarrier barriers[] = {{texture.get(), RenderTextureLayout::SHADER_READ},
                                                      {resolvedTexture.get(), RenderTextureLayout::COLOR_WRITE}};
        list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, 2);
        // Has to come before the call below, because shaderResolve returns without drawing when it
        // is given a null framebuffer.
        ensureResolvedFramebuffer(worker->device);
        shaderResolve(worker, this, resolvedFramebuffer.get(), width, height, shaderLibrary);
    }
    dirty = false;
}

// Fills this target from another target's multisampled texture and takes over its scale values.
// Both must be non-empty.
void RenderTarget::resolveFrom(RenderWorker* worker, RenderTarget* source, const ShaderLibrary* shaderLibrary) {
    if (isEmpty() || source == nullptr || source->isEmpty()) return;
    // Only the area both targets share is resolved: a 640 x 480 source into a 512 x 512 target
    // gives 512 x 480.
    const uint32_t w = std::min(width, source->width), h = std::min(height, source->height);
    rhi::RenderCommandList* list = worker->commandList.get();
    // resolveIfNeeded resolves a whole texture, but this call names a region and a mode, so it
    // also asks for the resolveModes capability and otherwise falls back to the shader.
    if (shaderLibrary->usesHardwareResolve && worker->device->getCapabilities().resolveModes) {
        const rhi::RenderTextureBarrier barriers[] = {{source->texture.get(), RenderTextureLayout::RESOLVE_SOURCE},
                                                      {texture.get(), RenderTextureLayout::RESOLVE_DEST}};
        list->barriers(rhi::RenderBarrierStage::COPY, nullptr, 0, barriers, 2);
        const rhi::RenderRect rect{0, 0, int32_t(w), int32_t(h)};
        list->resolveTextureRegion(texture.get(), 0, 0, source->texture.get(), &rect, rhi::RenderResolveMode::AVERAGE);
    } else {
        // A shader resolve writes single samples, so a target that is itself multisampled receives
        // them in its resolved texture and not in its main one.
        rhi::RenderTexture* destination = isMultisampled() ? resolvedTexture.get() : texture.get();
        const rhi::RenderTextureBarrier barriers[] = {{source->texture.get(), RenderTextureLayout::SHADER_READ},
                                                      {destination, RenderTextureLayout::COLOR_WRITE}};
        list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, 2);
        rhi::RenderFramebuffer* target = nullptr;
        if (isMultisampled()) {
            ensureResolvedFramebuffer(worker->device);
            target = resolvedFramebuffer.get();
        } else {
            ensureColorFramebuffer(worker->device);
            target = framebuffer.get();
        }
        shaderResolve(worker, source, target, w, h, shaderLibrary);
    }
    // The pixels now have the source's scale. downsample and copyFromTexture work from these
    // fields of this target, so stale values would give them the wrong factor or placement.
    resolutionScale = source->resolutionScale;
    downsampleMultiplier = source->downsampleMultiplier;
    misalignX = source->misalignX;
    invMisalignX = source->invMisalignX;
}

// Draws an uploaded image of w by h unscaled pixels into this target, starting at row rowStart and
// enlarged by resolutionScale. It reads the image through the pooled texture's readSet, and a
// depth target uses its own pipeline and framebuffer.
void RenderTarget::copyFromTexture(RenderWorker* worker, PooledTexture* pooled, uint32_t w, uint32_t h,
                                   uint32_t rowStart, const ShaderLibrary* shaderLibrary) {
    if (isEmpty() || pooled == nullptr || pooled->readSet == nullptr) return;
    const bool depth = usage == kUsageDepth;
    const ShaderPipelineEntry& entry = depth ? shaderLibrary->fbChangesDrawDepth : shaderLibrary->fbChangesDrawColor;
    if (!usable(&entry, "drawing an uploaded image")) return;
    if (depth) {
        ensureDepthFramebuffer(worker->device);
    } else {
        ensureColorFramebuffer(worker->device);
    }
    if (!framebuffer || (depth && !dummyTexture)) return;

    rhi::RenderCommandList* list = worker->commandList.get();
    rhi::RenderTextureBarrier barriers[4];
    uint32_t count = 0;
    // At most four entries: the target, the image, the mask and, for depth, the dummy colour
    // attachment. The count grows only for textures that exist, so no barrier names a null one.
    barriers[count++] = {texture.get(), depth ? RenderTextureLayout::DEPTH_WRITE : RenderTextureLayout::COLOR_WRITE};
    if (pooled->texture) barriers[count++] = {pooled->texture.get(), RenderTextureLayout::SHADER_READ};
    if (pooled->maskTexture) barriers[count++] = {pooled->maskTexture.get(), RenderTextureLayout::SHADER_READ};
    if (depth) barriers[count++] = {dummyTexture.get(), RenderTextureLayout::COLOR_WRITE};
    list->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, count);
    list->setFramebuffer(framebuffer.get());

    // A horizontally wider scale keeps square pixels at the vertical scale, centred;
    // otherwise the image spans the width and is centred vertically.
    const float sx = resolutionScale[0], sy = resolutionScale[1];
    rhi::RenderViewport viewport;
    if (sx > sy) {
        // With w 320, h 240, rowStart 10 and scales 4 and 3, the image is 960 wide and 720 high,
        // starting at x (1280 - 960) / 2 = 160 and y 30.
        viewport = {(float(w) * sx - float(w) * sy) / 2.0f, float(rowStart) * sy, float(w) * sy, float(h) * sy,
                    0.0f, 1.0f};
    } else {
        // With w 320, h 240, rowStart 0 and scales 2 and 3, the image is 640 x 480 and starts at y
        // 360 - 240 = 120. Equal scales also come here, and then y is just rowStart times the
        // scale.
        viewport = {0.0f, (float(h) * sy) / 2.0f + float(rowStart) * sy - (float(h) * sx) / 2.0f, float(w) * sx,
                    float(h) * sx, 0.0f, 1.0f};
    }
    // Rounded outwards so that partly covered edge pixels are not cut off: x 10.5 with width 20.25
    // gives a scissor from 10 to 31.
    const rhi::RenderRect scissor{int32_t(std::floor(viewport.x)), int32_t(std::floor(viewport.y)),
                                  int32_t(std::ceil(viewport.x + viewport.width)),
                                  int32_t(std::ceil(viewport.y + viewport.height))};
    list->setViewports(&viewport, 1);
    list->setScissors(&scissor, 1);
    list->setPipeline(entry.pipeline.get());
    list->setGraphicsPipelineLayout(entry.pipelineLayout.get());
    // The shader needs the image's true size because pooled textures are rounded up: a 300 x 200
    // image lies in a 320 x 224 texture.
    const FbChangesDrawCommonCB constants{{w, h}};
    list->setGraphicsPushConstants(0, &constants);
    list->setGraphicsDescriptorSet(pooled->readSet->get(), 0);
    list->setVertexBuffers(0, nullptr, 0, nullptr);
    list->drawInstanced(3, 1, 0, 0);
    dirty = true;
}

// Shrinks the target by downsampleMultiplier with a compute box filter into a texture that is kept
// between calls. The resolve comes first, since the filter reads readableTexture() and would
// otherwise miss the latest draws.
void RenderTarget::downsample(RenderWorker* worker, const ShaderLibrary* shaderLibrary) {
    if (isEmpty() || !usable(&shaderLibrary->boxFilter, "downsampling")) return;
    resolveIfNeeded(worker, shaderLibrary);
    // A multiplier of 0 counts as 1, which keeps the divisions below defined.
    const uint32_t a = std::max<uint32_t>(1, downsampleMultiplier);
    // A new factor means a new output size. The descriptor set goes before the texture it binds,
    // and the factor returns to 0 until a replacement exists, so a failed creation is tried again
    // at the next call.
    if (downsampledFactor != a) {
        downsampleSet.reset();
        downsampledTexture.reset();
        downsampledFactor = 0;
    }
    // The remainder is dropped, but a side never falls below 1: with factor 4, a width of 1283
    // gives 320 and a width of 3 gives 1.
    const uint32_t outWidth = width < a ? 1 : width / a, outHeight = height < a ? 1 : height / a;
    if (!downsampledTexture) {
        rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(outWidth, outHeight, 1, colorBufferFormat(usesHDR));
        desc.flags = rhi::RenderTextureFlag::STORAGE | rhi::RenderTextureFlag::UNORDERED_ACCESS;
        downsampledTexture = worker->device->createTexture(desc);
        if (!downsampledTexture) return;
        downsampledTexture->setName("Render Target Downsampled");
        downsampledFactor = a;
    }
    if (!downsampleSet) {
        downsampleSet = std::make_unique<BoxFilterDescriptorSet>(worker->device);
        downsampleSet->get()->setTexture(downsampleSet->gInput, readableTexture(), RenderTextureLayout::SHADER_READ,
                                         readableTextureView());
        downsampleSet->get()->setTexture(downsampleSet->gOutput, downsampledTexture.get(),
                                         RenderTextureLayout::GENERAL);
    }
    rhi::RenderCommandList* list = worker->commandList.get();
    const rhi::RenderTextureBarrier barriers[] = {{readableTexture(), RenderTextureLayout::SHADER_READ},
                                                  {downsampledTexture.get(), RenderTextureLayout::GENERAL}};
    list->barriers(rhi::RenderBarrierStage::COMPUTE, nullptr, 0, barriers, 2);
    const ShaderPipelineEntry& entry = shaderLibrary->boxFilter;
    list->setPipeline(entry.pipeline.get());
    list->setComputePipelineLayout(entry.pipelineLayout.get());
    // Only x carries a misalignment; the y part is fixed at 0.
    const BoxFilterCB constants{{int32_t(width), int32_t(height)}, {int32_t(a), int32_t(a)}, {int32_t(invMisalignX), 0}};
    list->setComputePushConstants(0, &constants);
    list->setComputeDescriptorSet(downsampleSet->get(), 0);
    // One group for each 8 x 8 output texels, rounded up: width 1284 with factor 4 gives 321
    // texels and 41 groups. No barrier follows, so the output stays in GENERAL and its next reader
    // has to transition it.
    list->dispatch(width < a ? 1 : (width / a + 7) / 8, height < a ? 1 : (height / a + 7) / 8, 1);
}

}  // namespace VE64
