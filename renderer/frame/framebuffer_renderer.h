#pragma once
// The companions that draw a workload, in their least form: what the display-list
// state builds at set-up and rebuilds when the sample count changes. Recording
// and drawing come with the frame pipeline.
#include <cstdint>

#include "renderer/rhi/render_types.h"

namespace rhi {
struct RenderDevice;
}

namespace VE64 {

class RenderWorker;
class ShaderLibrary;

class FramebufferRenderer {
public:
    FramebufferRenderer(RenderWorker* worker, bool flag, int32_t option, ShaderLibrary* shaderLibrary)
        : worker_(worker), flag_(flag), option_(option), shaderLibrary_(shaderLibrary) {}

    void updateMultisampling(const rhi::RenderMultisampling& multisampling) { multisampling_ = multisampling; }
    const rhi::RenderMultisampling& multisampling() const { return multisampling_; }
    RenderWorker* worker() const { return worker_; }
    bool flag() const { return flag_; }
    int32_t option() const { return option_; }
    ShaderLibrary* shaderLibrary() const { return shaderLibrary_; }

private:
    RenderWorker* worker_;
    bool flag_;
    int32_t option_;
    ShaderLibrary* shaderLibrary_;
    rhi::RenderMultisampling multisampling_;
};

// rhi framebuffers keyed by their colour and depth targets.
class FramebufferObjectCache {
public:
    explicit FramebufferObjectCache(rhi::RenderDevice* device) : device_(device) {}
    void clear() { ++clearCount_; }
    uint32_t clearCount() const { return clearCount_; }
    rhi::RenderDevice* device() const { return device_; }

private:
    rhi::RenderDevice* device_;
    uint32_t clearCount_ = 0;
};

// The buffers a workload's draw data is uploaded into.
class DrawBuffer {
public:
    explicit DrawBuffer(rhi::RenderDevice* device) : device_(device) {}
    rhi::RenderDevice* device() const { return device_; }

private:
    rhi::RenderDevice* device_;
};

}  // namespace VE64
