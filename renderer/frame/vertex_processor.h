#pragma once
// The GPU vertex pass of a workload: two compute dispatches turning the vertices
// the display lists loaded into the buffers world triangles draw from. The
// process program transforms, lights and fogs each new vertex (blending the
// previous and current frame's positions by two weights) into screen positions
// (x, y, z and clip w: 16 bytes), texture coordinates (8) and colours (16); the
// modify program then applies the position edits the lists recorded.
//
// `setup` binds the workload's uploaded draw buffers and decides the work;
// `recordCommands` records it after the uploaders' copies. The three output
// buffers' write offsets (`OutputBuffer::produced`, in bytes) advance past the
// processed vertices, so a later batch of the same workload follows them.
#include <cstdint>
#include <memory>

#include "renderer/shaders/descriptor_sets.h"
#include "renderer/shaders/vertex_range_constants.h"

namespace rhi {
struct RenderBuffer;
struct RenderDevice;
}  // namespace rhi

namespace VE64 {

class RenderWorker;
class ShaderLibrary;
struct Workload;

// The process program's push constants are the pass's own fields (the vertex
// range and weights, public for the workload's readers), then the modify
// program's count.
class VertexProcessor : public RSPProcessCB {
public:
    explicit VertexProcessor(rhi::RenderDevice* device);
    ~VertexProcessor();
    VertexProcessor(const VertexProcessor&) = delete;
    VertexProcessor& operator=(const VertexProcessor&) = delete;

    // The vertices from the position write offset to the workload's vertex
    // count, the given weights, and the workload's position edits.
    void setup(Workload& workload, float prevFrameWeight, float curFrameWeight);
    // Nothing for an empty pass: no dispatch and no barrier.
    void recordCommands(RenderWorker* worker, const ShaderLibrary* library, Workload& workload);

    uint32_t modifyCount = 0;  // the modify program's push constant

private:
    rhi::RenderDevice* device_;
    RSPProcessDescriptorSet processSet_;
    RSPModifyDescriptorSet modifySet_;
    // Bound in place of a record list the workload has no buffer for yet.
    std::unique_ptr<rhi::RenderBuffer> emptyRecords_;
};

}  // namespace VE64
