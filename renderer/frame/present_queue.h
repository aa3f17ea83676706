#pragma once
// The present queue: a four-slot ring of present records from the display-list
// side (the producer, on the Gfx thread, one record per screen update) to the
// "VE64 Present" thread, which draws the framebuffer the VI shows onto the swap
// chain through the VI output pass and presents it, pacing interpolated frames
// to the target rate.
//
// Records move filled -> queued -> shown (or skipped) -> released; the barrier
// starts at slot 0, so three records can be queued before the first is
// released. Only the newest queued record is drawn: one with another queued
// behind it is skipped, but still finishes its frame sequence and publishes its
// id. Every wait ends when the queue stops. A queue that was never set up hands
// slots round without waiting and counts every present as shown.
//
// The thread chooses the picture under the shared state's frameDataMutex and
// renderMutex and draws every frame from a render-side target under
// renderMutex, so the workload thread neither draws into nor rebuilds a target
// while it is shown. With `presentFromRDRAM`, or when no render-side
// framebuffer lies at the VI origin, the record's RDRAM copy is shown.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "renderer/frame/configuration.h"
#include "renderer/frame/framebuffer.h"
#include "renderer/frame/framebuffer_operation.h"
#include "renderer/frame/profiling_timer.h"
#include "renderer/frame/render_hooks.h"
#include "renderer/frame/slot_ring.h"
#include "renderer/frame/texture_pool.h"
#include "renderer/frame/vi.h"
#include "renderer/frame/vi_pass.h"
#include "renderer/rhi/render_interface.h"

namespace VE64 {

class ApplicationWindow;
class FrameSharedState;
class RenderTarget;
class RenderWorker;
class ShaderLibrary;
class WorkloadQueue;

// What the present thread draws over each frame once the picture is drawn (the
// inspector, from the renderer's editor): its last finished frame, recorded into
// the bound swap-chain image.
class PresentOverlay {
public:
    virtual ~PresentOverlay() = default;
    virtual void draw(rhi::RenderCommandList* commandList) = 0;
};

struct PresentRecord {
    VI vi;
    std::vector<uint8_t> rdramCopy;  // the VI framebuffer's bytes
    std::vector<FramebufferOperation> uploads;
    uint32_t overrideAddress = 0;
    bool useOverride = false;
    bool paused = false;  // a repetition made while the renderer is paused
    uint64_t presentId = 0;
    uint64_t workloadId = 0;  // whose first frame must be rendered before this is shown
};

struct PresentQueueSetup {
    ApplicationWindow* window = nullptr;
    rhi::RenderDevice* device = nullptr;
    rhi::RenderSwapChain* swapChain = nullptr;
    RenderWorker* worker = nullptr;  // "Present Graphics"
    WorkloadQueue* workloadQueue = nullptr;
    FrameSharedState* sharedState = nullptr;
    const ShaderLibrary* shaderLibrary = nullptr;
    UserConfiguration::GraphicsAPI graphicsAPI = UserConfiguration::GraphicsAPI::Vulkan;
    // Called on the present thread after the picture is drawn, before it is presented.
    RenderHooks hooks;
};

class PresentQueue {
public:
    static constexpr uint32_t kSlotCount = 4;

    PresentQueue();
    // stop, then the queue's GPU objects go.
    ~PresentQueue();
    PresentQueue(const PresentQueue&) = delete;
    PresentQueue& operator=(const PresentQueue&) = delete;

    // Copies the record and starts the present thread.
    void setup(const PresentQueueSetup& setup);
    // Clears `running`, wakes every wait (the ring's, the presented id's, the
    // frame sequences' and the workload id the thread may be waiting for) and
    // joins the thread. A record queued after this is not shown.
    void stop();

