#pragma once
// Draws one display frame of a workload on the workload thread: every
// framebuffer pair is set up on the render side (its framebuffers and render
// targets, grown to the drawn size), its draw calls become draw commands, and
// all of it is recorded and executed on the queue's worker in one submission
// bracketed by two GPU timestamps. The displayed framebuffer of an interpolated
// frame is drawn into the frame's own target (an alias at one sample).
#include <array>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "renderer/frame/workload_queue.h"

namespace VE64 {

class RasterShaderUber;
class ShaderLibrary;
class TexturePool;

class PairFrameRenderer : public WorkloadFrameRenderer {
public:
    // `uber` gives the raster pipelines and their layout; `uploaders` are those
    // the display-list side sends each workload's draw data with (their copies
    // go first into each frame's submission).
    PairFrameRenderer(const RasterShaderUber* uber, std::vector<BufferUploader*> uploaders)
        : uber_(uber), uploaders_(std::move(uploaders)) {}
    void renderFrame(WorkloadQueue& queue, const FrameRenderRequest& request) override;

    // Frames drawn and the last frame's GPU time in milliseconds.
    uint64_t framesRendered() const { return framesRendered_; }
    double lastGPUMilliseconds() const { return lastGPUMilliseconds_; }

    // Brings a pair's colour or depth target up to date before its draws (on the
    // worker's open list): a framebuffer the pair marks as changed starts
    // cleared; one last drawn as the other kind of image has that image copied
    // across; rows the target lacks are loaded from the RDRAM rows stored for
    // the pair (a new target without any starts cleared). True when stored rows
    // were loaded.
    static bool loadFramebuffer(RenderWorker* worker, RenderTargetManager& targets, TexturePool& pool,
                                const Workload& workload, uint32_t pairIndex, Framebuffer& framebuffer,
                                RenderTarget& target, bool changed, uint32_t fmt, const ShaderLibrary* shaderLibrary);

private:
    struct PairTargets {
        bool drawable = false;
        Framebuffer* color = nullptr;
        Framebuffer* depth = nullptr;
        RenderTarget* colorTarget = nullptr;
        RenderTarget* depthTarget = nullptr;
        FramebufferKey key;
        std::array<float, 4> scale{};
        uint32_t height = 0;
    };
    PairTargets setupPair(WorkloadQueue& queue, const FrameRenderRequest& request, Workload& workload,
                          uint32_t pairIndex);
    // The scale a pair's framebuffer operations size their targets and copies with.
    static std::array<float, 4> operationScale(const PairTargets& p, const FrameParameters& parameters);
    void replayPair(WorkloadQueue& queue, Workload& workload, uint32_t pairIndex, uint32_t drawnIndex,
                    PairTargets& p, const FrameRenderRequest& request);

    const RasterShaderUber* uber_;
    std::vector<BufferUploader*> uploaders_;
    uint64_t framesRendered_ = 0;
    double lastGPUMilliseconds_ = 0.0;
};

}  // namespace VE64
