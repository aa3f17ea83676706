// Framebuffer operations on the render side: tile copies of framebuffer regions
// drawn from their render targets, reinterpretations of tile copies as other
// pixel formats, and uploads of CPU changes drawn into render targets.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/render_target_manager.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/shader_library.h"
#include "renderer/textures/texture_cache.h"

namespace VE64 {

namespace {

using rhi::RenderTextureLayout;

// Zero or negative sizes become 1, so that a texture can still be made for an empty region; large
// ones stop at 16384.
uint32_t clampSize(long v) { return v < 2 ? 1u : v > 16384 ? 16384u : uint32_t(v); }
// Negative positions become 0 before the conversion to unsigned, which would otherwise wrap them.
uint32_t clampPosition(long v) { return v <= 0 ? 0u : v > 16384 ? 16384u : uint32_t(v); }

// When this returns false, applyOperations leaves out the one pass that needs the pipeline and
// goes on with the rest.
bool usable(const ShaderPipelineEntry& entry, const char* what) {
    if (entry.built()) return true;
    // The limiter is static, so tile copies and reinterpretations draw on the same allowance of
    // messages.
    static cvlog::Limiter limiter(4);
    if (limiter.allow()) cvlog::log(cvlog::Renderer, "Framebuffer operations: no pipeline for %s", what);
    return false;
}

}  // namespace

// One queued draw. The pointers are borrowed from the tile copy and its source target, which must
// both outlive the recording of the pass. The rectangle holds the left and top position in the
// source, then the width and height to copy.
struct FramebufferManager::TileCopyDraw {
    rhi::RenderTexture* source = nullptr;
    rhi::RenderTexture* destination = nullptr;
    rhi::RenderFramebuffer* framebuffer = nullptr;
    rhi::RenderDescriptorSet* set = nullptr;
    float rect[4] = {};
};

// One queued compute dispatch. The constants are held by value because they are pushed only when
// the dispatches are recorded, after all operations have been walked.
struct FramebufferManager::ReinterpretDispatch {
    rhi::RenderDescriptorSet* set = nullptr;
    rhi::RenderTexture* destination = nullptr;
    FbReinterpretCB constants{};
};

// Per-thread lists of one pass, reused across calls.
struct FramebufferManager::Scratch {
    // Textures made since their last use in a pass; they need a first layout and a discard before
    // anything is drawn.
    std::vector<rhi::RenderTexture*> newTextures;
    std::vector<TileCopyDraw> draws;
    // Holds a target once, however many copies read from it, so that its barrier isn't repeated.
    std::vector<RenderTarget*> sources;
    std::vector<ReinterpretDispatch> dispatches;
    std::vector<rhi::RenderTextureBarrier> barriers;
    // Drops the borrowed pointers of the previous pass, which may no longer be valid, while the
    // vectors keep their capacity.
    void clear() {
        newTextures.clear();
        draws.clear();
        sources.clear();
        dispatches.clear();
        barriers.clear();
    }
};

FramebufferOperation FramebufferManager::makeTileCopyOperation(uint64_t id, const FramebufferRegion& region) {
    FramebufferOperation operation;
    operation.type = FramebufferOperation::kCopy;
    // The address is repeated outside the region because the render side finds the framebuffer and
    // its targets by the operation's own address.
    operation.address = region.address;
    operation.tileCopyId = id;
    operation.region = region;
    return operation;
}

FramebufferOperation FramebufferManager::makeReinterpretOperation(uint64_t srcId, uint8_t srcSiz, uint8_t srcFormat,
                                                                  uint64_t dstId, uint8_t dstSiz, uint8_t dstFormat,
                                                                  uint8_t ulScaleS, uint8_t ulScaleT,
                                                                  const uint32_t texelShift[2],
                                                                  const uint32_t texelMask[2], uint64_t tlutHash,
                                                                  uint32_t tlutIndex) {
    FramebufferOperation operation;
    operation.type = FramebufferOperation::kReinterpret;
    operation.srcId = srcId;
    operation.srcSiz = srcSiz;
    operation.srcFormat = srcFormat;
    operation.dstId = dstId;
    operation.dstSiz = dstSiz;
    operation.dstFormat = dstFormat;
    operation.ulScaleS = ulScaleS;
    operation.ulScaleT = ulScaleT;
    // The arrays arrive as pointers, so both elements of each are copied one by one.
    operation.texelShift[0] = texelShift[0];
    operation.texelShift[1] = texelShift[1];
    operation.texelMask[0] = texelMask[0];
    operation.texelMask[1] = texelMask[1];
    operation.tlutHash = tlutHash;
    operation.tlutIndex = tlutIndex;
    return operation;
}

// Makes the texture hold at least the copy's current width and height, and on request gives it a
// framebuffer to draw through. Both are kept between frames and made only when absent or too
// small. On false the callers set the copy's skip flag, which keeps the apply step away from it.
bool FramebufferManager::ensureTileCopyTexture(RenderWorker* worker, TileCopy& copy, bool usesHDR,
                                               bool withFramebuffer) {
    if (copy.texture && (copy.textureWidth < copy.width || copy.textureHeight < copy.height)) {
        // The framebuffer refers to the texture, so it has to go first.
        copy.framebuffer.reset();
        copy.texture.reset();
    }
    if (!copy.texture) {
        // The rounded size is what allocateTileCopy compares, which lets copies of slightly
        // different sizes share one entry over time.
        copy.textureWidth = TexturePool::roundSize(copy.width);
        copy.textureHeight = TexturePool::roundSize(copy.height);
        rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(copy.textureWidth, copy.textureHeight, 1, RenderTarget::colorBufferFormat(usesHDR));
        // An id can serve as a drawn copy in one frame and as the output of a reinterpretation in
        // another, so the texture allows both uses.
        desc.flags = rhi::RenderTextureFlag::RENDER_TARGET | rhi::RenderTextureFlag::STORAGE |
                     rhi::RenderTextureFlag::UNORDERED_ACCESS;
        copy.texture = worker->device->createTexture(desc);
        if (!copy.texture) {
            // With no texture behind it, the entry must not keep claiming a size.
            copy.textureWidth = copy.textureHeight = 0;
            return false;
        }
        // The flag stays set until an apply step has queued the texture for its first barrier and
        // discard.
        copy.textureCreated = true;
    }
    // Reinterpretations write from a compute shader and ask for no framebuffer. If their id later
    // serves a tile copy, the framebuffer is added to the existing texture here.
    if (withFramebuffer && !copy.framebuffer) {
        const rhi::RenderTexture* colors[] = {copy.texture.get()};
        rhi::RenderFramebufferDesc desc;
        desc.colorAttachments = colors;
        desc.colorAttachmentsCount = 1;
        copy.framebuffer = worker->device->createFramebuffer(desc);
        if (!copy.framebuffer) return false;
    }
    return true;
}

// Walks the list in its given order, which matters: a reinterpretation takes its size, offset and
// counter index from its source copy, so the operation that fills that source has to come before
// it. Uploads need no preparation, since they only draw into targets that already have a size.
void FramebufferManager::prepareOperations(RenderWorker* worker, const std::vector<FramebufferOperation>& operations,
                                           const std::array<float, 4>& resolutionScale,
                                           RenderTargetManager& renderTargets,
                                           std::unordered_set<RenderTarget*>& resizedTargets) {
    for (const FramebufferOperation& operation : operations) {
        if (operation.type == FramebufferOperation::kReinterpret) {
            prepareReinterpret(worker, operation, renderTargets.usesHDR());
        } else if (operation.type == FramebufferOperation::kCopy) {
            prepareTileCopy(worker, operation, resolutionScale, renderTargets, resizedTargets);
        }
    }
}

void FramebufferManager::prepareTileCopy(RenderWorker* worker, const FramebufferOperation& operation,
                                         const std::array<float, 4>& scale, RenderTargetManager& renderTargets,
                                         std::unordered_set<RenderTarget*>& resizedTargets) {
    // Ids are handed out by allocateTileCopy, possibly in another manager, so the entry may not
    // exist here yet and is inserted by the lookup.
    TileCopy& copy = tileCopies_[operation.tileCopyId];
    copy.id = operation.tileCopyId;
    Framebuffer* fb = find(operation.address);
    if (fb == nullptr) {
        // applyTileCopy leaves a skipped copy alone, and the flag holds until a later preparation
        // succeeds.
        copy.skip = true;
        return;
    }
    const FramebufferRegion& region = operation.region;
    // A region 320 pixels wide at scale 2 gives 640. Halves round away from zero: 3 pixels at
    // scale 1.5 are 4.5 and give 5.
    copy.width = clampSize(std::lroundf(float(region.right - region.left) * scale[0]));
    copy.height = clampSize(std::lroundf(float(region.bottom - region.top) * scale[1]));
    // Position and size are rounded separately, so their sum can pass the scaled right edge. A
    // region from 1 to 4 at scale 1.5 has left 2 and width 5 and ends at 7, although 4 scales to
    // 6. applyTileCopy cuts whatever passes the edge of the target.
    copy.left = clampPosition(std::lroundf(float(region.left) * scale[0]));
    copy.top = clampPosition(std::lroundf(float(region.top) * scale[1]));
    copy.address = operation.address;
    copy.ulScaleS = 1;
    // A recycled id may still carry the values of a reinterpretation. A shift of 0 and a mask of
    // all ones leave texel coordinates unchanged.
    copy.texelShift[0] = copy.texelShift[1] = 0;
    copy.texelMask[0] = copy.texelMask[1] = 0xFFFFFFFFu;
    // The scaled position is passed on to reinterpretations of this copy, where it becomes the
    // dither offset.
    copy.offset[0] = copy.left;
    copy.offset[1] = copy.top;
    copy.counterIndex = region.counterIndex;
    // The entry outlives the frame, so flags from an earlier preparation have to be cleared, or
    // applyTileCopy would reload a target that is still intact.
    copy.colorTargetRecreated = copy.depthTargetRecreated = false;
    copy.skip = !ensureTileCopyTexture(worker, copy, renderTargets.usesHDR(), true);

    // The target is sized for the whole framebuffer and not for the copied region, as other draws
    // and copies use it too.
    const ScaledSize size = RenderTarget::computeScaledSize(fb->width, fb->height, scale);
    RenderTarget* color = renderTargets.get({operation.address, fb->width, fb->siz, RenderTarget::kUsageColor});
    // Resizing is done here, before the apply step records anything that reads the target. Of
    // several copies from one framebuffer, the first one that grows the target gets the flag; the
    // next finds the size already right, so the stored rows are loaded once.
    if (color->resize(worker, size.width, size.height)) {
        color->resolutionScale = scale;
        resizedTargets.insert(color);
        copy.colorTargetRecreated = true;
    }
    // An address that was used for depth has a second target under the depth usage, which has to
    // keep the same size as the colour one because its content may be copied across.
    if (fb->usedAsDepth) {
        RenderTarget* depth = renderTargets.get({operation.address, fb->width, fb->siz, RenderTarget::kUsageDepth});
        if (depth->resize(worker, size.width, size.height)) {
            depth->resolutionScale = scale;
            resizedTargets.insert(depth);
            copy.depthTargetRecreated = true;
        }
    }
}

// Derives the destination's size from the source's so that a row keeps its number of bytes while
// the pixel size changes. The source must have a texture by now; otherwise it is marked as skipped
// and applyReinterpret drops the operation.
void FramebufferManager::prepareReinterpret(RenderWorker* worker, const FramebufferOperation& operation,
                                            bool usesHDR) {
    TileCopy& src = tileCopies_[operation.srcId];
    src.id = operation.srcId;
    if (!src.texture) {
        src.skip = true;
        return;
    }
    src.skip = false;
    uint64_t w = src.width;
    const uint64_t h = src.height;
    float scale = 1.0f;
    // Larger pixels mean fewer of them: going from siz 1 to siz 2, a width of 64 becomes 32 and
    // the scale 2.
    if (operation.dstSiz > operation.srcSiz) {
        const uint32_t shift = operation.dstSiz - operation.srcSiz;
        w >>= shift;
        scale = float(1u << shift);
    } else if (operation.dstSiz < operation.srcSiz) {
        // Smaller pixels mean more of them: going from siz 2 to siz 0, a width of 64 becomes 256
        // and the scale 0.25.
        const uint32_t shift = operation.srcSiz - operation.dstSiz;
        w <<= shift;
        scale = 1.0f / float(1u << shift);
    }
    TileCopy& dst = tileCopies_[operation.dstId];
    dst.id = operation.dstId;
    dst.ulScaleS = operation.ulScaleS;
    dst.texelShift[0] = operation.texelShift[0];
    dst.texelShift[1] = operation.texelShift[1];
    dst.texelMask[0] = operation.texelMask[0];
    dst.texelMask[1] = operation.texelMask[1];
    // Widening can pass the size limit: a 16384 wide source going from siz 2 to siz 1 would need
    // 32768 and is held at 16384.
    dst.width = clampSize(long(std::min<uint64_t>(w, 16384)));
    dst.height = clampSize(long(std::min<uint64_t>(h, 16384)));
    dst.scale = scale;
    // Offset and counter index come from the source, so the dithering lines up with the place in
    // the framebuffer that the texels were copied from.
    dst.offset[0] = src.offset[0];
    dst.offset[1] = src.offset[1];
    dst.counterIndex = src.counterIndex;
    // No framebuffer is needed, since the texture is only written by the compute shader here.
    dst.skip = !ensureTileCopyTexture(worker, dst, usesHDR, false);
}

// Draws the CPU's changes into the target that was last drawn at the address. It records straight
// into the command list, while tile copies and reinterpretations are queued, so the queued work
// comes after it in the list.
void FramebufferManager::applyUpload(RenderWorker* worker, TexturePool& uploadPool, const RDRAMSnapshots& ramStore,
                                     const ShaderLibrary* shaderLibrary, const FramebufferOperation& operation,
                                     RenderTargetManager& renderTargets, uint32_t pairIndex) {
    Framebuffer* fb = find(operation.address);
    // A drawn type of 0 names no target that could be patched.
    if (fb == nullptr || fb->drawnType == 0) return;
    RenderTarget* target = renderTargets.get({operation.address, fb->width, fb->siz, fb->drawnType});
    // A target without a texture has nothing to patch.
    if (target->isEmpty()) return;
    PooledTexture* pooled = uploadPool.find(operation.textureId);
    // An upload the display-list side counted on the CPU has no pooled texture:
    // its bytes are the rows stored for the pair.
    if (pooled == nullptr) {
        // The snapshot goes into the manager's own pool, not the upload pool. Depth is read as
        // format 5 whatever format the record holds, the same value by which uploadRAM picks its
        // pooled texture.
        pooled = fb->uploadSnapshot(worker, ramStore, texturePool_, fb->drawnType,
                                    fb->drawnType == Framebuffer::kChangeDepth ? 5u : fb->format, pairIndex, 0,
                                    fb->height, shaderLibrary);
    }
    if (pooled == nullptr) return;
    target->copyFromTexture(worker, pooled, fb->width, fb->height, 0, shaderLibrary);
    // The count of loaded rows only grows here; get() sets it back to 0 when the width or pixel
    // size changes.
    fb->loadedHeight = std::max(fb->loadedHeight, fb->height);
}

// Brings the colour target up to date first and only then queues the draw that copies the region
// out of it. Reloading a grown target, moving depth into colour and resolving are recorded at
// once, so they precede the queued draws.
void FramebufferManager::applyTileCopy(RenderWorker* worker, const RDRAMSnapshots& ramStore,
                                       const ShaderLibrary* shaderLibrary, const FramebufferOperation& operation,
                                       RenderTargetManager& renderTargets, uint32_t pairIndex, Scratch& scratch) {
    TileCopy* copy = findTileCopy(operation.tileCopyId);
    Framebuffer* fb = find(operation.address);
    // Covers preparation that failed or never happened, and a framebuffer record that is gone.
    if (copy == nullptr || copy->skip || fb == nullptr || !copy->texture || !copy->framebuffer) return;
    RenderTarget* color = renderTargets.get({operation.address, fb->width, fb->siz, RenderTarget::kUsageColor});
    if (color->isEmpty()) return;
    if (copy->colorTargetRecreated) {
        // A grown target lost its contents: load the rows stored for this pair.
        color->clearColorTarget(worker);
        // If no snapshot can be made, the target stays cleared, which is still better defined than
        // the contents of a new texture.
        if (PooledTexture* stored = fb->uploadSnapshot(worker, ramStore, texturePool_, Framebuffer::kChangeColor,
                                                       fb->format, pairIndex, 0, fb->height, shaderLibrary))
            color->copyFromTexture(worker, stored, fb->width, fb->height, 0, shaderLibrary);
    }
    // The latest content is in the depth target, but copies always sample the colour target, so
    // the drawn area is carried over first.
    if (fb->drawnType == Framebuffer::kChangeDepth) {
        RenderTarget* depth = renderTargets.get({operation.address, fb->width, fb->siz, RenderTarget::kUsageDepth});
        // The depth target has to be reloaded before the copy below reads it.
        if (copy->depthTargetRecreated) {
            depth->clearDepthTarget(worker);
            if (PooledTexture* stored = fb->uploadSnapshot(worker, ramStore, texturePool_, Framebuffer::kChangeDepth,
                                                           fb->format, pairIndex, 0, fb->height, shaderLibrary))
                depth->copyFromTexture(worker, stored, fb->width, fb->height, 0, shaderLibrary);
        }
        color->copyDrawnAreaFrom(worker, depth, fb->drawnRect, shaderLibrary);
        fb->clearChanges();
    }
    // Has to come before the target's readable texture is sampled by the queued draw.
    color->resolveIfNeeded(worker, shaderLibrary);
    if (std::find(scratch.sources.begin(), scratch.sources.end(), color) == scratch.sources.end())
        scratch.sources.push_back(color);
    // The descriptor set stays with the target, so copies from one target share it and the draw
    // loop can avoid binding it again.
    if (!color->tileCopySet) {
        color->tileCopySet = std::make_unique<TextureCopyDescriptorSet>(worker->device);
        color->tileCopySet->get()->setTexture(color->tileCopySet->gInput, color->readableTexture(),
                                              RenderTextureLayout::SHADER_READ, color->readableTextureView());
    }
    // This comes before the early return below, so that a new texture gets its first barrier and
    // discard even if nothing is drawn into it.
    if (copy->textureCreated) {
        scratch.newTextures.push_back(copy->texture.get());
        copy->textureCreated = false;
    }
    // A copy placed outside the target (its source grew no further) draws nothing.
    if (copy->left >= color->width || copy->top >= color->height) return;
    TileCopyDraw draw;
    draw.source = color->readableTexture();
    draw.destination = copy->texture.get();
    draw.framebuffer = copy->framebuffer.get();
    draw.set = color->tileCopySet->get();
    draw.rect[0] = float(copy->left);
    draw.rect[1] = float(copy->top);
    // The size is cut at the target's edge: a copy at left 600 with width 100 from a 640 wide
    // target draws 40 columns. The return above guarantees that at least one column and one row
    // remain.
    draw.rect[2] = float(std::min(copy->left + copy->width, color->width) - copy->left);
    draw.rect[3] = float(std::min(copy->top + copy->height, color->height) - copy->top);
    scratch.draws.push_back(draw);
}

// Fills the constants and a descriptor set and queues the dispatch. The dispatch is not recorded
// here because the tile copies it may read from are themselves still waiting in the queue.
void FramebufferManager::applyReinterpret(RenderWorker* worker, const ShaderLibrary* shaderLibrary,
                                          TextureCache* textureCache, const FramebufferOperation& operation,
                                          uint64_t frame, Scratch& scratch) {
    TileCopy* src = findTileCopy(operation.srcId);
    TileCopy* dst = findTileCopy(operation.dstId);
    // Returning before a descriptor set is taken keeps the slot for the next operation.
    if (src == nullptr || src->skip || !src->texture || dst == nullptr || dst->skip || !dst->texture) return;
    ReinterpretDispatch dispatch;
    FbReinterpretCB& c = dispatch.constants;
    c.resolution[0] = dst->width;
    c.resolution[1] = dst->height;
    c.sampleScale = dst->scale;
    c.srcSiz = operation.srcSiz;
    c.srcFmt = operation.srcFormat;
    c.dstSiz = operation.dstSiz;
    c.dstFmt = operation.dstFormat;
    // 0 tells the shader that there is no palette, so the index is moved up by one: palette index
    // 0 is passed as 1.
    c.tlutFormat = operation.tlutHash != 0 ? operation.tlutIndex + 1 : 0;
    c.ditherPattern = dst->counterIndex;
    // The seed differs between destinations and changes as framebuffers are written; both parts
    // are cut to 32 bits and the sum may wrap.
    c.ditherRandomSeed = uint32_t(operation.dstId) + uint32_t(writeTimestamp_);
    c.ditherOffset[0] = dst->offset[0];
    c.ditherOffset[1] = dst->offset[1];
    c.usesHDR = shaderLibrary->usesHDR ? 1 : 0;
    if (dst->textureCreated) {
        scratch.newTextures.push_back(dst->texture.get());
        dst->textureCreated = false;
    }

    // Each dispatch of a pass needs its own set, because they are all recorded after the last set
    // was written and sharing one would leave only the last bindings. The sets are kept and reused
    // from slot 0 after resetReinterpretSets().
    if (reinterpretSets_.size() <= reinterpretSetCount_) reinterpretSets_.resize(reinterpretSetCount_ + 1);
    // The reference holds only until the vector grows again, but the set itself lives behind a
    // unique_ptr, so the pointer stored in the dispatch stays good.
    std::unique_ptr<FbReinterpretDescriptorSet>& slot = reinterpretSets_[reinterpretSetCount_++];
    if (!slot) slot = std::make_unique<FbReinterpretDescriptorSet>(worker->device);
    rhi::RenderDescriptorSet* set = slot->get();
    set->setTexture(slot->gInputColor, src->texture.get(), RenderTextureLayout::SHADER_READ);
    set->setTexture(slot->gOutput, dst->texture.get(), RenderTextureLayout::GENERAL);
    if (operation.tlutHash != 0) {
        // A palette missing from the cache leaves the binding as it was.
        rhi::RenderTexture* palette = textureCache ? textureCache->useTexture(operation.tlutHash, frame) : nullptr;
        if (palette) set->setTexture(slot->gInputTLUT, palette, RenderTextureLayout::SHADER_READ);
    } else {
        // Without a palette the binding still gets a valid texture, as the set may hold one from
        // an earlier use. The dummy is made on first need and then kept.
        if (!dummyTexture_) {
            rhi::RenderTextureDesc desc = rhi::RenderTextureDesc::Texture2D(4, 1, 1, rhi::RenderFormat::R8_UINT);
            desc.dimension = rhi::RenderTextureDimension::TEXTURE_1D;
            dummyTexture_ = worker->device->createTexture(desc);
            if (!dummyTexture_) return;
            // One barrier at creation is enough, because nothing in these passes moves the dummy
            // to another layout.
            const rhi::RenderTextureBarrier barrier{dummyTexture_.get(), RenderTextureLayout::SHADER_READ};
            worker->commandList->barriers(rhi::RenderBarrierStage::COMPUTE, nullptr, 0, &barrier, 1);
        }
        set->setTexture(slot->gInputTLUT, dummyTexture_.get(), RenderTextureLayout::SHADER_READ);
    }
    dispatch.set = set;
    dispatch.destination = dst->texture.get();
    scratch.dispatches.push_back(dispatch);
}

// Walks the operations once, recording uploads and target updates directly and queueing the rest,
// then records the queue in batches with shared barriers. The scale parameter is unnamed because
// the sizes were already fixed by prepareOperations, which has to run first.
void FramebufferManager::applyOperations(RenderWorker* worker, TexturePool& uploadPool,
                                         const RDRAMSnapshots& ramStore, const ShaderLibrary* shaderLibrary,
                                         TextureCache* textureCache,
                                         const std::vector<FramebufferOperation>& operations,
                                         RenderTargetManager& renderTargets, const std::array<float, 4>&,
                                         uint32_t pairIndex, uint64_t frame) {
    thread_local Scratch scratch;
    // The lists outlive the call, so entries of the previous pass have to go before new ones are
    // added.
    scratch.clear();
    for (const FramebufferOperation& operation : operations) {
        switch (operation.type) {
        case FramebufferOperation::kReinterpret:
            applyReinterpret(worker, shaderLibrary, textureCache, operation, frame, scratch);
            break;
        case FramebufferOperation::kCopy:
            applyTileCopy(worker, ramStore, shaderLibrary, operation, renderTargets, pairIndex, scratch);
            break;
        case FramebufferOperation::kUpload:
            applyUpload(worker, uploadPool, ramStore, shaderLibrary, operation, renderTargets, pairIndex);
            break;
        default:
            break;
        }
    }

    rhi::RenderCommandList* list = worker->commandList.get();
    // Submits the gathered barriers as one batch and empties the list for the next step; an empty
    // list records nothing.
    auto barrierAll = [&](rhi::RenderBarrierStages stages) {
        if (!scratch.barriers.empty())
            list->barriers(stages, nullptr, 0, scratch.barriers.data(), uint32_t(scratch.barriers.size()));
        scratch.barriers.clear();
    };
    // A new texture has undefined contents. It is moved to a writable layout and discarded before
    // its first use, whether a draw or a dispatch will fill it; recycled textures skip this.
    if (!scratch.newTextures.empty()) {
        for (rhi::RenderTexture* texture : scratch.newTextures)
            scratch.barriers.push_back({texture, RenderTextureLayout::COLOR_WRITE});
        barrierAll(rhi::RenderBarrierStage::GRAPHICS);
        for (rhi::RenderTexture* texture : scratch.newTextures) list->discardTexture(texture);
    }

    const ShaderPipelineEntry& copyEntry = shaderLibrary->textureCopy;
    // Without the pipeline the draws are dropped, but the reinterpretations below are still tried.
    if (!scratch.draws.empty() && usable(copyEntry, "tile copies")) {
        for (const TileCopyDraw& draw : scratch.draws)
            scratch.barriers.push_back({draw.destination, RenderTextureLayout::COLOR_WRITE});
        for (RenderTarget* source : scratch.sources)
            scratch.barriers.push_back({source->readableTexture(), RenderTextureLayout::SHADER_READ});
        barrierAll(rhi::RenderBarrierStage::GRAPHICS);
        list->setPipeline(copyEntry.pipeline.get());
        list->setGraphicsPipelineLayout(copyEntry.pipelineLayout.get());
        // The three vertices of each draw come from no buffer; the vertex shader has to make them
        // from the vertex index.
        list->setVertexBuffers(0, nullptr, 0, nullptr);
        rhi::RenderDescriptorSet* boundSet = nullptr;
        for (const TileCopyDraw& draw : scratch.draws) {
            list->setFramebuffer(draw.framebuffer);
            // The viewport starts at the destination's corner and has the cut size. The texture
            // may be larger because of rounding, and the part outside stays untouched.
            const rhi::RenderViewport viewport{0.0f, 0.0f, draw.rect[2], draw.rect[3], 0.0f, 1.0f};
            const rhi::RenderRect scissor{0, 0, int32_t(std::lroundf(draw.rect[2])),
                                          int32_t(std::lroundf(draw.rect[3]))};
            list->setViewports(&viewport, 1);
            list->setScissors(&scissor, 1);
            // Consecutive copies from the same target share its set, so it is bound only when the
            // source changes.
            if (draw.set != boundSet) {
                list->setGraphicsDescriptorSet(draw.set, 0);
                boundSet = draw.set;
            }
            // The source position goes in the constants, because the viewport says only where the
            // result lands.
            const TextureCopyCB constants{{draw.rect[0], draw.rect[1]}, {draw.rect[2], draw.rect[3]}};
            list->setGraphicsPushConstants(0, &constants);
            list->drawInstanced(3, 1, 0, 0);
        }
        // The copies are made readable for compute as well as graphics, since the dispatches below
        // may take them as input.
        for (const TileCopyDraw& draw : scratch.draws)
            scratch.barriers.push_back({draw.destination, RenderTextureLayout::SHADER_READ});
        barrierAll(rhi::RenderBarrierStage::GRAPHICS | rhi::RenderBarrierStage::COMPUTE);
    }

    const ShaderPipelineEntry& reinterpretEntry = shaderLibrary->fbReinterpret;
    // Reinterpretations are recorded after all tile copies, so a source copied in this same call
    // is complete and readable.
    if (!scratch.dispatches.empty() && usable(reinterpretEntry, "reinterpretations")) {
        for (const ReinterpretDispatch& dispatch : scratch.dispatches)
            scratch.barriers.push_back({dispatch.destination, RenderTextureLayout::GENERAL});
        barrierAll(rhi::RenderBarrierStage::COMPUTE);
        list->setPipeline(reinterpretEntry.pipeline.get());
        list->setComputePipelineLayout(reinterpretEntry.pipelineLayout.get());
        for (const ReinterpretDispatch& dispatch : scratch.dispatches) {
            list->setComputeDescriptorSet(dispatch.set, 0);
            list->setComputePushConstants(0, &dispatch.constants);
            // One group covers 8 by 8 texels and the division rounds up: a width of 320 takes 40
            // groups and 321 takes 41, so the last partial block isn't lost.
            list->dispatch((dispatch.constants.resolution[0] + 7) / 8, (dispatch.constants.resolution[1] + 7) / 8, 1);
        }
        // Returned to a readable layout so that the pair's draws can sample the results.
        for (const ReinterpretDispatch& dispatch : scratch.dispatches)
            scratch.barriers.push_back({dispatch.destination, RenderTextureLayout::SHADER_READ});
        barrierAll(rhi::RenderBarrierStage::GRAPHICS | rhi::RenderBarrierStage::COMPUTE);
    }
}

// Runs the whole sequence for one pair. The descriptor set count goes back first so that slots are
// reused, then everything is sized, and only then is anything drawn. Targets that grew are added
// to resizedTargets for the caller, which is never cleared here.
void FramebufferManager::runOperations(RenderWorker* worker, TexturePool& uploadPool, const RDRAMSnapshots& ramStore,
                                       const ShaderLibrary* shaderLibrary, TextureCache* textureCache,
                                       const std::vector<FramebufferOperation>& operations,
                                       RenderTargetManager& renderTargets,
                                       const std::array<float, 4>& resolutionScale, uint32_t pairIndex,
                                       uint64_t frame, std::unordered_set<RenderTarget*>& resizedTargets) {
    resetReinterpretSets();
    prepareOperations(worker, operations, resolutionScale, renderTargets, resizedTargets);
    applyOperations(worker, uploadPool, ramStore, shaderLibrary, textureCache, operations, renderTargets,
                    resolutionScale, pairIndex, frame);
}

}  // namespace VE64
