/*
 * Draws the workloads of one frame request, pair by pair, on the queue's worker. For each
 * workload, setupPair first finds the framebuffers, targets and scale of the pairs, and every
 * target is grown before any draw call is built, so the draws see final sizes. The recorded pass
 * then walks the pairs in order: start operations, replayPair for those with draws, end
 * operations. replayPair has loadFramebuffer bring the targets up to date, then stamps what was
 * drawn; later loads decide from those stamps. The whole frame runs under renderMutex, and the
 * worker is waited for before the next workload.
 */
#include "renderer/frame/workload_frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/framebuffer_manager.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

namespace {

// Counts rows from the top of the framebuffer to the lower edge of the drawing, not the height of
// the rectangle itself. A rectangle covering rows 100 to 240 gives 240. A negative edge becomes 0
// before the cast, which would otherwise wrap to a huge unsigned height.
uint32_t drawnHeight(const FramebufferPair& pair) {
    return pair.drawColorRect.isEmpty() ? 0u : uint32_t(std::max(0, pair.drawColorRect.bottom(true)));
}

// For such a pair setupPair makes no colour framebuffer and treats the colour address as the place
// of a depth image. The same format value is given to loadFramebuffer for depth rows and stored in
// depth framebuffers.
bool depthOnly(const FramebufferPair& pair) { return pair.colorFormat == 5; }

// A depth address alone is not enough: a pair that neither reads nor writes depth gets no depth
// framebuffer here, and renderFrame lends it the queue's fallback depth target instead.
bool usesDepth(const FramebufferPair& pair) {
    return pair.depthAddress != 0 && (pair.depthRead || pair.depthWrite);
}

}  // namespace

// The steps depend on their order. A pending change of kind is settled first, a changed
// framebuffer is cleared next, and stored rows go on top last. The result is true only when stored
// rows were copied; replayPair uses it to decide whether depth counts as touched.
bool PairFrameRenderer::loadFramebuffer(RenderWorker* worker, RenderTargetManager& targets, TexturePool& pool,
                                        const Workload& workload, uint32_t pairIndex, Framebuffer& framebuffer,
                                        RenderTarget& target, bool changed, uint32_t fmt,
                                        const ShaderLibrary* shaderLibrary) {
    const bool depth = target.usage == RenderTarget::kUsageDepth;
    const uint32_t kind = depth ? Framebuffer::kChangeDepth : Framebuffer::kChangeColor;
    // The old contents of a changed framebuffer are about to be cleared, so a pending copy from
    // the other kind of image is dropped rather than carried out.
    if (changed) {
        framebuffer.clearChanges();
    } else if (framebuffer.hasOtherChange(kind)) {
        // The key uses the kind last drawn, not the kind wanted now, so the lookup names the
        // target that holds the most recent picture.
        RenderTarget* source = targets.get(
            {framebuffer.addressStart, framebuffer.width, framebuffer.siz, framebuffer.drawnType}, false);
        target.copyDrawnAreaFrom(worker, source, framebuffer.drawnRect, shaderLibrary);
        framebuffer.clearChanges();
    }
    if (changed) {
        if (depth) {
            target.clearDepthTarget(worker);
        } else {
            target.clearColorTarget(worker);
        }
        // With the count back at 0, all rows are requested again below and land on the cleared
        // target.
        framebuffer.loadedHeight = 0;
    }
    if (framebuffer.loadedHeight >= framebuffer.height) return false;
    // Only the missing rows are requested. With 200 rows loaded and a height of 240, first is 200
    // and rows is 40, and the copy goes in at row 200, leaving the rows above as they were drawn.
    const uint32_t first = framebuffer.loadedHeight;
    const uint32_t rows = framebuffer.height - first;
    PooledTexture* stored = framebuffer.uploadSnapshot(worker, workload.ramStore, pool, kind, fmt, pairIndex, first,
                                                       rows, shaderLibrary);
    if (stored != nullptr) {
        target.copyFromTexture(worker, stored, framebuffer.width, rows, first, shaderLibrary);
    } else if (first == 0 && !changed) {
        // Nothing stored: the new target starts cleared.
        if (depth) {
            target.clearDepthTarget(worker);
        } else {
            target.clearColorTarget(worker);
        }
    }
    // The height is recorded even when nothing was stored, so the next pair on this framebuffer
    // does not ask for the same rows again. Later growth loads just the added rows.
    framebuffer.loadedHeight = framebuffer.height;
    return stored != nullptr;
}

