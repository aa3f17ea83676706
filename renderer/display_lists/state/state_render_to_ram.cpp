// "Render to RAM": the pairs of a completed workload are drawn at once, batch by
// batch, on the framebuffer render worker, and the drawn rows are read back into
// RDRAM so that the game (or the CPU side) sees the rendered pixels.
#include <algorithm>
#include <array>
#include <unordered_set>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/configuration.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/vertex_processor.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/display_lists/state/state.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

namespace {

// Both the render targets and the framebuffer operations get this value in renderPairs, so drawing
// and copying agree on one scale and rows can be counted in framebuffer pixels without conversion.
constexpr std::array<float, 4> kNativeScale = {1.0f, 1.0f, 0.0f, 0.0f};

// Counts rows from the top of the image, not the height of the rectangle: one covering rows 40 to
// 200 gives 200. A negative bottom becomes 0 before the cast, which would otherwise wrap to a huge
// row count.
uint32_t drawnBottom(const FixedRect& rect) {
    return rect.isEmpty() ? 0u : uint32_t(std::max(0, rect.bottom(true)));
}

// A depth address of 0 counts as no depth image. A pair that neither tests nor writes depth gets
// no depth framebuffer either, and renderPairs lends it the dummy target instead.
bool usesDepth(const FramebufferPair& pair) { return pair.depthAddress != 0 && (pair.depthRead || pair.depthWrite); }

}  // namespace

// Returns false for a pair that drew nothing and leaves out reset, so a null colorTarget is the
// mark by which the draw loop in renderPairs skips it. The framebuffer pointers stored in out are
// used until the rows have been written back to RDRAM, so the framebuffers must stay in place
// through the lookups of all later pairs of the batch.
bool State::lookupPairTargets(Workload& w, uint32_t index, PairTargets& out) {
    out = PairTargets{};
    const FramebufferPair& pair = w.pairs[index];
    if (pair.drawColorRect.isEmpty()) return false;
    const uint32_t width = pair.colorWidth;
    const uint32_t bottom = drawnBottom(pair.drawColorRect);
    out.color = &framebufferManager.get(pair.colorAddress, pair.colorSiz, width, bottom);
    out.key.color = {pair.colorAddress, width, pair.colorSiz, RenderTarget::kUsageColor};
    out.colorTarget = renderTargetManager.get(out.key.color, false);
    if (usesDepth(pair)) {
        // Depth is looked up with the colour image's width and drawn bottom, at siz 2, which is 16
        // bits per pixel.
        out.depth = &framebufferManager.get(pair.depthAddress, 2, width, bottom);
        out.depth->usedAsDepth = true;
        out.key.depth = {pair.depthAddress, width, 2, RenderTarget::kUsageDepth};
        out.depthTarget = renderTargetManager.get(out.key.depth, false);
    }
    // The size only ever takes the largest candidate, so a target shared by several pairs does not
    // shrink. With a framebuffer of 240 rows, a draw down to row 200 and a target already 480 rows
    // high, the height goes from 240 to 480.
    out.width = std::max(out.color->width, width);
    out.height = std::max(out.color->height, bottom);
    for (RenderTarget* target : {out.colorTarget, out.depthTarget}) {
        if (target == nullptr) continue;
        // Targets come from the shared manager and may have been used at another scale, so the
        // native scale is set again at each lookup.
        target->resolutionScale = kNativeScale;
        target->downsampleMultiplier = 1;
        out.width = std::max(out.width, target->width);
        out.height = std::max(out.height, target->height);
    }
    return true;
}

// Storage entries refer to the targets they were built from, so those of a resized target are
// dropped here and built again by the next get. The set is emptied even when there is no storage
// yet, ready for the next use.
void State::forgetResizedTargets(std::unordered_set<RenderTarget*>& resized) {
    if (framebufferStorage_)
        for (RenderTarget* target : resized) framebufferStorage_->removeTarget(target);
    resized.clear();
}

