// The push constants of the programs that walk a range of vertices, in the
// order of RSPVertexRangeCB (renderer/shaders/vertex_range_constants.h).
layout(push_constant) uniform RSPVertexRangeCB {
    uint vertexStart;
    uint vertexCount;
    float prevFrameWeight;
    float curFrameWeight;
} cb;
