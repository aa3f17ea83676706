#pragma once
// Moves arrays of CPU data into GPU buffers. The caller hands over a list of
// uploads; the uploader makes sure each destination has buffers large enough
// and its own thread ("VE64 Buffer") copies the bytes into upload-heap staging
// buffers while the caller goes on. The caller then waits and records the
// staging-to-GPU copies with their barriers into its own command list:
//   submit -> (other work) -> wait -> recordBarriersBefore, recordCopies, recordBarriersAfter
// The source arrays must not change between `submit` and `wait`.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "renderer/rhi/render_interface.h"

namespace VE64 {

class RenderWorker;

// One array kept on the GPU, owned by the caller. Buffers only grow.
struct BufferPair {
    std::unique_ptr<rhi::RenderBuffer> stagingBuffer;      // upload heap
    std::unique_ptr<rhi::RenderBuffer> destinationBuffer;  // default heap
    std::vector<std::unique_ptr<rhi::RenderBufferFormattedView>> views;
    uint64_t capacity = 0;  // bytes of both buffers
};

// Elements [start, end) of stride bytes each, from data into target.
struct BufferUpload {
    const void* data = nullptr;
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t stride = 0;
    uint32_t bufferFlags = 0;           // rhi::RenderBufferFlag bits of the destination
    std::vector<uint32_t> viewFormats;  // one formatted view of the destination per entry
    BufferPair* target = nullptr;

    bool valid() const { return data != nullptr && start < end; }
};

class BufferUploader {
public:
    explicit BufferUploader(rhi::RenderDevice* device);
    ~BufferUploader();
    BufferUploader(const BufferUploader&) = delete;
    BufferUploader& operator=(const BufferUploader&) = delete;

    // Gives every target buffers large enough and hands the list to the thread;
    // returns at once. A batch still in flight is finished first.
    void submit(RenderWorker* worker, const std::vector<BufferUpload>& uploads);
    // Returns once the submitted batch has been copied into the staging buffers.
    void wait();
    void recordBarriersBefore(rhi::RenderCommandList* commandList);
    void recordCopies(rhi::RenderCommandList* commandList);
    void recordBarriersAfter(rhi::RenderCommandList* commandList);

    // Bytes copied into staging buffers since construction.
    uint64_t copiedBytes() const { return copiedBytes_.load(); }

    // Capacity a target is given for `bytes`: half again, at least 256, in 256s.
    static uint64_t capacityFor(uint64_t bytes);

private:
    void prepare(rhi::RenderDevice* device);
    void copyPass();
    void threadLoop();
    void recordBarriers(rhi::RenderCommandList* commandList, uint32_t access, uint32_t stages);

    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<uint64_t> copiedBytes_{0};
    bool pending_ = false;
    std::mutex uploadMutex_;
    std::mutex pendingMutex_;
    std::condition_variable uploadCondition_;
    std::condition_variable doneCondition_;
    std::vector<BufferUpload> uploads_;
};

}  // namespace VE64
