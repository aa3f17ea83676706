#pragma once
// The push constants of the RSP vertex programs that walk a range of a
// workload's vertices (rsp_process.comp and rsp_world.comp, whose block is
// rsp_vertex_range.glsl in the same order): the first vertex and the count,
// then the weights of the previous and the current frame's positions.
#include <cstdint>

namespace VE64 {

struct RSPVertexRangeCB {
    uint32_t vertexStart = 0;
    uint32_t vertexCount = 0;
    float prevFrameWeight = 0.0f;
    float curFrameWeight = 1.0f;
};
static_assert(sizeof(RSPVertexRangeCB) == 16);

using RSPProcessCB = RSPVertexRangeCB;
using RSPWorldCB = RSPVertexRangeCB;

}  // namespace VE64
