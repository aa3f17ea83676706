/*
 * Records GPU work on the worker's command list that decodes CPU image bytes into textures and
 * encodes render targets back into bytes. Both directions share `slots_`, where `slotIndex_`
 * counts the slots in use: an upload takes a new one, while a read-back writes into the last one
 * and moves on only when that is too small. Each read-back also claims an item, which copyReadback
 * consumes in the same order once the GPU has finished. nextFrame then moves the last slot to the
 * front and restarts the items. Buffers, views and descriptor sets are created on demand and kept
 * for reuse.
 */
#include "renderer/frame/framebuffer_transfer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/texture_pool.h"
#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/shader_library.h"

namespace VE64 {

namespace {

namespace RenderBarrierStage = rhi::RenderBarrierStage;
namespace RenderBufferAccess = rhi::RenderBufferAccess;
using rhi::RenderTextureLayout;

// The programs read and write one element per pixel: a 4-bit image's elements are
// bytes like an 8-bit one's, so its buffer holds a byte per pixel (twice its
// image bytes) and no pass reaches past it.
uint32_t bufferBytes(uint32_t width, uint32_t rows, uint32_t siz) {
    const uint32_t image = FramebufferTransfer::imageBytes(width, rows, siz);
    // For 320 x 10 pixels at 4 bits the image takes 1600 bytes and the buffer 3200.
    return siz == 0 ? std::max(image, width * rows) : image;
}

std::unique_ptr<rhi::RenderBuffer> makeBuffer(rhi::RenderDevice* device, uint64_t size, rhi::RenderHeapType heap,
                                              rhi::RenderBufferFlags flags) {
    rhi::RenderBufferDesc desc;
    desc.size = size;
    desc.heapType = heap;
    desc.flags = flags;
    return device->createBuffer(desc);
}

bool usable(const ShaderPipelineEntry& entry, const char* what) {
    if (entry.built()) return true;
    // The limiter is static, so all callers and all missing pipelines share it.
    static cvlog::Limiter limiter(4);
    if (limiter.allow()) cvlog::log(cvlog::Renderer, "Framebuffer transfer: no pipeline for %s", what);
    return false;
}

void bufferBarrier(rhi::RenderCommandList* list, rhi::RenderBarrierStages stage, rhi::RenderBuffer* buffer,
                   rhi::RenderBufferAccessFlags access) {
    const rhi::RenderBufferBarrier barrier{buffer, access};
    list->barriers(stage, &barrier, 1, nullptr, 0);
}

}  // namespace

// These members are defaulted here because the header only forward-declares the descriptor set
// types. Destroying or moving a unique_ptr to them needs the complete types, which this file
// includes.
FramebufferTransfer::Slot::Slot() = default;
FramebufferTransfer::Slot::~Slot() = default;
FramebufferTransfer::Slot::Slot(Slot&&) noexcept = default;
FramebufferTransfer::Slot& FramebufferTransfer::Slot::operator=(Slot&&) noexcept = default;
FramebufferTransfer::ReadbackItem::ReadbackItem() = default;
FramebufferTransfer::ReadbackItem::~ReadbackItem() = default;
FramebufferTransfer::ReadbackItem::ReadbackItem(ReadbackItem&&) noexcept = default;
FramebufferTransfer::ReadbackItem& FramebufferTransfer::ReadbackItem::operator=(ReadbackItem&&) noexcept = default;
FramebufferTransfer::FramebufferTransfer() = default;
FramebufferTransfer::~FramebufferTransfer() = default;
FramebufferTransfer::FramebufferTransfer(FramebufferTransfer&&) noexcept = default;
FramebufferTransfer& FramebufferTransfer::operator=(FramebufferTransfer&&) noexcept = default;

rhi::RenderFormat FramebufferTransfer::viewFormat(uint32_t siz) {
    switch (siz) {
    case 0:
    case 1: return rhi::RenderFormat::R8_UINT;
    case 2: return rhi::RenderFormat::R16_UINT;
    case 3: return rhi::RenderFormat::R32_UINT;
    default: return rhi::RenderFormat::UNKNOWN;
    }
}

// Creates the 4-byte counter, its CPU-readable copy and the set that clears it, once. If either
// buffer fails, the early return does not apply next time and both are made again; the clear set
// is built after both exist, so a true result means all three are there.
bool FramebufferTransfer::ensureCounter(rhi::RenderDevice* device) {
    if (counterBuffer_ && counterReadback_) return true;
    counterBuffer_ = makeBuffer(device, 4, rhi::RenderHeapType::DEFAULT,
                                rhi::RenderBufferFlag::STORAGE | rhi::RenderBufferFlag::UNORDERED_ACCESS);
    counterReadback_ = makeBuffer(device, 4, rhi::RenderHeapType::READBACK, rhi::RenderBufferFlag::NONE);
    if (!counterBuffer_ || !counterReadback_) return false;
    counterClearSet_ = std::make_unique<FbChangesCountDescriptorSet>(device);
    counterClearSet_->get()->setBuffer(counterClearSet_->gOutputCount, counterBuffer_.get());
    return true;
}

// Resizing `slots_` can move its elements, so callers must not hold a Slot reference across a call
// that may grow it. The set and the views go before the buffer they refer to.
bool FramebufferTransfer::recreateSlot(RenderWorker* worker, uint32_t index, uint32_t capacity) {
    if (index >= slots_.size()) slots_.resize(index + 1);
    Slot& slot = slots_[index];
    slot.uploadSet.reset();
    slot.newView.reset();
    slot.curView.reset();
    slot.readView.reset();
    slot.staging.reset();
    slot.buffer.reset();
    // Zero until the new buffer exists, so after a failure the slot counts as too small and the
    // next user tries again.
    slot.capacity = 0;
    if (capacity == 0) return false;
    slot.buffer = makeBuffer(worker->device, capacity, rhi::RenderHeapType::DEFAULT,
                             rhi::RenderBufferFlag::STORAGE | rhi::RenderBufferFlag::FORMATTED |
                                 rhi::RenderBufferFlag::UNORDERED_ACCESS);
    if (!slot.buffer) return false;
    slot.capacity = capacity;
    return true;
}

// Fills the slot's staging buffer on the CPU, then records the copy to the GPU buffer and the
// decoding pass. A comparing upload also binds the previous slot's buffer and has the shader count
// into `counterBuffer_`. Zero is also the result when the arguments are unusable or an object
// cannot be made.
uint32_t FramebufferTransfer::upload(RenderWorker* worker, PooledTexture* target, uint32_t width, uint32_t rows,
                                     uint32_t siz, uint32_t fmt, const uint8_t* bytes, bool firstUpload,
                                     const ShaderLibrary* shaderLibrary) {
    if (target == nullptr || target->writeSet == nullptr || siz > 3) return 0;
    const uint32_t size = imageBytes(width, rows, siz);
    const uint32_t capacity = bufferBytes(width, rows, siz);
    if (capacity == 0) return 0;
    rhi::RenderDevice* device = worker->device;
    if (!ensureCounter(device)) return 0;

    // `slotIndex_` is 0 only until the first upload or read-back. nextFrame leaves it at 1, so the
    // first upload of a later frame compares with the slot carried over.
    bool plain = firstUpload || slotIndex_ == 0;
    const uint32_t s = slotIndex_;
    if (slots_.size() <= s) slots_.resize(s + 1);
    ++slotIndex_;
    // Slots grow but never shrink here. Recreating one also drops its staging buffer, views and
    // set, which the checks below build again.
    if (slots_[s].capacity < capacity && !recreateSlot(worker, s, capacity)) return 0;
    Slot& slot = slots_[s];
    // A slot filled by a read-back has no staging buffer until an upload reuses it. Each slot has
    // its own because the copy runs when the list executes; a shared one could be overwritten by
    // the next upload before that.
    if (!slot.staging) {
        slot.staging = makeBuffer(device, slot.capacity, rhi::RenderHeapType::UPLOAD, rhi::RenderBufferFlag::NONE);
        if (!slot.staging) return 0;
    }
    // The view fixes the element size, so the same buffer needs a new view when `siz` changes.
    if (!slot.newView || slot.newViewSiz != siz) {
        slot.newView = slot.buffer->createBufferFormattedView(viewFormat(siz));
        slot.newViewSiz = uint8_t(siz);
    }
    if (!slot.uploadSet) slot.uploadSet = std::make_unique<FbChangesReadDescriptorSet>(device);
    rhi::RenderDescriptorSet* uploadSet = slot.uploadSet->get();
    uploadSet->setBuffer(slot.uploadSet->gNewInput, slot.buffer.get(), 0, nullptr, slot.newView.get());
    uploadSet->setBuffer(slot.uploadSet->gOutputCount, counterBuffer_.get());

    if (!plain) {
        Slot& previous = slots_[s - 1];
        // A previous upload of fewer bytes cannot be compared word for word: the
        // comparison would read past its buffer. Such an upload counts every pixel.
        if (!previous.buffer || previous.capacity < capacity) {
            plain = true;
        } else {
            const rhi::RenderBufferFormattedView* view = nullptr;
            // The previous slot may have been written by a read-back or with another pixel size,
            // and then has no fitting `newView`. A separate `curView` is made for it, which leaves
            // alone the `newView` that the earlier upload's set is bound to.
            if (previous.newView && previous.newViewSiz == siz) {
                view = previous.newView.get();
            } else if (previous.curView && previous.curViewSiz == siz) {
                view = previous.curView.get();
            } else {
                previous.curView = previous.buffer->createBufferFormattedView(viewFormat(siz));
                previous.curViewSiz = uint8_t(siz);
                view = previous.curView.get();
            }
            uploadSet->setBuffer(slot.uploadSet->gCurInput, previous.buffer.get(), 0, nullptr, view);
        }
    }

    void* mapped = slot.staging->map();
    if (mapped == nullptr) return 0;
    std::memcpy(mapped, bytes, size);
    slot.staging->unmap();

    // Both pipelines are checked before anything is recorded, so a missing one leaves the command
    // list as it was.
    const ShaderPipelineEntry& read = plain ? shaderLibrary->fbChangesReadAll : shaderLibrary->fbChangesReadCompare;
    if (!usable(read, "framebuffer uploads") || (!plain && !usable(shaderLibrary->fbChangesCountClear, "the count")))
        return 0;

    rhi::RenderCommandList* list = worker->commandList.get();
    // The counter keeps its value between uploads, so it is cleared first. The second barrier
    // makes the clear finish before the comparing pass reads and adds to it.
    if (!plain) {
        bufferBarrier(list, RenderBarrierStage::COMPUTE, counterBuffer_.get(), RenderBufferAccess::WRITE);
        const ShaderPipelineEntry& clear = shaderLibrary->fbChangesCountClear;
        list->setPipeline(clear.pipeline.get());
        list->setComputePipelineLayout(clear.pipelineLayout.get());
        list->setComputeDescriptorSet(counterClearSet_->get(), 0);
        list->dispatch(1, 1, 1);
        bufferBarrier(list, RenderBarrierStage::COMPUTE, counterBuffer_.get(),
                      RenderBufferAccess::READ | RenderBufferAccess::WRITE);
    }
    bufferBarrier(list, RenderBarrierStage::COPY, slot.buffer.get(), RenderBufferAccess::WRITE);
    list->copyBufferRegion(slot.buffer.get(), slot.staging.get(), size);
    bufferBarrier(list, RenderBarrierStage::COMPUTE, slot.buffer.get(), RenderBufferAccess::READ);

    // Starts at row 0 with both dither values zero, since dithering applies to read-backs.
    const FbCommonCB constants{{0, 0}, {width, rows}, fmt, siz, 0, 0, shaderLibrary->usesHDR ? 1u : 0u};
    // The counter is part of the upload set in both variants, so its barrier is recorded for a
    // plain upload as well.
    const rhi::RenderBufferBarrier counter{counterBuffer_.get(), RenderBufferAccess::READ | RenderBufferAccess::WRITE};
    const rhi::RenderTextureBarrier writable[] = {{target->texture.get(), RenderTextureLayout::GENERAL},
                                                  {target->maskTexture.get(), RenderTextureLayout::GENERAL}};
    list->barriers(RenderBarrierStage::COMPUTE, &counter, 1, writable, 2);
    list->setPipeline(read.pipeline.get());
    list->setComputePipelineLayout(read.pipelineLayout.get());
    list->setComputeDescriptorSet(uploadSet, 0);
    list->setComputeDescriptorSet(target->writeSet->get(), 1);
    list->setComputePushConstants(0, &constants);
    // Rounds up to whole groups of 8 x 8 so the edge pixels are covered: a width of 321 gives 41
    // groups.
    list->dispatch((width + 7) / 8, (rows + 7) / 8, 1);
    const rhi::RenderTextureBarrier readable[] = {{target->texture.get(), RenderTextureLayout::SHADER_READ},
                                                  {target->maskTexture.get(), RenderTextureLayout::SHADER_READ}};
    list->barriers(RenderBarrierStage::GRAPHICS | RenderBarrierStage::COMPUTE, nullptr, 0, readable, 2);
    // A plain upload needs no answer from the GPU, so its commands stay in the open list and
    // nothing waits.
    if (plain) return width * rows;

    const rhi::RenderBufferBarrier copy[] = {{counterBuffer_.get(), RenderBufferAccess::READ},
                                             {counterReadback_.get(), RenderBufferAccess::WRITE}};
    list->barriers(RenderBarrierStage::COPY, copy, 2, nullptr, 0);
    list->copyBufferRegion(counterReadback_.get(), counterBuffer_.get(), 4);
    // The count is needed on the CPU now, so everything recorded in the list so far is run and
    // waited for. This makes a comparing upload much dearer than a plain one.
    list->end();
    worker->execute();
    worker->wait();
    list->begin();
    const rhi::RenderRange range{0, 4};
    uint32_t flag = 0;
    if (const void* counted = counterReadback_->map(0, &range)) {
        std::memcpy(&flag, counted, 4);
        counterReadback_->unmap(0, nullptr);
    }
    return flag;
}

// Encodes the rows with a compute pass into the current slot, then copies just those rows to the
// item's CPU-readable buffer. Nothing is executed here: the bytes can be fetched with copyReadback
// after the caller has run the list and waited.
void FramebufferTransfer::readback(RenderWorker* worker, RenderTarget* renderTarget, uint32_t width,
                                   uint32_t rowStart, uint32_t rowEnd, uint32_t siz, uint32_t fmt,
                                   uint32_t ditherPattern, uint32_t ditherRandomSeed,
                                   const ShaderLibrary* shaderLibrary) {
    if (renderTarget == nullptr || renderTarget->isEmpty() || rowEnd <= rowStart || siz > 3) return;
    if (imageBytes(width, rowEnd - rowStart, siz) == 0) return;
    // Format 5 selects depth, which has separate programs for single-sampled and multisampled
    // targets because a shader must declare which kind of texture it reads.
    const ShaderPipelineEntry& entry = fmt != 5 ? shaderLibrary->fbWriteColor
                                       : renderTarget->multisampling.sampleCount < 2
                                           ? shaderLibrary->fbWriteDepth
                                           : shaderLibrary->fbWriteDepthMultisampled;
    if (!usable(entry, "framebuffer read-backs")) return;
    rhi::RenderDevice* device = worker->device;
    // Must come before the readable texture is bound and read, so that the pass sees the resolved
    // image.
    renderTarget->resolveIfNeeded(worker, shaderLibrary);
    // The input set is cached on the render target, so later read-backs of the same target reuse
    // it.
    if (!renderTarget->readbackSet) {
        renderTarget->readbackSet = std::make_unique<FbWriteInputDescriptorSet>(device);
        renderTarget->readbackSet->get()->setTexture(renderTarget->readbackSet->gInput,
                                                     renderTarget->readableTexture(), RenderTextureLayout::SHADER_READ,
                                                     renderTarget->readableTextureView());
    }

    // A read-back with no upload before it takes slot 0 and marks it as used, so that a following
    // upload can compare with it.
    if (slots_.empty() || slotIndex_ == 0) {
        if (slots_.empty()) slots_.emplace_back();
        slotIndex_ = 1;
    }
    if (readbacks_.size() < readbackCount_ + 1) readbacks_.resize(readbackCount_ + 1);
    ReadbackItem& item = readbacks_[readbackCount_++];
    // The item is claimed before the steps below that can fail. If one does, this stays false and
    // the matching copyReadback returns false instead of handing out bytes from an earlier use.
    item.recorded = false;

    // Sized up to `rowEnd`, not by the row count, because rows keep their place in the whole
    // image. For width 320, 16 bits and rows [100, 120), the size is 76800 bytes, the offset 64000
    // and the copied part 12800.
    const uint32_t size = imageBytes(width, rowEnd, siz);
    const uint32_t capacity = bufferBytes(width, rowEnd, siz);
    uint32_t s = slotIndex_ - 1;
    int64_t old = -1;
    if (slots_[s].capacity < capacity) {
        // A slot that is too small but has a buffer is left intact, and the read-back moves to the
        // next slot, which may already be large enough from an earlier frame. A slot without a
        // buffer is simply created in place. Indices are used up to here since emplace_back can
        // move the slots.
        if (slots_[s].buffer) {
            old = s;
            if (slotIndex_ == slots_.size()) slots_.emplace_back();
            s = slotIndex_++;
        }
        if (slots_[s].capacity < capacity && !recreateSlot(worker, s, capacity)) return;
    }
    Slot& slot = slots_[s];
    if (!slot.readView || slot.readViewSiz != siz) {
        slot.readView = slot.buffer->createBufferFormattedView(viewFormat(siz));
        slot.readViewSiz = uint8_t(siz);
    }
    if (item.capacity < size) {
        item.readbackBuffer = makeBuffer(device, size, rhi::RenderHeapType::READBACK, rhi::RenderBufferFlag::NONE);
        // Records zero on failure, so the next use of this item allocates again.
        item.capacity = item.readbackBuffer ? size : 0;
        if (!item.readbackBuffer) return;
    }
    // Each item has its own output set, so binding this one does not change the set of a read-back
    // already recorded in the list.
    if (!item.readSet) item.readSet = std::make_unique<FbWriteOutputDescriptorSet>(device);
    item.readSet->get()->setBuffer(item.readSet->gOutput, slot.buffer.get(), 0, nullptr, slot.readView.get());

    rhi::RenderCommandList* list = worker->commandList.get();
    if (old >= 0) {
        // Rows written back by earlier read-backs of this frame stay.
        Slot& previous = slots_[size_t(old)];
        const rhi::RenderBufferBarrier copy[] = {{previous.buffer.get(), RenderBufferAccess::READ},
                                                 {slot.buffer.get(), RenderBufferAccess::WRITE}};
        list->barriers(RenderBarrierStage::COPY, copy, 2, nullptr, 0);
        // The whole old buffer fits: the move happened because its capacity was below `capacity`,
        // and the new slot has at least that much.
        list->copyBufferRegion(slot.buffer.get(), previous.buffer.get(), previous.capacity);
    }
    const rhi::RenderBufferBarrier written{slot.buffer.get(), RenderBufferAccess::WRITE};
    const rhi::RenderTextureBarrier source{renderTarget->readableTexture(), RenderTextureLayout::SHADER_READ};
    list->barriers(RenderBarrierStage::COMPUTE, &written, 1, &source, 1);
    // The row offset places the output at `rowStart` within the image, while the dispatch below
    // covers just the requested rows.
    const FbCommonCB constants{{0, rowStart}, {width, rowEnd - rowStart}, fmt, siz, ditherPattern, ditherRandomSeed,
                               shaderLibrary->usesHDR ? 1u : 0u};
    list->setPipeline(entry.pipeline.get());
    list->setComputePipelineLayout(entry.pipelineLayout.get());
    list->setComputePushConstants(0, &constants);
    list->setComputeDescriptorSet(item.readSet->get(), 0);
    list->setComputeDescriptorSet(renderTarget->readbackSet->get(), 1);
    list->dispatch((width + 7) / 8, (rowEnd - rowStart + 7) / 8, 1);

    const rhi::RenderBufferBarrier copy[] = {{slot.buffer.get(), RenderBufferAccess::READ},
                                             {item.readbackBuffer.get(), RenderBufferAccess::WRITE}};
    list->barriers(RenderBarrierStage::COPY, copy, 2, nullptr, 0);
    // Both buffers use the same offset, which copyReadback computes again from its own arguments.
    const uint64_t offset = imageBytes(width, rowStart, siz);
    list->copyBufferRegion({item.readbackBuffer.get(), offset}, {slot.buffer.get(), offset},
                           imageBytes(width, rowEnd - rowStart, siz));
    item.recorded = true;
}

// Takes one item per call, even when the result is false, so calls must match the read-backs in
// number and order. The item does not store its rows or pixel size; the caller must pass the same
// values as to readback. An empty row range copies nothing.
bool FramebufferTransfer::copyReadback(uint32_t rowStart, uint32_t rowEnd, uint32_t width, uint32_t siz,
                                       uint8_t* destination) {
    if (readbackCursor_ >= readbackCount_ || readbackCursor_ >= readbacks_.size()) return false;
    ReadbackItem& item = readbacks_[readbackCursor_++];
    const uint64_t offset = imageBytes(width, rowStart, siz);
    const uint64_t length = rowEnd > rowStart ? imageBytes(width, rowEnd - rowStart, siz) : 0;
    if (!item.recorded || !item.readbackBuffer || offset + length > item.capacity) return false;
    const rhi::RenderRange range{offset, offset + length};
    const uint8_t* mapped = static_cast<const uint8_t*>(item.readbackBuffer->map(0, &range));
    if (mapped == nullptr) return false;
    // The mapped pointer refers to the start of the buffer, so the offset is added even though the
    // range already names the rows.
    std::memcpy(destination, mapped + offset, length);
    item.readbackBuffer->unmap(0, nullptr);
    return true;
}

void FramebufferTransfer::nextFrame() {
    // The latest upload (or read-back) of this frame is the next frame's base.
    if (slotIndex_ >= 2) {
        // Swapping exchanges ownership without copying any image data, and the displaced buffer
        // stays available. After three uploads slot 2 becomes slot 0, and the next upload takes
        // slot 1.
        std::swap(slots_[0], slots_[slotIndex_ - 1]);
        slotIndex_ = 1;
    }
    // The items keep their buffers and sets for reuse, but a read-back not yet copied out can no
    // longer be fetched.
    readbackCount_ = 0;
    readbackCursor_ = 0;
}

}  // namespace VE64
