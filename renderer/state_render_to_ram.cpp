// "Render to RAM": the pairs of a completed workload are drawn at once, batch by
// batch, on the framebuffer render worker, and the drawn rows are read back into
// RDRAM so that the game (or the CPU side) sees the rendered pixels.
#include <algorithm>
#include <array>
#include <unordered_set>

#include "common/log.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/render_worker.h"
#include "renderer/shaders/raster_shader_cache.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/state.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

namespace {

constexpr std::array<float, 4> kNativeScale = {1.0f, 1.0f, 0.0f, 0.0f};

// A bottom above row 0 is clamped before the cast: -3 gives 0 rather than wrapping to 4294967293
// rows, which would become a target height.
uint32_t drawnBottom(const FixedRect& rect) {
    return rect.isEmpty() ? 0u : uint32_t(std::max(0, rect.bottom(true)));
}

// An address of 0 counts as no depth buffer whatever the flags say, and a pair that has an address
// but neither reads nor writes depth is treated the same way.
bool usesDepth(const FramebufferPair& pair) { return pair.depthAddress != 0 && (pair.depthRead || pair.depthWrite); }

}  // namespace

// Returns false with `out` at its defaults when the pair drew no colour; `renderPairs` relies on
// the null `colorTarget` to leave such a pair out later. Otherwise the size is the largest of the
// colour framebuffer, the pair and the targets' present sizes, so a resize to it does not shrink
// them. For example, a 320x240 colour framebuffer with a 320x480 depth target gives 320x480 for
// both.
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
        out.depth = &framebufferManager.get(pair.depthAddress, 2, width, bottom);
        out.depth->usedAsDepth = true;
        out.key.depth = {pair.depthAddress, width, 2, RenderTarget::kUsageDepth};
        out.depthTarget = renderTargetManager.get(out.key.depth, false);
    }
    out.width = std::max(out.color->width, width);
    out.height = std::max(out.color->height, bottom);
    // Rows and widths here are counted in framebuffer pixels, so both targets are put at a scale
    // of 1 before their sizes are compared with them.
    for (RenderTarget* target : {out.colorTarget, out.depthTarget}) {
        if (target == nullptr) continue;
        target->resolutionScale = kNativeScale;
        target->downsampleMultiplier = 1;
        out.width = std::max(out.width, target->width);
        out.height = std::max(out.height, target->height);
    }
    return true;
}

// Has to run after the resizes and before `framebufferStorage_->get`, so that no entry set up for
// a target's former size is picked up. The set is emptied even when there is no storage yet.
void State::forgetResizedTargets(std::unordered_set<RenderTarget*>& resized) {
    if (framebufferStorage_)
        for (RenderTarget* target : resized) framebufferStorage_->removeTarget(target);
    resized.clear();
}

// `batchEnds` holds exclusive pair indices, clamped to the pair count. With 5 pairs, ends of 3, 3
// and 7 draw pairs 0 to 2, then nothing, then 3 and 4, because `renderPairs` carries on from
// `renderedPairs_`.
void State::renderWorkloadToRAM(Workload& w, const std::vector<uint32_t>& batchEnds) {
    RenderWorker* worker = links_.framebufferWorker;
    if (worker == nullptr || links_.device == nullptr || links_.shaderLibrary == nullptr || !framebufferRenderer_)
        return;
    if (!framebufferStorage_) framebufferStorage_ = std::make_unique<FramebufferStorage>(links_.device);
    renderedPairs_ = 0;
    // The lock spans every batch of the workload; the early return above comes before it, so the
    // two calls stay paired.
    if (links_.textureCache) links_.textureCache->incrementLock();
    for (uint32_t end : batchEnds) renderPairs(w, std::min<uint32_t>(end, uint32_t(w.pairs.size())));
    if (links_.textureCache) links_.textureCache->decrementLock();
    framebufferRenderer_->advanceFrame();
}