    // ---- producer side (the Gfx thread) ----
    PresentRecord& current() { return presents[ring_.write]; }
    uint32_t writeCursor() const { return ring_.write; }
    // Hands the filled record over; waits while the next slot is the barrier and the queue runs.
    void advanceWriteCursor();
    // The present thread shows the last written record again (while paused).
    void repeatLast();
    uint32_t previousWriteIndex() const { return ring_.previousWriteIndex(); }
    // Returns once the record in progress, if any, is handled.
    void waitForProcessing() { std::lock_guard processing(processingMutex_); }
    // Returns once present `id` was handled or the queue stopped.
    void waitForPresentId(uint64_t id);
    uint64_t presentedId();

    bool running() const { return running_.load(); }
    uint32_t barrierCursor();
    uint32_t readCursor();
    // Frames shown on the swap chain (of them, those drawn between two game
    // frames) and records skipped so far.
    uint64_t shownFrames() const { return shownFrames_.load(); }
    uint64_t shownInterpolatedFrames() const { return shownInterpolated_.load(); }
    uint64_t skippedRecords() const { return skippedRecords_.load(); }
    // Of the skipped records, those whose frame the draw hook found unchanged (hooks.wanted).
    uint64_t unchangedRecords() const { return unchangedRecords_.load(); }
    // The target the last picture from a record's RDRAM copy was drawn into
    // (kept while the shown address stays); read once that present is handled.
    const RenderTarget* rdramPictureTarget() const { return rdramTarget_.get(); }

    // Guards the upload texture pool and the records' upload lists: the
    // producer uploads a record's framebuffers into the pool under it.
    std::mutex& uploadMutex() { return uploadMutex_; }
    TexturePool& uploadTexturePool() { return uploadTexturePool_; }

    std::array<PresentRecord, kSlotCount> presents;
    // Set: every picture comes from the record's copy of the RDRAM image.
    std::atomic<bool> presentFromRDRAM{false};
    // Guards `inspector`; the present thread draws it under this lock.
    std::recursive_mutex inspectorMutex;
    std::unique_ptr<PresentOverlay> inspector;
    ProfilingTimer presentTimer{120};
    VIHistory viHistory;
    std::atomic<uint64_t> lastPresentTime{0};  // clock nanoseconds of the last present; 0 before it

private:
    struct Snapshot;
    void threadLoop();
    void present(const PresentRecord& record, bool& swapChainValid);
    RenderTarget* chooseTarget(const PresentRecord& record, const Snapshot& snapshot, uint32_t* frames);
    // The RDRAM path: the record's copy of the image drawn into the queue's own target.
    RenderTarget* rdramTarget(const PresentRecord& record, const Snapshot& snapshot);
    void applyUploads(const PresentRecord& record, const Snapshot& snapshot);
    bool drawFrame(RenderTarget* target, const PresentRecord& record, const Snapshot& snapshot,
                   uint32_t* textureIndex);
    void refreshRate(uint32_t lastSwapRate);
    void markPresented(const PresentRecord& record);
    void finishSequence();
    void releaseBarrier();
    void ensurePresentSemaphores();
    void wakeAll();

    PresentQueueSetup setup_;
    SlotRing ring_{0};
    uint64_t presentedId_ = 0;
    std::mutex presentedMutex_;
    std::condition_variable presentedChanged_;
    std::mutex processingMutex_;
    std::mutex uploadMutex_;
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::atomic<uint64_t> shownFrames_{0};
    std::atomic<uint64_t> shownInterpolated_{0};
    std::atomic<uint64_t> skippedRecords_{0};
    std::atomic<uint64_t> unchangedRecords_{0};

    // The present thread's own.
    std::vector<std::unique_ptr<rhi::RenderFramebuffer>> swapChainFramebuffers_;
    std::unique_ptr<rhi::RenderCommandSemaphore> acquireSemaphore_;
    std::vector<std::unique_ptr<rhi::RenderCommandSemaphore>> presentSemaphores_;
    std::unique_ptr<VIPass> viPass_;
    bool presentWait_ = false;
    TexturePool uploadTexturePool_;   // under uploadMutex_
    TexturePool rdramTexturePool_;
    Framebuffer rdramFramebuffer_;
    std::unique_ptr<RenderTarget> rdramTarget_;
};

}  // namespace VE64