// The render side's framebuffers and targets of one pair, grown to its drawn size.
PairFrameRenderer::PairTargets PairFrameRenderer::setupPair(WorkloadQueue& queue, const FrameRenderRequest& request,
                                                            Workload& workload, uint32_t pairIndex) {
    PairTargets out;
    const FramebufferPair& pair = workload.pairs[pairIndex];
    // A pair with a null rectangle keeps its null pointers and zero scale. It is not drawn, but
    // renderFrame still prepares and applies its framebuffer operations.
    if (pair.drawColorRect.isNull()) return out;
    out.drawable = true;
    FrameSharedState& shared = *queue.setupRecord().sharedState;
    FramebufferManager& framebuffers = shared.framebufferManager;
    RenderTargetManager& targets = shared.renderTargetManager;
    const uint32_t width = pair.colorWidth;
    out.height = drawnHeight(pair);
    if (usesDepth(pair) || depthOnly(pair)) {
        const uint32_t address = depthOnly(pair) ? pair.colorAddress : pair.depthAddress;
        out.depth = &framebuffers.get(address, 2, width, out.height);
        out.depth->usedAsDepth = true;
    }
    if (!depthOnly(pair)) out.color = &framebuffers.get(pair.colorAddress, pair.colorSiz, width, out.height);

    const FrameParameters& parameters = *request.parameters;
    out.scale = {parameters.resolutionScale[0], parameters.resolutionScale[1], parameters.resolutionScale[2],
                 parameters.resolutionScale[3]};
    uint32_t downsample = uint32_t(std::max(1, parameters.downsampleMultiplier));
    // A framebuffer much taller than the view is drawn at half the scale. For a view of 240 rows
    // the limit is 360, the same as the fallback when the view height is unknown. At 480 rows,
    // scale 4 and downsampling 2, this gives scale 2 and downsampling 1. The vertical scale must
    // be at least 2, so halving cannot take it below 1; the horizontal one is clamped.
    const uint32_t tall = workload.viewHeight == 0 ? 360u : workload.viewHeight * 3 / 2;
    if (out.height >= tall && out.scale[1] >= 2.0f) {
        for (int i = 0; i < 2; ++i) out.scale[i] = std::max(1.0f, out.scale[i] * 0.5f);
        downsample = std::max(1u, downsample / 2);
    }
    if (out.color != nullptr) {
        out.key.color = {pair.colorAddress, width, pair.colorSiz, RenderTarget::kUsageColor};
        out.colorTarget = targets.get(out.key.color, false);
        // While an alias is set, the lookup returns the request's own target under the ordinary
        // key. The target index then tells the storage entries apart; without it, interpolated
        // frames with different targets would share one entry.
        if (out.colorTarget == request.target && request.target != nullptr) out.key.extra = request.targetIndex;
    }
    if (out.depth != nullptr) {
        out.key.depth = {out.depth->addressStart, width, 2, RenderTarget::kUsageDepth};
        out.depthTarget = targets.get(out.key.depth, false);
    }
    // Both attachments take the same scale, since they are drawn together in one framebuffer. The
    // halved scale has to be on the targets before renderFrame resizes them.
    for (RenderTarget* target : {out.colorTarget, out.depthTarget}) {
        if (target == nullptr) continue;
        target->resolutionScale = out.scale;
        target->downsampleMultiplier = downsample;
    }
    return out;
}

// An undrawn pair never had its scale filled in and holds zeros, so its operations use the
// request's scale. A drawn pair uses its own, which setupPair may have halved; its copies must
// match the targets made with it.
std::array<float, 4> PairFrameRenderer::operationScale(const PairTargets& p, const FrameParameters& parameters) {
    if (p.drawable) return p.scale;
    return {parameters.resolutionScale[0], parameters.resolutionScale[1], parameters.resolutionScale[2],
            parameters.resolutionScale[3]};
}

