#pragma once
// The workload queue: a four-slot ring carrying each frame's workload from the
// display-list side (the producer, on the Gfx thread) to the "VE64 Workload"
// thread, which turns it into one or more display frames, and the "VE64 Idle"
// thread that keeps the GPU awake with a trivial dispatch while idle work is on.
//
// Slots move: filled (writeCursor) -> queued (cursor .. writeCursor) ->
// processing -> retained (barrierCursor: the newest finished workload, kept for
// interpolation and repetition) -> free. The producer never advances into the
// retained slot; it sleeps on the ring's condition variable until the workload
// thread releases it. Every wait also ends when the queue stops; a queue whose
// threads are not running hands slots round without waiting (the display-list
// side uses one so when no renderer is linked).
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "renderer/frame/configuration.h"
#include "renderer/frame/frame_pacing.h"
#include "renderer/frame/frame_shared_state.h"
#include "renderer/frame/framebuffer_renderer.h"
#include "renderer/frame/interpolation.h"
#include "renderer/frame/profiling_timer.h"
#include "renderer/frame/render_target_manager.h"
#include "renderer/frame/slot_ring.h"
#include "renderer/frame/texture_pool.h"
#include "renderer/frame/vertex_processor.h"
#include "renderer/frame/world_transform_pass.h"
#include "renderer/frame/workload.h"

namespace rhi {
struct RenderDevice;
struct RenderQueryPool;
}  // namespace rhi

namespace VE64 {

class BufferUploader;
class PresentQueue;
class RasterShaderCache;
class RenderWorker;
class ShaderLibrary;
class TextureCache;
class WorkloadQueue;

// Kept by the workload thread across workloads and handed to each frame.
struct FrameParameters {
    float resolutionScale[4] = {1.0f, 1.0f, 0.0f, 0.0f};  // aspect scale x multiplier, multiplier
    int32_t downsampleMultiplier = 1;
    float viAspectRatio = 0.0f;
    float targetAspectRatio = 0.0f;
    float aspectScale = 0.0f;
    float extAspectWeight = 0.0f;
    uint32_t targetRate = 0;
    bool postBlendNoise = false;
    bool postBlendNoiseNegative = false;
    PresetScene scene;  // the scene values of its frames (construction values)
};

// One display frame of a workload, as the workload thread asks for it.
struct FrameRenderRequest {
    uint32_t workloadIndex = 0;  // the ring slot
    const FrameMatch* currentMatch = nullptr;    // the game frame's record
    const FrameMatch* previousMatch = nullptr;   // the previous game frame's, or none
    const FrameParameters* parameters = nullptr;
    int32_t pairLimit = -1;  // negative: every pair
    int32_t drawCallLimit = -1;
    float weightB = 1.0f;  // current-frame weight
    float weightA = 0.0f;  // previous-frame weight
    float frameDelta = 0.0f;  // seconds
    RenderTargetKey interpolationKey;  // empty when not interpolating
    uint32_t interpolationPairIndex = 0;
    RenderTarget* target = nullptr;  // the frame's interpolation target, or none
    uint32_t targetIndex = 0;        // its 1-based index; 0 without target
    bool firstFrame = true;  // frame 0 of its workload
    // Uploaders that sent interpolated data for this frame: their copies are
    // recorded before the vertex passes.
    std::vector<BufferUploader*> uploaders;
    bool worldPass = false;  // the world-transform pass runs (the previous record matched)
};

// Draws one display frame of a workload: the replay of its framebuffer pairs
// into render targets in one submission.
class WorkloadFrameRenderer {
public:
    virtual ~WorkloadFrameRenderer() = default;
    virtual void renderFrame(WorkloadQueue& queue, const FrameRenderRequest& request) = 0;
};

struct WorkloadQueueSetup {
    rhi::RenderDevice* device = nullptr;
    RenderWorker* worker = nullptr;  // "Workload Graphics"
    // The application's fourth to sixth: unused, transform data, frame data.
    BufferUploader* bufferUploaders[3] = {};
    PresentQueue* presentQueue = nullptr;
    FrameSharedState* sharedState = nullptr;
    RasterShaderCache* rasterShaderCache = nullptr;
    TextureCache* textureCache = nullptr;
    ShaderLibrary* shaderLibrary = nullptr;
    UserConfiguration::GraphicsAPI graphicsAPI = UserConfiguration::GraphicsAPI::Vulkan;
    // What draws each display frame; without one frames are counted and paced
    // but nothing is drawn.
    WorkloadFrameRenderer* frameRenderer = nullptr;
};

class WorkloadQueue {
public:
    static constexpr uint32_t kSlotCount = 4;

    WorkloadQueue();
    // stop, then the queue's objects and workloads go.
    ~WorkloadQueue();
    WorkloadQueue(const WorkloadQueue&) = delete;
    WorkloadQueue& operator=(const WorkloadQueue&) = delete;

    // Empties every slot and puts the cursors back: call only while no thread runs.
    void reset();
    // Copies the record, creates the queue's GPU companions where a device is
    // given, and starts the workload thread, then the idle thread.
    void setup(const WorkloadQueueSetup& setup);
    // The framebuffer storage, the fallback depth target and the renderer's
    // targets, after the sample count changed (with both queues idle).
    void resetRenderTargets();
    // Clears `running`, wakes every wait of the queue (the producer's, the
    // threads', the frame-sequence and processed-id waits) and joins both
    // threads. A slot taken after this is not processed.
    void stop();

