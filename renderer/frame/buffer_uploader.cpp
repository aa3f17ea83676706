/*
 * Copies batches of CPU arrays into staging buffers on a thread of its own and records the GPU
 * copies from there. submit stores the batch in uploads_, sizes the buffers and raises pending_;
 * the thread copies and lowers it, which releases wait. uploadMutex_ guards the batch and
 * pendingMutex_ the flag, and where both are held uploadMutex_ is taken first. The record methods
 * read uploads_ without a lock, so they belong after wait and before the next submit.
 */
#include "renderer/frame/buffer_uploader.h"

#include <cstring>

#include "common/log.h"
#include "renderer/base/render_worker.h"
#include "renderer/base/thread_utilities.h"

namespace VE64 {

namespace {

// Barrier lists, reused from call to call on each thread.
thread_local std::vector<rhi::RenderBufferBarrier> barrierScratch;

}  // namespace

BufferUploader::BufferUploader(rhi::RenderDevice*) {
    // Set before the thread starts, or its loop could end at once. The thread starts in the body
    // because thread_ is declared ahead of the mutexes and conditions the loop uses.
    running_ = true;
    thread_ = std::thread([this] { threadLoop(); });
}

BufferUploader::~BufferUploader() {
    {
        // Changing the flag under the mutex keeps the thread from testing it, missing the notify
        // and then sleeping for good.
        std::lock_guard<std::mutex> lock(uploadMutex_);
        running_ = false;
    }
    uploadCondition_.notify_all();
    thread_.join();
    uploads_.clear();
}

// 100 bytes give 150, raised to 256; 1000 give 1500, rounded up to 1536. Zero bytes still give
// 256, so a buffer is never created empty.
uint64_t BufferUploader::capacityFor(uint64_t bytes) {
    uint64_t capacity = (3 * bytes) >> 1;
    if (capacity <= 256) capacity = 256;
    return (capacity + 255) & ~uint64_t(255);
}

void BufferUploader::submit(RenderWorker* worker, const std::vector<BufferUpload>& uploads) {
    std::unique_lock<std::mutex> lock(uploadMutex_);
    // The thread may not have taken the previous batch yet: replacing the list
    // now would lose it.
    while (true) {
        {
            std::lock_guard<std::mutex> pendingLock(pendingMutex_);
            if (!pending_) break;
        }
        // The thread needs uploadMutex_ to take the batch, so waiting with it held would deadlock.
        // The loop tests again afterwards, as another submit may have got in between.
        lock.unlock();
        wait();
        lock.lock();
    }
    if (&uploads != &uploads_) uploads_ = uploads;
    prepare(worker->device);
    {
        std::lock_guard<std::mutex> pendingLock(pendingMutex_);
        // Raised here and not by the thread, so a wait right after submit cannot return before the
        // copy has begun.
        pending_ = true;
    }
    lock.unlock();
    uploadCondition_.notify_all();
}

void BufferUploader::wait() {
    std::unique_lock<std::mutex> lock(pendingMutex_);
    doneCondition_.wait(lock, [this] { return !pending_; });
}

void BufferUploader::prepare(rhi::RenderDevice* device) {
    for (BufferUpload& upload : uploads_) {
        BufferPair& pair = *upload.target;
        const uint64_t bytes = upload.stride * upload.end;
        const bool exists = pair.stagingBuffer != nullptr && pair.destinationBuffer != nullptr;
        // An empty upload leaves existing buffers alone, but a target without buffers gets them
        // even then.
        if (exists && (!upload.valid() || pair.capacity >= bytes)) continue;
        pair.views.clear();
        pair.capacity = capacityFor(bytes);
        pair.stagingBuffer = device->createBuffer({pair.capacity, rhi::RenderHeapType::UPLOAD, rhi::RenderBufferFlag::NONE, false});
        pair.destinationBuffer = device->createBuffer({pair.capacity, rhi::RenderHeapType::DEFAULT, upload.bufferFlags, false});
        for (uint32_t format : upload.viewFormats) {
            pair.views.push_back(pair.destinationBuffer->createBufferFormattedView(static_cast<rhi::RenderFormat>(format)));
        }
        // A new buffer holds nothing yet: fill it whole.
        upload.start = 0;
    }
}

void BufferUploader::copyPass() {
    for (const BufferUpload& upload : uploads_) {
        if (!upload.valid()) continue;
        rhi::RenderBuffer* staging = upload.target->stagingBuffer.get();
        auto* mapped = static_cast<uint8_t*>(staging->map(0, nullptr));
        if (mapped == nullptr) {
            static cvlog::Limiter limiter(4);
            if (limiter.allow())
                cvlog::log(cvlog::Renderer, "Buffer uploader: a staging buffer of %llu bytes could not be mapped",
                       static_cast<unsigned long long>(upload.target->capacity));
            continue;
        }
        // The same offset applies in the source array, the staging buffer and the destination, so
        // elements keep their index throughout.
        const uint64_t offset = upload.start * upload.stride;
        const uint64_t size = (upload.end - upload.start) * upload.stride;
        std::memcpy(mapped + offset, static_cast<const uint8_t*>(upload.data) + offset, size);
        copiedBytes_ += size;
        // The range holds two absolute byte positions, not an offset and a size: elements 10 to 20
        // of stride 16 give 160 and 320.
        const rhi::RenderRange written{offset, upload.end * upload.stride};
        staging->unmap(0, &written);
    }
}

void BufferUploader::threadLoop() {
    Thread::setCurrentThreadName("VE64 Buffer");
    while (running_) {
        std::unique_lock<std::mutex> lock(uploadMutex_);
        uploadCondition_.wait(lock, [this] {
            if (!running_) return true;
            std::lock_guard<std::mutex> pendingLock(pendingMutex_);
            return pending_;
        });
        // On shutdown a batch not yet copied is dropped, but the flag is still lowered below so
        // that a waiter is released.
        if (running_) copyPass();
        {
            std::lock_guard<std::mutex> pendingLock(pendingMutex_);
            pending_ = false;
        }
        doneCondition_.notify_all();
    }
}

// Puts the destination of every valid upload into one barrier call, and makes no call when there
// is none.
void BufferUploader::recordBarriers(rhi::RenderCommandList* commandList, uint32_t access, uint32_t stages) {
    barrierScratch.clear();
    for (const BufferUpload& upload : uploads_) {
        if (upload.valid()) barrierScratch.push_back({upload.target->destinationBuffer.get(), access});
    }
    if (barrierScratch.empty()) return;
    commandList->barriers(stages, barrierScratch.data(), static_cast<uint32_t>(barrierScratch.size()), nullptr, 0);
}

void BufferUploader::recordBarriersBefore(rhi::RenderCommandList* commandList) {
    recordBarriers(commandList, rhi::RenderBufferAccess::WRITE, rhi::RenderBarrierStage::COPY);
}

void BufferUploader::recordCopies(rhi::RenderCommandList* commandList) {
    for (const BufferUpload& upload : uploads_) {
        if (!upload.valid()) continue;
        const uint64_t offset = upload.start * upload.stride;
        commandList->copyBufferRegion({upload.target->destinationBuffer.get(), offset},
                                      {upload.target->stagingBuffer.get(), offset},
                                      (upload.end - upload.start) * upload.stride);
    }
}

// The copy stage is included so that a later transfer may read the buffers as well as shaders.
void BufferUploader::recordBarriersAfter(rhi::RenderCommandList* commandList) {
    recordBarriers(commandList, rhi::RenderBufferAccess::READ,
                   rhi::RenderBarrierStage::GRAPHICS | rhi::RenderBarrierStage::COMPUTE | rhi::RenderBarrierStage::COPY);
}

}  // namespace VE64