// One drawable pair on the open list: its targets brought up to date, its draws,
// the targets made readable, the interpolation resolve and the stamps.
void PairFrameRenderer::replayPair(WorkloadQueue& queue, Workload& workload, uint32_t i, uint32_t drawn,
                                   PairTargets& p, const FrameRenderRequest& request) {
    const WorkloadQueueSetup& setup = queue.setupRecord();
    RenderWorker* worker = setup.worker;
    FrameSharedState& shared = *setup.sharedState;
    FramebufferManager& framebuffers = shared.framebufferManager;
    RenderTargetManager& targets = shared.renderTargetManager;
    rhi::RenderCommandList* commands = worker->commandList.get();
    const uint32_t samples = targets.sampleCount();
    const FramebufferPair& pair = workload.pairs[i];
    const bool colorChanged = p.color != nullptr && pair.colorChanged;
    const bool depthChanged = p.color == nullptr ? pair.colorChanged : pair.depthChanged;
    if (p.color != nullptr) {
        loadFramebuffer(worker, targets, framebuffers.texturePool(), workload, i, *p.color, *p.colorTarget,
                        colorChanged, pair.colorFormat, setup.shaderLibrary);
    }
    bool depthRowsUploaded = false;
    bool depthWasColor = false;
    if (p.depth != nullptr && p.depthTarget != nullptr) {
        // Taken before the load, because the stamping step further down needs to know what the
        // framebuffer held when this pair began.
        depthWasColor = p.depth->drawnType == Framebuffer::kChangeColor;
        depthRowsUploaded = loadFramebuffer(worker, targets, framebuffers.texturePool(), workload, i, *p.depth,
                                            *p.depthTarget, depthChanged, 5, setup.shaderLibrary);
    }
    // The index counts pairs with draw calls, in the order renderFrame handed them to drawCalls;
    // it is not the pair's index in the workload.
    queue.framebufferRenderer->recordFramebuffer(worker, drawn);
    rhi::RenderTextureBarrier barriers[2];
    uint32_t barrierCount = 0;
    // The end operations and the resolve below read these images, so they leave the attachment
    // state here. The fallback depth target is included when the pair uses it; a missing target or
    // texture is left out of the count.
    for (RenderTarget* target : {p.colorTarget, p.depthTarget}) {
        if (target != nullptr && target->texture != nullptr) {
            barriers[barrierCount++] = {target->texture.get(), rhi::RenderTextureLayout::SHADER_READ};
        }
    }
    if (barrierCount > 0) commands->barriers(rhi::RenderBarrierStage::GRAPHICS, nullptr, 0, barriers, barrierCount);
    // With several samples there is no alias, so the pair was drawn into the framebuffer's
    // multisampled target and the picture is resolved into the frame's own target. It is resized
    // first so that both have the same dimensions. At one sample the pair was drawn there
    // directly.
    if (i == request.interpolationPairIndex && samples >= 2 && request.target != nullptr) {
        request.target->resize(worker, p.colorTarget->width, p.colorTarget->height);
        request.target->resolveFrom(worker, p.colorTarget, setup.shaderLibrary);
    }
    // Colour and depth of one pair share a single stamp, so neither appears newer than the other.
    const uint64_t stamp = framebuffers.nextWriteTimestamp();
    if (p.color != nullptr) {
        // The rectangle is kept at the target's scale, because loadFramebuffer uses it to copy
        // between targets: a width of 320 at scale 2 is merged as 640.
        p.color->drawnRect.merge(pair.drawColorRect.scaled(p.scale[0], p.scale[1]));
        p.color->drawnType = 1;
        p.color->format = pair.colorFormat;
        p.color->timestamp = stamp;
    }
    const FixedRect& depthRect = depthOnly(pair) ? pair.drawColorRect : pair.drawDepthRect;
    // A pair that merely tests against depth leaves the old stamp alone. Depth counts as drawn
    // when the pair writes it, when stored rows were just loaded, or when the image was converted
    // from colour.
    if (p.depth != nullptr && !depthRect.isEmpty() &&
        (p.color == nullptr || depthRowsUploaded || depthWasColor || pair.depthWrite)) {
        p.depth->drawnRect.merge(depthRect.scaled(p.scale[0], p.scale[1]));
        p.depth->drawnType = 2;
        p.depth->format = 5;
        p.depth->timestamp = stamp;
    }
}