// Each entry of batchEnds is the index one past the last pair of a batch. With 5 pairs and ends 2
// and 5, the first batch draws pairs 0 and 1 and the second draws 2 to 4; an end of 9 would be cut
// to 5. Ends should ascend, since one that does not pass the pairs already drawn does nothing, and
// pairs behind the last end stay undrawn.
void State::renderWorkloadToRAM(Workload& w, const std::vector<uint32_t>& batchEnds) {
    RenderWorker* worker = links_.framebufferWorker;
    if (worker == nullptr || links_.device == nullptr || links_.shaderLibrary == nullptr || !framebufferRenderer_)
        return;
    if (!framebufferStorage_) framebufferStorage_ = std::make_unique<FramebufferStorage>(links_.device);
    if (!vertexProcessor_) vertexProcessor_ = std::make_unique<VertexProcessor>(links_.device);
    // Progress is carried from one renderPairs call to the next in this member, so it has to start
    // at 0 for each workload.
    renderedPairs_ = 0;
    // The vertex pass of the first batch processes every vertex of the workload.
    w.clearOutputCounters();
    // The lock count spans all batches. As renderPairs waits for the worker before it returns, the
    // count drops only after the last submitted draw has finished.
    if (links_.textureCache) links_.textureCache->incrementLock();
    for (uint32_t end : batchEnds) renderPairs(w, std::min<uint32_t>(end, uint32_t(w.pairs.size())));
    if (links_.textureCache) links_.textureCache->decrementLock();
    framebufferRenderer_->advanceFrame();
}

// Brings a pair's colour or depth target up to date with RDRAM before its draws:
// an image the game changed (or one read as a framebuffer) starts cleared; one
// last drawn as the other kind has that target copied across its drawn area;
// rows the target does not hold yet are uploaded from RDRAM. The textures the
// uploads used are listed for release after the GPU ran.
void State::syncPairTarget(RenderWorker* worker, Framebuffer& framebuffer, RenderTarget& target, bool changed,
                           uint32_t fmt, std::vector<uint64_t>& pooled) {
    const ShaderLibrary* library = links_.shaderLibrary;
    const bool depth = target.usage == RenderTarget::kUsageDepth;
    const uint32_t kind = depth ? Framebuffer::kChangeDepth : Framebuffer::kChangeColor;
    bool copied = false;
    // A change by the game takes precedence over a copy from the other kind of target: RDRAM then
    // holds the newer image, so recorded changes are dropped and the rows are loaded again.
    if (changed) {
        framebuffer.clearChanges();
    } else if (framebuffer.hasOtherChange(kind)) {
        // The source shares address, width and siz with this target and differs only in usage, for
        // which drawnType stands in: renderPairs sets it to 1 after a colour pass and to 2 after a
        // depth write.
        RenderTarget* source = renderTargetManager.get(
            {framebuffer.addressStart, framebuffer.width, framebuffer.siz, framebuffer.drawnType}, false);
        copied = target.copyDrawnAreaFrom(worker, source, framebuffer.drawnRect, library);
        framebuffer.clearChanges();
    }
    if ((!copied && framebuffer.loadedHeight == 0) || changed) {
        if (depth) {
            target.clearDepthTarget(worker);
        } else {
            target.clearColorTarget(worker);
        }
        // With the count back at 0, the upload below starts at the first row and fills the whole
        // cleared target.
        framebuffer.loadedHeight = 0;
    }
    if (framebuffer.loadedHeight >= framebuffer.height) return;
    // Only the missing rows are fetched. With 200 rows loaded, a height of 240 and rows of 640
    // bytes, the upload starts 128000 bytes into the image and asks for 40 rows, or 25600 bytes.
    const uint32_t rowStart = framebuffer.loadedHeight;
    const uint32_t rows = framebuffer.height - rowStart;
    const uint32_t rowBytes = framebuffer.imageRowBytes(framebuffer.width);
    const uint32_t address = framebuffer.addressStart + rowStart * rowBytes;
    // An image that runs past the end of RDRAM is cut there, and one that starts beyond it gives 0
    // bytes and no upload.
    const size_t available = rdramBytesFrom(address, size_t(rows) * rowBytes);
    if (available > 0) {
        PooledTexture* texture = framebuffer.uploadRAMToPooledTexture(worker, texturePool, kind, fmt, rdram_ + address,
                                                                      available, rowStart, rows, library);
        if (texture != nullptr) {
            target.copyFromTexture(worker, texture, framebuffer.width, rows, rowStart, library);
            pooled.push_back(texture->id);
        }
    }
    // Set even when nothing could be uploaded, so that the same rows are not tried again for the
    // next pair.
    framebuffer.loadedHeight = framebuffer.height;
}

