#pragma once
// The world-transform pass: one compute dispatch (`rspWorld`) that moves every
// vertex of a workload into world space at a presented frame's two weights:
// the position at the current weight (output buffer 3), its normal through the
// inverse transpose (4) and its motion since the previous weight (5). The world
// matrices come from draw buffers 23 (current), 25 (previous) and 26 (inverse
// transposes), which the world interpolator uploads.
#include <cstdint>

#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/vertex_range_constants.h"

namespace rhi {
struct RenderDevice;
}  // namespace rhi

namespace VE64 {

class RenderWorker;
class ShaderLibrary;
struct Workload;

// The pass's push constants are its own fields (the vertex range and weights).
class WorldTransformPass : public RSPWorldCB {
public:
    explicit WorldTransformPass(rhi::RenderDevice* device);

    // The vertices from output buffer 3's write offset to the workload's
    // vertex count, at the given weights; binds the workload's buffers and
    // advances the counters of output buffers 3-5.
    void prepare(Workload& workload, float prevFrameWeight, float curFrameWeight);
    // Nothing for 0 vertices.
    void dispatch(RenderWorker* worker, const ShaderLibrary* library, Workload& workload);

private:
    RSPWorldDescriptorSet descriptorSet_;
};

}  // namespace VE64