    // ---- producer side (the Gfx thread) ----

    Workload& current() { return workloads[ring_.write]; }
    Workload& slot(uint32_t index) { return workloads[index & 3]; }
    uint32_t writeCursor() const { return ring_.write; }
    // Hands the filled slot over and makes the next one current; waits while the
    // next one is the retained slot and the queue runs.
    void advanceWriteCursor();
    // The workload thread takes the last written slot again (while paused).
    void repeatLast();
    // 3 when writeCursor is 0, else writeCursor - 1.
    uint32_t previousWriteIndex() const { return ring_.previousWriteIndex(); }
    // Returns once the workload in progress, if any, is finished.
    void waitForProcessing();
    // Returns once workload `id` drew its first display frame, or the queue stopped.
    void waitForWorkloadId(uint64_t id);
    // The same, also ending once `keepWaiting` is cleared (and the waiters woken).
    void waitForWorkloadId(uint64_t id, const std::atomic<bool>& keepWaiting);
    // Wakes the waits for a workload id so they re-check their conditions.
    void wakeWorkloadIdWaiters();
    uint64_t processedWorkloadId();
    // Slots handed over since construction.
    uint64_t handedOn() const { return handedOn_.load(); }

    // ---- settings and state for the frame renderer and tests ----

    bool running() const { return running_.load(); }
    const WorkloadQueueSetup& setupRecord() const { return setup_; }
    uint32_t barrierCursor();
    uint32_t readCursor();
    std::mutex& submissionMutex() { return submissionMutex_; }
    bool idleActive();
    // Idle dispatches made so far.
    uint64_t idleDispatches() const { return idleDispatches_.load(); }

    std::array<Workload, kSlotCount> workloads;
    std::atomic<bool> ubershadersOnly{false};
    std::atomic<bool> ubershadersVisible{false};
    std::unique_ptr<FramebufferRenderer> framebufferRenderer;
    std::unique_ptr<FramebufferStorage> framebufferStorage;
    std::unique_ptr<VertexProcessor> vertexProcessor;
    std::unique_ptr<RenderTarget> fallbackDepthTarget;
    std::unique_ptr<rhi::RenderQueryPool> timestampQueryPool;
    TexturePool texturePool;
    ProfilingTimer frameRenderTimer{120};
    ProfilingTimer frameGPUTimer{120};
    ProfilingTimer transformMatchTimer{120};
    ProfilingTimer workloadTimer{120};
    // ---- frame interpolation (the workload thread's) ----
    FrameMatch frameMatches[2];
    uint32_t currentMatch = 0;
    uint32_t previousMatch = 1;
    WorkloadInterpolator tileInterpolator{WorkloadInterpolator::Kind::tiles};
    WorkloadInterpolator lookAtInterpolator{WorkloadInterpolator::Kind::lookAts};
    WorkloadInterpolator worldInterpolator{WorkloadInterpolator::Kind::world};
    WorkloadInterpolator viewProjInterpolator{WorkloadInterpolator::Kind::viewProj};
    std::unique_ptr<WorldTransformPass> worldTransformPass;
    // The last game frame's matching: whether tiles and look-at vectors moved,
    // and whether it sent velocities through the match uploader.
    bool tilesChanged = false;
    bool lookAtsChanged = false;
    bool velocitiesUploaded = false;

private:
    void workloadThreadLoop();
    void idleThreadLoop();
    void processWorkload(uint32_t index);
    void updateConfiguration(uint32_t viewWidth, uint32_t viewHeight);
    void renderFrame(const FrameRenderRequest& request);
    // The interpolations due for one presented frame and their uploads.
    void interpolateFrame(FrameRenderRequest& request);
    void publishProcessedId(uint64_t id);
    void releaseBarrier();
    void promoteConfigurationSave();
    // Waits on the shared state's sequenceChanged while `blocked` holds and the queue runs.
    template <class Predicate>
    void waitForSequence(std::unique_lock<std::mutex>& lock, Predicate blocked);

    WorkloadQueueSetup setup_;
    std::unique_ptr<FrameSharedState> ownSharedState_;  // when the setup gives none
    SlotRing ring_{3};
    uint64_t processedWorkloadId_ = 0;
    uint64_t lastPresentId_ = 0;
    std::mutex processedMutex_;
    std::condition_variable processedChanged_;
    std::thread workloadThread_;
    std::thread idleThread_;
    bool idleActive_ = false;
    std::mutex idleMutex_;
    std::condition_variable idleChanged_;
    std::mutex submissionMutex_;
    std::mutex processingMutex_;
    std::atomic<bool> running_{false};
    std::atomic<uint64_t> handedOn_{0};
    std::atomic<uint64_t> idleDispatches_{0};

    // The workload thread's own, kept across workloads.
    FrameParameters parameters_;
    DisplayFrameCounter frameCounter_;
};

// The projection a reference names.
inline const Projection& projectionOf(WorkloadQueue& queue, const ProjectionRef& ref) {
    return queue.slot(ref.workload).pairs[ref.framebufferPair].projections[ref.projection];
}

}  // namespace VE64