// Draws the pairs from renderedPairs_ up to end in one submission. All targets are resized first,
// then the draws are handed to the renderer, then the commands are recorded pair by pair, and
// after the GPU has finished the rows are copied to RDRAM. Resizing comes first because it
// discards a target's content and would otherwise lose what an earlier pair of the batch drew.
void State::renderPairs(Workload& w, uint32_t end) {
    if (end <= renderedPairs_) return;
    RenderWorker* worker = links_.framebufferWorker;
    const ShaderLibrary* library = links_.shaderLibrary;
    FramebufferRenderer& renderer = *framebufferRenderer_;
    const uint32_t first = renderedPairs_;

    // Targets grown to what the pairs drew; a pair without depth draws with the
    // dummy. The pairs' framebuffer operations size their targets and copies.
    std::vector<PairTargets> pairs(end - first);
    std::unordered_set<RenderTarget*> resized;
    framebufferManager.resetReinterpretSets();
    for (uint32_t i = first; i < end; ++i) {
        PairTargets& p = pairs[i - first];
        if (lookupPairTargets(w, i, p)) {
            if (p.colorTarget->resize(worker, p.width, p.height)) {
                resized.insert(p.colorTarget);
                // A resized target has lost its pixels, so syncPairTarget must load all rows
                // again. Earlier batches are already written back to RDRAM by now, so the reload
                // includes what they drew.
                p.color->loadedHeight = 0;
            }
            if (p.depthTarget == nullptr) {
                if (!dummyDepthTarget_) {
                    dummyDepthTarget_ = std::make_unique<RenderTarget>(0, RenderTarget::kUsageDepth,
                                                                       renderTargetManager.multisampling(),
                                                                       renderTargetManager.usesHDR());
                }
                p.depthTarget = dummyDepthTarget_.get();
            }
            if (p.depthTarget->resize(worker, p.width, p.height)) {
                resized.insert(p.depthTarget);
                if (p.depth != nullptr) p.depth->loadedHeight = 0;
            }
        }
        // Operations are prepared for pairs without draws too, because the recording loop below
        // applies them for every pair of the batch.
        framebufferManager.prepareOperations(worker, w.pairs[i].startOperations, kNativeScale, renderTargetManager,
                                             resized);
        framebufferManager.prepareOperations(worker, w.pairs[i].endOperations, kNativeScale, renderTargetManager,
                                             resized);
    }
    // Must follow the last resize and precede the first framebufferStorage_->get, which could
    // otherwise return an entry built on the old target.
    forgetResizedTargets(resized);

    const RasterShaderUber* uber = links_.rasterShaderCache ? links_.rasterShaderCache->uber : nullptr;
    const RasterPipelineSource pipelines = rasterPipelineSource(uber, links_.rasterShaderCache);
    const bool ubershadersOnly = workloadQueue().ubershadersOnly.load();
    const EmulatorConfiguration* emulator = links_.emulatorConfig;
    renderer.beginFrame(false, extendedScale, renderTargetManager.multisampling());
    // Holds the indices of the pairs given to the renderer, in order; the position in this list is
    // the number recordFramebuffer expects. If pair 5 of 4, 5 and 6 drew nothing, the list is 4, 6
    // and pair 6 is recorded as number 1. Each drawCalls therefore needs exactly one push.
    std::vector<uint32_t> drawn;
    for (uint32_t i = first; i < end; ++i) {
        PairTargets& p = pairs[i - first];
        if (p.colorTarget == nullptr || p.colorTarget->isEmpty()) continue;
        DrawParams params;
        params.worker = worker;
        params.storage = &framebufferStorage_->get(p.key, p.colorTarget, p.depthTarget);
        params.workload = &w;
        params.pairIndex = i;
        params.width = w.pairs[i].colorWidth;
        params.targetWidth = p.colorTarget->width;
        params.targetHeight = p.colorTarget->height;
        params.pipelines = pipelines;
        params.ubershadersOnly = ubershadersOnly;
        params.postBlendNoise = emulator != nullptr && emulator->dither.postBlendNoise;
        params.postBlendNoiseNegative = emulator != nullptr && emulator->dither.postBlendNoiseNegative;
        renderer.drawCalls(params);
        drawn.push_back(i);
    }

    // The textures the draws sample: uploads queued by the tracking are waited for.
    if (links_.textureCache) {
        links_.textureCache->waitForUploads();
        renderer.updateTextureCache(links_.textureCache);
    }
    renderer.updateDrawCallTextures(w, links_.textureCache, frameCounter, &framebufferManager);

    BufferUploader* uploaders[2] = {links_.bufferUploaders[0], links_.bufferUploaders[1]};
    // Uploaders are used as a pair or not at all.
    const uint32_t uploaderCount = (uploaders[0] && uploaders[1]) ? 2 : 0;
    for (uint32_t u = 0; u < uploaderCount; ++u) uploaders[u]->wait();
    texturePool.markAllUnused();
    framebufferManager.texturePool().markAllUnused();
    vertexProcessor_->setup(w, 0.0f, 1.0f);
    std::vector<uint64_t> pooled;
    rhi::RenderCommandList* commands = worker->commandList.get();
    commands->begin();
    // The workload's draw data reaches its GPU buffers in this same submission,
    // before the renderer's own uploads take the uploaders.
    recordDrawDataCopies(commands);
    renderer.upload(w);
    renderer.recordSetup(worker, uploaders, uploaderCount, vertexProcessor_.get(), &w);
    uint32_t n = 0;
    // Recording order is what lets a pair see its predecessors' results: start operations, target
    // update, draws, readback, end operations, then the next pair.
    for (uint32_t i = first; i < end; ++i) {
        const FramebufferPair& pair = w.pairs[i];
        framebufferManager.applyOperations(worker, framebufferManager.texturePool(), w.ramStore, library,
                                           links_.textureCache, pair.startOperations, renderTargetManager,
                                           kNativeScale, i, frameCounter);
        if (n < drawn.size() && drawn[n] == i) {
            PairTargets& p = pairs[i - first];
            syncPairTarget(worker, *p.color, *p.colorTarget, pair.colorChanged, pair.colorFormat, pooled);
            if (p.depth != nullptr) {
                syncPairTarget(worker, *p.depth, *p.depthTarget, pair.depthChanged, 5, pooled);
            } else {
                // The dummy is shared by all pairs without depth, so it is cleared before each of
                // them to keep depth left by one from affecting the next.
                p.depthTarget->clearDepthTarget(worker);
            }
            renderer.recordFramebuffer(worker, n);
            // Colour and depth of one pass share a stamp, and its low 32 bits also serve as the
            // dither seed.
            const uint64_t stamp = framebufferManager.nextWriteTimestamp();
            p.color->drawnRect.merge(pair.drawColorRect);
            p.color->drawnType = 1;
            p.color->format = pair.colorFormat;
            p.color->timestamp = stamp;
            // Depth that was only read is neither marked as drawn nor read back, so its copy in
            // RDRAM stays as it is.
            if (p.depth != nullptr && pair.depthWrite && !pair.drawDepthRect.isEmpty()) {
                p.depth->drawnRect.merge(pair.drawDepthRect);
                p.depth->drawnType = 2;
                p.depth->format = 5;
                p.depth->timestamp = stamp;
            }
            // The drawn rows, encoded as the game's pixels (dithered as the
            // framebuffer was mostly drawn, with a seed that moves per pass).
            const uint32_t seed = uint32_t(stamp);
            // Readback starts at row 0, not at the top of the drawn rectangle. The untouched rows
            // above it are written to RDRAM as well, which is why syncPairTarget has to load them
            // before the draws.
            p.readRows = std::min(drawnBottom(pair.drawColorRect), p.color->height);
            p.color->readback(worker, p.colorTarget, pair.colorWidth, 0, p.readRows, pair.colorFormat, seed, library);
            if (p.depth != nullptr && pair.depthWrite) {
                p.depthRows = std::min(drawnBottom(pair.drawDepthRect), p.depth->height);
                p.depth->readback(worker, p.depthTarget, pair.colorWidth, 0, p.depthRows, 5, seed, library);
            }
            ++n;
        }
        framebufferManager.applyOperations(worker, framebufferManager.texturePool(), w.ramStore, library,
                                           links_.textureCache, pair.endOperations, renderTargetManager,
                                           kNativeScale, i, frameCounter);
    }
    commands->end();
    // The uploaders must have finished before the submission that uses their data is executed.
    renderer.waitForUploaders();
    worker->execute();
    worker->wait();
    // Pool textures may be handed out again once released, so this has to wait until the GPU has
    // finished with them.
    for (uint64_t id : pooled) texturePool.release(id);

    // Rows are written in drawing order, so where two images overlap in RDRAM the later pair's
    // bytes remain.
    for (uint32_t i : drawn) {
        PairTargets& p = pairs[i - first];
        writeFramebufferBack(rdram_, *p.color, w.pairs[i].colorWidth, p.readRows);
        if (p.depth != nullptr && p.depthRows > 0) writeFramebufferBack(rdram_, *p.depth, w.pairs[i].colorWidth, p.depthRows);
    }
    renderedPairs_ = end;
}

}  // namespace VE64
