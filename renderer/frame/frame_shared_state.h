#pragma once
// What the renderer's two render threads share: the configuration snapshots the
// Gfx thread publishes, the render side's framebuffer and render-target managers,
// the framebuffers the last workload drew, the interpolation targets and the two
// frame sequences through which finished display frames pass from the workload
// thread to the present thread.
//
// Lock order: configMutex, sequenceMutex, frameDataMutex, renderMutex. Nobody
// waits on a condition variable while holding configMutex.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "renderer/frame/configuration.h"
#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/render_target_manager.h"

namespace VE64 {

// The display frames planned for one workload and how far they got.
struct FrameSequence {
    uint32_t presentedCount = 0;  // raised by the present thread alone
    uint32_t readyCount = 0;      // interpolation targets finished
    uint32_t frameCount = 0;      // display frames planned
    bool truncated = false;       // no frame beyond readyCount will come
    bool operator==(const FrameSequence&) const = default;
};

class FrameSharedState {
public:
    // ---- under configMutex ----
    uint32_t windowWidth = 0;
    uint32_t windowHeight = 0;
    uint32_t displayRefreshRate = 0;  // 0: unknown
    float resolutionScale[2] = {1.0f, 1.0f};
    uint32_t targetRate = 0;  // display frames per second; 0: one per game frame
    UserConfiguration userConfig;
    EnhancementConfiguration enhancementConfig;
    EmulatorConfiguration emulatorConfig;
    bool windowSizeChanged = false;
    bool configurationChanged = true;
    bool targetsResetRequested = true;
    bool configurationSaveRequested = false;
    uint32_t gameRate = 0;  // game frames per second of the workload in progress
    std::mutex configMutex;

    // ---- under frameDataMutex ----
    FramebufferManager framebufferManager;
    RenderTargetManager renderTargetManager;
    std::vector<uint32_t> drawnFramebuffers;  // displayable framebuffers of the last workload
    std::unordered_set<uint32_t> drawnAddresses;
    std::vector<std::unique_ptr<RenderTarget>> interpolationTargets;  // grown under sequenceMutex too
    std::mutex frameDataMutex;

    // ---- under sequenceMutex ----
    FrameSequence sequences[2];
    uint32_t activeSequence = 0;
    std::mutex sequenceMutex;
    std::condition_variable sequenceChanged;

    // Held while one display frame is rendered.
    std::mutex renderMutex;
};

}  // namespace VE64