void PairFrameRenderer::renderFrame(WorkloadQueue& queue, const FrameRenderRequest& request) {
    const WorkloadQueueSetup& setup = queue.setupRecord();
    if (setup.worker == nullptr || setup.sharedState == nullptr || queue.framebufferRenderer == nullptr ||
        request.currentMatch == nullptr || request.parameters == nullptr) {
        return;
    }
    FrameSharedState& shared = *setup.sharedState;
    // Held until the function returns. updateConfiguration takes the same mutex before it destroys
    // targets, so the raw target pointers gathered below stay valid for the frame. submissionMutex
    // is taken inside this lock, not the other way round.
    std::lock_guard render(shared.renderMutex);
    queue.frameRenderTimer.start();
    RenderWorker* worker = setup.worker;
    FramebufferRenderer& renderer = *queue.framebufferRenderer;
    RenderTargetManager& targets = shared.renderTargetManager;
    FramebufferManager& framebuffers = shared.framebufferManager;
    const uint32_t samples = targets.sampleCount();
    const FrameParameters& parameters = *request.parameters;

    framebuffers.resetFrameCounters();
    // The uploads of the frame before ran: their slots are taken again.
    framebuffers.nextFrame();
    // At one sample, lookups of the interpolation key yield the frame's own target, so the
    // displayed framebuffer is drawn straight into it. The alias has to be in place before
    // setupPair looks targets up, and must come off at the end, or later frames would draw into
    // this target too.
    const bool alias = samples <= 1 && request.target != nullptr;
    if (alias) targets.setAlias(request.interpolationKey, request.target);

    // The cache's uber object when the queue has a cache: a multisampling change
    // replaces it, and the one this renderer was made with then no longer exists.
    RasterShaderCache* cache = queue.setupRecord().rasterShaderCache;
    const RasterShaderUber* uber = cache != nullptr && cache->uber != nullptr ? cache->uber : uber_;
    const RasterPipelineSource pipelines = rasterPipelineSource(uber, cache);

    const std::vector<uint32_t>& indices = request.currentMatch->workloadIndices;
    // A match without workloads falls back to the single slot named by the request.
    const uint32_t fallbackIndex[1] = {request.workloadIndex};
    const uint32_t* list = indices.empty() ? fallbackIndex : indices.data();
    const size_t listSize = indices.empty() ? 1 : indices.size();
    for (size_t li = 0; li < listSize; ++li) {
        Workload& workload = queue.slot(list[li]);
        workload.clearOutputCounters();
        workload.clearWorldOutputCounters();
        // The draw data's uploaders, then those that sent this frame's
        // interpolated data: their copies go first into the submission.
        std::vector<BufferUploader*> uploaders = uploaders_;
        // The list is built afresh for each workload, so the request's uploaders are not left
        // behind in the member.
        uploaders.insert(uploaders.end(), request.uploaders.begin(), request.uploaders.end());
        for (BufferUploader* u : uploaders) u->wait();
        if (queue.vertexProcessor) queue.vertexProcessor->setup(workload, request.weightA, request.weightB);
        if (request.worldPass) queue.worldTransformPass->prepare(workload, request.weightA, request.weightB);
        const uint32_t pairCount = uint32_t(workload.pairs.size());
        // The pair limit is the index of the last pair to draw, and a negative one means no limit.
        // With 5 pairs, a limit of 2 gives 3 pairs and a limit of 9 gives 5.
        const uint32_t limit =
            request.pairLimit < 0 ? pairCount : std::min(pairCount, uint32_t(request.pairLimit) + 1);

        // Set-up: framebuffers and targets grown to the sizes drawn, then the
        // targets and tile copies of the pairs' framebuffer operations.
        std::vector<PairTargets> pairs(limit);
        std::unordered_set<RenderTarget*> grown;
        framebuffers.resetReinterpretSets();
        // This loop finishes before any draw call is built. Pairs can share a target, and a later,
        // taller pair may still replace its texture.
        for (uint32_t i = 0; i < limit; ++i) {
            pairs[i] = setupPair(queue, request, workload, i);
            PairTargets& p = pairs[i];
            if (p.drawable) {
                const ScaledSize size =
                    RenderTarget::computeScaledSize(workload.pairs[i].colorWidth, p.height, p.scale);
                if (p.colorTarget != nullptr && p.colorTarget->resize(worker, size.width, size.height)) {
                    grown.insert(p.colorTarget);
                }
                // Pairs without depth of their own share this target, made on first use and kept
                // by the queue. It has no Framebuffer behind it, so replayPair neither loads nor
                // stamps it.
                if (p.depthTarget == nullptr && p.colorTarget != nullptr) {
                    if (!queue.fallbackDepthTarget) {
                        queue.fallbackDepthTarget = std::make_unique<RenderTarget>(
                            0, RenderTarget::kUsageDepth, targets.multisampling(), targets.usesHDR());
                    }
                    p.depthTarget = queue.fallbackDepthTarget.get();
                }
                // The pair's framebuffer takes the colour target's size, which an
                // earlier, taller pair may have grown past this pair's rows: the
                // depth target grows with it (an attachment smaller than its
                // framebuffer is no valid framebuffer).
                const uint32_t depthWidth = p.colorTarget != nullptr ? std::max(size.width, p.colorTarget->width)
                                                                     : size.width;
                const uint32_t depthHeight = p.colorTarget != nullptr ? std::max(size.height, p.colorTarget->height)
                                                                      : size.height;
                if (p.depthTarget != nullptr && p.depthTarget->resize(worker, depthWidth, depthHeight)) {
                    grown.insert(p.depthTarget);
                }
            }
            const std::array<float, 4> scale = operationScale(p, parameters);
            framebuffers.prepareOperations(worker, workload.pairs[i].startOperations, scale, targets, grown);
            framebuffers.prepareOperations(worker, workload.pairs[i].endOperations, scale, targets, grown);
        }
        // Stored framebuffer entries refer to the textures a target had before it grew. They are
        // removed before the lookups below, which then build entries from the new textures.
        for (RenderTarget* target : grown) queue.framebufferStorage->removeTarget(target);

        // The lock count goes up before textures are looked up and down after the worker has been
        // waited for, so it covers the whole time the GPU may read them.
        if (setup.textureCache != nullptr) setup.textureCache->incrementLock();
        renderer.updateTextureCache(setup.textureCache);
        for (uint32_t i = 0; i < limit; ++i) framebuffers.discard(workload.pairs[i].discardedFramebuffers);
        framebuffers.texturePool().markAllUnused();
        renderer.beginFrame(queue.ubershadersVisible.load(), workload.extendedScale, targets.multisampling());
        std::vector<uint32_t> drawnPairs;
        for (uint32_t i = 0; i < limit; ++i) {
            PairTargets& p = pairs[i];
            if (!p.drawable || p.colorTarget == nullptr || p.colorTarget->isEmpty()) continue;
            FramebufferStorageEntry& entry = queue.framebufferStorage->get(p.key, p.colorTarget, p.depthTarget);
            DrawParams params;
            params.worker = worker;
            params.storage = &entry;
            params.workload = &workload;
            params.pairIndex = i;
            params.width = workload.pairs[i].colorWidth;
            // The size comes from this pair's own rows, not from the target, which another pair
            // may have made larger.
            const ScaledSize size = RenderTarget::computeScaledSize(params.width, p.height, p.scale);
            params.targetWidth = size.width;
            params.targetHeight = size.height;
            params.pipelines = pipelines;
            for (int c = 0; c < 4; ++c) params.resolutionScale[c] = p.scale[c];
            // Without a known view ratio 4:3 is used, and without a target ratio the native one,
            // which leaves the picture unwidened.
            params.nativeAspect = parameters.viAspectRatio > 0.0f ? parameters.viAspectRatio : 4.0f / 3.0f;
            params.targetAspect = parameters.targetAspectRatio > 0.0f ? parameters.targetAspectRatio
                                                                       : params.nativeAspect;
            params.alignment = parameters.extAspectWeight;
            params.horizontalOffset = float(p.colorTarget->misalignX);
            params.ubershadersOnly = queue.ubershadersOnly.load();
            params.postBlendNoise = parameters.postBlendNoise;
            params.postBlendNoiseNegative = parameters.postBlendNoiseNegative;
            params.drawCallLimit = request.drawCallLimit < 0 ? UINT32_MAX : uint32_t(request.drawCallLimit);
            renderer.drawCalls(params);
            drawnPairs.push_back(i);
        }
        renderer.updateDrawCallTextures(workload, setup.textureCache, workload.id, &framebuffers);

        {
            // The idle thread records on the same worker and command list, so the lock is held
            // from begin until the wait has returned.
            std::lock_guard submission(queue.submissionMutex());
            rhi::RenderCommandList* commands = worker->commandList.get();
            rhi::RenderQueryPool* pool = queue.timestampQueryPool.get();
            commands->begin();
            if (pool != nullptr) {
                commands->resetQueryPool(pool, 0, 2);
                commands->writeTimestamp(pool, 0);
            }
            renderer.upload(workload);
            // Recorded ahead of the world pass and the pairs, so that the uploaders' copies are in
            // the buffers before later commands read them.
            renderer.recordSetup(worker, uploaders.data(), uint32_t(uploaders.size()), queue.vertexProcessor.get(),
                                 &workload);
            if (request.worldPass) queue.worldTransformPass->dispatch(worker, setup.shaderLibrary, workload);
            uint32_t drawn = 0;
            for (uint32_t i = 0; i < limit; ++i) {
                PairTargets& p = pairs[i];
                const FramebufferPair& pair = workload.pairs[i];
                const std::array<float, 4> scale = operationScale(p, parameters);
                // Operations run for undrawn pairs as well, and in pair order, because they may
                // use what earlier pairs left in the targets.
                framebuffers.applyOperations(worker, framebuffers.texturePool(), workload.ramStore,
                                             setup.shaderLibrary, setup.textureCache, pair.startOperations, targets,
                                             scale, i, workload.id);
                // drawnPairs is ascending, so one cursor is enough. With pairs 0 and 2 drawn, pair
                // 1 gets just its operations, and pair 2 is replayed with index 1.
                if (drawn < drawnPairs.size() && drawnPairs[drawn] == i) {
                    replayPair(queue, workload, i, drawn, p, request);
                    ++drawn;
                }
                framebuffers.applyOperations(worker, framebuffers.texturePool(), workload.ramStore,
                                             setup.shaderLibrary, setup.textureCache, pair.endOperations, targets,
                                             scale, i, workload.id);
            }
            if (pool != nullptr) commands->writeTimestamp(pool, 1);
            commands->end();
            // The uploaders must have finished writing their data before the GPU starts on
            // commands that copy it.
            renderer.waitForUploaders();
            worker->execute();
            // Waiting here makes the frame synchronous: the timestamps read next and the texture
            // lock released after them both rely on the GPU being done.
            worker->wait();
        }
        if (queue.timestampQueryPool != nullptr) {
            queue.timestampQueryPool->queryResults();
            const uint64_t* results = queue.timestampQueryPool->getResults();
            // The timestamps are in nanoseconds: a difference of 4,000,000 becomes 4.0 ms. When a
            // match has several workloads, the value of the last one remains.
            lastGPUMilliseconds_ = double(results[1] - results[0]) / 1e6;
            queue.frameGPUTimer.logValue(lastGPUMilliseconds_);
        }
        if (setup.textureCache != nullptr) setup.textureCache->decrementLock();
    }

    if (alias) targets.removeAlias(request.interpolationKey);
    renderer.advanceFrame();
    ++framesRendered_;
    queue.frameRenderTimer.end();
    queue.frameRenderTimer.log();
}

}  // namespace VE64