// Works in phases: size the targets, gather the draw calls, record one command list, run it and
// wait, then write the rows to RDRAM. `pairs` is indexed from `first`, not from 0.
void State::renderPairs(Workload& w, uint32_t end) {
    if (end <= renderedPairs_) return;
    RenderWorker* worker = links_.framebufferWorker;
    const ShaderLibrary* library = links_.shaderLibrary;
    FramebufferRenderer& renderer = *framebufferRenderer_;
    const uint32_t first = renderedPairs_;

    // Targets grown to what the pairs drew; a pair without depth draws with the dummy.
    std::vector<PairTargets> pairs(end - first);
    // A set, because several pairs of a batch may draw to the same target.
    std::unordered_set<RenderTarget*> resized;
    for (uint32_t i = first; i < end; ++i) {
        PairTargets& p = pairs[i - first];
        if (!lookupPairTargets(w, i, p)) continue;
        if (p.colorTarget->resize(worker, p.width, p.height)) {
            // With `loadedHeight` at 0 the recording loop below clears the target and loads all
            // its rows again.
            resized.insert(p.colorTarget);
            p.color->loadedHeight = 0;
        }
        if (p.depthTarget == nullptr) {
            // One dummy serves every pair without depth and is kept between batches. `p.depth`
            // stays null for such a pair, which is how the recording loop tells it apart.
            if (!dummyDepthTarget_) {
                dummyDepthTarget_ = std::make_unique<RenderTarget>(0, RenderTarget::kUsageDepth,
                                                                   renderTargetManager.multisampling(),
                                                                   renderTargetManager.usesHDR());
            }
            p.depthTarget = dummyDepthTarget_.get();
        } else if (p.depth != nullptr && p.depthTarget->width < p.width) {
            p.depth->loadedHeight = 0;
        }
        if (p.depthTarget->resize(worker, p.width, p.height)) resized.insert(p.depthTarget);
    }
    forgetResizedTargets(resized);

    RasterPipelineSource pipelines;
    const RasterShaderUber* uber = links_.rasterShaderCache ? links_.rasterShaderCache->uber : nullptr;
    if (uber != nullptr) {
        pipelines.uber = uber;
        pipelines.pipelineLayout = uber->pipelineLayout.get();
        pipelines.postBlend[0] = uber->postBlendNoiseAddPipeline.get();
        pipelines.postBlend[1] = uber->postBlendNoiseSubtractPipeline.get();
        pipelines.postBlend[2] = uber->postBlendNoiseNegativePipeline.get();
    }
    renderer.beginFrame(false, extendedScale, renderTargetManager.multisampling());
    // Position in this list is the framebuffer number given to `recordFramebuffer`. If pairs 4 to
    // 7 are drawn and 5 is empty, it holds 4, 6, 7: pair 6 is framebuffer 1 but `pairs[2]`.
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
        renderer.drawCalls(params);
        drawn.push_back(i);
    }

    BufferUploader* uploaders[2] = {links_.bufferUploaders[0], links_.bufferUploaders[1]};
    // Uploaders are used as a pair; when either is null the setup is recorded with none.
    const uint32_t uploaderCount = (uploaders[0] && uploaders[1]) ? 2 : 0;
    for (uint32_t u = 0; u < uploaderCount; ++u) uploaders[u]->wait();
    texturePool.markAllUnused();
    std::vector<uint64_t> pooled;
    rhi::RenderCommandList* commands = worker->commandList.get();
    commands->begin();
    renderer.upload(w);
    renderer.recordSetup(worker, uploaders, uploaderCount, nullptr, &w);
    for (uint32_t n = 0; n < drawn.size(); ++n) {
        const uint32_t i = drawn[n];
        PairTargets& p = pairs[i - first];
        const FramebufferPair& pair = w.pairs[i];
        // Colour: cleared when the game's image changed under it, then the rows the
        // target does not hold yet come from RDRAM.
        if (pair.colorChanged || p.color->loadedHeight == 0) {
            p.color->drawnType = 0;
            p.color->drawnRect.reset();
            p.colorTarget->clearColorTarget(worker);
            p.color->loadedHeight = 0;
        }
        if (p.color->loadedHeight < p.color->height) {
            // Only missing rows are loaded. With 200 of 240 rows held and 640 bytes a row, 40 rows
            // are read from 128000 bytes past the start.
            const uint32_t rowStart = p.color->loadedHeight;
            const uint32_t rows = p.color->height - rowStart;
            const uint32_t address = p.color->addressStart + rowStart * p.color->imageRowBytes(p.color->width);
            const size_t available = rdramBytesFrom(address, size_t(rows) * p.color->imageRowBytes(p.color->width));
            // When no bytes are available the target keeps its pixels, and the rows still count as
            // loaded below, so later pairs do not try them again.
            if (available > 0) {
                PooledTexture* texture = p.color->uploadRAMToPooledTexture(
                    worker, texturePool, Framebuffer::kChangeColor, pair.colorFormat, rdram_ + address,
                    available, rowStart, rows, library);
                if (texture != nullptr) {
                    p.colorTarget->copyFromTexture(worker, texture, p.color->width, rows, rowStart, library);
                    pooled.push_back(texture->id);
                }
            }
            p.color->loadedHeight = p.color->height;
        }
        // Depth starts from a clear instead of from RDRAM. Marking the full height as loaded lets
        // the next pair on an unchanged buffer test against the depth already drawn, while the
        // dummy is cleared for each pair so that nothing carries over.
        if (p.depth != nullptr && (pair.depthChanged || p.depth->loadedHeight < p.depth->height)) {
            p.depthTarget->clearDepthTarget(worker);
            p.depth->loadedHeight = p.depth->height;
        } else if (p.depth == nullptr) {
            p.depthTarget->clearDepthTarget(worker);
        }
        renderer.recordFramebuffer(worker, n);
        // Colour and depth written by one pair share a stamp, and stamps are taken in drawing
        // order.
        const uint64_t stamp = framebufferManager.nextWriteTimestamp();
        p.color->drawnRect.merge(pair.drawColorRect);
        p.color->drawnType = 1;
        p.color->format = pair.colorFormat;
        p.color->timestamp = stamp;
        if (p.depth != nullptr && pair.depthWrite && !pair.drawDepthRect.isEmpty()) {
            p.depth->drawnRect.merge(pair.drawDepthRect);
            p.depth->drawnType = 2;
            p.depth->format = 5;
            p.depth->timestamp = stamp;
        }
        // Rows are read from the top of the image, not from the top of the drawn rectangle: a
        // rectangle covering rows 60 to 100 reads 100 rows. The count is kept for the write to
        // RDRAM after the wait.
        p.readRows = std::min(drawnBottom(pair.drawColorRect), p.color->height);
        p.color->readback(worker, p.colorTarget, pair.colorWidth, 0, p.readRows, pair.colorFormat, 0, library);
    }
    commands->end();
    // The uploaders finish before the list is submitted, and the wait after it ends the GPU's work
    // before the pooled textures are released and the read-back rows are used.
    renderer.waitForUploaders();
    worker->execute();
    worker->wait();
    for (uint64_t id : pooled) texturePool.release(id);

    for (uint32_t i : drawn) {
        PairTargets& p = pairs[i - first];
        writeFramebufferBack(rdram_, *p.color, w.pairs[i].colorWidth, p.readRows);
    }
    // Skipped pairs count as done too, so the next batch starts after them.
    renderedPairs_ = end;
}

}  // namespace VE64
